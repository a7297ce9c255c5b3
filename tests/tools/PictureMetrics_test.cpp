// The picture measures: a straight full-width edge is a seam, one that follows ripples is not, clipped
// white is counted only where every channel is clipped, and the whole-picture figures (mean colour, red
// holes, black pixels, the texture of the lowest third) see exactly the pixels they name.
#include "picturecheck/PictureMetrics.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace {
constexpr int width = 320;
constexpr int height = 180;

// An RGB picture: sky above a line that runs at height `line(x)` (rows from the top), water below.
std::vector<unsigned char> split(const std::function<float(int)>& line, unsigned char sky = 200,
                                 unsigned char water = 60) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                pixels[(static_cast<std::size_t>(y) * width + x) * 3 + c] =
                    static_cast<float>(y) < line(x) ? sky : water;
    return pixels;
}

struct SeamCase {
    std::string name;
    std::function<float(int)> line;
    bool seam;
    friend void PrintTo(const SeamCase& c, std::ostream* os) { *os << c.name; }
};

class SeamDetection : public ::testing::TestWithParam<SeamCase> {};

TEST_P(SeamDetection, TellsARulerLineFromAWaterline) {
    const auto pixels = split(GetParam().line);
    const PictureMetrics m = measurePicture(pixels.data(), width, height, 3);
    EXPECT_EQ(m.straightSeam, GetParam().seam) << "strongest edge " << m.strongest.strength << " at row "
                                               << m.strongest.row << ", wander " << m.strongest.wander;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SeamDetection,
    ::testing::Values(
        SeamCase{"StraightAcrossTheWidth", [](int) { return 90.0f; }, true},
        // A line that leans by two pixels over the width is still a ruler line.
        SeamCase{"SlightlyTilted", [](int x) { return 90.0f + 2.0f * static_cast<float>(x) / width; }, true},
        SeamCase{"FollowingRipples",
                 [](int x) { return 90.0f + 6.0f * std::sin(static_cast<float>(x) * 0.06f); }, false},
        // Beyond the search reach of 40 rows the wander cannot be seen, but neither is any row strong.
        SeamCase{"SteepWaves", [](int x) { return 90.0f + 60.0f * std::sin(static_cast<float>(x) * 0.05f); },
                 false}),
    caseName<SeamCase>);

TEST(PictureMetrics, FindsTheRowAndStrengthOfAStraightEdge) {
    const auto pixels = split([](int) { return 90.0f; });
    const PictureMetrics m = measurePicture(pixels.data(), width, height, 3);
    EXPECT_EQ(m.strongest.row, 89);
    EXPECT_NEAR(m.strongest.strength, 140.0f, 0.5f); // 200 grey above 60 grey: the luminance step itself
    EXPECT_LT(m.strongest.wander, 1.0f);
}

TEST(PictureMetrics, AWeakStraightEdgeIsNoSeam) {
    const auto pixels = split([](int) { return 90.0f; }, 120, 90);
    const PictureMetrics m = measurePicture(pixels.data(), width, height, 3);
    EXPECT_NEAR(m.strongest.strength, 30.0f, 0.5f);
    EXPECT_FALSE(m.straightSeam);
}

TEST(PictureMetrics, CountsClippedWhiteOnlyWhereEveryChannelIsClipped) {
    auto pixels = split([](int) { return 90.0f; });
    // 100 pixels of white, 100 with a clipped red and green but blue below the level, 100 at the level.
    for (int i = 0; i < 300; ++i) {
        unsigned char* p = &pixels[static_cast<std::size_t>(i) * 3];
        p[0] = p[1] = 255;
        p[2] = i < 100 ? 255 : (i < 200 ? 249 : 250);
    }
    const PictureMetrics m = measurePicture(pixels.data(), width, height, 3);
    EXPECT_NEAR(m.clippedWhite, 200.0f / (width * height), 1e-7f);
}

