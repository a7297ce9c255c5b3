// The picture measures: a straight full-width edge is a seam, one that follows ripples is not, clipped
// white is counted only where every channel is clipped, and the whole-picture figures (mean colour, red
// holes, black pixels, the texture of the lowest third) see exactly the pixels they name. Up close: a flat
// white blob is told from a textured bright cloud, a staircase edge from a ramped one and from fine
// texture, a blur lowers the total variation, and highlights that hold still from ones that crawl.
#include "picturecheck/PictureMetrics.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <random>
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

// Teal water under a grey sky, the line at `line(x)`; a few teal pixels in the sky (a fish, say) and grey
// ones in the water move a column's count, not the median over the columns.
TEST(PictureMetrics, TakesTheWaterlinesRowAsTheMedianColumnsHeightAboveTheTeal) {
    const auto picture = [](const std::function<float(int)>& line, unsigned char red) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool water = static_cast<float>(y) >= line(x);
                const unsigned char colour[3] = {water ? red : static_cast<unsigned char>(150),
                                                 static_cast<unsigned char>(water ? 200 : 150),
                                                 static_cast<unsigned char>(water ? 190 : 160)};
                for (int c = 0; c < 3; ++c)
                    pixels[(static_cast<std::size_t>(y) * width + x) * 3 + c] = colour[c];
            }
        return pixels;
    };
    // A line sloping from row 40 to row 120: the median column's row is the middle one's.
    const auto sloped = picture([](int x) { return 40.0f + 80.0f * static_cast<float>(x) / width; }, 60);
    EXPECT_NEAR(measurePicture(sloped.data(), width, height, 3).waterlineRow, 80.0f, 1.0f);
    // Red at 0.45 of green and above is no water: 90 of 200.
    const auto pale = picture([](int) { return 50.0f; }, 90);
    EXPECT_EQ(measurePicture(pale.data(), width, height, 3).waterlineRow, static_cast<float>(height));
    const auto teal = picture([](int) { return 50.0f; }, 89);
    EXPECT_EQ(measurePicture(teal.data(), width, height, 3).waterlineRow, 50.0f);
    // A crest over a third of the columns does not move the median.
    const auto crest = picture([](int x) { return x < width / 3 ? 10.0f : 100.0f; }, 60);
    EXPECT_EQ(measurePicture(crest.data(), width, height, 3).waterlineRow, 100.0f);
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

// Luminance pictures for the close-up measures, drawn by a function of the pixel.
LuminanceImage drawn(const std::function<float(int, int)>& level, int w = width, int h = height) {
    LuminanceImage image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.values.push_back(level(x, y));
    return image;
}

