#include "geometry/Cube.h"

#include <vector>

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

Cube::Cube(float size_, int subdivisions_, const char* vertexPath, const char* fragmentPath)
    : Geometry(vertexPath, fragmentPath), subdivisions(subdivisions_),
      vertexCount((2 * subdivisions_ - 2) * (subdivisions_ - 1) + 4 * subdivisions_ * (subdivisions_ + 1)),
      size(size_) {
    generate();
}

void Cube::generate() {
    positions.clear();
    normals.clear();
    attribute2.clear();
    attribute3.clear();
    attribute4.clear();
    indices.clear();
    if (subdivisions < 1) {
        // No cell to build: leave an empty, still drawable object rather than divide by zero.
        setupBuffers();
        return;
    }

    const unsigned int n = static_cast<unsigned int>(subdivisions);
    const float b = size / 2.0f;
    const float a = size / static_cast<float>(n);
    auto append = [this](float x, float y, float z) { positions.insert(positions.end(), {x, y, z}); };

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
            indices.insert(indices.end(), {cur, cur + ring, next + ring, cur, next + ring, next});
        }
    }

    CapGrid top = capGrid(n, 0, topBase);
    for (unsigned int r = 0; r < n; ++r)
        for (unsigned int q = 0; q < n; ++q)
            indices.insert(indices.end(), {top.at(r, q), top.at(r, q + 1), top.at(r + 1, q), top.at(r, q + 1),
                                           top.at(r + 1, q + 1), top.at(r + 1, q)});

    // The bottom cap faces -y: the top cap's winding reversed.
    CapGrid bottom = capGrid(n, ring * n, bottomBase);
    for (unsigned int r = 0; r < n; ++r)
        for (unsigned int q = 0; q < n; ++q)
            indices.insert(indices.end(),
                           {bottom.at(r + 1, q), bottom.at(r, q + 1), bottom.at(r, q), bottom.at(r + 1, q),
                            bottom.at(r + 1, q + 1), bottom.at(r, q + 1)});

    setupBuffers();
}
