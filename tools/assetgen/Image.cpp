/*
 * Turns images into PNG or JPEG bytes held in memory, using the stb writer with a callback that
 * collects its output.
 */
#include "assetgen/Image.h"

#include <algorithm>
#include <cmath>
#include <stb_image_write.h>

namespace assetgen {

namespace {

// The writer may deliver a file in several pieces, so each call appends.
void appendToBytes(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
}

} // namespace

// Clamping comes first so the cast cannot wrap; 0.5 gives 127.5, which rounds to 128.
std::uint8_t toByte(double unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0));
}

Bytes encodePng(const Image& image) {
    Bytes out;
    stbi_write_png_to_func(appendToBytes, &out, image.width, image.height, image.channels,
                           image.pixels.data(), image.width * image.channels);
    return out;
}

Bytes encodeJpg(const Image& image, int quality) {
    Bytes out;
    stbi_write_jpg_to_func(appendToBytes, &out, image.width, image.height, image.channels,
                           image.pixels.data(), quality);
    return out;
}

} // namespace assetgen
