// An 8-bit image in memory and its PNG and JPEG encodings.
#pragma once

#include "assetgen/FileOutput.h"

#include <cstdint>
#include <vector>

namespace assetgen {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> pixels; // rows top first, channels interleaved

    Image() = default;
    Image(int w, int h, int c)
        : width(w), height(h), channels(c), pixels(static_cast<std::size_t>(w) * h * c) {}

    std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * channels]; }
    const std::uint8_t* at(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * channels];
    }
};

std::uint8_t toByte(double unit); // [0, 1] -> 0 .. 255, clamped and rounded

Bytes encodePng(const Image& image);
Bytes encodeJpg(const Image& image, int quality);

} // namespace assetgen
