// The picture measures: a straight full-width edge is a seam, one that follows ripples is not, and clipped
// white is counted only where every channel is clipped.
#include "picturecheck/PictureMetrics.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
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
