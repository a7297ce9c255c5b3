#include "assetgen/Textures.h"

#include "assetgen/Noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Sum of sine waves whose wave vectors are whole numbers of cycles per tile, so it tiles exactly.
struct Wave {
    int kx;
    int ky;
    double amplitude;
    double phase;
};

// Here u and v are fractions of the tile. Going from u = 0 to 1 adds kx full turns to the angle,
// so both edges get the same height; a negative kx or ky only changes the slant.
double waveSum(const Wave* waves, int count, double u, double v) {
    double h = 0.0;
    for (int i = 0; i < count; ++i)
        h += waves[i].amplitude * std::sin(kTwoPi * (waves[i].kx * u + waves[i].ky * v) + waves[i].phase);
    return h;
}

} // namespace

Image normalsFromHeights(const std::vector<double>& heights, int size, double strength) {
    Image image(size, size, 3);
    auto h = [&](int x, int y) {
        // Adding size before the remainder turns -1 into size - 1, so border pixels take their
        // slope from the opposite edge.
        return heights[static_cast<std::size_t>((y + size) % size) * size + (x + size) % size];
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Slope over two pixels, halved, then scaled. Neighbours 0.5 apart at strength 2 give
            // dx = 0.5; with dy = 0, len is 1.118, red 0.276 and blue 0.947.
            const double dx = (h(x + 1, y) - h(x - 1, y)) * 0.5 * strength;
            const double dy = (h(x, y + 1) - h(x, y - 1)) * 0.5 * strength;
            const double len = std::sqrt(dx * dx + dy * dy + 1.0);
            std::uint8_t* p = image.at(x, y);
            // The minus sign tilts the normal away from the rising side. Blue stays above 0.5, as
            // the height field has no overhangs.
            p[0] = toByte(0.5 - 0.5 * dx / len);
            p[1] = toByte(0.5 - 0.5 * dy / len);
            p[2] = toByte(0.5 + 0.5 / len);
        }
    }
    return image;
}

Image makeOceanDudv(int size) {
    Image image(size, size, 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = 4.0 * x / size;
            const double v = 4.0 * y / size;
            const double du = periodicFbm(u, v, 4, 4, 11U, 0.55);
            // Another seed and a shifted origin keep the two distortion axes from moving together.
            const double dv = periodicFbm(u + 17.3, v + 5.1, 4, 4, 23U, 0.55);
            std::uint8_t* p = image.at(x, y);
            // The clamp and the 0.45 hold the value between 0.05 and 0.95, with 0.5 for no
            // distortion.
            p[0] = toByte(0.5 + 0.45 * std::clamp(du * 1.3, -1.0, 1.0));
            p[1] = toByte(0.5 + 0.45 * std::clamp(dv * 1.3, -1.0, 1.0));
            p[2] = 0;
        }
    }
    return image;
}

Image makeOceanNormal(int size) {
    static const Wave waves[] = {
        {3, 1, 1.0, 0.3},    {-2, 3, 0.8, 1.7}, {5, -2, 0.45, 4.1},  {1, 6, 0.35, 2.2},
        {-7, -3, 0.25, 0.9}, {9, 4, 0.15, 5.5}, {-4, 11, 0.12, 3.3},
    };
    std::vector<double> heights(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = static_cast<double>(x) / size;
            const double v = static_cast<double>(y) / size;
            const double chop = periodicFbm(u * 8.0, v * 8.0, 8, 5, 37U, 0.5);
            // The count passed to waveSum must match the length of the table above.
            heights[static_cast<std::size_t>(y) * size + x] = waveSum(waves, 7, u, v) + 0.6 * chop;
        }
    }
    // On a map twice as large, neighbouring pixels differ about half as much in height. A strength
    // that grows with size cancels this, so the slopes look alike at any resolution.
    return normalsFromHeights(heights, size, size / 90.0);
}

Image makeCaustics(int size) {
    Image image(size, size, 3);
    const int cells = 8;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double u = static_cast<double>(cells) * x / size;
            double v = static_cast<double>(cells) * y / size;
            // A gentle warp bends the cell walls into the wobbly lines light makes through waves.
            u += 0.28 * periodicFbm(u * 0.5, v * 0.5, cells / 2, 3, 51U);
            v += 0.28 * periodicFbm(u * 0.5 + 9.1, v * 0.5 + 3.7, cells / 2, 3, 52U);
            const CellDistances d = periodicCells(u, v, cells, 61U);
            // Zero on a wall between two cells, where both nearest points are equally far, and
            // growing towards a cell's middle.
            const double edge = d.second - d.nearest;
            // The line falls off fast and the glow slowly. On a wall the sum is clamped to 1; at
            // edge = 0.2 it is 0.174 + 0.049 = 0.22.
            const double line = std::exp(-edge * 9.0);
            const double glow = 0.08 * std::exp(-edge * 2.5);
            const double value = std::clamp(line * 1.05 + glow, 0.0, 1.0);
            std::uint8_t* p = image.at(x, y);
            p[0] = toByte(value * 0.92);
            p[1] = toByte(value);
            p[2] = toByte(value * 0.96);
        }
    }
    return image;
}

