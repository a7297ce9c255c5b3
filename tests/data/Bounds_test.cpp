#include "data/Bounds.h"
#include "support/CaseNames.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {
const float nan = std::numeric_limits<float>::quiet_NaN();

TEST(BoundsOf, HoldsEveryWholeVertexAndNothingElse) {
    EXPECT_TRUE(boundsOf({}).empty);
    EXPECT_TRUE(boundsOf({1.0f, 2.0f}).empty) << "a partial vertex is not one";
    const Bounds box = boundsOf({1.0f, -2.0f, 3.0f, -4.0f, 5.0f, 0.5f, 9.0f});
    EXPECT_FALSE(box.empty);
    EXPECT_EQ(box.low, glm::vec3(-4.0f, -2.0f, 0.5f));
    EXPECT_EQ(box.high, glm::vec3(1.0f, 5.0f, 3.0f)) << "the trailing 9 is no vertex";
}

TEST(BoundsOf, ANonFiniteCoordinateLeavesItsAxisUnbounded) {
    for (float bad : {nan, std::numeric_limits<float>::infinity()}) {
        const Bounds box = boundsOf({0.0f, 1.0f, 0.0f, 2.0f, bad, 2.0f});
        EXPECT_EQ(box.low.y, -std::numeric_limits<float>::infinity()) << bad;
        EXPECT_EQ(box.high.y, std::numeric_limits<float>::infinity()) << bad;
        EXPECT_EQ(box.low.x, 0.0f);
        EXPECT_EQ(box.high.z, 2.0f);
    }
}

struct ClipCase {
    std::string name;
    glm::vec4 plane;
    glm::vec3 placedAt; // the model's translation
    bool kept;
    friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};

// A box from y = -3 to -1 (before it is placed), as a skirt under the water.
class PlaneKeepsAnyOf : public ::testing::TestWithParam<ClipCase> {};

TEST_P(PlaneKeepsAnyOf, Box) {
    const Bounds box = boundsOf({-50.0f, -3.0f, -50.0f, 50.0f, -1.0f, 50.0f});
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), GetParam().placedAt);
    EXPECT_EQ(planeKeepsAny(GetParam().plane, box, model), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaneKeepsAnyOf,
    ::testing::Values(
        ClipCase{"the_zero_plane_keeps_everything", glm::vec4(0.0f), glm::vec3(0.0f), true},
        ClipCase{"above_a_plane_that_keeps_what_lies_below", glm::vec4(0, -1, 0, 0), glm::vec3(0.0f), true},
        ClipCase{"below_a_plane_that_keeps_what_lies_above", glm::vec4(0, 1, 0, 0), glm::vec3(0.0f), false},
        ClipCase{"straddling_the_plane", glm::vec4(0, 1, 0, 2), glm::vec3(0.0f), true},
        ClipCase{"its_top_on_the_plane", glm::vec4(0, 1, 0, 1), glm::vec3(0.0f), true},
        ClipCase{"lifted_through_the_plane_by_its_model", glm::vec4(0, 1, 0, 0), glm::vec3(0.0f, 2.0f, 0.0f),
                 true},
        ClipCase{"a_slanted_plane_missing_its_far_corner", glm::vec4(1, 1, 0, -60), glm::vec3(0.0f), false},
        ClipCase{"a_slanted_plane_reaching_its_far_corner", glm::vec4(1, 1, 0, -48), glm::vec3(0.0f), true},
        ClipCase{"a_non_finite_plane", glm::vec4(0, nan, 0, 0), glm::vec3(0.0f), true}),
    caseName<ClipCase>);

TEST(PlaneKeepsAny, NothingOfAnEmptyBoxAndAllOfAnUnboundedOne) {
    EXPECT_FALSE(planeKeepsAny(glm::vec4(0.0f), Bounds{}, glm::mat4(1.0f)));
    const Bounds unbounded = boundsOf({0.0f, nan, 0.0f});
    EXPECT_TRUE(planeKeepsAny(glm::vec4(0, 1, 0, -100), unbounded, glm::mat4(1.0f)));
}
} // namespace
