#include "data/DecodedImage.h"
#include "data/FlightBounds.h"
#include "data/Primitives.h"
#include "data/Seabed.h"
#include "support/CaseNames.h"

#include <cmath>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {
constexpr int side = seabedCells + 1;
constexpr float border = 95.0f;    // the seabed's half width less the margin
constexpr float flatFloor = -4.5f; // over a flat seabed at its depth, with the clearance
const glm::vec3 up(0.0f, 1.0f, 0.0f);

// The scene's grid lifted by a height map given by its bytes per vertex.
template <typename Byte> std::vector<float> seabed(Byte byteAt) {
    std::vector<float> positions = planeGridPositions(seabedCells, seabedCells, 1.0f);
    DecodedImage map;
    map.width = map.height = side;
    map.channels = 1;
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col)
            map.pixels.push_back(static_cast<unsigned char>(byteAt(row, col)));
    liftGrid(positions, map);
    return positions;
}

const std::vector<float> flat = seabed([](int, int) { return 0; });
// A round island, as the scene's, rising from the flat seabed to 2.2 above the water around (50, -50).
const std::vector<float> island = seabed([](int row, int col) {
    const double d = std::hypot(col - 150.0, row - 50.0);
    return static_cast<int>(std::lround(std::max(0.0, 184.0 - 11.0 * d)));
});

::testing::AssertionResult near(const glm::vec3& actual, const glm::vec3& expected) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(1e-4f))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// One movement key against one bound: the camera looks along `front`, a step short of the bound, and the
// key's step of three units would take it a unit or more past.
struct KeyCase {
    std::string name;
    glm::vec3 front;
    FlightKeys keys;
    glm::vec3 from;
    glm::vec3 expected;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

// The four borders, each reached by each horizontal key with the camera turned so that the key points at
// it; then the ceiling and the seabed, reached by Space and Left Shift and by W and S with a front that
// leans towards them.
std::vector<KeyCase> keyCases() {
    struct Border {
        const char* name;
        glm::vec3 outwards;
    };
    const Border borders[] = {
        {"East", {1, 0, 0}}, {"West", {-1, 0, 0}}, {"South", {0, 0, 1}}, {"North", {0, 0, -1}}};
    struct Key {
        const char* name;
        FlightKeys keys;
        // The front that makes this key move the camera along +x: the key's direction turned back.
        glm::vec3 frontForPlusX;
    };
    const Key keys[] = {{"W", {1, 0, 0}, {1, 0, 0}},
                        {"S", {-1, 0, 0}, {-1, 0, 0}},
                        {"A", {0, -1, 0}, {0, 0, 1}},
                        {"D", {0, 1, 0}, {0, 0, -1}}};
    std::vector<KeyCase> cases;
    for (const Border& b : borders)
        for (const Key& k : keys) {
            // Turn about the vertical axis from +x to the border's outward direction.
            const glm::vec3 o = b.outwards;
            const glm::vec3 f = k.frontForPlusX;
            const glm::vec3 front(f.x * o.x - f.z * o.z, 0.0f, f.x * o.z + f.z * o.x);
            const glm::vec3 start =
                glm::vec3(10.0f, 3.0f, -20.0f) * (glm::vec3(1.0f) - glm::abs(o)) + o * 93.0f;
            const glm::vec3 end =
                glm::vec3(10.0f, 3.0f, -20.0f) * (glm::vec3(1.0f) - glm::abs(o)) + o * border;
            cases.push_back({std::string(k.name) + "Into" + b.name + "Border", front, k.keys, start, end});
        }
    const glm::vec3 leanUp = glm::normalize(glm::vec3(0.0f, 0.8f, -0.6f));
    cases.push_back({"SpaceIntoCeiling", {0, 0, -1}, {0, 0, 1}, {4, 36.5f, 6}, {4, 38, 6}});
    cases.push_back({"WIntoCeiling", leanUp, {1, 0, 0}, {4, 36.5f, 6}, {4, 38, 6.0f - 3.0f * 0.6f}});
    cases.push_back({"SIntoCeiling", -leanUp, {-1, 0, 0}, {4, 36.5f, 6}, {4, 38, 6.0f - 3.0f * 0.6f}});
    cases.push_back({"LeftShiftIntoSeabed", {0, 0, -1}, {0, 0, -1}, {4, -3, 6}, {4, flatFloor, 6}});
    cases.push_back({"WIntoSeabed", -leanUp, {1, 0, 0}, {4, -3, 6}, {4, flatFloor, 6.0f + 3.0f * 0.6f}});
    cases.push_back({"SIntoSeabed", leanUp, {-1, 0, 0}, {4, -3, 6}, {4, flatFloor, 6.0f + 3.0f * 0.6f}});
    return cases;
}

class KeyAgainstBound : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyAgainstBound, StopsAtTheBoundAndKeepsTheRestOfTheStep) {
    const KeyCase c = GetParam();
    const glm::vec3 right = glm::normalize(glm::cross(c.front, up));
    const glm::vec3 step = flightStep(c.keys, c.front, right, up, 3.0f);
    EXPECT_TRUE(near(boundedFlight(flat, c.from, step), c.expected));
    // Short of the bound the step is taken whole.
    EXPECT_TRUE(near(boundedFlight(flat, c.from, step * 0.25f), c.from + step * 0.25f));
}

