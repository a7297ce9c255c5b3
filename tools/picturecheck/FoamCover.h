// Foam in a picture: the pixels bright and unsaturated enough to read as foam, their share of a rectangle,
// and how many of them are gone a moment later, for whitecaps that must show and surf that must move.
#pragma once

#include <cstddef>

// A pixel is foam with its luma (Rec. 601, 0 ... 1) at `luma` or more and its saturation (HSV: spread of
// the channels over the brightest) at `saturation` or less.
struct FoamLevels {
    float luma;
    float saturation;
};
constexpr FoamLevels foamLevels{0.72f, 0.18f};

// Pixel rows and columns [x0, x1) x [y0, y1), from the top left; clipped to the picture.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};
// The lower half of a picture of that size.
PixelRect lowerHalf(int width, int height);

bool isFoam(const unsigned char* rgb);

struct FoamCover {
    std::size_t pixels = 0; // foam pixels in the rectangle
    float share = 0.0f;     // of the rectangle's pixels, 0 ... 1; 0 for an empty rectangle
};
// 8-bit pixels, rows top first, `channels` of 3 or 4, the first three RGB.
FoamCover foamCover(const unsigned char* pixels, int width, int height, int channels, PixelRect rect);

// The share of the first picture's foam pixels in the rectangle that are not foam in the second (of the
// same size): 0 when the first has none.
float foamChange(const unsigned char* first, const unsigned char* second, int width, int height, int channels,
                 PixelRect rect);
