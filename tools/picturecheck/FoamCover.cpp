/*
 * Judges pixels one by one as foam or not by brightness and saturation, and turns the counts into
 * shares of a rectangle. One measure looks at a single picture, the other follows the first
 * picture's foam into a second one. Both clip the rectangle to the picture before reading a pixel.
 */
#include "picturecheck/FoamCover.h"

#include <algorithm>

namespace {
PixelRect clipped(PixelRect r, int width, int height) {
    // Each far edge is clamped against its near edge, which must be clamped first. A reversed
    // rectangle so becomes empty, not negative: x0 = 50, x1 = 20 in a width of 100 gives 50 and
    // 50.
    r.x0 = std::clamp(r.x0, 0, width);
    r.x1 = std::clamp(r.x1, r.x0, width);
    r.y0 = std::clamp(r.y0, 0, height);
    r.y1 = std::clamp(r.y1, r.y0, height);
    return r;
}

const unsigned char* at(const unsigned char* pixels, int width, int channels, int x, int y) {
    return pixels +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
               static_cast<std::size_t>(channels);
}
} // namespace

PixelRect lowerHalf(int width, int height) {
    return {0, height / 2, width, height};
}

bool isFoam(const unsigned char* rgb) {
    const float r = rgb[0] / 255.0f, g = rgb[1] / 255.0f, b = rgb[2] / 255.0f;
    // For (200, 210, 220) the luma is about 0.82 and the saturation 20 / 220 = 0.09, so it is
    // foam.
    const float luma = 0.299f * r + 0.587f * g + 0.114f * b;
    const float high = std::max({r, g, b});
    const float low = std::min({r, g, b});
    const float saturation = high > 0.0f ? (high - low) / high : 0.0f;
    return luma >= foamLevels.luma && saturation <= foamLevels.saturation;
}

FoamCover foamCover(const unsigned char* pixels, int width, int height, int channels, PixelRect rect) {
    FoamCover cover;
    const PixelRect r = clipped(rect, width, height);
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            cover.pixels += isFoam(at(pixels, width, channels, x, y)) ? 1 : 0;
    const std::size_t area = static_cast<std::size_t>(r.x1 - r.x0) * static_cast<std::size_t>(r.y1 - r.y0);
    cover.share = area > 0 ? static_cast<float>(cover.pixels) / static_cast<float>(area) : 0.0f;
    return cover;
}

float foamChange(const unsigned char* first, const unsigned char* second, int width, int height, int channels,
                 PixelRect rect) {
    const PixelRect r = clipped(rect, width, height);
    std::size_t foam = 0, gone = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            // Foam that appears only in the second picture is not counted, so swapping the
            // pictures can change the result.
            if (!isFoam(at(first, width, channels, x, y))) continue;
            ++foam;
            gone += isFoam(at(second, width, channels, x, y)) ? 0 : 1;
        }
    }
    return foam > 0 ? static_cast<float>(gone) / static_cast<float>(foam) : 0.0f;
}
