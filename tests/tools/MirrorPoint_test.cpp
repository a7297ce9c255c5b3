// The light's mirror point: it lies on the water where the angle to the eye equals the angle to the light,
// and lands on the picture where the projection puts it; an eye or a light under the water has none.
#include "MirrorPoint.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace {
TEST(MirrorPoint, LiesOnTheWaterWithEqualAnglesToEyeAndLight) {
    const glm::vec3 eye(0.0f, 5.0f, 20.0f), light(0.0f, 60.0f, 75.0f);
    const auto point = mirrorPoint(eye, light, 0.0f);
    ASSERT_TRUE(point.has_value());
    // Heights 5 and 60 split the 55 units between them 5 : 60.
    EXPECT_NEAR(point->z, 20.0f + 55.0f * 5.0f / 65.0f, 1e-4f);
    EXPECT_EQ(point->y, 0.0f);
    const glm::vec3 toEye = glm::normalize(eye - *point), toLight = glm::normalize(light - *point);
    EXPECT_NEAR(toEye.y, toLight.y, 1e-5f);
    // On a raised surface the point moves with it.
    EXPECT_NEAR(mirrorPoint(eye + glm::vec3(0, 1, 0), light + glm::vec3(0, 1, 0), 1.0f)->z, point->z, 1e-4f);
}

TEST(MirrorPoint, NoneForAnEyeOrALightUnderTheWater) {
    EXPECT_FALSE(mirrorPoint({0, -1, 0}, {0, 60, 75}, 0.0f).has_value());
    EXPECT_FALSE(mirrorPoint({0, 5, 0}, {0, -2, 75}, 0.0f).has_value());
    EXPECT_FALSE(mirrorPoint({0, 0, 0}, {0, 60, 75}, 0.0f).has_value());
}

// An eye at (0, 5, 20) looking 45 degrees down along +z sees the point of a light at (0, 60, 75) 4.76
// degrees below the centre: with a 45-degree field of view over 1080 rows, tan 4.76 / tan 22.5 of 540 rows.
TEST(MirrorPoint, LandsOnThePixelTheProjectionPutsItOn) {
    const glm::vec3 eye(0.0f, 5.0f, 20.0f);
    const glm::mat4 view = glm::lookAt(eye, eye + glm::vec3(0.0f, -1.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 projection = glm::perspective(glm::radians(45.0f), 1920.0f / 1080.0f, 0.1f, 500.0f);
    const auto pixel = pixelOf(*mirrorPoint(eye, {0.0f, 60.0f, 75.0f}, 0.0f), projection * view, 1920, 1080);
    ASSERT_TRUE(pixel.has_value());
    const float below = std::atan(65.0f / 55.0f) - glm::radians(45.0f);
    EXPECT_NEAR(pixel->x, 960.0f, 1e-2f);
    EXPECT_NEAR(pixel->y, 540.0f + 540.0f * std::tan(below) / std::tan(glm::radians(22.5f)), 0.05f);
    // Behind the eye there is no pixel.
    EXPECT_FALSE(pixelOf(eye - glm::vec3(0.0f, -1.0f, 1.0f), projection * view, 1920, 1080).has_value());
}
} // namespace