Image makeSandNormal(int size) {
    std::vector<double> heights(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = static_cast<double>(x) / size;
            const double v = static_cast<double>(y) / size;
            // Ripple crests meander a little; their profile is asymmetric like wind- or wave-built sand.
            const double warp = 0.35 * periodicFbm(u * 4.0, v * 4.0, 4, 3, 71U);
            const double phase = kTwoPi * (7.0 * u + 2.0 * v) + 2.5 * warp;
            const double s = std::sin(phase);
            const double ripple = s + 0.25 * std::sin(2.0 * phase + 0.8);
            // A second set of crests across the first, bent hard and coming and going in patches: two
            // straight sets of crests cross in a lattice that reads as a grid over a dry stretch of sand.
            const double patch = periodicFbm(u * 3.0 + 2.1, v * 3.0 + 7.3, 3, 2, 76U);
            const double cross = 0.4 * patch * std::sin(kTwoPi * (-3.0 * u + 11.0 * v) + 3.5 * warp);
            // The grain's lattice, bent by a few of its cells over a few more: gradient noise is still
            // at its lattice points, which on an even lattice reads as a fine grid from a few units away.
            const double bendU = 4.0 * periodicFbm(u * 8.0, v * 8.0, 8, 2, 74U);
            const double bendV = 4.0 * periodicFbm(u * 8.0 + 5.3, v * 8.0 + 1.9, 8, 2, 75U);
            const double grain = 0.18 * periodicFbm(u * 64.0 + bendU, v * 64.0 + bendV, 64, 2, 73U);
            heights[static_cast<std::size_t>(y) * size + x] = ripple + cross + grain;
        }
    }
    return normalsFromHeights(heights, size, size / 120.0);
}

Image makeClouds(int size) {
    Image image(size, size, 1);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = 4.0 * x / size;
            const double v = 4.0 * y / size;
            const double n = periodicFbm(u, v, 4, 7, 81U, 0.52);
            // Cut off below a threshold so blue sky shows between the clouds; soft rise at the edges.
            const double cover = std::clamp((n + 0.05) * 2.2, 0.0, 1.0);
            // Noise of -0.05 or less gives 0 and from about 0.405 upwards 1. The power thins the
            // edges further: a cover of 0.5 becomes 0.41.
            image.at(x, y)[0] = toByte(std::pow(cover, 1.3));
        }
    }
    return image;
}

namespace {
// The lace a foam's bubbles leave between them: 1 on the walls where two bubbles of a cell pattern meet,
// falling towards each bubble's middle.
double bubbleWalls(double u, double v, int cells, std::uint32_t seed) {
    // A little warp bends the cells' straight walls round, as a bubble's skin is.
    const double x = cells * u + 0.4 * periodicFbm(u * 4.0, v * 4.0, 4, 2, seed + 1U);
    const double y = cells * v + 0.4 * periodicFbm(u * 4.0 + 7.7, v * 4.0 + 1.3, 4, 2, seed + 2U);
    const CellDistances d = periodicCells(x, y, cells, seed);
    return std::exp(-(d.second - d.nearest) * 3.5);
}
} // namespace

Image makeFoam(int size) {
    Image image(size, size, 1);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = static_cast<double>(x) / size;
            const double v = static_cast<double>(y) / size;
            // Where the foam lies thick, where it thins into lace and where the water shows through.
            const double cover = smoothstep(-0.6, 0.5, periodicFbm(u * 2.0, v * 2.0, 2, 5, 201U, 0.55));
            const double grain = periodicFbm(u * 32.0, v * 32.0, 32, 2, 227U);
            const double lace = 0.5 * bubbleWalls(u, v, 9, 211U) + 0.38 * bubbleWalls(u, v, 26, 223U) +
                                0.12 * (0.5 + 0.5 * grain);
            // The thicker the cover, the nearer the foam reaches to each bubble's middle.
            const double threshold = 1.0 - 0.85 * cover;
            const double body = smoothstep(threshold - 0.1, threshold + 0.1, lace);
            // Streaks the wind draws out of the foam: thin bands along x that wander and break off.
            const double wander = periodicFbm(u * 4.0, v * 4.0, 4, 3, 229U);
            const double band = 0.5 + 0.5 * std::sin(kTwoPi * (13.0 * v + 3.0 * u + 1.3 * wander));
            const double pieces = smoothstep(-0.1, 0.4, periodicFbm(u * 3.0, v * 3.0, 3, 3, 233U));
            const double streak = std::pow(band, 5.0) * pieces * smoothstep(-0.1, 0.4, cover);
            const double foam = std::max(body * (0.7 + 0.3 * lace), 0.8 * streak);
            // Never one flat white: the bubbles catch the light unevenly.
            image.at(x, y)[0] = toByte(foam * (0.85 + 0.15 * grain));
        }
    }
    return image;
}

} // namespace assetgen