TEST(PictureMetrics, TakesLuminanceOnZeroToOneWithRec601Weights) {
    const std::vector<unsigned char> pixels{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    const LuminanceImage image = unitLuminance(pixels.data(), 4, 1, 3);
    ASSERT_EQ(image.values.size(), 4u);
    EXPECT_NEAR(image.values[0], 0.299f, 1e-6f);
    EXPECT_NEAR(image.values[1], 0.587f, 1e-6f);
    EXPECT_NEAR(image.values[2], 0.114f, 1e-6f);
    EXPECT_NEAR(image.values[3], 1.0f, 1e-6f);
}

// A bright rectangle of 120 x 60 pixels (7200, over the 2000 of a region) on grey water, drawn by `inside`.
float patch(int x, int y, int left, int top, const std::function<float(int, int)>& inside) {
    return x >= left && x < left + 120 && y >= top && y < top + 60 ? inside(x, y) : 0.6f;
}

struct FlatCase {
    std::string name;
    std::function<float(int, int)> level;
    CountArea area;
    std::size_t regions;
    friend void PrintTo(const FlatCase& c, std::ostream* os) { *os << c.name; }
};

class FlatWhiteRegions : public ::testing::TestWithParam<FlatCase> {};

TEST_P(FlatWhiteRegions, CountsOnlyLargeFlatWhiteInTheArea) {
    const FlatWhite flat = flatWhiteRegions(drawn(GetParam().level), GetParam().area);
    EXPECT_EQ(flat.regions, GetParam().regions);
    EXPECT_EQ(flat.pixels, GetParam().regions * 7200u);
    EXPECT_EQ(flat.largest, GetParam().regions > 0 ? 7200u : 0u);
}

// The flat blob's mean gradient is 0.009 of its brightness, all of it from its own rim.
const auto flatWhite = [](int, int) { return 0.94f; };
// A bright cloud the ripples break into slivers of 0.87 and 0.99, all over 0.85: 0.036 of its brightness.
const auto cloud = [](int x, int y) {
    return std::sin(0.7f * static_cast<float>(x) + 0.4f * static_cast<float>(y)) > 0.0f ? 0.99f : 0.87f;
};
CountArea disc(float x, float y) {
    CountArea area;
    area.x = x;
    area.y = y;
    area.radius = glintRadius;
    return area;
}

INSTANTIATE_TEST_SUITE_P(
    Patches, FlatWhiteRegions,
    ::testing::Values(
        FlatCase{"FlatWhiteBlob", [](int x, int y) { return patch(x, y, 100, 100, flatWhite); }, {}, 1},
        FlatCase{"TexturedBrightCloud", [](int x, int y) { return patch(x, y, 100, 100, cloud); }, {}, 0},
        // A slow sweep of light across the patch is still one flat colour to the eye.
        FlatCase{"GentleSweep",
                 [](int x, int y) {
                     return patch(x, y, 100, 100, [](int px, int) { return 0.86f + 0.001f * (px - 100); });
                 },
                 {},
                 1},
        FlatCase{"FlatGreyIsNotWhite",
                 [](int x, int y) { return patch(x, y, 100, 100, [](int, int) { return 0.84f; }); },
                 {},
                 0},
        FlatCase{"SmallSpeck", [](int x, int y) { return x < 40 && y < 40 ? 0.94f : 0.6f; }, {}, 0},
        // Two patches touching only at a corner are two regions, each under the size.
        FlatCase{"DiagonalNeighbours",
                 [](int x, int y) {
                     return (x < 40 && y < 40) || (x >= 40 && x < 80 && y >= 40 && y < 80) ? 0.94f : 0.6f;
                 },
                 {},
                 0},
        FlatCase{"AboveTheLowerPart", [](int x, int y) { return patch(x, y, 100, 10, flatWhite); },
                 lowerPart(height), 0},
        FlatCase{"InTheLowerPart", [](int x, int y) { return patch(x, y, 100, 110, flatWhite); },
                 lowerPart(height), 1},
        FlatCase{"WithinTheGlintDisc", [](int x, int y) { return patch(x, y, 100, 100, flatWhite); },
                 disc(160.0f, 130.0f), 0},
        FlatCase{"FarFromTheGlintDisc", [](int x, int y) { return patch(x, y, 0, 100, flatWhite); },
                 disc(-400.0f, -400.0f), 1}),
    caseName<FlatCase>);

TEST(PictureMetrics, TheLowerPartIsTheLowest45PercentOfTheRows) {
    EXPECT_EQ(lowerPart(1080).firstRow, 594);
    EXPECT_EQ(lowerPart(height).firstRow, 99);
}

// An edge between dark seabed (0.2) and bright water (0.8) along the line y = 40 + 0.3 x, drawn hard or
// with each pixel's coverage.
float slantedEdge(int x, int y, bool ramped) {
    const float distance = (static_cast<float>(y) + 0.5f - 40.0f - 0.3f * (static_cast<float>(x) + 0.5f)) /
                           std::sqrt(1.0f + 0.09f);
    const float cover = ramped ? std::clamp(distance + 0.5f, 0.0f, 1.0f) : (distance > 0.0f ? 1.0f : 0.0f);
    return 0.2f + 0.6f * cover;
}

// Sand and ripples: ridges five to seven pixels apart, steep enough for neighbours to differ by up to 0.2.
float sand(int x, int y) {
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    return 0.5f + 0.15f * std::sin(1.1f * fx + 0.5f * fy) + 0.1f * std::sin(0.8f * fy - 0.7f * fx);
}

struct StepCase {
    std::string name;
    std::function<float(int, int)> level;
    float least, most;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class HardSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(HardSteps, CountsEdgesWithoutARamp) {
    const float steps = hardSteps(drawn(GetParam().level));
    EXPECT_GE(steps, GetParam().least);
    EXPECT_LE(steps, GetParam().most);
}

// A slanted hard edge crosses every column once and about 96 rows: some 416 steps in 57 600 pixels.
INSTANTIATE_TEST_SUITE_P(
    Edges, HardSteps,
    ::testing::Values(
        // One step in each of the 180 rows: exactly 180 / 57.6.
        StepCase{"VerticalEdge", [](int x, int) { return x < 100 ? 0.2f : 0.8f; }, 3.125f, 3.125f},
        StepCase{"StaircaseEdge", [](int x, int y) { return slantedEdge(x, y, false); }, 6.5f, 7.5f},
        // Coverage leaves a step only where the edge happens to pass within a few hundredths of a pixel
        // boundary.
        StepCase{"RampedEdge", [](int x, int y) { return slantedEdge(x, y, true); }, 0.0f, 0.7f},
        // A jump below 0.12, and a single-pixel line whose sides are both jumps, are no steps.
        StepCase{"WeakEdge", [](int x, int) { return x < 100 ? 0.5f : 0.6f; }, 0.0f, 0.0f},
        StepCase{"ThinLine", [](int x, int) { return x == 100 ? 0.9f : 0.2f; }, 0.0f, 0.0f},
        StepCase{"FineTexture", sand, 0.0f, 0.0f}),
    caseName<StepCase>);

TEST(PictureMetrics, TotalVariationSumsTheMeanStepsAcrossAndDown) {
    // Columns alternating black and white: 1 across, nothing down.
    EXPECT_NEAR(totalVariation(drawn([](int x, int) { return static_cast<float>(x % 2); })), 1.0f, 1e-6f);
    // A checkerboard: 1 across and 1 down.
    EXPECT_NEAR(totalVariation(drawn([](int x, int y) { return static_cast<float>((x + y) % 2); })), 2.0f,
                1e-6f);
    EXPECT_EQ(totalVariation(drawn([](int, int) { return 0.7f; })), 0.0f);
}

// A Gaussian blur of half a pixel, the softening the bar guards against, loses more than a tenth of fine
// texture's variation.
TEST(PictureMetrics, ABlurLowersTheTotalVariation) {
    const float k[3] = {0.1065f, 0.787f, 0.1065f}; // Gaussian of sigma 0.5 px, three taps
    const LuminanceImage sharp = drawn(sand);
    const auto blurred = [&](int x, int y) {
        float sum = 0.0f;
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i)
                sum += k[i + 1] * k[j + 1] *
                       sand(std::clamp(x + i, 0, width - 1), std::clamp(y + j, 0, height - 1));
        return sum;
    };
    const float before = totalVariation(sharp);
    const float after = totalVariation(drawn(blurred));
    EXPECT_LT(after, 0.9f * before) << "sharp " << before << ", blurred " << after;
    EXPECT_GT(after, 0.3f * before);
}

// Dark water with 30 glints of 2 x 2 pixels at the given places.
LuminanceImage glints(const std::vector<std::pair<int, int>>& places) {
    LuminanceImage image = drawn([](int, int) { return 0.3f; });
    for (const auto& [x, y] : places)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                image.values[static_cast<std::size_t>((y + j) * width + x + i)] = 0.97f;
    return image;
}

// Thirty places 10 pixels apart on a ring of 50 pixels around (160, 90), then the same shifted.
std::vector<std::pair<int, int>> ring(float turn) {
    std::vector<std::pair<int, int>> places;
    for (int i = 0; i < 30; ++i) {
        const float a = (static_cast<float>(i) + turn) * 6.2831853f / 30.0f;
        places.emplace_back(160 + static_cast<int>(std::lround(50.0f * std::cos(a))),
                            90 + static_cast<int>(std::lround(50.0f * std::sin(a))));
    }
    return places;
}

TEST(PictureMetrics, CountsSmallHighlightsAndTheirSpreadAroundThePoint) {
    LuminanceImage image = glints(ring(0.0f));
    // A sunlit patch of 100 bright pixels is no highlight.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            image.values[static_cast<std::size_t>(y * width + x)] = 0.99f;
    const Highlights h = highlightsAround(image, disc(160.0f, 90.0f));
    EXPECT_EQ(h.count, 30u);
    EXPECT_EQ(h.pixels.size(), 120u);
    EXPECT_NEAR(h.spread, 50.5f, 1.5f); // the ring's radius, give or take the rounding and the glints' size
    // Only the glints near a point far off count there, and one at its centre has no spread.
    const Highlights far = highlightsAround(glints({{300, 170}, {20, 20}}), disc(300.0f, 170.0f));
    EXPECT_EQ(far.count, 1u);
    EXPECT_NEAR(far.spread, 0.71f, 0.01f);
    EXPECT_EQ(highlightsAround(glints({{300, 170}, {20, 20}}), CountArea{}).count, 2u);
}

struct HoldCase {
    std::string name;
    float turn; // how far the second capture's glints have moved along the ring, in tenths of the spacing
    float least, most;
    friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class HighlightHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HighlightHold, TellsStableHighlightsFromCrawlingOnes) {
    const float hold = highlightHold(glints(ring(0.0f)), glints(ring(GetParam().turn)), disc(160.0f, 90.0f));
    EXPECT_GE(hold, GetParam().least);
    EXPECT_LE(hold, GetParam().most);
}

INSTANTIATE_TEST_SUITE_P(Glints, HighlightHold,
                         ::testing::Values(HoldCase{"Still", 0.0f, 1.0f, 1.0f},
                                           // A pixel or two along the ring: nearly all within reach.
                                           HoldCase{"Shimmering", 0.15f, 0.9f, 1.0f},
                                           // Half the spacing, five pixels: each glint has left its place.
                                           HoldCase{"Crawling", 0.5f, 0.0f, 0.0f}),
                         caseName<HoldCase>);

TEST(PictureMetrics, NoHighlightsHoldNothing) {
    const LuminanceImage dark = drawn([](int, int) { return 0.3f; });
    EXPECT_EQ(highlightHold(dark, glints(ring(0.0f)), disc(160.0f, 90.0f)), 0.0f);
    EXPECT_EQ(hardSteps(LuminanceImage{}), 0.0f);
    EXPECT_EQ(flatWhiteRegions(LuminanceImage{}, CountArea{}).regions, 0u);
}
} // namespace

