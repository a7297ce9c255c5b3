// Keyframe arithmetic shared by the animation channels: the key search and quaternion blending.
#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

// The pair of keys around a time and how far the time lies between them.
struct KeySpan {
    std::size_t index = 0;
    std::size_t next = 0;
    float factor = 0.0f; // not clamped below: a time before the first key extrapolates
};

// Looks at the first count entries of times (count >= 1). A time at or past the last key holds the last key;
// two keys at the same time give factor 0.
KeySpan findKeySpan(const std::vector<float>& times, std::size_t count, float t);

// Spherical blend along the shorter arc; nearly equal keys are blended linearly. Not normalised.
glm::quat blendRotation(glm::quat q0, glm::quat q1, float factor);
