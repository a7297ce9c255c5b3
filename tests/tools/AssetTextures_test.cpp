// The generated textures and the seabed height map, decoded as the scene decodes them.
#include "assetgen/Seabed.h"
#include "data/DecodedImage.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The file's own bytes, as many channels as it stores; no pixels when it can't be read.
struct Decoded : DecodedImage {
    int at(int x, int y, int c) const {
        return pixels[(static_cast<std::size_t>(y) * width + x) * channels + c];
    }
};

Decoded decode(const std::string& path) {
    Decoded d;
    decodeImage(path.c_str(), storedChannels, d);
    return d;
}

bool powerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

// Mean step across the wrap-around seam against the mean step between all neighbouring columns or rows:
// a tileable image has no stronger edge at its border than inside.
double seamRatio(const Decoded& d, bool columns) {
    double inside = 0.0, seam = 0.0;
    const int n = columns ? d.width : d.height;
    const int m = columns ? d.height : d.width;
    for (int i = 0; i < m; ++i) {
        for (int c = 0; c < d.channels; ++c) {
            auto px = [&](int k) { return columns ? d.at(k, i, c) : d.at(i, k, c); };
            seam += std::abs(px(n - 1) - px(0));
            for (int k = 1; k < n; ++k)
                inside += std::abs(px(k) - px(k - 1)) / static_cast<double>(n - 1);
        }
    }
    return seam / std::max(inside, 1.0);
}

struct TextureCase {
    const char* name;
    const char* path;
    int channels;
    friend void PrintTo(const TextureCase& c, std::ostream* os) { *os << c.name; }
};

class EveryTexture : public ::testing::TestWithParam<TextureCase> {};

TEST_P(EveryTexture, DecodesWithItsChannelsAndTiles) {
    const Decoded d = decode(GetParam().path);
    ASSERT_FALSE(d.pixels.empty()) << GetParam().path;
    EXPECT_EQ(d.channels, GetParam().channels);
    EXPECT_TRUE(powerOfTwo(d.width)) << d.width;
    EXPECT_TRUE(powerOfTwo(d.height)) << d.height;
    // Smooth noise varies little between neighbours, so allow the seam twice the inner step.
    EXPECT_LT(seamRatio(d, true), 2.0);
    EXPECT_LT(seamRatio(d, false), 2.0);
}

INSTANTIATE_TEST_SUITE_P(Assets, EveryTexture,
                         ::testing::Values(TextureCase{"OceanDudv", "res/textures/ocean/dudv.png", 3},
                                           TextureCase{"OceanNormal", "res/textures/ocean/normal.png", 3},
                                           TextureCase{"Caustics", "res/textures/ocean/caustics.png", 3},
                                           TextureCase{"SandNormal", "res/textures/land/normal.jpg", 3},
                                           TextureCase{"Clouds", "res/textures/clouds.png", 1}),
                         caseName<TextureCase>);

double channelMean(const Decoded& d, int c) {
    double sum = 0.0;
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x)
            sum += d.at(x, y, c);
    }
    return sum / (static_cast<double>(d.width) * d.height);
}

TEST(GeneratedTextures, NormalMapsPointOutOfTheSurface) {
    for (const char* path : {"res/textures/ocean/normal.png", "res/textures/land/normal.jpg"}) {
        const Decoded d = decode(path);
        ASSERT_FALSE(d.pixels.empty()) << path;
        EXPECT_NEAR(channelMean(d, 0), 128.0, 12.0) << path;
        EXPECT_NEAR(channelMean(d, 1), 128.0, 12.0) << path;
        EXPECT_GT(channelMean(d, 2), 200.0) << path;
    }
}

TEST(GeneratedTextures, DistortionIsCentredOnHalf) {
    const Decoded d = decode("res/textures/ocean/dudv.png");
    ASSERT_FALSE(d.pixels.empty());
    EXPECT_NEAR(channelMean(d, 0), 128.0, 16.0);
    EXPECT_NEAR(channelMean(d, 1), 128.0, 16.0);
}

