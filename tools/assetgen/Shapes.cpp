/*
 * Builds triangle meshes by appending vertices and indices to a ModelPart the caller owns: thin
 * two-sided sheets, ellipsoids and closed bodies lofted through elliptic rings. Each builder adds
 * vertices with their normals, then hands index triples to addTriangleFacing, which reads those
 * normals to settle the winding. A triangle's vertices must therefore be in the part before the
 * triangle is. Indices come from what addVertex returns, so one part can collect several shapes.
 */
#include "assetgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Lengths of 1e-9 or less give the fallback, so a collapsed edge can't divide by zero and spread
// NaN into the normals. The fallback is returned unscaled, so it must already have unit length.
glm::vec3 safeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
    const float len = glm::length(v);
    return len > 1e-9f ? v / len : fallback;
}

} // namespace

// The cross product of two edges is the face normal of the given winding; a negative dot with the
// summed vertex normals means it points the wrong way, and swapping b and c turns it round. A face
// normal of (0, 0, -1) against three normals of (0, 0, 1) gives -3, so a, b, c is stored as a, c,
// b. Callers may list the corners in either order.
void addTriangleFacing(ModelPart& part, unsigned a, unsigned b, unsigned c) {
    const glm::vec3 face =
        glm::cross(part.positions[b] - part.positions[a], part.positions[c] - part.positions[a]);
    const glm::vec3 vertexSide = part.normals[a] + part.normals[b] + part.normals[c];
    if (glm::dot(face, vertexSide) < 0.0f) std::swap(b, c);
    part.indices.insert(part.indices.end(), {a, b, c});
}

void addStrip(ModelPart& part, const std::vector<glm::vec3>& base, const std::vector<glm::vec3>& tip,
              float thickness, int rows) {
    const std::size_t n = base.size();
    // Bad input adds nothing. The bounds also keep the division by rows and the clamping to n - 1
    // below valid.
    if (n < 2 || tip.size() != n || rows < 1) return;
    // Grid of (rows + 1) x n points between the two polylines.
    std::vector<glm::vec3> grid;
    for (int r = 0; r <= rows; ++r) {
        const float f = static_cast<float>(r) / rows;
        for (std::size_t k = 0; k < n; ++k)
            grid.push_back(base[k] + (tip[k] - base[k]) * f);
    }
    auto at = [&](int r, std::size_t k) { return grid[static_cast<std::size_t>(r) * n + k]; };
    // Both sides use the same grid. The second pass negates the normals, which moves its vertices
    // to the other face and makes addTriangleFacing wind the same index pattern the opposite way.
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        std::vector<unsigned> ids;
        for (int r = 0; r <= rows; ++r) {
            for (std::size_t k = 0; k < n; ++k) {
                // Central differences inside the sheet, one-sided at its borders, where the
                // clamped index stays on the point itself.
                const glm::vec3 along = at(r, std::min(k + 1, n - 1)) - at(r, k > 0 ? k - 1 : 0);
                const glm::vec3 across = at(std::min(r + 1, rows), k) - at(std::max(r - 1, 0), k);
                // Where base[k] equals tip[k], across is zero and the cross product has no
                // direction; +x stands in, and the sign still parts the two sides.
                const glm::vec3 nrm = safeNormalize(glm::cross(along, across), glm::vec3(1, 0, 0)) * sign;
                ids.push_back(part.addVertex(at(r, k) + nrm * (0.5f * thickness), nrm));
            }
        }
        for (int r = 0; r < rows; ++r) {
            for (std::size_t k = 0; k + 1 < n; ++k) {
                const unsigned a = ids[static_cast<std::size_t>(r) * n + k];
                const unsigned b = ids[static_cast<std::size_t>(r) * n + k + 1];
                const unsigned c = ids[static_cast<std::size_t>(r + 1) * n + k];
                const unsigned d = ids[static_cast<std::size_t>(r + 1) * n + k + 1];
                addTriangleFacing(part, a, b, d);
                addTriangleFacing(part, a, d, c);
            }
        }
    }
}

