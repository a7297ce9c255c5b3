#include "data/DecodedImage.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>

namespace {
bool fits(int width, int height, int maxSide) {
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide;
}

// The decoder reserves room for a PNG chunk's stated length before it finds the data missing, so a file of
// a hundred bytes can ask for two gigabytes. Such a file is short: every chunk up to the end must fit in the
// `size` bytes there are. `read(offset, bytes)` fetches 8 bytes at an offset. Other formats pass.
template <typename Read> bool pngChunksFit(std::size_t size, Read read) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char head[8];
    if (size < 8 || !read(0, head) || std::memcmp(head, signature, 8) != 0) return true;
    for (std::size_t at = 8; size - at >= 8;) {
        if (!read(at, head)) return false;
        const std::size_t length = std::size_t{head[0]} << 24 | std::size_t{head[1]} << 16 |
                                   std::size_t{head[2]} << 8 | std::size_t{head[3]};
        if (length > size - at - 8) return false;
        if (std::memcmp(head + 4, "IEND", 4) == 0) return true;
        at += 8 + length + std::min<std::size_t>(4, size - at - 8 - length); // the checksum, if there
    }
    return true;
}

bool pngChunksFit(const char* path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return true; // the decoder reports the missing file
    const auto size = static_cast<std::size_t>(file.tellg());
    return pngChunksFit(size, [&file](std::size_t offset, unsigned char* bytes) {
        file.seekg(static_cast<std::streamoff>(offset));
        return static_cast<bool>(file.read(reinterpret_cast<char*>(bytes), 8));
    });
}

bool pngChunksFit(const unsigned char* data, std::size_t size) {
    return pngChunksFit(size, [data](std::size_t offset, unsigned char* bytes) {
        std::memcpy(bytes, data + offset, 8);
        return true;
    });
}

// The upload format is fixed by the caller, not by the file: convert so that exactly
// width x height x channels bytes exist whatever the file held.
bool convert(unsigned char* data, int width, int height, int fileChannels, int channels,
             DecodedImage& image) {
    if (data == nullptr) return false;
    if (channels == storedChannels) channels = fileChannels;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.pixels.resize(count * static_cast<std::size_t>(channels));
    for (std::size_t p = 0; p < count; ++p) {
        const unsigned char* source = data + p * static_cast<std::size_t>(fileChannels);
        const bool grey = fileChannels < 3 && channels != fileChannels;
        for (int c = 0; c < channels; ++c)
            image.pixels[p * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                grey ? source[0] : source[c];
    }
    stbi_image_free(data);
    return true;
}
} // namespace

bool decodeImage(const char* path, int channels, DecodedImage& image, int maxSide) {
    image = DecodedImage{};
    stbi_set_flip_vertically_on_load(0);
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    if (stbi_info(path, &width, &height, &fileChannels) == 0 || !fits(width, height, maxSide) ||
        !pngChunksFit(path))
        return false;
    unsigned char* data = stbi_load(path, &width, &height, &fileChannels, 0);
    return convert(data, width, height, fileChannels, channels, image);
}

bool decodeImageFromMemory(const unsigned char* bytes, std::size_t size, int channels, DecodedImage& image,
                           int maxSide) {
    image = DecodedImage{};
    if (size == 0 || size > static_cast<std::size_t>(INT_MAX)) return false;
    stbi_set_flip_vertically_on_load(0);
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    const int length = static_cast<int>(size);
    if (stbi_info_from_memory(bytes, length, &width, &height, &fileChannels) == 0 ||
        !fits(width, height, maxSide) || !pngChunksFit(bytes, size))
        return false;
    unsigned char* data = stbi_load_from_memory(bytes, length, &width, &height, &fileChannels, 0);
    return convert(data, width, height, fileChannels, channels, image);
}
