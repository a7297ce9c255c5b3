#include "app/Ambience.h"
#include "app/Frame.h"
#include "camera/AnimatedCamera.h"
#include "support/CaseNames.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <sstream>

namespace {
bool sameBits(const glm::vec3& a, const glm::vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

struct Pose {
    const char* name;
    glm::vec3 position;
    glm::vec3 front;
    friend void PrintTo(const Pose& c, std::ostream* os) { *os << c.name; }
};

class ReflectionStep : public ::testing::TestWithParam<Pose> {};

// The passes after the reflection matrices use the camera as the tour and the input left it: every
// bit of its position and orientation must come back.
TEST_P(ReflectionStep, LeavesThePoseExactlyAsItWas) {
    AnimatedCamera cam(glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f),
                       glm::vec3(0.0f, 0.0f, -1.0f));
    std::istringstream tour("2\n" + std::to_string(GetParam().position.x) + " " +
                            std::to_string(GetParam().position.y) + " " +
                            std::to_string(GetParam().position.z) + " " + std::to_string(GetParam().front.x) +
                            " " + std::to_string(GetParam().front.y) + " " +
                            std::to_string(GetParam().front.z) + " 0\n0 0 0 0 0 -1 10\n");
    ASSERT_EQ(cam.readKeyframes(tour), 2u);
    const AnimatedCamera before = cam;

    const glm::mat4 reflection = reflectionViewProjection(cam, 1.7777778f, 0.0f);

    EXPECT_TRUE(sameBits(cam.position, before.position));
    EXPECT_TRUE(sameBits(cam.front, before.front));
    EXPECT_TRUE(sameBits(cam.up, before.up));
    EXPECT_TRUE(sameBits(cam.right, before.right));
    EXPECT_EQ(cam.yaw, before.yaw);
    EXPECT_EQ(cam.pitch, before.pitch);

    // And the matrix is the one of the mirrored eye looking along the mirrored direction.
    const glm::vec3 p = before.position;
    const glm::vec3 f = before.front;
    const glm::vec3 eye(p.x, -p.y, p.z);
    const glm::vec3 dir(f.x, -f.y, f.z);
    const glm::mat4 expected =
        glm::perspective(45.0f * degreesToRadians, 1.7777778f, 0.1f, 500.0f) *
        glm::lookAt(eye, eye + dir,
                    glm::normalize(glm::cross(glm::normalize(glm::cross(dir, glm::vec3(0, 1, 0))), dir)));
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(reflection[c][r], expected[c][r], 1e-4f) << c << "," << r;
}

INSTANTIATE_TEST_SUITE_P(
    Poses, ReflectionStep,
    ::testing::Values(Pose{"AboveLookingDown", {-8.0f, 8.0f, 72.0f}, {0.05f, -0.25f, -1.0f}},
                      Pose{"BelowLookingDown", {1.0f, -0.9f, 13.0f}, {0.0f, -0.4f, -1.0f}},
                      Pose{"DeepLookingUp", {-30.0f, -2.8f, -30.0f}, {-0.6f, 1.0f, 0.2f}},
                      Pose{"OnTheSurfaceLookingLevel", {0.1f, 0.0f, 0.3f}, {0.3f, 0.0f, 0.7f}}),
    caseName<Pose>);

TEST(ReflectionMatrix, MirrorsAboutAWaterHeightOtherThanZero) {
    AnimatedCamera cam(glm::vec3(2.0f, 7.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f),
                       glm::vec3(0.0f, 0.0f, -1.0f));
    const glm::mat4 reflection = reflectionViewProjection(cam, 1.0f, 3.0f);
    // The mirrored eye at y = -1 sees a point at the water height where the real eye does, mirrored.
    const glm::vec4 onWater = reflection * glm::vec4(2.0f, 3.0f, -20.0f, 1.0f);
    const glm::mat4 real = cam.getProjectionMatrix(1.0f) * cam.getViewMatrix();
    const glm::vec4 seen = real * glm::vec4(2.0f, 3.0f, -20.0f, 1.0f);
    EXPECT_NEAR(onWater.x / onWater.w, seen.x / seen.w, 1e-5f);
    EXPECT_NEAR(onWater.y / onWater.w, -seen.y / seen.w, 1e-5f);
}

// At exactly the water height the passes draw as under water, while the sound mixes as above it.
TEST(WaterSide, SurfaceItselfCountsAsBelowForThePassesAndAboveForTheSound) {
    struct Case {
        float y;
        bool passesAbove;
        float waves;
    };
    for (const Case c : {Case{0.0f, false, 0.5f}, Case{-0.0f, false, 0.5f}, Case{1e-6f, true, 0.5f},
                         Case{-1e-6f, false, 0.2f}, Case{8.0f, true, 0.5f}, Case{-2.5f, false, 0.2f}}) {
        EXPECT_EQ(aboveWater(glm::vec3(4.0f, c.y, -3.0f), 0.0f), c.passesAbove) << c.y;
        EXPECT_EQ(ambientVolumes(c.y).waves, c.waves) << c.y;
    }
}

// The swell decides the passes' side by the wave over the eye; the sound stays on the camera's height, so
// a crest washing over an eye just above the mean level draws the frame from below and mixes it as above.
TEST(WaterSide, ACrestOverTheLensSwitchesThePassesButNotTheSound) {
    const glm::vec3 eye(12.0f, 0.05f, -7.0f);
    int crests = 0, troughs = 0;
    for (float t = 0.0f; t < 20.0f; t += 0.05f) {
        const bool passesAbove = aboveWater(eye, surfaceAt(eye, t));
        (passesAbove ? troughs : crests) += 1;
        EXPECT_EQ(ambientVolumes(eye.y).waves, ambientVolumes(1.0f).waves) << t;
    }
    // The eye meets both within the span, or the case shows nothing.
    EXPECT_GT(crests, 0);
    EXPECT_GT(troughs, 0);
}

TEST(LightSpace, LooksFromTheLightTowardsTheEye) {
    const glm::vec3 light(0.0f, 60.0f, 75.0f);
    const glm::vec3 eye(-8.0f, 8.0f, 72.0f);
    const glm::mat4 expected = glm::perspective(1.0471976f, 1.0f, 25.0f, 250.0f) *
                               glm::lookAt(light, eye, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(lightSpaceMatrix(light, eye), expected);
    // The eye lies on the axis of the light's frustum.
    const glm::vec4 centre = expected * glm::vec4(eye, 1.0f);
    EXPECT_NEAR(centre.x / centre.w, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y / centre.w, 0.0f, 1e-5f);
}

TEST(LightSpace, EyeStraightBelowOrOnTheLightStillGivesAFiniteMatrix) {
    const glm::vec3 light(0.0f, 60.0f, 75.0f);
    for (const glm::vec3& eye : {glm::vec3(0.0f, -2.0f, 75.0f), light, glm::vec3(0.0f, 90.0f, 75.0f)})
        EXPECT_TRUE(finite(lightSpaceMatrix(light, eye))) << eye.y;
    // Straight below, the eye is still in the middle of the shadow map.
    const glm::vec4 centre = lightSpaceMatrix(light, glm::vec3(0.0f, -2.0f, 75.0f)) * glm::vec4(0, -2, 75, 1);
    EXPECT_NEAR(centre.x / centre.w, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y / centre.w, 0.0f, 1e-5f);
}
} // namespace