// Rings run from the bottom pole to the top one. Each has slices + 1 vertices, the last in the
// same place as the first, so the quads need no wrapped index. Both counts are divisors and must
// be positive.
void addSphere(ModelPart& part, const glm::vec3& centre, const glm::vec3& radii, int slices, int stacks) {
    std::vector<unsigned> ids;
    for (int i = 0; i <= stacks; ++i) {
        const float phi = kPi * static_cast<float>(i) / stacks - 0.5f * kPi;
        for (int j = 0; j <= slices; ++j) {
            const float theta = 2.0f * kPi * static_cast<float>(j) / slices;
            const glm::vec3 unit(std::cos(phi) * std::cos(theta), std::sin(phi),
                                 std::cos(phi) * std::sin(theta));
            // The normal of an ellipsoid follows unit / radii, not the direction from the centre.
            // With radii (2, 1, 1), the direction (0.71, 0.71, 0) becomes (0.35, 0.71, 0) before
            // scaling, leaning towards the short axis.
            const glm::vec3 nrm = safeNormalize(unit / radii, unit);
            ids.push_back(part.addVertex(centre + unit * radii, nrm));
        }
    }
    const int w = slices + 1;
    for (int i = 0; i < stacks; ++i) {
        for (int j = 0; j < slices; ++j) {
            const unsigned a = ids[static_cast<std::size_t>(i * w + j)];
            const unsigned b = ids[static_cast<std::size_t>(i * w + j + 1)];
            const unsigned c = ids[static_cast<std::size_t>((i + 1) * w + j)];
            const unsigned d = ids[static_cast<std::size_t>((i + 1) * w + j + 1)];
            // At a pole a whole ring falls on one point, so one triangle of each quad there would
            // have no area: a, b, d in the bottom row and a, d, c in the top one are left out.
            if (i > 0) addTriangleFacing(part, a, b, d);
            if (i + 1 < stacks) addTriangleFacing(part, a, d, c);
        }
    }
}

// Needs a non-empty list in ascending order of u. Beyond either end the end station comes back
// whole, with its own u and not the one asked for.
Station sampleStations(const std::vector<Station>& s, float u) {
    if (u <= s.front().u) return s.front();
    if (u >= s.back().u) return s.back();
    std::size_t i = 0;
    while (i + 2 < s.size() && s[i + 1].u < u)
        ++i;
    // Here s[i].u < u <= s[i + 1].u, so the divisor is positive. Between stations at 0.2 and 0.6,
    // u = 0.3 gives t = 0.25 and w = 0.0625 * 2.5 = 0.156.
    const float t = (u - s[i].u) / (s[i + 1].u - s[i].u);
    const float w = t * t * (3.0f - 2.0f * t); // smooth between stations, flat at them
    auto mix = [&](float a, float b) { return a + (b - a) * w; };
    return {u, mix(s[i].halfWidth, s[i + 1].halfWidth), mix(s[i].halfHeight, s[i + 1].halfHeight),
            mix(s[i].centreY, s[i + 1].centreY)};
}

