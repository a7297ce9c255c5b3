/*
 * Checks two ways of telling which side of the water is seen, with the surface at height 0.
 * pictureSide judges a whole picture from the camera's inverse matrices and the near plane, while
 * eyeSide needs just the eye's height. They share one three-way answer, in which Both covers being
 * close to the surface as well as input that gives no usable height.
 */
#include "data/WaterSide.h"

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

// The still level below the lowest row by `rows` pixel rows, for a level camera.
glm::vec3 levelBelowBottomBy(float rows) {
    // The eye is lifted by half the plane's height plus the given rows, so the lowest row ends up
    // that many rows above height 0.
    return glm::vec3(0.0f, halfHeight() + rows * perRow(), 0.0f);
}

// From an eye at 5 the lowest rays of a level camera start at about 4.96, clear of the surface.
// From -3, looking up at 45 degrees, the plane's top edge reaches only about -2.90. The two band
// cases sit two rows either side of the limit, so rounding can't tip them over it.
INSTANTIATE_TEST_SUITE_P(
    Cameras, Poses,
    ::testing::Values(PoseCase{"HighAboveLookingLevel", {0, 5, 0}, {0, 0, -1}, WaterSide::Above},
                      PoseCase{"DeepBelowLookingUp", {0, -3, 0}, {0, 1, -1}, WaterSide::Below},
                      PoseCase{"AtTheSurface", {0, 0, 0}, {0, 0, -1}, WaterSide::Both},
                      PoseCase{"LevelBeyondTheBand",
                               levelBelowBottomBy(waterlineBandPixels + 2.0f),
                               {0, 0, -1},
                               WaterSide::Above},
                      PoseCase{"LevelInsideTheBand",
                               levelBelowBottomBy(waterlineBandPixels - 2.0f),
                               {0, 0, -1},
                               WaterSide::Both},
                      PoseCase{"LevelOnTheLowestRow", levelBelowBottomBy(0.0f), {0, 0, -1}, WaterSide::Both},
                      PoseCase{"JustUnderLookingDown", {0, -0.02f, 0}, {0, -1, -0.01f}, WaterSide::Below},
                      PoseCase{"JustUnderLookingLevel", {0, -0.02f, 0}, {0, 0, -1}, WaterSide::Both}),
    caseName<PoseCase>);

// The identity is its own inverse, so it can be passed directly as both inverse matrices. Each
// call then spoils one input: the picture size, the view matrix or the eye.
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
struct EyeCase {
    const char* name;
    float eyeHeight;
    WaterSide expected;
    friend void PrintTo(const EyeCase& c, std::ostream* os) { *os << c.name; }
};

class Eyes : public ::testing::TestWithParam<EyeCase> {};

TEST_P(Eyes, SeeTheSurfaceFromTheirSideAndFromBothAtIt) {
    EXPECT_EQ(eyeSide(GetParam().eyeHeight, 0.0f), GetParam().expected);
}

// A height of -0.0005 still counts as at the surface, while 0.01 above or below does not, so the
// tolerance has to lie between the two. NaN is on neither side and must give Both.
INSTANTIATE_TEST_SUITE_P(
    Heights, Eyes,
    ::testing::Values(EyeCase{"Above", 0.01f, WaterSide::Above}, EyeCase{"Below", -0.01f, WaterSide::Below},
                      EyeCase{"AtTheSurface", 0.0f, WaterSide::Both},
                      EyeCase{"WithinAMillimetre", -0.0005f, WaterSide::Both},
                      EyeCase{"Unknown", std::numeric_limits<float>::quiet_NaN(), WaterSide::Both}),
    caseName<EyeCase>);

} // namespace
