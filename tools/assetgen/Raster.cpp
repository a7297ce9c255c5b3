/*
 * Draws simple shapes into an RGB image held in memory. Every pixel write goes through put, which
 * drops points outside the image, so callers may draw past the edges. Only triangles read and
 * update the depth buffer; lines, dots and copied images simply cover what is there, so for them
 * the order of calls decides what stays visible.
 */
#include "assetgen/Raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace assetgen {

Canvas::Canvas(int width, int height, const glm::vec3& top, const glm::vec3& bottom)
    : image(width, height, 3),
      depth(static_cast<std::size_t>(width) * height, std::numeric_limits<float>::max()) {
    for (int y = 0; y < height; ++y) {
        // Blends from top on the first row to bottom on the last; max keeps a one-row image from
        // dividing by zero.
        const glm::vec3 c = top + (bottom - top) * (static_cast<float>(y) / std::max(1, height - 1));
        for (int x = 0; x < width; ++x)
            put(x, y, c);
    }
}

void Canvas::put(int x, int y, const glm::vec3& colour) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    std::uint8_t* p = image.at(x, y);
    p[0] = toByte(colour.r);
    p[1] = toByte(colour.g);
    p[2] = toByte(colour.b);
}

void Canvas::triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& colour) {
    // Twice the signed area. Dividing the weights by it cancels the sign, so both windings are
    // drawn and no back faces are removed.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // A triangle seen edge-on has no area to divide by.
    if (std::abs(area) < 1e-12f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(image.width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Coverage is tested at the pixel's centre; a point is inside when none of the three
            // weights is negative.
            const float px = x + 0.5f, py = y + 0.5f;
            const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
            const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
            const float z = w0 * a.z + w1 * b.z + w2 * c.z;
            float& d = depth[static_cast<std::size_t>(y) * image.width + x];
            // At equal depth the triangle drawn first keeps the pixel.
            if (z >= d) continue;
            d = z;
            put(x, y, colour);
        }
    }
}

void Canvas::line(glm::vec2 a, glm::vec2 b, const glm::vec3& colour) {
    // At least one step per pixel along the longer axis leaves no gaps, and the added 1 avoids
    // dividing by zero when both ends coincide.
    const int steps = static_cast<int>(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y))) + 1;
    for (int i = 0; i <= steps; ++i) {
        const glm::vec2 p = a + (b - a) * (static_cast<float>(i) / steps);
        put(static_cast<int>(p.x), static_cast<int>(p.y), colour);
    }
}

void Canvas::dot(glm::vec2 p, float radius, const glm::vec3& colour) {
    // Rounding up makes the square cover a fractional radius, and the circle test trims it: a
    // radius of 2.5 scans offsets up to 3 but keeps (2, 1) and drops (2, 2).
    const int r = static_cast<int>(std::ceil(radius));
    for (int y = -r; y <= r; ++y) {
        for (int x = -r; x <= r; ++x) {
            if (x * x + y * y <= radius * radius)
                put(static_cast<int>(p.x) + x, static_cast<int>(p.y) + y, colour);
        }
    }
}

void Canvas::blit(const Image& src, int x, int y, int size) {
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            // Integer scaling stays inside the source: with 512 columns drawn at size 160, the
            // last column, 159, reads column 508.
            const std::uint8_t* s = src.at(i * src.width / size, j * src.height / size);
            const glm::vec3 c =
                src.channels >= 3 ? glm::vec3(s[0], s[1], s[2]) / 255.0f : glm::vec3(s[0] / 255.0f);
            put(x + i, y + j, c);
        }
    }
}

} // namespace assetgen
