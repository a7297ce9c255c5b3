/*
 * Drives a camera along tours given as text and checks the pose it ends up in. A tour is a count
 * followed by records of seven numbers: position, front and time in seconds. readKeyframes loads
 * them, start fixes the time the tour counts from, and update moves the camera to the pose for the
 * time it is given. The remaining tests cover the orientation and view matrix, including fronts
 * too large or too small for plain float arithmetic.
 */
#include "camera/AnimatedCamera.h"
#include "support/CaseNames.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <sstream>

namespace {
const glm::vec3 up(0.0f, 1.0f, 0.0f);

// Stands at height 10, away from the keyframes of the tours below, so a test can tell a loaded
// pose from the constructed one.
AnimatedCamera freshCamera() {
    return AnimatedCamera(glm::vec3(0.0f, 10.0f, 0.0f), up, glm::vec3(0.0f, 0.0f, -1.0f));
}

// Text without a complete record leaves the camera at the pose of freshCamera.
AnimatedCamera withTour(const std::string& text) {
    AnimatedCamera cam = freshCamera();
    std::istringstream in(text);
    cam.readKeyframes(in);
    return cam;
}

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Three keyframes at 0, 10 and 20 s after the tour start.
const char* threeKeys = "3\n"
                        "0 0 0   1 0 0   0\n"
                        "10 0 0  0 0 1   10\n"
                        "10 10 0 0 0 -2  20\n";
} // namespace

TEST(Camera, StartsAtItsConstructedPoseLookingDownMinusZ) {
    AnimatedCamera cam = freshCamera();
    expectNear(cam.position, {0, 10, 0});
    expectNear(cam.front, {0, 0, -1});
    expectNear(cam.right, {1, 0, 0});
    expectNear(cam.up, {0, 1, 0});
    // Holds near, far, aspect ratio and field of view in radians. The aspect ratio is 0 until
    // getProjectionMatrix is called, which stores its argument there.
    EXPECT_EQ(cam.getNearFar(), glm::vec4(0.1f, 500.0f, 0.0f, 45.0f * 0.017453292f));
    cam.getProjectionMatrix(1.7777778f);
    EXPECT_FLOAT_EQ(cam.getNearFar().z, 1.7777778f);
}

TEST(Camera, InvertPitchTwiceRestoresOrientation) {
    Camera plain(glm::vec3(0.0f), up, glm::vec3(0.0f, 0.0f, -1.0f));
    plain.pitch = 30.0f;
    // Writing the pitch field changes no vector by itself, so the basis has to be rebuilt here.
    plain.updateVectors();
    plain.invertPitch();
    EXPECT_FLOAT_EQ(plain.pitch, -30.0f);
    EXPECT_LT(plain.front.y, 0.0f);
    plain.invertPitch();
    EXPECT_FLOAT_EQ(plain.pitch, 30.0f);

    // This front comes from a keyframe and not from yaw and pitch. invertPitch has to mirror the
    // front itself, 0.4 to -0.4 in y; rebuilding it from a yaw of -90 would lose the 0.3 in x.
    AnimatedCamera cam = withTour("1\n0 0 0  0.3 0.4 -1  0\n");
    const glm::vec3 front = cam.front, right = cam.right, camUp = cam.up;
    cam.invertPitch();
    EXPECT_FLOAT_EQ(cam.front.y, -0.4f);
    EXPECT_FLOAT_EQ(cam.yaw, -90.0f);
    // Compared exactly, without a tolerance: two flips must not let the basis drift.
    cam.invertPitch();
    EXPECT_EQ(cam.front, front);
    EXPECT_EQ(cam.right, right);
    EXPECT_EQ(cam.up, camUp);
}

TEST(CameraTour, LoadingPlacesTheCameraOnTheFirstKeyframe) {
    AnimatedCamera cam = withTour(threeKeys);
    ASSERT_EQ(cam.keyframes.size(), 3u);
    ASSERT_EQ(cam.keyframeTimes.size(), 3u);
    expectNear(cam.position, {0, 0, 0});
    expectNear(cam.front, {1, 0, 0});
    expectNear(cam.right, {0, 0, 1});
    EXPECT_FLOAT_EQ(cam.yaw, -90.0f); // the tour never touches yaw and pitch
}