// Clouds need both cover and clear sky; caustics are a thin bright network on a dark ground.
TEST(GeneratedTextures, CloudsAndCausticsHaveTheirShares) {
    auto share = [](const Decoded& d, auto pred) {
        int n = 0;
        for (int y = 0; y < d.height; ++y) {
            for (int x = 0; x < d.width; ++x)
                n += pred(d.at(x, y, 0)) ? 1 : 0;
        }
        return static_cast<double>(n) / (static_cast<double>(d.width) * d.height);
    };
    const Decoded clouds = decode("res/textures/clouds.png");
    ASSERT_FALSE(clouds.pixels.empty());
    const double clear = share(clouds, [](int v) { return v < 8; });
    EXPECT_GT(clear, 0.15);
    EXPECT_LT(clear, 0.75);
    EXPECT_GT(share(clouds, [](int v) { return v > 128; }), 0.05);
    const Decoded caustics = decode("res/textures/ocean/caustics.png");
    ASSERT_FALSE(caustics.pixels.empty());
    EXPECT_GT(share(caustics, [](int v) { return v < 60; }), 0.5);
    EXPECT_GT(share(caustics, [](int v) { return v > 180; }), 0.03);
}

// Foam is bubbles and streaks in patches, never one flat white tile: thick in places, lace in others, open
// water between, and a bubble's size of detail everywhere it lies.
TEST(GeneratedTextures, FoamLiesInPatchesOfBubblesAndStreaks) {
    const Decoded d = decode("res/textures/ocean/foam.png");
    ASSERT_FALSE(d.pixels.empty());
    EXPECT_EQ(d.channels, 1);
    EXPECT_TRUE(powerOfTwo(d.width)) << d.width;
    EXPECT_TRUE(powerOfTwo(d.height)) << d.height;
    const int blocks = 4, side = d.width / blocks;
    double foamy = 0.0, open = 0.0, white = 0.0, steps = 0.0, thinnest = 1.0, thickest = 0.0;
    for (int by = 0; by < blocks; ++by) {
        for (int bx = 0; bx < blocks; ++bx) {
            int inBlock = 0;
            for (int y = by * side; y < (by + 1) * side; ++y) {
                for (int x = bx * side; x < (bx + 1) * side; ++x) {
                    const int v = d.at(x, y, 0);
                    inBlock += v > 128 ? 1 : 0;
                    open += v < 20 ? 1.0 : 0.0;
                    white += v >= 250 ? 1.0 : 0.0;
                    steps += std::abs(v - d.at((x + 1) % d.width, y, 0)) +
                             std::abs(v - d.at(x, (y + 1) % d.height, 0));
                }
            }
            const double share = static_cast<double>(inBlock) / (side * side);
            foamy += share / (blocks * blocks);
            thinnest = std::min(thinnest, share);
            thickest = std::max(thickest, share);
        }
    }
    const double pixels = static_cast<double>(d.width) * d.height;
    EXPECT_GT(foamy, 0.25);
    EXPECT_LT(foamy, 0.7);
    EXPECT_GT(open / pixels, 0.15);
    EXPECT_LT(open / pixels, 0.6);
    EXPECT_LT(white / pixels, 0.01);
    EXPECT_LT(thinnest, 0.2);
    EXPECT_GT(thickest, 0.6);
    // Bubbles a few pixels across give neighbouring pixels steps a smooth cloud of foam would not.
    EXPECT_GT(steps / (2.0 * pixels), 6.0);
}

