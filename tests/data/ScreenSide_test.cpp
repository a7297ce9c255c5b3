/*
 * Pins down when a whole picture counts as lying on one side of the water, with the surface at
 * height 0. The poses go through sideSeenFrom, which builds the camera's matrices and hands their
 * inverses to screenSide. What matters is the height at which the pixels' rays leave the near
 * plane, not what they hit later, so the close cases are placed in pixel rows of that plane.
 */
#include "data/ScreenSide.h"

#include "support/CaseNames.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
constexpr float fieldOfView = glm::radians(45.0f);
constexpr float nearDistance = 0.1f;
const glm::vec2 picture(1920.0f, 1080.0f);

// A camera looking level along -z: its near plane stands upright, and the lowest pixel row's rays leave
// it at the eye's height less the plane's half height.
float halfHeight() {
    return nearDistance * std::tan(fieldOfView / 2.0f);
}
// The near plane's height change from one pixel row to the next.
float perRow() {
    return 2.0f * halfHeight() / picture.y;
}

ScreenSide sideSeenFrom(const glm::vec3& eye, const glm::vec3& forward) {
    // lookAt crosses the forward direction with the up vector, so a camera looking exactly along y
    // has no usable view. The 0.01 lean in JustUnderLookingDown avoids that.
    const glm::mat4 view = glm::lookAt(eye, eye + forward, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 projection = glm::perspective(fieldOfView, picture.x / picture.y, nearDistance, 500.0f);
    return screenSide(glm::inverse(view), glm::inverse(projection), eye, nearDistance, picture, 0.0f);
}

struct PoseCase {
    const char* name;
    glm::vec3 eye;
    glm::vec3 forward;
    ScreenSide expected;
    friend void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }
};

class Poses : public ::testing::TestWithParam<PoseCase> {};

TEST_P(Poses, GiveOneSideOnlyWhereTheWaterlineBandMissesEveryPixel) {
    const PoseCase& c = GetParam();
    EXPECT_EQ(sideSeenFrom(c.eye, c.forward), c.expected);
}

// The still level below the lowest row by `rows` pixel rows, for a level camera.
glm::vec3 levelBelowBottomBy(float rows) {
    // With rows = 0 the eye is at about 0.0414, which puts the plane's lower edge at height 0;
    // each further row lifts it by about 0.000077.
    return glm::vec3(0.0f, halfHeight() + rows * perRow(), 0.0f);
}

// The last two poses share an eye at -0.02. Looking down, the near plane lies around -0.12, wholly
// under water; looking level, it spans about -0.061 to 0.021 and so crosses the surface.
INSTANTIATE_TEST_SUITE_P(
    Cameras, Poses,
    ::testing::Values(PoseCase{"HighAboveLookingLevel", {0, 5, 0}, {0, 0, -1}, ScreenSide::AboveWater},
                      PoseCase{"DeepBelowLookingUp", {0, -3, 0}, {0, 1, -1}, ScreenSide::BelowWater},
                      PoseCase{"AtTheSurface", {0, 0, 0}, {0, 0, -1}, ScreenSide::Both},
                      PoseCase{"LevelBeyondTheBand",
                               levelBelowBottomBy(waterlineBandPixels + 2.0f),
                               {0, 0, -1},
                               ScreenSide::AboveWater},
                      PoseCase{"LevelInsideTheBand",
                               levelBelowBottomBy(waterlineBandPixels - 2.0f),
                               {0, 0, -1},
                               ScreenSide::Both},
                      PoseCase{"LevelOnTheLowestRow", levelBelowBottomBy(0.0f), {0, 0, -1}, ScreenSide::Both},
                      PoseCase{
                          "JustUnderLookingDown", {0, -0.02f, 0}, {0, -1, -0.01f}, ScreenSide::BelowWater},
                      PoseCase{"JustUnderLookingLevel", {0, -0.02f, 0}, {0, 0, -1}, ScreenSide::Both}),
    caseName<PoseCase>);

// Both is the answer when no side can be worked out, even though the finite eye height of 5 alone
// would suggest above.
TEST(ScreenSides, APictureWithoutPixelsOrAnUnusableCameraCountsAsBoth) {
    const glm::mat4 identity(1.0f);
    const glm::vec3 high(0.0f, 5.0f, 0.0f);
    EXPECT_EQ(screenSide(identity, identity, high, nearDistance, glm::vec2(0.0f), 0.0f), ScreenSide::Both);
    glm::mat4 broken(1.0f);
    broken[1][1] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(screenSide(broken, identity, high, nearDistance, picture, 0.0f), ScreenSide::Both);
    const glm::vec3 lost(0.0f, std::numeric_limits<float>::infinity(), 0.0f);
    EXPECT_EQ(screenSide(identity, identity, lost, nearDistance, picture, 0.0f), ScreenSide::Both);
}
} // namespace
