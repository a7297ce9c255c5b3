#include "data/WaterSide.h"

#include "data/Swell.h"
#include "data/World.h"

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

WaterSide sideSeenFrom(const glm::vec3& eye, const glm::vec3& forward) {
    const glm::mat4 view = glm::lookAt(eye, eye + forward, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 projection = glm::perspective(fieldOfView, picture.x / picture.y, nearDistance, 500.0f);
    // The near distance is passed on its own as well as being part of the projection, so both uses
    // must have the same value.
    return pictureSide(glm::inverse(view), glm::inverse(projection), eye, nearDistance, picture, 0.0f);
}

struct PoseCase {
    const char* name;
    glm::vec3 eye;
    glm::vec3 forward;
    WaterSide expected;
    // gtest finds this function through the argument's type and prints the case's name in a
    // failure message rather than the struct's raw bytes.
    friend void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }
};

class Poses : public ::testing::TestWithParam<PoseCase> {};

TEST_P(Poses, GiveOneSideOnlyWhereTheWaterlineBandMissesEveryPixel) {
    const PoseCase& c = GetParam();
    EXPECT_EQ(sideSeenFrom(c.eye, c.forward), c.expected);
}

// The swell's highest crest below the lowest row by `rows` pixel rows, for a level camera; and its
// deepest trough above the highest row.
glm::vec3 crestBelowBottomBy(float rows) {
    return glm::vec3(0.0f, swellHighest() - waterLevel + halfHeight() + rows * perRow(), 0.0f);
}
glm::vec3 troughAboveTopBy(float rows) {
    return glm::vec3(0.0f, swellLowest() - waterLevel - halfHeight() - rows * perRow(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, Poses,
    ::testing::Values(
        PoseCase{"HighAboveLookingLevel", {0, 5, 0}, {0, 0, -1}, WaterSide::Above},
        PoseCase{"DeepBelowLookingUp", {0, -3, 0}, {0, 1, -1}, WaterSide::Below},
        PoseCase{"AtTheSurface", {0, 0, 0}, {0, 0, -1}, WaterSide::Both},
        PoseCase{"CrestsBeyondTheBand",
                 crestBelowBottomBy(waterlineBandPixels + 2.0f),
                 {0, 0, -1},
                 WaterSide::Above},
        PoseCase{"CrestsInsideTheBand",
                 crestBelowBottomBy(waterlineBandPixels - 2.0f),
                 {0, 0, -1},
                 WaterSide::Both},
        PoseCase{"CrestsOnTheLowestRow", crestBelowBottomBy(0.0f), {0, 0, -1}, WaterSide::Both},
        PoseCase{"TroughsBeyondTheBand",
                 troughAboveTopBy(waterlineBandPixels + 2.0f),
                 {0, 0, -1},
                 WaterSide::Below},
        PoseCase{"TroughsInsideTheBand",
                 troughAboveTopBy(waterlineBandPixels - 2.0f),
                 {0, 0, -1},
                 WaterSide::Both},
        // Where a still sea gave one side, a crest or a trough may still reach the lens.
        PoseCase{"OverTheStillLevelLookingDown", {0, 0.15f, 0}, {0, -1, -0.01f}, WaterSide::Both},
        PoseCase{"JustUnderLookingDown", {0, -0.02f, 0}, {0, -1, -0.01f}, WaterSide::Both},
        PoseCase{"UnderTheTroughsLookingDown", {0, -0.4f, 0}, {0, -1, -0.01f}, WaterSide::Below},
        PoseCase{"JustUnderLookingLevel", {0, -0.02f, 0}, {0, 0, -1}, WaterSide::Both}),
    caseName<PoseCase>);

TEST(PictureSides, APictureWithoutPixelsOrAnUnusableCameraCountsAsBoth) {
    const glm::mat4 identity(1.0f);
    const glm::vec3 high(0.0f, 5.0f, 0.0f);
    EXPECT_EQ(pictureSide(identity, identity, high, nearDistance, glm::vec2(0.0f), 0.0f), WaterSide::Both);
    glm::mat4 broken(1.0f);
    broken[1][1] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(pictureSide(broken, identity, high, nearDistance, picture, 0.0f), WaterSide::Both);
    const glm::vec3 lost(0.0f, std::numeric_limits<float>::infinity(), 0.0f);
    EXPECT_EQ(pictureSide(identity, identity, lost, nearDistance, picture, 0.0f), WaterSide::Both);
}
// The eye against the swell's surface over it: a crest or a trough, not the mean level, says which side
// the eye is on, and within the reach of the near plane and the drawn surface's band it is both.
struct EyeCase {
    const char* name;
    float eyeHeight;
    float surfaceHeight;
    WaterSide expected;
    friend void PrintTo(const EyeCase& c, std::ostream* os) { *os << c.name; }
};

class Eyes : public ::testing::TestWithParam<EyeCase> {};

// A camera of the program's: near plane 0.1, 45 degrees, 16:9.
const float reach = nearPlaneReach(glm::vec4(nearDistance, 500.0f, picture.x / picture.y, fieldOfView));

TEST_P(Eyes, SeeTheSurfaceFromTheirSideAndFromBothWhereTheDrawnSurfaceMayPassThem) {
    EXPECT_EQ(eyeSide(GetParam().eyeHeight, GetParam().surfaceHeight, reach), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, Eyes,
    ::testing::Values(EyeCase{"HighAboveACrest", 3.0f, 0.18f, WaterSide::Above},
                      EyeCase{"AboveTheMeanUnderACrest", 0.1f, 0.18f, WaterSide::Both},
                      EyeCase{"AboveTheMeanUnderAHighCrest", 0.05f, 0.45f, WaterSide::Below},
                      EyeCase{"BelowTheMeanOverADeepTrough", -0.05f, -0.45f, WaterSide::Above},
                      EyeCase{"AtTheMeanOverATrough", 0.0f, -0.17f, WaterSide::Above},
                      EyeCase{"AtTheSurface", 0.12f, 0.12f, WaterSide::Both},
                      EyeCase{"WithinTheBandAbove", 0.12f + 0.1f, 0.12f, WaterSide::Both},
                      EyeCase{"WithinTheBandBelow", 0.12f - 0.1f, 0.12f, WaterSide::Both},
                      EyeCase{"DeepBelowATrough", -3.0f, -0.18f, WaterSide::Below},
                      EyeCase{"UnknownEye", std::numeric_limits<float>::quiet_NaN(), 0.0f, WaterSide::Both},
                      EyeCase{"UnknownSurface", 1.0f, std::numeric_limits<float>::quiet_NaN(),
                              WaterSide::Both}),
    caseName<EyeCase>);

// The near plane's farthest corner from the eye: 0.1 away along the view, and half the plane's diagonal.
TEST(NearPlaneReach, IsTheDistanceToTheNearPlanesCorner) {
    const float halfHeight = nearDistance * std::tan(fieldOfView / 2.0f);
    const float halfWidth = halfHeight * picture.x / picture.y;
    EXPECT_NEAR(reach,
                std::sqrt(nearDistance * nearDistance + halfHeight * halfHeight + halfWidth * halfWidth),
                1e-6f);
    EXPECT_EQ(nearPlaneReach(glm::vec4(std::numeric_limits<float>::quiet_NaN())), INFINITY);
}

} // namespace
