#include "data/Seabed.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace {
constexpr int verticesPerRow = seabedCells + 1;
constexpr float gridHalf = seabedCells / 2.0f;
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