TEST(CameraTour, InterpolatesSegmentsAndStopsAfterTheLastKeyframe) {
    AnimatedCamera cam = withTour(threeKeys);
    cam.start(5.0f);
    ASSERT_TRUE(cam.playing);

    struct Case {
        float time;
        glm::vec3 position;
        glm::vec3 front;
    };
    // Tour time is the update time minus the start at 5. At 20 that is 15, halfway between the
    // keys at 10 and 20, so the front is halfway from z = 1 to z = -2, which is -0.5.
    const Case cases[] = {
        {5.0f, {0, 0, 0}, {1, 0, 0}},        // first keyframe
        {10.0f, {5, 0, 0}, {0.5f, 0, 0.5f}}, // middle of the first segment
        {15.0f, {10, 0, 0}, {0, 0, 1}},      // exactly on an inner keyframe: s = 0 of segment 1
        {20.0f, {10, 5, 0}, {0, 0, -0.5f}},  // middle of the second segment, front not normalised
        {25.0f, {10, 10, 0}, {0, 0, -2}},    // exactly the last time: s = 1 of the last segment
    };
    for (const Case& c : cases) {
        cam.update(c.time);
        SCOPED_TRACE(c.time);
        expectNear(cam.position, c.position);
        expectNear(cam.front, c.front);
    }

    cam.update(26.0f); // past the end: stops where the previous frame left it
    EXPECT_FALSE(cam.playing);
    EXPECT_EQ(cam.tourStartTime, 0.0f);
    expectNear(cam.position, {10, 10, 0});
    cam.update(27.0f);
    expectNear(cam.position, {10, 10, 0});
}

// The last pose is not snapped to: a jump from 5 to 100 leaves the camera at x = 5 and not at the
// final keyframe (10, 10, 0).
TEST(CameraTour, FrameJumpingPastTheEndKeepsThePreviousPose) {
    AnimatedCamera cam = withTour(threeKeys);
    cam.start(0.0f);
    cam.update(5.0f);
    cam.update(100.0f);
    EXPECT_FALSE(cam.playing);
    expectNear(cam.position, {5, 0, 0});
}

TEST(CameraTour, StartWhilePlayingIsIgnored) {
    AnimatedCamera cam = withTour(threeKeys);
    cam.start(1.0f);
    cam.start(7.0f);
    EXPECT_FLOAT_EQ(cam.tourStartTime, 1.0f);
}

TEST(CameraTour, NoOrOneKeyframeNeverPlays) {
    AnimatedCamera none = withTour("");
    none.start(4.0f);
    none.update(5.0f);
    EXPECT_FALSE(none.playing);
    expectNear(none.position, {0, 10, 0});
    expectNear(none.front, {0, 0, -1});

    AnimatedCamera one = withTour("1\n3 4 5  0 0 1  0\n");
    expectNear(one.position, {3, 4, 5});
    // Moved off the keyframe first, to show that start puts the camera back on it even though a
    // single keyframe never plays.
    one.position = glm::vec3(9.0f);
    one.start(4.0f);
    EXPECT_FALSE(one.playing);
    expectNear(one.position, {3, 4, 5});
}

TEST(CameraTour, DamagedFilesKeepCompleteRecordsOnly) {
    struct Case {
        const char* text;
        std::size_t kept;
    };
    // A record counts once all seven numbers are read, and reading stops at the first that fails.
    // In the fourth text the third record has three numbers, so two records are kept.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"-3 0 0 0 0 0 -1 0", 0},
        {"4\n0 0 0 0 0 -1 0\n1 1 1 0 0 -1 1\n2 2 2", 2}, // count larger than the records
        {"2\n0 0 0 0 0 -1 0\n1 x 1 0 0 -1 1\n", 1},
    };
    for (const Case& c : cases) {
        AnimatedCamera cam = freshCamera();
        std::istringstream in(c.text);
        EXPECT_EQ(cam.readKeyframes(in), c.kept) << c.text;
        // Both lists are read by the same index, so a broken record must add to neither.
        EXPECT_EQ(cam.keyframes.size(), cam.keyframeTimes.size());
    }
}

