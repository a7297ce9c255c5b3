#include "data/Seabed.h"

#include "data/BorderRings.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace {
constexpr int verticesPerRow = seabedCells + 1;
constexpr float gridHalf = seabedHalfWidth;
// 99.9 + 100 truncates to cell 199, whose far corner is vertex 200, the last of its row; 100
// itself would give cell 200 and a corner in the next row.
constexpr float lastCellStart = 99.9f; // short of the far edge, so the cell has a far corner

// Written so that NaN falls to the lower bound instead of reaching the integer conversion.
float clampToGrid(float v) {
    const float low = v >= -gridHalf ? v : -gridHalf;
    return low > lastCellStart ? lastCellStart : low;
}

// A coordinate as the cell that holds it and how far across that cell it lies, 0 ... 1; the far edge is
// the last cell's far side.
struct GridPlace {
    int cell;
    float across;
};
GridPlace placeOnGrid(float v) {
    const float low = v >= -gridHalf ? v : -gridHalf;
    const float fromEdge = (low > gridHalf ? gridHalf : low) + gridHalf;
    const int cell = std::min(static_cast<int>(fromEdge), seabedCells - 1);
    return {cell, fromEdge - static_cast<float>(cell)};
}
} // namespace

float seabedLift(unsigned char byte) {
    return static_cast<float>(byte) / 255.0f * seabedLiftRange;
}

void liftGrid(std::vector<float>& positions, const DecodedImage& heightMap) {
    const std::size_t vertexCount = positions.size() / 3;
    // At least 1, since a stride of 0 would give every vertex the first byte.
    const std::size_t stride = static_cast<std::size_t>(std::max(heightMap.channels, 1));
    for (std::size_t k = 0; k < vertexCount; ++k) {
        const std::size_t byte = k * stride;
        positions[3 * k + 1] = byte < heightMap.pixels.size() ? seabedLift(heightMap.pixels[byte]) : 0.0f;
    }
}

std::vector<float> gridNormals(const std::vector<float>& positions, int rows, int columns) {
    std::vector<float> normals;
    if (rows < 0 || columns < 0) return normals;
    const std::size_t vertexCount =
        (static_cast<std::size_t>(rows) + 1) * (static_cast<std::size_t>(columns) + 1);
    if (positions.size() / 3 < vertexCount) return normals;
    normals.reserve(3 * vertexCount);
    const auto at = [&positions, columns](int i, int j) {
        const std::size_t v = 3 * (static_cast<std::size_t>(i) * (static_cast<std::size_t>(columns) + 1) +
                                   static_cast<std::size_t>(j));
        return glm::vec3(positions[v], positions[v + 1], positions[v + 2]);
    };
    for (int i = 0; i <= rows; ++i) {
        for (int j = 0; j <= columns; ++j) {
            const glm::vec3 a = at(std::min(i + 1, rows), j) - at(std::max(i - 1, 0), j);
            const glm::vec3 b = at(i, std::min(j + 1, columns)) - at(i, std::max(j - 1, 0));
            // The step along z crossed with the step along x points up: (0, 0, 2) x (2, 0, 0) =
            // (0, 4, 0). Swapped operands would turn the normals down.
            const glm::vec3 n = glm::cross(a, b);
            // Only a grid without cells along one side has no difference to cross; it faces up.
            const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            const glm::vec3 unit = length > 0.0f ? n * (1.0f / length) : glm::vec3(0.0f, 1.0f, 0.0f);
            normals.insert(normals.end(), {unit.x, unit.y, unit.z});
        }
    }
    return normals;
}

std::array<float, 4> seabedCellCorners(const std::vector<float>& positions, float x, float z) {
    // Adding the half size before the cast keeps the value at or above 0, where truncation rounds
    // down: z = -3.2 becomes 96.8 and row 96.
    const int row = static_cast<int>(clampToGrid(z) + gridHalf);
    const int col = static_cast<int>(clampToGrid(x) + gridHalf);
    const auto y = [&positions](int r, int c) {
        const std::size_t entry = 3 * static_cast<std::size_t>(r * verticesPerRow + c) + 1;
        return (entry < positions.size() ? positions[entry] : 0.0f) - seabedDepth;
    };
    return {y(row, col), y(row, col + 1), y(row + 1, col), y(row + 1, col + 1)};
}

float seabedHeightAt(const std::vector<float>& positions, float x, float z) {
    const std::array<float, 4> corners = seabedCellCorners(positions, x, z);
    // Nothing is interpolated, so the height is the same all over a cell and can step at its
    // border.
    return *std::min_element(corners.begin(), corners.end());
}

float seabedSurfaceAt(const std::vector<float>& positions, float x, float z) {
    const GridPlace col = placeOnGrid(x);
    const GridPlace row = placeOnGrid(z);
    const std::array<float, 4> c = seabedCellCorners(positions, static_cast<float>(col.cell) - gridHalf,
                                                     static_cast<float>(row.cell) - gridHalf);
    const float near = c[0];   // (row, col)
    const float alongX = c[1]; // (row, col + 1)
    const float alongZ = c[2]; // (row + 1, col)
    const float far = c[3];    // (row + 1, col + 1)
    // The grid splits each cell along the diagonal from its +x corner to its +z corner (planeGrid).
    const float fx = col.across;
    const float fz = row.across;
    if (fx + fz <= 1.0f) return near + fx * (alongX - near) + fz * (alongZ - near);
    return far + (1.0f - fx) * (alongZ - far) + (1.0f - fz) * (alongX - far);
}

