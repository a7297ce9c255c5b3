/*
 * Checks that letterbox places a 1920 by 1080 picture on a screen of any size: each table row
 * pairs a screen with the rectangle expected for it, and one parameterised test compares the four
 * fields.
 */
#include "data/Letterbox.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace {
struct ScreenCase {
    const char* name;
    int screenWidth, screenHeight;
    int x, y, width, height;
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class Letterboxes : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Letterboxes, PlaceTheWholePictureCentredAtItsShape) {
    const ScreenCase& c = GetParam();
    const ScreenRectangle r = letterbox(c.screenWidth, c.screenHeight, 1920, 1080);
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.y, c.y);
    EXPECT_EQ(r.width, c.width);
    EXPECT_EQ(r.height, c.height);
}

// Worked rows: on 3440x1440 the height is the limit, so the width is 1440 * 16 / 9 = 2560 and x is
// (3440 - 2560) / 2 = 440. "Huge" multiplies beyond 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Screens, Letterboxes,
    ::testing::Values(ScreenCase{"SameSize", 1920, 1080, 0, 0, 1920, 1080},
                      ScreenCase{"Laptop1366x768", 1366, 768, 0, 0, 1365, 768},
                      ScreenCase{"Taller1920x1200", 1920, 1200, 0, 60, 1920, 1080},
                      ScreenCase{"Larger2560x1440", 2560, 1440, 0, 0, 2560, 1440},
                      ScreenCase{"Square4to3", 1024, 768, 0, 96, 1024, 576},
                      ScreenCase{"UltraWide", 3440, 1440, 440, 0, 2560, 1440},
                      ScreenCase{"OnePixel", 1, 1, 0, 0, 1, 1}, ScreenCase{"Minimised", 0, 0, 0, 0, 0, 0},
                      ScreenCase{"Negative", -5, 1080, 0, 0, 0, 0},
                      ScreenCase{"Huge", 2000000000, 1000000000, 111111111, 0, 1777777778, 1000000000}),
    caseName<ScreenCase>);
} // namespace