namespace {
// Pictures for the repeat: 600 x 400 pixels, enough for the lags the measure looks at.
constexpr int repeatWidth = 600;
constexpr int repeatHeight = 400;

// A value per block of 6 x 6 pixels, the same for the same block, from a fixed seed.
float blockNoise(int bx, int by) {
    std::mt19937 random(static_cast<unsigned int>(bx * 7919 + by * 104729 + 17));
    return std::uniform_real_distribution<float>(0.2f, 0.8f)(random);
}

struct RepeatCase {
    std::string name;
    std::function<float(int, int)> level;
    bool repeats;
    int period; // the tile's step in pixels when it repeats: the peak lies at a whole number of tiles
    friend void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }
};

class RegularRepeat : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RegularRepeat, FlagsATiledTextureAndNothingElse) {
    const Repeat repeat = strongestRepeat(drawn(GetParam().level, repeatWidth, repeatHeight));
    if (GetParam().repeats) {
        EXPECT_GE(repeat.strength, repeatLevels.repeating);
        EXPECT_TRUE(repeat.dx != 0 || repeat.dy != 0);
        EXPECT_EQ(repeat.dx % GetParam().period, 0) << repeat.dx;
        EXPECT_EQ(repeat.dy % GetParam().period, 0) << repeat.dy;
    } else {
        EXPECT_LT(repeat.strength, repeatLevels.repeating) << repeat.dx << "," << repeat.dy;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, RegularRepeat,
    ::testing::Values(
        // A tile of 8 x 8 blocks of noise, 48 pixels a side, laid across the picture as a texture is.
        RepeatCase{"TiledNoiseRepeatsAtItsTile",
                   [](int x, int y) { return blockNoise(x / 6 % 8, y / 6 % 8); }, true, 48},
        // The same tile 144 pixels a side, with a gradient over it, as the haze lays one on.
        RepeatCase{
            "ALargerTileUnderAGradientRepeats",
            [](int x, int y) { return 0.3f * blockNoise(x / 18 % 8, y / 18 % 8) + 0.5f * y / repeatHeight; },
            true, 144},
        RepeatCase{"NoiseThatNeverRepeatsIsNoRepeat", [](int x, int y) { return blockNoise(x / 6, y / 6); },
                   false, 0},
        // Bands across the picture are alike all along themselves, which is not a repeat.
        RepeatCase{"BandsAlongTheRowsAreNoRepeat", [](int, int y) { return blockNoise(0, y / 6); }, false, 0},
        RepeatCase{"ASmoothGradientIsNoRepeat",
                   [](int x, int y) { return 0.001f * static_cast<float>(x + y); }, false, 0},
        RepeatCase{"AFlatPictureIsNoRepeat", [](int, int) { return 0.5f; }, false, 0}),
    caseName<RepeatCase>);

TEST(PictureMetrics, APictureTooSmallForTheLagsHasNoRepeat) {
    const Repeat repeat =
        strongestRepeat(drawn([](int x, int y) { return blockNoise(x / 6 % 2, y / 6 % 2); }, 200, 120));
    EXPECT_EQ(repeat.strength, 0.0f);
}
} // namespace

