#include "data/Placement.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <cmath>
#include <glm/gtx/euler_angles.hpp>

glm::mat4 eulerRotation(const glm::vec3& radians) {
    return glm::yawPitchRoll(radians.y, radians.x, radians.z);
}

glm::mat4 facingRotation(const glm::vec3& direction, const glm::mat4& previous) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !std::isfinite(length)) return previous;
    const glm::vec3 n = direction / length;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    glm::vec3 r = glm::cross(n, up);
    if (glm::length(r) < 1e-6f) {
        // Straight up or down: keep the sideways axis the model had, made perpendicular to n.
        const glm::vec3 side(previous[0]);
        r = side - glm::dot(side, n) * n;
        if (glm::length(r) < 1e-6f) r = glm::vec3(-1.0f, 0.0f, 0.0f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::normalize(glm::cross(r, n));
    // r = n x up rather than up x n: the basis is left-handed, local x comes out mirrored.
    return glm::mat4(glm::vec4(r, 0.0f), glm::vec4(u, 0.0f), glm::vec4(n, 0.0f), glm::vec4(0, 0, 0, 1));
}
