/*
 * Writes small PNG files and makes pixel data for them; a byte count that doesn't fit the given
 * size is refused with an empty path before anything is written.
 */
#include "support/ImageFiles.h"

#include <stb_image_write.h>

std::string writePng(const std::string& path, int width, int height, int channels,
                     const std::vector<unsigned char>& pixels) {
    if (pixels.size() != static_cast<std::size_t>(width * height * channels)) return "";
    const int ok = stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels);
    return ok != 0 ? path : "";
}

std::vector<unsigned char> distinctPixels(int width, int height, int channels) {
    std::vector<unsigned char> pixels;
    // The cast keeps the low byte, so values repeat after 16 pixels: pixel 16 starts at 257,
    // stored as 1 like pixel 0.
    for (int p = 0; p < width * height; ++p)
        for (int c = 0; c < channels; ++c)
            pixels.push_back(static_cast<unsigned char>(1 + 16 * p + c));
    return pixels;
}
