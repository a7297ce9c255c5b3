#include "data/BorderRings.h"
#include "data/Primitives.h"
#include "data/Swell.h"
#include "support/CaseNames.h"

#include <cmath>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {
glm::vec3 vertex(const std::vector<float>& p, unsigned int v) {
    return {p[3 * v], p[3 * v + 1], p[3 * v + 2]};
}

struct RingCase {
    std::string name;
    int rows;
    int columns;
    float cellSize;
    std::vector<float> distances;
    friend void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }
};

class BorderRingsOf : public ::testing::TestWithParam<RingCase> {
  protected:
    std::vector<float> grid = planeGridPositions(GetParam().rows, GetParam().columns, GetParam().cellSize);
    ShapeArrays rings = borderRings(grid, GetParam().rows, GetParam().columns, GetParam().distances);
    float halfX = 0.5f * static_cast<float>(GetParam().columns) * GetParam().cellSize;
    float halfZ = 0.5f * static_cast<float>(GetParam().rows) * GetParam().cellSize;
};

TEST_P(BorderRingsOf, StartOnTheGridsBorderVerticesExactlyOnceRound) {
    const std::vector<unsigned int> border = gridBorder(GetParam().rows, GetParam().columns);
    ASSERT_EQ(border.size(), static_cast<std::size_t>(2 * (GetParam().rows + GetParam().columns)));
    std::set<unsigned int> distinct(border.begin(), border.end());
    EXPECT_EQ(distinct.size(), border.size());
    for (std::size_t k = 0; k < border.size(); ++k) {
        const glm::vec3 on = vertex(grid, border[k]);
        EXPECT_TRUE(std::abs(on.x) == halfX || std::abs(on.z) == halfZ) << k;
        // Bit for bit the grid's own position, so the grid and the rings share their edge.
        EXPECT_EQ(vertex(rings.positions, static_cast<unsigned int>(k)), on) << k;
        // Consecutive border vertices are one cell apart: the border has no gap.
        const glm::vec3 next = vertex(grid, border[(k + 1) % border.size()]);
        EXPECT_FLOAT_EQ(glm::length(next - on), GetParam().cellSize) << k;
    }
}

// Every edge the rings have on the grid's border is one of the grid's own border edges, and the other
// way round: no vertex of one lies inside an edge of the other.
TEST_P(BorderRingsOf, MeetTheGridEdgeForEdgeWithoutTJunctions) {
    const ShapeArrays plane = planeGrid(GetParam().rows, GetParam().columns, GetParam().cellSize);
    const auto onBorder = [this](const glm::vec3& a) {
        return std::abs(a.x) == halfX || std::abs(a.z) == halfZ;
    };
    using Edge = std::pair<std::pair<float, float>, std::pair<float, float>>;
    const auto edgesOnBorder = [&](const ShapeArrays& s) {
        std::map<Edge, int> edges;
        for (std::size_t t = 0; t < s.indices.size(); t += 3) {
            for (int e = 0; e < 3; ++e) {
                glm::vec3 a = vertex(s.positions, s.indices[t + e]);
                glm::vec3 b = vertex(s.positions, s.indices[t + (e + 1) % 3]);
                if (!onBorder(a) || !onBorder(b) || (a.x != b.x && a.z != b.z)) continue;
                if (std::make_pair(a.x, a.z) > std::make_pair(b.x, b.z)) std::swap(a, b);
                ++edges[{{a.x, a.z}, {b.x, b.z}}];
            }
        }
        return edges;
    };
    const std::map<Edge, int> ringEdges = edgesOnBorder(rings);
    const std::map<Edge, int> gridEdges = edgesOnBorder(plane);
    EXPECT_EQ(ringEdges.size(), gridEdges.size());
    for (const auto& [edge, count] : gridEdges) {
        EXPECT_EQ(count, 1);
        const auto found = ringEdges.find(edge);
        ASSERT_NE(found, ringEdges.end());
        EXPECT_EQ(found->second, 1);
    }
}