namespace {
// The rings' distances past the border: close together where the border's own relief fades out, then
// even across the shelf and the fall.
const std::vector<float> skirtDistances = {1.0f,  2.0f,   4.0f,   7.0f,   11.0f,           16.0f, 22.0f,
                                           30.0f, 38.0f,  46.0f,  54.0f,  62.0f,           70.0f, 80.0f,
                                           92.0f, 106.0f, 122.0f, 140.0f, seabedSkirtReach};
// How many border vertices each way the shelf's height is averaged over.
constexpr int shelfSmoothing = 15;

// The height `d` past a border vertex at height `y` whose last cell climbs `slope` per unit outwards, with
// `shelf` the border's height smoothed along it and `along` the border's coordinate there. The border's
// slope and relief fade into a level shelf within a few cells; the shelf breaks into a fall to the deep
// further out than the murk lets an eye at the border see, its edge wandering with two slow waves along
// the border, so neither the grid's end nor the fall's edge is a straight line.
float skirtHeight(float y, float slope, float shelf, float d, float along) {
    const float wander = 0.6f * std::sin(along * 0.045f + 1.3f) + 0.4f * std::sin(along * 0.11f + 0.4f);
    const float edge = 58.0f + 13.0f * wander;
    const float relief = std::exp(-d / 6.0f);
    const float level = shelf + (y + slope * d - shelf) * relief;
    const float past = std::max(d - edge, 0.0f) / 70.0f;
    return level - seabedSkirtFall * (1.0f - std::exp(-past * past));
}
} // namespace

SeabedSkirt seabedSkirt(const std::vector<float>& grid, const std::vector<float>& normals, int rows,
                        int columns) {
    SeabedSkirt skirt;
    skirt.shape = borderRings(grid, rows, columns, skirtDistances);
    if (skirt.shape.positions.empty()) return skirt;
    const std::vector<unsigned int> border = gridBorder(rows, columns);
    const std::size_t n = border.size();
    const std::size_t w = static_cast<std::size_t>(columns) + 1;
    const auto gridPoint = [&grid](std::size_t v) {
        return glm::vec3(grid[3 * v], grid[3 * v + 1], grid[3 * v + 2]);
    };

    std::vector<float>& p = skirt.shape.positions;
    std::vector<float> shelf(n, 0.0f);
    for (std::size_t k = 0; k < n; ++k) {
        const auto count = static_cast<long long>(n);
        for (int o = -shelfSmoothing; o <= shelfSmoothing; ++o) {
            const auto e =
                static_cast<std::size_t>(((static_cast<long long>(k) + o) % count + count) % count);
            shelf[k] += grid[3 * border[e] + 1];
        }
        shelf[k] /= static_cast<float>(2 * shelfSmoothing + 1);
    }
    for (std::size_t k = 0; k < n; ++k) {
        // The neighbour one cell in from the border, diagonally at a corner.
        const std::size_t v = border[k];
        const std::size_t i = v / w;
        const std::size_t j = v % w;
        const std::size_t inI = i == 0 ? 1 : (i == static_cast<std::size_t>(rows) ? i - 1 : i);
        const std::size_t inJ = j == 0 ? 1 : (j == static_cast<std::size_t>(columns) ? j - 1 : j);
        const glm::vec3 at = gridPoint(v);
        const glm::vec3 inside = gridPoint(inI * w + inJ);
        const float run = std::max(std::hypot(at.x - inside.x, at.z - inside.z), 1e-6f);
        const float slope = std::clamp((at.y - inside.y) / run, -0.3f, 0.3f);
        const bool alongX = i == 0 || i == static_cast<std::size_t>(rows);
        const float along = alongX ? at.x : at.z;
        for (std::size_t r = 1; r <= skirtDistances.size(); ++r)
            p[3 * (r * n + k) + 1] = skirtHeight(at.y, slope, shelf[k], skirtDistances[r - 1], along);
    }

    if (normals.size() / 3 < grid.size() / 3) return skirt;
    const std::size_t ringCount = skirtDistances.size() + 1;
    const auto point = [&p, n](std::size_t r, std::size_t k) {
        const std::size_t e = 3 * (r * n + k % n);
        return glm::vec3(p[e], p[e + 1], p[e + 2]);
    };
    for (std::size_t r = 0; r < ringCount; ++r) {
        for (std::size_t k = 0; k < n; ++k) {
            glm::vec3 unit(normals[3 * border[k]], normals[3 * border[k] + 1], normals[3 * border[k] + 2]);
            if (r > 0) {
                const glm::vec3 round = point(r, k + 1) - point(r, k + n - 1);
                const glm::vec3 out = point(std::min(r + 1, ringCount - 1), k) - point(r - 1, k);
                glm::vec3 c = glm::cross(out, round);
                if (c.y < 0.0f) c = -c;
                const float length = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
                unit = length > 0.0f ? c * (1.0f / length) : glm::vec3(0.0f, 1.0f, 0.0f);
            }
            skirt.normals.insert(skirt.normals.end(), {unit.x, unit.y, unit.z});
        }
    }
    return skirt;
}
