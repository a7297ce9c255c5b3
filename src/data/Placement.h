// How a model is turned: by Euler angles from a preset, or along the direction it swims.
#pragma once

#include <glm/glm.hpp>

// Ry(r.y) x Rx(r.x) x Rz(r.z): yaw of pitch of roll, in radians.
glm::mat4 eulerRotation(const glm::vec3& radians);

// Turns local +z along `direction` with a left-handed basis (local x mirrored). A zero or non-finite
// direction gives `previous` back; a vertical one keeps the sideways axis of `previous`.
glm::mat4 facingRotation(const glm::vec3& direction, const glm::mat4& previous);
