#include "data/Primitives.h"

#include <cmath>

namespace {
// Vertex indices of one cap, laid out so that cell (r, q) sits at (b - r*a, y, b - q*a).
class CapGrid {
  public:
    explicit CapGrid(unsigned int n) : side(n + 1), cells(side * side) {}
    unsigned int& at(unsigned int r, unsigned int q) { return cells[r * side + q]; }

  private:
    unsigned int side;
    std::vector<unsigned int> cells;
};

// Fills a cap grid from the ring at `ringBase` (its edge) and the interior block at `interiorBase`.
CapGrid capGrid(unsigned int n, unsigned int ringBase, unsigned int interiorBase) {
    CapGrid grid(n);
    for (unsigned int q = 0; q <= n; ++q) {
        grid.at(0, q) = ringBase + q;
        grid.at(n, q) = ringBase + 3 * n - q;
    }
    for (unsigned int r = 1; r < n; ++r) {
        grid.at(r, 0) = ringBase + 4 * n - r;
        for (unsigned int q = 1; q < n; ++q)
            grid.at(r, q) = interiorBase + (r - 1) * (n - 1) + (q - 1);
        grid.at(r, n) = ringBase + n + r;
    }
    return grid;
}
} // namespace

ShapeArrays planeGrid(int rows, int columns, float cellSize) {
    ShapeArrays shape;
    shape.positions = planeGridPositions(rows, columns, cellSize);
    const unsigned int w = static_cast<unsigned int>(columns) + 1;
    for (unsigned int i = 0; i < static_cast<unsigned int>(rows); ++i) {
        for (unsigned int j = 0; j < static_cast<unsigned int>(columns); ++j) {
            const unsigned int v = i * w + j;
            // Both counter-clockwise seen from above.
            shape.indices.insert(shape.indices.end(), {v, v + w, v + 1, v + 1, v + w, v + w + 1});
        }
    }
    return shape;
}

std::vector<float> planeGridPositions(int rows, int columns, float cellSize) {
    std::vector<float> grid;
    const float s = cellSize;
    for (int i = 0; i <= rows; ++i) {
        for (int j = 0; j <= columns; ++j) {
            grid.push_back(static_cast<float>(j) * s - static_cast<float>(columns) * s / 2.0f);
            grid.push_back(0.0f);
            grid.push_back(static_cast<float>(i) * s - static_cast<float>(rows) * s / 2.0f);
        }
    }
    return grid;
}

ShapeArrays cubeSurface(float size, int subdivisions) {
    ShapeArrays shape;
    // No cell to build: an empty, still drawable shape rather than a division by zero.
    if (subdivisions < 1) return shape;

    const unsigned int n = static_cast<unsigned int>(subdivisions);
    const float b = size / 2.0f;
    const float a = size / static_cast<float>(n);
    auto append = [&shape](float x, float y, float z) {
        shape.positions.insert(shape.positions.end(), {x, y, z});
    };

    // Side rings, walked as one continuous path: each coordinate is a running sum, so the rounding
    // of one ring carries into the next, as the layout below expects.
    float x = b;
    float y = b;
    float z = b;
    for (unsigned int k = 0; k <= n; ++k) {
        for (unsigned int m = 0; m < n; ++m, z -= a)
            append(x, y, z); // +x face, towards -z
        for (unsigned int m = 0; m < n; ++m, x -= a)
            append(x, y, z); // -z face, towards -x
        for (unsigned int m = 0; m < n; ++m, z += a)
            append(x, y, z); // -x face, towards +z
        for (unsigned int m = 0; m < n; ++m, x += a)
            append(x, y, z); // +z face, towards +x
        y -= a;
    }

    const unsigned int ring = 4 * n;
    const unsigned int topBase = ring * (n + 1);
    const unsigned int bottomBase = topBase + (n - 1) * (n - 1);
    for (const float capY : {b, -b})
        for (unsigned int i = 0; i + 1 < n; ++i)
            for (unsigned int j = 0; j + 1 < n; ++j)
                append(b - a - static_cast<float>(i) * a, capY, b - a - static_cast<float>(j) * a);

    for (unsigned int k = 0; k < n; ++k) {
        for (unsigned int p = 0; p < ring; ++p) {
            const unsigned int cur = ring * k + p;
            const unsigned int next = ring * k + (p + 1) % ring;
            shape.indices.insert(shape.indices.end(), {cur, cur + ring, next + ring, cur, next + ring, next});
        }
    }

    CapGrid top = capGrid(n, 0, topBase);
    for (unsigned int r = 0; r < n; ++r)
        for (unsigned int q = 0; q < n; ++q)
            shape.indices.insert(shape.indices.end(),
                                 {top.at(r, q), top.at(r, q + 1), top.at(r + 1, q), top.at(r, q + 1),
                                  top.at(r + 1, q + 1), top.at(r + 1, q)});

    // The bottom cap faces -y: the top cap's winding reversed.
    CapGrid bottom = capGrid(n, ring * n, bottomBase);
    for (unsigned int r = 0; r < n; ++r)
        for (unsigned int q = 0; q < n; ++q)
            shape.indices.insert(shape.indices.end(),
                                 {bottom.at(r + 1, q), bottom.at(r, q + 1), bottom.at(r, q),
                                  bottom.at(r + 1, q), bottom.at(r + 1, q + 1), bottom.at(r, q + 1)});

    return shape;
}

int cubeVertexCount(int subdivisions) {
    return (2 * subdivisions - 2) * (subdivisions - 1) + 4 * subdivisions * (subdivisions + 1);
}

float cubeEdgeForSphere(float radius) {
    return (radius + radius) / std::sqrt(3.0f);
}

void projectOntoSphere(std::vector<float>& positions, float radius) {
    for (std::size_t v = 0; v + 2 < positions.size(); v += 3) {
        float* p = &positions[v];
        const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (length == 0.0f) continue; // only a degenerate zero-sized cube has points at the centre
        for (int c = 0; c < 3; ++c)
            p[c] = p[c] * (1.0f / length) * radius;
    }
}
