// The quadratic Bezier curve a fish swims along.
#pragma once

#include <glm/glm.hpp>

// Point of the curve p0-p1-p2 at s in [0, 1], and its derivative.
glm::vec3 bezierPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float s);
glm::vec3 bezierDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float s);
