/*
 * Boxes a mesh's vertices and tests that box against a plane, erring towards keeping: coordinates
 * that aren't finite widen the box instead of dropping out.
 */
#include "data/Bounds.h"

#include <cmath>
#include <limits>

namespace {
// World units: far below any distance between a clipped-away surface and its pass's plane, far above the
// rounding of a vertex's distance.
constexpr float clippedBy = 1e-3f;
} // namespace

Bounds boundsOf(const std::vector<float>& positions) {
    Bounds box;
    const float infinity = std::numeric_limits<float>::infinity();
    for (std::size_t v = 0; v + 2 < positions.size(); v += 3) {
        const glm::vec3 p(positions[v], positions[v + 1], positions[v + 2]);
        if (box.empty) box.low = box.high = p;
        box.empty = false;
        for (int axis = 0; axis < 3; ++axis) {
            if (!std::isfinite(p[axis])) {
                // fmin and fmax pass over a NaN operand, so the infinities set here survive this
                // vertex and all later ones.
                box.low[axis] = -infinity;
                box.high[axis] = infinity;
            }
            box.low[axis] = std::fmin(box.low[axis], p[axis]);
            box.high[axis] = std::fmax(box.high[axis], p[axis]);
        }
    }
    return box;
}

bool planeKeepsAny(const glm::vec4& plane, const Bounds& box, const glm::mat4& model) {
    if (box.empty) return false;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 choose high x, y and z: corner 5 is high x, low y, high z.
        const glm::vec3 p((corner & 1) ? box.high.x : box.low.x, (corner & 2) ? box.high.y : box.low.y,
                          (corner & 4) ? box.high.z : box.low.z);
        const float distance = glm::dot(plane, model * glm::vec4(p, 1.0f));
        // An infinite corner can make the distance NaN, which fails the comparison and so counts
        // as kept.
        if (!(distance < -clippedBy)) return true;
    }
    return false;
}