// The foam's bubble edges are sharp, so the step between two neighbouring rows (or columns) swings more from
// one pair to the next than smooth noise's: where a row of bubble walls runs along a pair, it is twice the
// mean. A seam would join unrelated pixels, whose steps are several times larger still; the seam's step
// stays within those of the pairs inside.
TEST(GeneratedTextures, FoamTilesWithoutASeam) {
    const Decoded d = decode("res/textures/ocean/foam.png");
    ASSERT_FALSE(d.pixels.empty());
    for (bool columns : {true, false}) {
        const int n = columns ? d.width : d.height, m = columns ? d.height : d.width;
        auto px = [&](int k, int i) { return columns ? d.at(k, i, 0) : d.at(i, k, 0); };
        std::vector<double> steps(static_cast<std::size_t>(n), 0.0); // pair (k, k + 1), the last the seam
        for (int k = 0; k < n; ++k) {
            for (int i = 0; i < m; ++i)
                steps[static_cast<std::size_t>(k)] += std::abs(px((k + 1) % n, i) - px(k, i));
        }
        const double seam = steps.back();
        steps.pop_back();
        const double largest = *std::max_element(steps.begin(), steps.end());
        EXPECT_LE(seam, largest) << (columns ? "columns" : "rows");
        double unrelated = 0.0; // rows or columns half a tile apart
        for (int i = 0; i < m; ++i)
            unrelated += std::abs(px(n / 2, i) - px(0, i));
        EXPECT_GT(unrelated, 1.5 * largest) << "the measure could not tell a seam";
    }
}

TEST(GeneratedHeightMap, IsAGreyRgbImageOfOnePixelPerSeabedVertex) {
    const Decoded d = decode("res/textures/land/height.png");
    ASSERT_FALSE(d.pixels.empty());
    EXPECT_EQ(d.width, 201);
    EXPECT_EQ(d.height, 201);
    EXPECT_EQ(d.channels, 3);
    for (int y = 0; y < d.height; y += 7) {
        for (int x = 0; x < d.width; x += 7) {
            EXPECT_EQ(d.at(x, y, 0), d.at(x, y, 1));
            EXPECT_EQ(d.at(x, y, 0), d.at(x, y, 2));
        }
    }
}

// Mostly deep enough to swim over, a reef that reaches just under the surface, a little island,
// and no needles: neighbouring vertices differ by less than a unit.
TEST(GeneratedHeightMap, ShapesASwimmableSeabed) {
    const Decoded d = decode("res/textures/land/height.png");
    ASSERT_FALSE(d.pixels.empty());
    ASSERT_EQ(d.width * d.height, 201 * 201);
    int deep = 0, dry = 0, reef = 0;
    double steepest = 0.0;
    auto world = [&](int x, int y) { return d.at(x, y, 0) / 255.0 * 10.0 - 5.0; };
    for (int y = 0; y < 201; ++y) {
        for (int x = 0; x < 201; ++x) {
            const double h = world(x, y);
            deep += h < -3.0 ? 1 : 0;
            dry += h > 0.0 ? 1 : 0;
            reef += h > -1.0 && h <= 0.0 ? 1 : 0;
            if (x > 0) steepest = std::max(steepest, std::abs(h - world(x - 1, y)));
            if (y > 0) steepest = std::max(steepest, std::abs(h - world(x, y - 1)));
        }
    }
    EXPECT_GT(deep, 201 * 201 * 3 / 4);
    EXPECT_GT(reef, 100);
    EXPECT_GT(dry, 10);
    EXPECT_LT(dry, 201 * 201 / 50);
    EXPECT_LT(steepest, 1.0);
}

TEST(GeneratedHeightMap, AnswersHeightQueriesLikeTheScene) {
    // Lowest corner of the cell, clamped to the grid, 5 below the object heights.
    std::vector<std::uint8_t> bytes(201 * 201, 0);
    bytes[100 * 201 + 100] = 255;
    bytes[100 * 201 + 101] = 51;
    bytes[101 * 201 + 100] = 102;
    bytes[101 * 201 + 101] = 153;
    const assetgen::SeabedMap map(bytes);
    EXPECT_NEAR(map.heightAt(0.5, 0.5), -3.0, 1e-5);
    EXPECT_NEAR(map.ceilingAt(0.5, 0.5), 5.0, 1e-5);
    bytes.assign(201 * 201, 0);
    bytes[199 * 201 + 0] = 200;
    bytes[199 * 201 + 1] = 200;
    bytes[200 * 201 + 0] = 200;
    bytes[200 * 201 + 1] = 100;
    const assetgen::SeabedMap corner(bytes);
    EXPECT_NEAR(corner.heightAt(-150.0, 300.0), 100 / 255.0 * 10.0 - 5.0, 1e-5);
}

} // namespace
