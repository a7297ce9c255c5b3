// Measures of a picture for the faults a viewer notices first: a straight full-width seam, such as a
// waterline drawn as a ruler line, and flat patches of clipped white; for a picture broken as a whole:
// holes where the clear colour shows, black where NaN reached the screen, no texture where the water or the
// seabed should be, the wrong light; and for the picture up close: mirrored clouds as opaque white patches,
// staircase edges, detail gone soft, a glint that vanishes or crawls, and a texture seen repeating as a
// regular grid.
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
    // The waterline's row: per column the picture's height less its under-water pixels, the median over the
    // columns. An eye at the surface sees it ride up and down with the waves.
    float waterlineRow = 0.0f;
};

// An under-water pixel is teal: its red below this share of its green.
constexpr float underWaterRedShare = 0.45f;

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

// The picture up close works on luminance 0 ... 1 (0.299 R + 0.587 G + 0.114 B of 8-bit channels / 255).
struct LuminanceImage {
    int width = 0;
    int height = 0;
    std::vector<float> values; // rows top first
};
LuminanceImage unitLuminance(const unsigned char* pixels, int width, int height, int channels);

// The levels of the close-up measures, luminance 0 ... 1.
struct DetailLevels {
    // A flat white region: 4-connected pixels over `white`, at least `regionPixels` of them, whose mean
    // gradient magnitude (derivative of a Gaussian of `sigma` pixels) is under `flatness` times their mean
    // luminance. A mirrored cloud drawn as opaque white reads about 0.005; a textured bright cloud, more
    // than 0.02.
    float white;
    std::size_t regionPixels;
    float flatness;
    float sigma;
    // A hard step: neighbours differing by more than `jump` while the neighbouring pairs on both sides
    // along the same line differ by less than `ramp`: an edge with no blend on either side.
    float jump;
    float ramp;
    // A highlight: a 4-connected group of 1 ... `highlightPixels` pixels over `highlight`; in the next
    // frame it holds still when a highlight lies within `holdDistance` pixels.
    float highlight;
    std::size_t highlightPixels;
    int holdDistance;
};
constexpr DetailLevels detailLevels{0.85f, 2000, 0.02f, 1.0f, 0.12f, 0.03f, 0.95f, 60, 2};

// Below the horizon in the tour's views above the water: the lower share of the frame's rows.
constexpr float lowerShare = 0.45f;
// Around the light's mirror point the glint belongs: no flat-white count there, highlights only there.
constexpr float glintRadius = 250.0f;

// Where a measure counts: rows from `firstRow` down, outside (or for highlights, inside) the disc of
// `radius` pixels around (`x`, `y`), pixel coordinates from the top left. The default is the whole frame
// with no disc.
struct CountArea {
    int firstRow = 0;
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
};
CountArea lowerPart(int height);

struct FlatWhite {
    std::size_t regions = 0; // flat white regions
    std::size_t largest = 0; // pixels of the largest of them
    std::size_t pixels = 0;  // pixels of all of them
};
// Only the area's pixels join regions: a region the disc cuts counts with its part outside.
FlatWhite flatWhiteRegions(const LuminanceImage& image, const CountArea& area);

// Hard steps per 1000 pixels of the frame, along rows and columns.
float hardSteps(const LuminanceImage& image);

// Mean |difference| of horizontal neighbours plus that of vertical neighbours.
float totalVariation(const LuminanceImage& image);

struct Highlights {
    std::size_t count = 0;   // highlights whose centre lies in the disc
    float spread = 0.0f;     // root mean square distance of their centres from the disc's centre, pixels
    std::vector<int> pixels; // their pixels, as y * width + x
};
// Highlights in the disc of `area` (its rows are ignored); a radius of 0 takes the whole frame.
Highlights highlightsAround(const LuminanceImage& image, const CountArea& area);

// The share of the pixels of the first capture's highlights in the disc that have a pixel of any highlight
// of the second capture (of the same size) within the hold distance; 0 when the first has none.
float highlightHold(const LuminanceImage& first, const LuminanceImage& second, const CountArea& area);

// A regular repeat: the strongest peak of the autocorrelation of the high-passed picture away from its
// centre. A texture tiled across the view puts a peak at every tile step; natural detail's correlation only
// falls away from the centre. Worked on the luminance averaged over cells of `cell` pixels, high-passed by
// taking away its mean over a square of `blurRadius` cells each way (which keeps repeats up to twice that
// apart), over lags up to `maxLag` cells each way; a peak must stand above its eight neighbours at least
// `minLag` cells from the centre, past the centre's own fall, and it counts by how much it stands above the
// correlation half way to it and `minLag` cells to each side of it.
struct RepeatLevels {
    int cell;
    int blurRadius;
    int minLag;
    int maxLag;
    float repeating; // a peak this strong or stronger is a repeat a viewer sees as a grid
};
constexpr RepeatLevels repeatLevels{6, 12, 4, 45, 0.2f};

struct Repeat {
    float strength = 0.0f; // the peak's correlation above those around it: 1 for an exact repeat, 0 for none
    int dx = 0;            // its lag in pixels, across and down
    int dy = 0;
};
Repeat strongestRepeat(const LuminanceImage& image);

// How much a picture re-draws its finest detail for a camera moved by less than a pixel: the pixel-scale
// part of the two captures' difference d, mean |d - box5(d)|, over the first capture's own pixel-scale
// detail, the same for its luminance (box5: the mean over the 5 x 5 pixels around, those inside the
// picture). Filtered detail slides by a fraction of a pixel and changes little; detail that each pixel
// picks afresh from many texels changes as much as it is, and twinkles as the camera moves. 0 where the
// first capture has no such detail or the two differ in size.
float shiftRatio(const LuminanceImage& first, const LuminanceImage& shifted);