namespace {
// A fine texture seen from afar, four texels to a pixel, drawn with the camera moved by `shift` pixels:
// `pointSampled`, each pixel takes the one texel at its centre, as a texture without mip levels does;
// otherwise it takes the level whose texels are a pixel across, filtered linearly between them.
LuminanceImage fineTexture(bool pointSampled, float shift) {
    const auto texel = [](int tx, int ty) {
        std::mt19937 random(static_cast<unsigned int>(tx * 7919 + ty * 104729 + 17));
        return std::uniform_real_distribution<float>(0.2f, 0.8f)(random);
    };
    return drawn([&](int x, int y) {
        const float u = static_cast<float>(x) + 0.5f + shift;
        const float v = static_cast<float>(y) + 0.5f;
        if (pointSampled) return texel(static_cast<int>(std::floor(u * 4.0f)), static_cast<int>(v * 4.0f));
        const float s = u - 0.5f, fs = s - std::floor(s);
        const int tx = static_cast<int>(std::floor(s)), ty = y;
        return texel(tx, ty) * (1.0f - fs) + texel(tx + 1, ty) * fs;
    });
}

struct ShiftCase {
    std::string name;
    LuminanceImage first;
    LuminanceImage shifted;
    float least;
    float most;
    friend void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }
};

class ShiftRatio : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftRatio, TellsDetailThatRedrawsItselfFromDetailThatSlides) {
    const float ratio = shiftRatio(GetParam().first, GetParam().shifted);
    EXPECT_GE(ratio, GetParam().least);
    EXPECT_LE(ratio, GetParam().most);
}

