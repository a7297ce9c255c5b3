// The foam measure: bright grey and white count, bright but tinted water and dim white do not, the share
// is of the rectangle only, and the change counts the first picture's foam that is gone in the second.
#include "picturecheck/FoamCover.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
constexpr int width = 40;
constexpr int height = 20;

std::vector<unsigned char> filled(unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {r, g, b});
    return pixels;
}

void paint(std::vector<unsigned char>& pixels, PixelRect r, unsigned char v) {
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            for (int c = 0; c < 3; ++c)
                pixels[static_cast<std::size_t>((y * width + x) * 3 + c)] = v;
}

TEST(FoamCover, SortsPixelsByLumaAndSaturation) {
    const unsigned char white[3] = {240, 242, 250};
    const unsigned char paleGrey[3] = {190, 190, 200};   // luma 0.75, saturation 0.05
    const unsigned char dimGrey[3] = {170, 170, 175};    // luma 0.67
    const unsigned char brightTeal[3] = {150, 230, 230}; // saturation 0.35
    EXPECT_TRUE(isFoam(white));
    EXPECT_TRUE(isFoam(paleGrey));
    EXPECT_FALSE(isFoam(dimGrey));
    EXPECT_FALSE(isFoam(brightTeal));
}

TEST(FoamCover, CountsOnlyTheRectangle) {
    std::vector<unsigned char> pixels = filled(20, 60, 90);
    paint(pixels, {0, 0, width, height / 2}, 250); // upper half white: not counted in the lower half
    paint(pixels, {0, 15, 10, 20}, 250);           // 50 of the lower half's 400
    const FoamCover lower = foamCover(pixels.data(), width, height, 3, lowerHalf(width, height));
    EXPECT_EQ(lower.pixels, 50u);
    EXPECT_FLOAT_EQ(lower.share, 0.125f);
    EXPECT_EQ(foamCover(pixels.data(), width, height, 3, {-5, -5, 100, 100}).pixels, 450u);
    EXPECT_EQ(foamCover(pixels.data(), width, height, 3, {30, 10, 20, 5}).share, 0.0f);
}

TEST(FoamCover, ChangeIsTheShareOfTheFirstsFoamGoneInTheSecond) {
    std::vector<unsigned char> first = filled(20, 60, 90);
    std::vector<unsigned char> second = first;
    paint(first, {0, 0, 20, 10}, 250);   // 200 foam pixels
    paint(second, {10, 0, 30, 10}, 250); // half of them stay, and new foam comes that does not count
    const PixelRect all{0, 0, width, height};
    EXPECT_FLOAT_EQ(foamChange(first.data(), second.data(), width, height, 3, all), 0.5f);
    EXPECT_FLOAT_EQ(foamChange(first.data(), first.data(), width, height, 3, all), 0.0f);
    EXPECT_FLOAT_EQ(foamChange(second.data(), second.data(), width, height, 3, {30, 0, 40, 20}), 0.0f);
}
} // namespace