void addLoftedBody(ModelPart& body, ModelPart& belly, const std::vector<Station>& stations, float length,
                   int rings, int segments, float bellyLine) {
    // Ring positions bunch up towards both ends, where the shape changes fastest.
    std::vector<glm::vec3> grid;
    std::vector<float> ringU;
    for (int r = 0; r < rings; ++r) {
        const float t = static_cast<float>(r) / (rings - 1);
        // With 5 rings the second lies at 0.5 - 0.5 * cos(45 degrees) = 0.146 instead of 0.25. The
        // rings count must be at least 2, as rings - 1 is a divisor.
        ringU.push_back(0.5f - 0.5f * std::cos(kPi * t));
    }
    for (int r = 0; r < rings; ++r) {
        const Station st = sampleStations(stations, ringU[static_cast<std::size_t>(r)]);
        for (int k = 0; k < segments; ++k) {
            const float a = 2.0f * kPi * static_cast<float>(k) / segments;
            grid.emplace_back(st.halfWidth * length * std::cos(a),
                              (st.centreY + st.halfHeight * std::sin(a)) * length,
                              (ringU[static_cast<std::size_t>(r)] - 0.5f) * length);
        }
    }
    const glm::vec3 tailTip(0.0f, stations.front().centreY * length, -0.5f * length);
    const glm::vec3 headTip(0.0f, stations.back().centreY * length, 0.5f * length);
    // Only k wraps, in both directions: with 8 segments, k = -1 leaves remainder -1, and adding 8
    // makes it 7. The ring index r must be in range.
    auto P = [&](int r, int k) {
        return grid[static_cast<std::size_t>(r * segments + ((k % segments) + segments) % segments)];
    };
    // Crosses the direction round the ring with the one along the body; the end rings use the tips
    // as their missing neighbour. The outward direction replaces a ring shrunk to a point and
    // fixes the sign.
    auto normalAt = [&](int r, int k) {
        const glm::vec3 around = P(r, k + 1) - P(r, k - 1);
        const glm::vec3 ahead = (r + 1 < rings ? P(r + 1, k) : headTip) - (r > 0 ? P(r - 1, k) : tailTip);
        const float a = 2.0f * kPi * static_cast<float>(k) / segments;
        const glm::vec3 outward(std::cos(a), std::sin(a), 0.0f);
        glm::vec3 n = safeNormalize(glm::cross(around, ahead), outward);
        if (glm::dot(n, outward) < 0.0f) n = -n;
        return n;
    };
    // Each part gets its own copy of a shared grid vertex, with the same smooth normal.
    std::map<std::pair<ModelPart*, int>, unsigned> copies;
    // Wrapping k before making the key lets the last face of a ring reuse the vertex at k = 0, so
    // the ring closes without a duplicate.
    auto vertex = [&](ModelPart& part, int r, int k) {
        k = ((k % segments) + segments) % segments;
        const auto key = std::make_pair(&part, r * segments + k);
        auto it = copies.find(key);
        if (it != copies.end()) return it->second;
        const unsigned id = part.addVertex(P(r, k), normalAt(r, k));
        copies.emplace(key, id);
        return id;
    };
    // Tests the middle of the face, so a lengthwise strip goes whole to one part. With 8 segments
    // and a line at -0.5, k = 4 (202.5 degrees, sine -0.38) is body and k = 5 (247.5 degrees, sine
    // -0.92) is belly.
    auto partFor = [&](int k) -> ModelPart& {
        const float a = 2.0f * kPi * (static_cast<float>(k) + 0.5f) / segments;
        return std::sin(a) < bellyLine ? belly : body;
    };
    for (int r = 0; r + 1 < rings; ++r) {
        for (int k = 0; k < segments; ++k) {
            ModelPart& part = partFor(k);
            const unsigned a = vertex(part, r, k);
            const unsigned b = vertex(part, r, k + 1);
            const unsigned c = vertex(part, r + 1, k);
            const unsigned d = vertex(part, r + 1, k + 1);
            addTriangleFacing(part, a, b, d);
            addTriangleFacing(part, a, d, c);
        }
    }
    // Caps: the snout and the tail end close in a point.
    for (int k = 0; k < segments; ++k) {
        // The end rings have u = 0 and 1, so they share the z of the tips and each cap is a flat
        // fan. It closes the body even where the end station has some width.
        ModelPart& part = partFor(k);
        const unsigned h = part.addVertex(headTip, glm::vec3(0, 0, 1));
        addTriangleFacing(part, vertex(part, rings - 1, k), vertex(part, rings - 1, k + 1), h);
        const unsigned t = part.addVertex(tailTip, glm::vec3(0, 0, -1));
        addTriangleFacing(part, vertex(part, 0, k), vertex(part, 0, k + 1), t);
    }
}

} // namespace assetgen