// Independent pixels differ by their detail times the square root of two; a linear filter's picture moved
// by 0.3 of a pixel keeps most of itself.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ShiftRatio,
    ::testing::Values(
        ShiftCase{"PointSampledTexelsRedrawThemselves", fineTexture(true, 0.0f), fineTexture(true, 0.3f),
                  1.2f, 1.6f},
        ShiftCase{"FilteredTexelsSlide", fineTexture(false, 0.0f), fineTexture(false, 0.3f), 0.1f, 0.5f},
        ShiftCase{"TheSamePictureHasNoDifference", fineTexture(true, 0.0f), fineTexture(true, 0.0f), 0.0f,
                  0.0f},
        ShiftCase{"AFlatPictureHasNoDetailToCompare", drawn([](int, int) { return 0.5f; }),
                  drawn([](int x, int) { return 0.5f + 0.01f * static_cast<float>(x % 2); }), 0.0f, 0.0f},
        ShiftCase{"PicturesOfOtherSizesAreNotCompared", fineTexture(true, 0.0f),
                  drawn([](int, int) { return 0.5f; }, 100, 100), 0.0f, 0.0f}),
    caseName<ShiftCase>);

// A smooth change over the picture, a gradient or the light dimming, is no pixel-scale difference.
TEST(PictureMetrics, ABroadChangeIsNoShift) {
    const LuminanceImage first = fineTexture(false, 0.0f);
    LuminanceImage dimmed = first;
    for (std::size_t i = 0; i < dimmed.values.size(); ++i)
        dimmed.values[i] += 0.1f * static_cast<float>(i % width) / width;
    EXPECT_LT(shiftRatio(first, dimmed), 0.02f);
}
} // namespace
