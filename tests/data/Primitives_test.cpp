/*
 * Checks the vertex and index arrays of the generated shapes: a flat grid, a subdivided cube
 * surface and the sphere made from that cube by moving its vertices to the radius. The counts are
 * compared with known totals, the positions with the formula or surface they should follow, and
 * the triangles for the side they face. Sizes of zero come last.
 */
#include "data/Primitives.h"

#include "support/Surfaces.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>

namespace {
glm::vec3 vertex(const ShapeArrays& shape, unsigned int index) {
    return surfaces::vertex(shape.positions, index);
}

std::size_t vertexTotal(const ShapeArrays& shape) {
    return shape.positions.size() / 3;
}

TEST(PlaneGrid, HasItsCountsAndCentredPositions) {
    struct Case {
        int rows, columns;
        float cell;
        std::size_t vertices, triangles;
    };
    // A grid has (rows + 1) * (columns + 1) vertices and two triangles a cell: 201 * 201 = 40401
    // and 2 * 200 * 200 = 80000.
    for (const Case& c :
         {Case{200, 200, 1.0f, 40401, 80000}, Case{1, 1, 700.0f, 4, 2}, Case{2, 3, 2.0f, 12, 12}}) {
        const ShapeArrays plane = planeGrid(c.rows, c.columns, c.cell);
        const std::string name = std::to_string(c.rows) + "x" + std::to_string(c.columns);
        ASSERT_EQ(vertexTotal(plane), c.vertices) << name;
        EXPECT_EQ(plane.indices.size(), 3 * c.triangles) << name;
        // Mismatches are counted and checked once, so that a wrong grid gives one message and not
        // thousands.
        int misplaced = 0;
        for (int i = 0; i <= c.rows; ++i)
            for (int j = 0; j <= c.columns; ++j) {
                // Vertices run row by row, with columns along x and rows along z; each row has
                // columns + 1 of them.
                const glm::vec3 p = vertex(plane, static_cast<unsigned int>(i * (c.columns + 1) + j));
                const glm::vec3 want((static_cast<float>(j) - static_cast<float>(c.columns) / 2.0f) * c.cell,
                                     0.0f,
                                     (static_cast<float>(i) - static_cast<float>(c.rows) / 2.0f) * c.cell);
                if (p != want) ++misplaced;
            }
        EXPECT_EQ(misplaced, 0) << name;
        int downward = 0;
        for (std::size_t t = 0; t < plane.indices.size(); t += 3) {
            const glm::vec3 a = vertex(plane, plane.indices[t]);
            const glm::vec3 n =
                glm::cross(vertex(plane, plane.indices[t + 1]) - a, vertex(plane, plane.indices[t + 2]) - a);
            // Written as a negated test so that a NaN in the normal counts as a fault too. A
            // triangle without area has n.y = 0 and is also caught.
            if (!(n.y > 0.0f && n.x == 0.0f && n.z == 0.0f)) ++downward;
        }
        EXPECT_EQ(downward, 0) << name;
    }
    const ShapeArrays big = planeGrid(1, 1, 700.0f);
    EXPECT_EQ(vertex(big, 0), glm::vec3(-350.0f, 0.0f, -350.0f));
    EXPECT_EQ(vertex(big, 3), glm::vec3(350.0f, 0.0f, 350.0f));
}

TEST(CubeSurface, IsAClosedOutwardSurfaceWithoutRepeatedVertices) {
    struct Case {
        int subdivisions;
        float size;
        std::size_t vertices, triangles;
    };
    // With n subdivisions a cube has 6n² + 2 shared vertices and 12n² triangles: for n = 3 that is
    // 56 and 108.
    for (const Case& c : {Case{1, 2.0f, 8, 12}, Case{16, 3.0f, 1538, 3072}, Case{3, 1.0f, 56, 108}}) {
        const ShapeArrays cube = cubeSurface(c.size, c.subdivisions);
        SCOPED_TRACE("subdivisions " + std::to_string(c.subdivisions));
        EXPECT_EQ(cubeVertexCount(c.subdivisions), static_cast<int>(c.vertices));
        ASSERT_EQ(vertexTotal(cube), c.vertices);
        EXPECT_EQ(cube.indices.size(), 3 * c.triangles);
        surfaces::expectClosedOutward(cube.positions, cube.indices);

        // Every vertex on the surface, none twice (edges and corners are shared, not repeated).
        std::set<std::tuple<int, int, int>> seen;
        const float half = c.size / 2.0f, step = c.size / static_cast<float>(c.subdivisions);
        for (unsigned int v = 0; v < vertexTotal(cube); ++v) {
            const glm::vec3 p = vertex(cube, v);
            const float extent = std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)});
            EXPECT_NEAR(extent, half, 1e-5f);
            // Rounding to whole cells gives equal points the same key despite small float
            // differences. A repeated vertex would then leave the set smaller than the vertex
            // count.
            const glm::vec3 cell = glm::round((p + half) / step);
            seen.insert({static_cast<int>(cell.x), static_cast<int>(cell.y), static_cast<int>(cell.z)});
        }
        EXPECT_EQ(seen.size(), c.vertices);
    }
    // Ring 0 starts at the top corner (b, b, b) and its second vertex is one cell towards -z.
    const ShapeArrays cube = cubeSurface(4.0f, 4);
    EXPECT_EQ(vertex(cube, 0), glm::vec3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(vertex(cube, 1), glm::vec3(2.0f, 2.0f, 1.0f));
    // A ring of this cube has 4 * 4 = 16 vertices, so vertex 48 starts ring 3, three cells of size
    // 1 below the top: 2 - 3 = -1.
    EXPECT_EQ(vertex(cube, 3 * 16), glm::vec3(2.0f, -1.0f, 2.0f)) << "ring 3";
}

TEST(SphereSurface, PutsEveryPointOfTheCubeOnTheRadius) {
    // Projecting moves the vertices but keeps the cube's indices, so the sphere has the same 1538
    // vertices, and its triangles must still face outward.
    ShapeArrays sphere = cubeSurface(cubeEdgeForSphere(2.5f), 16);
    projectOntoSphere(sphere.positions, 2.5f);
    ASSERT_EQ(vertexTotal(sphere), 1538u);
    for (unsigned int v = 0; v < vertexTotal(sphere); ++v)
        ASSERT_NEAR(glm::length(vertex(sphere, v)), 2.5f, 1e-5f) << "vertex " << v;
    surfaces::expectClosedOutward(sphere.positions, sphere.indices);
}

TEST(Shapes, DegenerateSizesMakeNoNaNs) {
    // At radius 0 every vertex is the centre, where scaling by radius / length would divide 0 by
    // 0.
    ShapeArrays point = cubeSurface(cubeEdgeForSphere(0.0f), 2);
    projectOntoSphere(point.positions, 0.0f);
    // No subdivisions means no cell size to divide by, so the result must be empty arrays.
    const ShapeArrays empty = cubeSurface(1.0f, 0);
    for (float value : point.positions)
        EXPECT_FALSE(std::isnan(value));
    EXPECT_TRUE(empty.positions.empty());
    EXPECT_TRUE(empty.indices.empty());
}

} // namespace
