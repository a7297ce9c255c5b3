/*
 * Extends a grid outward by scaling copies of its outline about the origin. gridBorder lists the
 * outline as one closed loop of vertex indices; borderRings emits those vertices, then one scaled
 * copy per distance, and joins neighbouring copies by position in the loop, so the loop's order
 * decides both pairing and winding. openSea only supplies the distances. A grid without cells,
 * with too few vertices or without extent yields an empty shape.
 */
#include "data/BorderRings.h"

#include "data/Swell.h"

#include <cstddef>

std::vector<unsigned int> gridBorder(int rows, int columns) {
    std::vector<unsigned int> border;
    if (rows < 1 || columns < 1) return border;
    const auto at = [columns](int i, int j) {
        return static_cast<unsigned int>(i) * (static_cast<unsigned int>(columns) + 1) +
               static_cast<unsigned int>(j);
    };
    // Each side stops short of its last corner, which the next side starts with, so no vertex
    // appears twice: 1 row by 2 columns gives 0, 1, 2, 5, 4, 3.
    for (int j = 0; j < columns; ++j)
        border.push_back(at(0, j));
    for (int i = 0; i < rows; ++i)
        border.push_back(at(i, columns));
    for (int j = columns; j > 0; --j)
        border.push_back(at(rows, j));
    for (int i = rows; i > 0; --i)
        border.push_back(at(i, 0));
    return border;
}

ShapeArrays borderRings(const std::vector<float>& grid, int rows, int columns,
                        const std::vector<float>& distances) {
    ShapeArrays shape;
    const std::vector<unsigned int> border = gridBorder(rows, columns);
    const std::size_t vertexCount =
        (static_cast<std::size_t>(rows) + 1) * (static_cast<std::size_t>(columns) + 1);
    if (border.empty() || grid.size() / 3 < vertexCount) return shape;
    // The grid's half extents, from its corners: the scale that moves a side out by a distance.
    const float halfX = 0.5f * (grid[3 * border[static_cast<std::size_t>(columns)]] - grid[0]);
    const float halfZ = 0.5f * (grid[3 * border[static_cast<std::size_t>(columns + rows)] + 2] - grid[2]);
    // Written as a negated test so that NaN is rejected too; both extents are divisors below.
    if (!(halfX > 0.0f) || !(halfZ > 0.0f)) return shape;

    for (unsigned int v : border)
        shape.positions.insert(shape.positions.end(), {grid[3 * v], grid[3 * v + 1], grid[3 * v + 2]});
    for (float d : distances) {
        // With halfX 10 and d 5 the factor is 1.5: a side at x = 10 moves to 15, a vertex at x = 4
        // to 6.
        const float sx = (halfX + d) / halfX;
        const float sz = (halfZ + d) / halfZ;
        for (unsigned int v : border)
            shape.positions.insert(shape.positions.end(),
                                   {grid[3 * v] * sx, grid[3 * v + 1], grid[3 * v + 2] * sz});
    }

    const auto n = static_cast<unsigned int>(border.size());
    for (unsigned int r = 0; r < static_cast<unsigned int>(distances.size()); ++r) {
        for (unsigned int k = 0; k < n; ++k) {
            const unsigned int inner = r * n + k;
            // The modulo joins the ring's last vertex to its first, closing the loop.
            const unsigned int innerNext = r * n + (k + 1) % n;
            const unsigned int outer = inner + n;
            const unsigned int outerNext = innerNext + n;
            // Seen from above the border turns counter-clockwise, with the outside on its right.
            shape.indices.insert(shape.indices.end(), {inner, innerNext, outer, innerNext, outerNext, outer});
        }
    }
    return shape;
}

ShapeArrays openSea(const std::vector<float>& grid, int rows, int columns) {
    std::vector<float> distances = swellRingDistances();
    distances.push_back(openSeaReach);
    return borderRings(grid, rows, columns, distances);
}
