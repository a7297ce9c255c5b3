#include "data/Bezier.h"

#include <gtest/gtest.h>

namespace {
TEST(Bezier, PassesThroughItsEndsAndFacesAlongItsLegs) {
    const glm::vec3 p0(0, 0, 0), p1(4, 2, 0), p2(8, 0, 4);
    EXPECT_EQ(bezierPoint(p0, p1, p2, 0.0f), p0);
    EXPECT_EQ(bezierPoint(p0, p1, p2, 1.0f), p2);
    EXPECT_EQ(bezierPoint(p0, p1, p2, 0.5f), glm::vec3(4, 1, 1));
    EXPECT_EQ(bezierDerivative(p0, p1, p2, 0.0f), 2.0f * (p1 - p0));
    EXPECT_EQ(bezierDerivative(p0, p1, p2, 1.0f), 2.0f * (p2 - p1));
}
} // namespace