// The triangles face up as the grid's do, none lies over the grid, and together they cover the band
// between the grid and the outer ring once: no overlap, no gap.
TEST_P(BorderRingsOf, FaceUpAndCoverTheBandRoundTheGridOnce) {
    const float reach = GetParam().distances.back();
    double area = 0.0;
    for (std::size_t t = 0; t < rings.indices.size(); t += 3) {
        const glm::vec3 a = vertex(rings.positions, rings.indices[t]);
        const glm::vec3 b = vertex(rings.positions, rings.indices[t + 1]);
        const glm::vec3 c = vertex(rings.positions, rings.indices[t + 2]);
        const float up = glm::cross(b - a, c - a).y;
        EXPECT_GT(up, 0.0f) << t / 3;
        area += 0.5 * static_cast<double>(up);
        const glm::vec3 centre = (a + b + c) / 3.0f;
        EXPECT_TRUE(std::abs(centre.x) > halfX || std::abs(centre.z) > halfZ) << t / 3;
    }
    const double outer = 4.0 * (static_cast<double>(halfX) + reach) * (static_cast<double>(halfZ) + reach);
    const double inner = 4.0 * static_cast<double>(halfX) * halfZ;
    EXPECT_NEAR(area, outer - inner, (outer - inner) * 1e-5);
}

TEST_P(BorderRingsOf, PutEachRingItsDistancePastTheSides) {
    const std::size_t n = gridBorder(GetParam().rows, GetParam().columns).size();
    for (std::size_t r = 1; r <= GetParam().distances.size(); ++r) {
        float farX = 0.0f, farZ = 0.0f;
        for (std::size_t k = 0; k < n; ++k) {
            const glm::vec3 p = vertex(rings.positions, static_cast<unsigned int>(r * n + k));
            farX = std::max(farX, std::abs(p.x));
            farZ = std::max(farZ, std::abs(p.z));
        }
        EXPECT_FLOAT_EQ(farX, halfX + GetParam().distances[r - 1]);
        EXPECT_FLOAT_EQ(farZ, halfZ + GetParam().distances[r - 1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, BorderRingsOf,
                         ::testing::Values(RingCase{"SceneOceanOneRing", 200, 200, 1.0f, {openSeaReach}},
                                           RingCase{"OblongGridThreeRings", 3, 5, 2.0f, {1.0f, 4.0f, 10.0f}}),
                         caseName<RingCase>);

// The open sea's rings step out by the swell's mesh footprint where they start, so the footprint at the
// grid's border is the grid's own and grows without a step, until the longest wave has faded from the
// geometry; one ring then reaches on to the open sea's end, and every ring lies on the still water.
TEST(OpenSea, StepsOutByTheSwellsMeshFootprintThenReachesOnFlat) {
    const ShapeArrays sea = openSea(planeGridPositions(200, 200, 1.0f), 200, 200);
    const std::vector<float> steps = swellRingDistances();
    ASSERT_GT(steps.size(), 10u);
    const std::size_t rings = steps.size() + 2; // the border's own, the swell's, the last flat one
    EXPECT_EQ(sea.positions.size(), rings * 800u * 3u);
    EXPECT_EQ(sea.indices.size(), (rings - 1) * 800u * 6u);
    const auto reach = [&](std::size_t ring) {
        return std::max(std::abs(sea.positions[3 * ring * 800]), std::abs(sea.positions[3 * ring * 800 + 2]));
    };
    EXPECT_FLOAT_EQ(reach(0), 100.0f);
    EXPECT_FLOAT_EQ(swellMeshFootprint(glm::vec2(100.0f, 0.0f)), 1.0f);
    for (std::size_t r = 1; r + 1 < rings; ++r) {
        const float inner = reach(r - 1);
        const float step = reach(r) - inner;
        EXPECT_LE(step, swellMeshFootprint(glm::vec2(inner, 0.0f)) * 1.0001f) << "ring " << r;
    }
    EXPECT_FLOAT_EQ(reach(rings - 2), 100.0f + swellRingReach());
    EXPECT_FLOAT_EQ(reach(rings - 1), 100.0f + openSeaReach);
    // At the last tessellated ring the mesh keeps nothing of any wave, so the flat ring meets it.
    for (const SwellWave& w : swellWaves)
        EXPECT_LT(swellFade(w.wavelength, swellMeshFootprint(glm::vec2(reach(rings - 2), 0.0f))), 1e-6f);
    for (std::size_t v = 0; v < rings * 800; ++v)
        EXPECT_EQ(sea.positions[3 * v + 1], 0.0f);
}

TEST(OpenSea, IsEmptyForAGridItCannotGoRound) {
    EXPECT_TRUE(gridBorder(0, 4).empty());
    EXPECT_TRUE(borderRings(planeGridPositions(0, 4, 1.0f), 0, 4, {1.0f}).indices.empty());
    EXPECT_TRUE(borderRings(std::vector<float>(6, 0.0f), 2, 2, {1.0f}).indices.empty());
}
} // namespace
