/*
 * Evaluates a quadratic curve and its derivative from three control points; s is not clamped.
 */
#include "data/Bezier.h"

glm::vec3 bezierPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float s) {
    return (1.0f - s) * ((1.0f - s) * p0 + s * p1) + s * ((1.0f - s) * p1 + s * p2);
}

glm::vec3 bezierDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float s) {
    // At s = 0 this gives 2 * (p1 - p0).
    return 2.0f * (s - 1.0f) * p0 + 2.0f * (1.0f - 2.0f * s) * p1 + 2.0f * s * p2;
}
