// Measures of a picture for the faults a viewer notices first: a straight full-width seam, such as a
// waterline drawn as a ruler line, and flat patches of clipped white; and for a picture broken as a whole:
// holes where the clear colour shows, black where NaN reached the screen, no texture where the water or the
// seabed should be, the wrong light.
#pragma once

#include <cstddef>
#include <vector>

// A strong horizontal edge and how far the row of each column's own strongest edge moves across the
// width. A seam that follows the ripples wanders; a rendering boundary does not.
struct RowEdge {
    int row = 0;           // the edge lies between this row and the next, counted from the top
    float strength = 0.0f; // mean over all columns of |L(x, row + 1) - L(x, row)|, luminance 0 ... 255
    float wander = 0.0f;   // 5th to 95th percentile spread of the columns' own edge rows, in pixels
};

struct PictureMetrics {
    RowEdge strongest;         // the row with the strongest edge
    RowEdge worstStraight;     // the strongest edge above the limit that wanders less than allowed, if any
    bool straightSeam = false; // whether such an edge exists
    float clippedWhite = 0.0f; // share of pixels with every channel at 250 or more, 0 ... 1
    float meanColour[3] = {0.0f, 0.0f, 0.0f}; // each channel's mean, 0 ... 1
    std::size_t red = 0;      // pixels of saturated red, the colour a target is cleared to before its draw
    std::size_t black = 0;    // pixels with every channel at blackLevel or less
    float lowerSpread = 0.0f; // standard deviation of the luminance (0 ... 255) over the lowest third
};

// What counts as a seam: a row edge stronger than this (luminance steps, mean over the width)...
constexpr float seamStrength = 40.0f;
// ...whose row wanders less than this many pixels across the width.
constexpr float seamWander = 4.0f;
// How far above and below the row each column looks for its own strongest edge.
constexpr int wanderSearch = 40;
// The levels that sort single pixels, per channel in 0 ... 255.
struct PixelLevels {
    int clipped; // every channel at this value or more: clipped white
    int red;     // saturated red: red above this, green and blue below `redOther`; nothing in the scene is
    int redOther;
    int black; // every channel at this value or less; the darkest honest pixel keeps a few levels of blue
};
constexpr PixelLevels pixelLevels{250, 180, 60, 2};

// Luminance 0 ... 255 of 8-bit pixels (rows top first, `channels` of 3 or 4, the first three RGB).
std::vector<float> luminance(const unsigned char* pixels, int width, int height, int channels);

PictureMetrics measurePicture(const unsigned char* pixels, int width, int height, int channels);
