#include "data/DecodedImage.h"

#include <stb_image.h>

#include <climits>

namespace {
bool fits(int width, int height, int maxSide) {
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide;
}

// The upload format is fixed by the caller, not by the file: convert so that exactly
// width x height x channels bytes exist whatever the file held.
bool convert(unsigned char* data, int width, int height, int fileChannels, int channels,
             DecodedImage& image) {
    if (data == nullptr) return false;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.pixels.resize(count * static_cast<std::size_t>(channels));
    for (std::size_t p = 0; p < count; ++p) {
        const unsigned char* source = data + p * static_cast<std::size_t>(fileChannels);
        const bool grey = fileChannels < 3;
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
    if (stbi_info(path, &width, &height, &fileChannels) == 0 || !fits(width, height, maxSide)) return false;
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
        !fits(width, height, maxSide))
        return false;
    unsigned char* data = stbi_load_from_memory(bytes, length, &width, &height, &fileChannels, 0);
    return convert(data, width, height, fileChannels, channels, image);
}
