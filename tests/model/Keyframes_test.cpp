/*
 * Tests the arithmetic behind animation and swimming without a GL context. A time is first turned
 * into a pair of keys and a factor, the factor then blends positions, scales or rotations, and the
 * result becomes a matrix; the tests follow that order. The last one covers the quadratic curve a
 * fish swims along.
 */
#include "model/Fish.h"
#include "model/Keyframes.h"
#include "model/Model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {
// One lookup with its expected answer. The factor is (t - times[index]) / (times[next] -
// times[index]), or 0 when that span has no length.
struct SpanCase {
    std::vector<float> times;
    float t;
    std::size_t index, next;
    float factor;
};

TEST(KeySpan, FindsTheKeysAroundATime) {
    // For example, 15 lies halfway from 10 to 20, giving 0.5, while 2.5 ahead of the keys 5 and 10
    // gives (2.5 - 5) / 5 = -0.5. Only the front extrapolates: from the last key on, index and
    // next are the same key.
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
    // With a count of 2 the key at 20 does not exist, so 15 is past the end and holds key 1.
    // Counting all three would give keys 1 and 2 with factor 0.5.
    const KeySpan span = findKeySpan({0, 10, 20}, 2, 15.0f);
    EXPECT_EQ(span.index, 1u);
    EXPECT_EQ(span.next, 1u);
}

TEST(BlendRotation, TakesTheShorterArc) {
    const glm::quat q0(1, 0, 0, 0);
    // A quaternion and its negative are the same rotation, but the dot product with q0 is now
    // negative, about -0.88. Blending without flipping one of them would take the long way round.
    const glm::quat q1 = -glm::angleAxis(1.0f, glm::vec3(0, 1, 0)); // the same turn, opposite sign
    const glm::quat half = blendRotation(q0, q1, 0.5f);
    const glm::quat expected = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
    // The dot product is compared with 1 and not by absolute value, so the result must also keep
    // the sign of q0.
    EXPECT_NEAR(glm::dot(half, expected), 1.0f, 1e-5f);
}

TEST(BlendRotation, FollowsTheArcAtAnyFactor) {
    const glm::quat q0 = glm::angleAxis(0.2f, glm::vec3(1, 0, 0));
    const glm::quat q1 = glm::angleAxis(1.4f, glm::vec3(1, 0, 0));
    for (float f : {0.0f, 0.25f, 0.75f, 1.0f}) {
        const glm::quat q = blendRotation(q0, q1, f);
        // Both keys turn about the same axis, so the angle must grow evenly: factor 0.25 gives 0.2
        // + 0.3 = 0.5.
        EXPECT_NEAR(glm::angle(q), 0.2f + 1.2f * f, 1e-4f) << f;
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f) << f;
    }
}

TEST(BlendRotation, BlendsNearlyEqualKeysLinearlyWithoutNormalising) {
    const glm::quat q0(1, 0, 0, 0);
    const glm::quat q1(0.9999999f, 0.0003f, 0, 0); // cosine above 1 - FLT_EPSILON
    const glm::quat q = blendRotation(q0, q1, 0.5f);
    // The expected values are plain averages of the components, with x half of 0.0003. A spherical
    // blend divides by the sine of the angle, which is nearly 0 for such close keys.
    EXPECT_FLOAT_EQ(q.w, 0.5f * (1.0f + 0.9999999f));
    EXPECT_FLOAT_EQ(q.x, 0.00015f);
    EXPECT_TRUE(std::isfinite(q.w));
}

TEST(Interpolation, BlendsPositionAndScaleLinearly) {
    NodeChannel c;
    c.positionTimes = {0, 10};
    c.positionKeys = {{0, 0, 0}, {10, 0, 0}};
    c.scaleTimes = {0, 10};
    c.scaleKeys = {{1, 1, 1}, {3, 5, 1}};
    // Time 2.5 of 10 is a factor of 0.25, which puts x at 2.5. The scale below is taken halfway:
    // (1 + 3) / 2 = 2, (1 + 5) / 2 = 3, and 1 stays 1.
    EXPECT_EQ(Model::interpolatePosition(2.5f, c), glm::translate(glm::mat4(1.0f), {2.5f, 0, 0}));
    EXPECT_EQ(Model::interpolateScale(5.0f, c), glm::scale(glm::mat4(1.0f), {2, 3, 1}));
    // Past the last key the last key holds.
    EXPECT_EQ(Model::interpolatePosition(10.0f, c), glm::translate(glm::mat4(1.0f), {10, 0, 0}));
}

TEST(Interpolation, UsesASingleKeyAtEveryTimeAndNoKeysAsIdentity) {
    NodeChannel c;
    c.positionTimes = {4};
    c.positionKeys = {{1, 2, 3}};
    c.rotationTimes = {4};
    c.rotationKeys = {glm::angleAxis(0.5f, glm::vec3(0, 0, 1))};
    // The times lie before, on and after the key at 4, since a lone key has no span to extrapolate
    // along.
    for (float t : {-3.0f, 0.0f, 4.0f, 100.0f}) {
        EXPECT_EQ(Model::interpolatePosition(t, c), glm::translate(glm::mat4(1.0f), {1, 2, 3}));
        EXPECT_EQ(Model::interpolateRotation(t, c), glm::mat4_cast(c.rotationKeys[0]));
        EXPECT_EQ(Model::interpolateScale(t, c), glm::mat4(1.0f)); // no scale keys
    }
}

TEST(Interpolation, RotationOfTheBlendedQuaternion) {
    NodeChannel c;
    c.rotationTimes = {0, 10};
    c.rotationKeys = {glm::quat(1, 0, 0, 0), glm::angleAxis(1.0f, glm::vec3(0, 1, 0))};
    const glm::mat4 m = Model::interpolateRotation(5.0f, c);
    const glm::mat4 expected = glm::mat4_cast(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    // Compared with a tolerance because the two sides reach the half turn by different
    // trigonometry.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(m[i][j], expected[i][j], 1e-6f);
}

TEST(Bezier, PassesThroughItsEndsAndFacesAlongItsLegs) {
    const glm::vec3 p0(0, 0, 0), p1(4, 2, 0), p2(8, 0, 4);
    EXPECT_EQ(bezierPoint(p0, p1, p2, 0.0f), p0);
    EXPECT_EQ(bezierPoint(p0, p1, p2, 1.0f), p2);
    // The weights at the middle are 1/4, 1/2 and 1/4, so x is 2 + 2 = 4, y is 1 and z is 1. The
    // curve passes p1 = (4, 2, 0) without touching it.
    EXPECT_EQ(bezierPoint(p0, p1, p2, 0.5f), glm::vec3(4, 1, 1));
    // At the ends the derivative runs along the first and the last leg, which is what makes a fish
    // set off towards p1 and arrive heading away from it.
    EXPECT_EQ(bezierDerivative(p0, p1, p2, 0.0f), 2.0f * (p1 - p0));
    EXPECT_EQ(bezierDerivative(p0, p1, p2, 1.0f), 2.0f * (p2 - p1));
}
} // namespace
