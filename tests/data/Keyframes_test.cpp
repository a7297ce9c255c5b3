#include "data/Keyframes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {
struct SpanCase {
    std::vector<float> times;
    float t;
    std::size_t index, next;
    float factor;
};

TEST(KeySpan, FindsTheKeysAroundATime) {
    const SpanCase cases[] = {
        {{0, 10, 20}, 15.0f, 1, 2, 0.5f},     // between the second and third key
        {{0, 10, 20}, 10.0f, 1, 2, 0.0f},     // on a key: that key with factor 0
        {{0, 10, 20}, 0.0f, 0, 1, 0.0f},      // on the first key
        {{5, 10}, 2.5f, 0, 1, -0.5f},         // before the first key: extrapolates
        {{0, 10, 20}, 20.0f, 2, 2, 0.0f},     // on the last key: holds it
        {{0, 10, 20}, 35.0f, 2, 2, 0.0f},     // past the last key: holds it
        {{0, 10, 10, 20}, 10.0f, 2, 3, 0.0f}, // equal times are stepped over
        {{0, 0}, -1.0f, 0, 1, 0.0f},          // two keys at one time: factor 0, not NaN
        {{7}, 3.0f, 0, 0, 0.0f},              // a single key
    };
    for (const SpanCase& c : cases) {
        const KeySpan span = findKeySpan(c.times, c.times.size(), c.t);
        EXPECT_EQ(span.index, c.index) << "t = " << c.t;
        EXPECT_EQ(span.next, c.next) << "t = " << c.t;
        EXPECT_FLOAT_EQ(span.factor, c.factor) << "t = " << c.t;
    }
}

TEST(KeySpan, LooksOnlyAtTheFirstCountTimes) {
    const KeySpan span = findKeySpan({0, 10, 20}, 2, 15.0f);
    EXPECT_EQ(span.index, 1u);
    EXPECT_EQ(span.next, 1u);
}

TEST(BlendRotation, TakesTheShorterArc) {
    const glm::quat q0(1, 0, 0, 0);
    const glm::quat q1 = -glm::angleAxis(1.0f, glm::vec3(0, 1, 0)); // the same turn, opposite sign
    const glm::quat half = blendRotation(q0, q1, 0.5f);
    const glm::quat expected = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
    EXPECT_NEAR(glm::dot(half, expected), 1.0f, 1e-5f);
}

TEST(BlendRotation, FollowsTheArcAtAnyFactor) {
    const glm::quat q0 = glm::angleAxis(0.2f, glm::vec3(1, 0, 0));
    const glm::quat q1 = glm::angleAxis(1.4f, glm::vec3(1, 0, 0));
    for (float f : {0.0f, 0.25f, 0.75f, 1.0f}) {
        const glm::quat q = blendRotation(q0, q1, f);
        EXPECT_NEAR(glm::angle(q), 0.2f + 1.2f * f, 1e-4f) << f;
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f) << f;
    }
}

TEST(BlendRotation, BlendsNearlyEqualKeysLinearlyWithoutNormalising) {
    const glm::quat q0(1, 0, 0, 0);
    const glm::quat q1(0.9999999f, 0.0003f, 0, 0); // cosine above 1 - FLT_EPSILON
    const glm::quat q = blendRotation(q0, q1, 0.5f);
    EXPECT_FLOAT_EQ(q.w, 0.5f * (1.0f + 0.9999999f));
    EXPECT_FLOAT_EQ(q.x, 0.00015f);
    EXPECT_TRUE(std::isfinite(q.w));
}

} // namespace