INSTANTIATE_TEST_SUITE_P(EachKeyEachBound, KeyAgainstBound, ::testing::ValuesIn(keyCases()),
                         caseName<KeyCase>);

// Steps that go into a bound at a slant, or start outside one.
struct StepCase {
    const char* name;
    glm::vec3 from;
    glm::vec3 step;
    glm::vec3 expected;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class BoundedStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(BoundedStep, EndsWhereTheRuleSays) {
    const StepCase c = GetParam();
    EXPECT_TRUE(near(boundedFlight(flat, c.from, c.step), c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Slides, BoundedStep,
    ::testing::Values(StepCase{"AlongABorder", {94, 3, 10}, {3, 0.5f, -2}, {border, 3.5f, 8}},
                      StepCase{"IntoACorner", {-94, 3, 94}, {-3, 0, 3}, {-border, 3, border}},
                      StepCase{"UnderTheCeiling", {0, 37, 0}, {1, 5, -1}, {1, 38, -1}},
                      StepCase{"OverTheSeabed", {0, -4, 0}, {2, -3, 1}, {2, flatFloor, 1}},
                      StepCase{"IntoBorderAndSeabedAtOnce", {94, -4, 0}, {3, -3, 1}, {border, flatFloor, 1}}),
    caseName<StepCase>);

// A camera a tour left outside a bound may move back in by its own step, never further out, and is never
// moved for being there.
INSTANTIATE_TEST_SUITE_P(
    StartsOutside, BoundedStep,
    ::testing::Values(
        StepCase{"PastABorderGoesNoFurther", {120, 3, 0}, {3, 0, 1}, {120, 3, 1}},
        StepCase{"PastABorderComesBackByItsStep", {120, 3, 0}, {-3, 0, 0}, {117, 3, 0}},
        StepCase{"PastABorderCrossesBackToTheOtherBorder", {120, 3, 0}, {-400, 0, 0}, {-border, 3, 0}},
        StepCase{"OverTheCeilingGoesNoHigher", {0, 45, 0}, {0, 2, 0}, {0, 45, 0}},
        StepCase{"OverTheCeilingComesDownByItsStep", {0, 45, 0}, {1, -2, 0}, {1, 43, 0}},
        StepCase{"UnderTheSeabedGoesNoDeeper", {0, -7, 0}, {0, -2, 0}, {0, -7, 0}},
        StepCase{"UnderTheSeabedRisesByItsStep", {0, -7, 0}, {0, 1, 0}, {0, -6, 0}},
        StepCase{"UnderTheSeabedMovesAcross", {0, -7, 0}, {3, 0, -2}, {3, -7, -2}},
        StepCase{"NoStepNoMove", {120, -7, 45}, {0, 0, 0}, {120, -7, 45}}),
    caseName<StepCase>);

TEST(FlightOverTheIsland, ClimbsItsSlopeAtTheClearanceAndKeepsItsWayAcross) {
    // Flying east along z = -50 at the clearance over the flat seabed, over the island's top and beyond.
    glm::vec3 eye(20.0f, flatFloor, -50.0f);
    float highest = eye.y;
    for (int i = 0; i < 240; ++i) {
        const glm::vec3 from = eye;
        eye = boundedFlight(island, eye, glm::vec3(0.25f, 0.0f, 0.0f));
        const float floor = seabedSurfaceAt(island, eye.x, eye.z) + seabedClearance;
        ASSERT_NEAR(eye.x, from.x + 0.25f, 1e-4f) << "step " << i;
        ASSERT_EQ(eye.z, from.z) << "step " << i;
        ASSERT_GE(eye.y, floor - 1e-5f) << "under the seabed at x = " << eye.x;
        // Going up the slope the eye rides at the clearance; going down it keeps its height.
        ASSERT_NEAR(eye.y, std::max(from.y, floor), 1e-5f) << "at x = " << eye.x;
        highest = std::max(highest, eye.y);
    }
    EXPECT_GT(highest, 2.5f); // over the island's top, 2.2 above the water
    EXPECT_FLOAT_EQ(eye.y, highest);

    // Sinking onto the slope stops at the clearance straight below, without sliding down it.
    const glm::vec3 onSlope(42.3f, 3.0f, -47.6f);
    const glm::vec3 sunk = boundedFlight(island, onSlope, glm::vec3(0.0f, -10.0f, 0.0f));
    EXPECT_TRUE(near(sunk, {42.3f, seabedSurfaceAt(island, 42.3f, -47.6f) + seabedClearance, -47.6f}));
    EXPECT_GT(sunk.y, seabedHeightAt(island, 42.3f, -47.6f) + seabedClearance); // not the lowest corner
}

TEST(FlightKeysSummed, OppositeKeysCancelExactlyWhateverTheFront) {
    const glm::vec3 fronts[] = {{0, 0, -1}, {1e20f, 0, 0}, {-1, 7e29f, 3e30f}, {2e38f, -1, 0}};
    for (const glm::vec3& front : fronts) {
        const glm::vec3 right(0.0f, 0.0f, 1.0f);
        EXPECT_EQ(flightStep({0, 0, 0}, front, right, up, 0.5f), glm::vec3(0.0f));
        EXPECT_EQ(flightStep({0, 1, -1}, front, right, up, 0.5f), glm::vec3(0.0f, -0.5f, 0.5f));
        // At a bound a cancelled pair stays cancelled: the eye does not creep back from it.
        const glm::vec3 atBorder(border, 3.0f, 0.0f);
        EXPECT_EQ(boundedFlight(flat, atBorder, flightStep({0, 0, 0}, front, right, up, 0.5f)), atBorder);
    }
}

TEST(FlightWithHugeFronts, EndsAtTheBoundsAndStaysFinite) {
    struct Case {
        glm::vec3 front;
        float distance;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{1e20f, 0, 0}, 0.16f, {border, 1, 0}},          // a step of 1.6e19
        {{2e38f, -1, 0}, 10.0f, {border, flatFloor, 0}}, // the step overflows to infinity along x
        {{-1, 7e29f, 3e30f}, 0.16f, {-0.16f, flightCeiling, border}},
        {{-3e38f, -3e38f, 3e38f}, 10.0f, {-border, flatFloor, border}},
    };
    for (const Case& c : cases) {
        const glm::vec3 right = glm::normalize(glm::cross(glm::normalize(c.front / 1e30f), up));
        for (int forward : {1, -1}) {
            const glm::vec3 step = flightStep({forward, 0, 0}, c.front, right, up, c.distance);
            const glm::vec3 to = boundedFlight(flat, glm::vec3(0.0f, 1.0f, 0.0f), step);
            ASSERT_TRUE(std::isfinite(to.x) && std::isfinite(to.y) && std::isfinite(to.z));
            if (forward == 1) {
                EXPECT_TRUE(near(to, c.expected)) << "front " << c.front.x;
            }
        }
    }
}

TEST(FlightWithUndefinedSteps, DropsWhatIsNotANumberAndLeavesAnUndefinedEyeAlone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(near(boundedFlight(flat, {1, 2, 3}, {nan, -inf, 1}), {1, flatFloor, 4}));
    EXPECT_TRUE(near(boundedFlight(flat, {1, 2, 3}, {inf, nan, -inf}), {border, 2, -border}));
    const glm::vec3 undefined(nan, 2.0f, 3.0f);
    const glm::vec3 left = boundedFlight(flat, undefined, {1, 1, 1});
    EXPECT_TRUE(std::isnan(left.x));
    EXPECT_EQ(left.y, 2.0f);
}
} // namespace