// Pixels set to a colour one by one, from the first, over a grey picture.
std::vector<unsigned char> greyWith(const std::vector<std::vector<unsigned char>>& colours) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3, 128);
    for (std::size_t i = 0; i < colours.size(); ++i)
        std::copy(colours[i].begin(), colours[i].end(), pixels.begin() + static_cast<std::ptrdiff_t>(i * 3));
    return pixels;
}

TEST(PictureMetrics, CountsSaturatedRedAndBlackOnlyAtTheirLevels) {
    // Red: two are saturated, the others miss by one level in one channel.
    // Black: two are, the others have one channel a level too bright.
    const auto pixels = greyWith({{181, 59, 59},
                                  {255, 0, 0},
                                  {180, 0, 0},
                                  {200, 60, 0},
                                  {200, 0, 60},
                                  {0, 0, 0},
                                  {2, 2, 2},
                                  {3, 0, 0},
                                  {0, 3, 0},
                                  {0, 0, 3}});
    const PictureMetrics m = measurePicture(pixels.data(), width, height, 3);
    EXPECT_EQ(m.red, 2u);
    EXPECT_EQ(m.black, 2u);
}

TEST(PictureMetrics, AveragesEachChannelOverThePicture) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        const bool left = (i / 3) % width < width / 2;
        pixels[i] = left ? 255 : 0; // red: half the picture at full
        pixels[i + 1] = 51;         // green: a fifth everywhere
        pixels[i + 2] = left ? 0 : 102;
    }
    const PictureMetrics m = measurePicture(pixels.data(), width, height, 3);
    EXPECT_NEAR(m.meanColour[0], 0.5f, 1e-6f);
    EXPECT_NEAR(m.meanColour[1], 0.2f, 1e-6f);
    EXPECT_NEAR(m.meanColour[2], 0.2f, 1e-6f);
}

// Only the lowest third counts: a striped sky over flat water is flat, flat sky over striped water is not.
TEST(PictureMetrics, MeasuresTheSpreadOfTheLowestThirdAlone) {
    const auto stripes = [](bool sky) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3, 100);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((y < 2 * height / 3) == sky && x % 2 == 0)
                    for (int c = 0; c < 3; ++c)
                        pixels[(static_cast<std::size_t>(y) * width + x) * 3 + c] = 140;
        return pixels;
    };
    const auto sky = stripes(true);
    const auto water = stripes(false);
    EXPECT_NEAR(measurePicture(sky.data(), width, height, 3).lowerSpread, 0.0f, 1e-3f);
    // Grey 100 and 140 on every other column: luminance steps of 40, a standard deviation of 20.
    EXPECT_NEAR(measurePicture(water.data(), width, height, 3).lowerSpread, 20.0f, 0.01f);
}

TEST(PictureMetrics, ReadsFourChannelPicturesByTheirColour) {
    const auto rgb = split([](int) { return 90.0f; });
    std::vector<unsigned char> rgba;
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 7});
    const PictureMetrics m = measurePicture(rgba.data(), width, height, 4);
    EXPECT_EQ(m.strongest.row, 89);
    EXPECT_TRUE(m.straightSeam);
}

TEST(PictureMetrics, ASingleRowHasNoEdgeButItsClippedWhiteCounts) {
    const std::vector<unsigned char> white(6, 255);
    const PictureMetrics m = measurePicture(white.data(), 2, 1, 3);
    EXPECT_FALSE(m.straightSeam);
    EXPECT_EQ(m.strongest.strength, 0.0f);
    EXPECT_EQ(m.clippedWhite, 1.0f);
}

TEST(PictureMetrics, AnEmptyPictureMeasuresAsNothing) {
    const std::vector<unsigned char> none;
    const PictureMetrics m = measurePicture(none.data(), 0, 0, 3);
    EXPECT_FALSE(m.straightSeam);
    EXPECT_EQ(m.clippedWhite, 0.0f);
}
} // namespace