TEST(CameraTour, DegenerateKeyframesNeverMakeThePoseNaN) {
    // Equal times, a zero front halfway between opposite fronts, and a vertical front.
    AnimatedCamera cam = withTour("4\n"
                                  "0 1 0  0 0 1   0\n"
                                  "0 1 0  0 0 -1  0\n"
                                  "0 2 0  0 0 1   4\n"
                                  "0 3 0  0 1 0   8\n");
    // Steps of 0.5 are exact in a float, so the loop hits the critical times precisely: t = 2,
    // where the opposite fronts cancel to zero, and t = 8, where the front is parallel to up.
    cam.start(0.0f);
    for (float t = 0.0f; t <= 8.0f; t += 0.5f) {
        cam.update(t);
        SCOPED_TRACE(t);
        EXPECT_TRUE(finite(cam.position));
        EXPECT_TRUE(finite(cam.front));
        EXPECT_TRUE(finite(cam.right));
        EXPECT_TRUE(finite(cam.up));
        EXPECT_GT(glm::length(cam.front), 0.0f);
    }
}

bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

struct ExtremeTour {
    const char* name;
    const char* text;
    friend void PrintTo(const ExtremeTour& c, std::ostream* os) { *os << c.name; }
};

class CameraExtremeFronts : public ::testing::TestWithParam<ExtremeTour> {};

// Fronts whose squared components overflow a float, or that vanish against a far position, read and
// interpolated: the basis stays a finite unit basis and the view stays finite, before and during the tour.
TEST_P(CameraExtremeFronts, KeepAFiniteUnitBasisAndAFiniteView) {
    AnimatedCamera cam = withTour(GetParam().text);
    // The round at -1 checks the pose left by loading alone. Later rounds call start again, which
    // is ignored while the tour plays.
    for (float t : {-1.0f, 0.0f, 1.0f, 2.0f, 4.0f}) {
        SCOPED_TRACE(t);
        if (t >= 0.0f) {
            cam.start(0.0f);
            cam.update(t);
        }
        ASSERT_TRUE(finite(cam.right));
        ASSERT_TRUE(finite(cam.up));
        EXPECT_NEAR(glm::length(cam.right), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(cam.up), 1.0f, 1e-5f);
        // Scaled before normalising, because the square of 3e30 is 9e60, far beyond the float
        // maximum of about 3.4e38.
        EXPECT_NEAR(glm::dot(cam.right, glm::normalize(scaledToUnitMax(cam.front))), 0.0f, 1e-4f);
        // Floats near 3e4 lie about 0.002 apart, so adding a front of 2e-6 to that position
        // changes nothing. A view aimed at position + front would then have no direction.
        const glm::mat4 view = cam.getViewMatrix();
        ASSERT_TRUE(finite(view));
        // The view looks along the front: the front maps onto the view's -z axis.
        const glm::vec3 ahead = glm::mat3(view) * glm::normalize(scaledToUnitMax(cam.front));
        expectNear(ahead, {0, 0, -1}, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(, CameraExtremeFronts,
                         ::testing::Values(ExtremeTour{"SquaresOverflow", "2\n"
                                                                          "0 1 0  -1 7e29 3e30   0\n"
                                                                          "0 1 0  2e38 -1 0      4\n"},
                                           ExtremeTour{"SumOverflows", "2\n"
                                                                       "0 1 0  1e20 0 0  0\n"
                                                                       "0 1 0  1e20 0 0  4\n"},
                                           ExtremeTour{"ShortFrontFarAway", "2\n"
                                                                            "3e4 1 0  2e-6 0 0  0\n"
                                                                            "3e4 1 0  0 0 3e-6  4\n"}),
                         caseName<ExtremeTour>);

// Here glm::lookAt is a fair reference, since the position and front are of ordinary size and
// their sum keeps the direction. The front is not of unit length, which the view must allow for.
TEST(Camera, ViewMatrixIsTheLookAlongTheFrontFromThePosition) {
    AnimatedCamera cam = withTour("1\n12 -3 40  0.3 -0.2 -0.9  0\n");
    const glm::mat4 expected = glm::lookAt(cam.position, cam.position + cam.front, cam.up);
    const glm::mat4 view = cam.getViewMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(view[c][r], expected[c][r], 1e-4f) << "column " << c << " row " << r;
}
