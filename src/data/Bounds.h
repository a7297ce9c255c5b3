// Boxes round vertex positions, and whether a clip plane keeps anything of one: a draw that a pass's plane
// clips away whole is not worth its vertices.
#pragma once

#include <glm/glm.hpp>

#include <vector>

// An axis-aligned box in the positions' own space.
struct Bounds {
    glm::vec3 low{0.0f};
    glm::vec3 high{0.0f};
    bool empty = true;
};

// The box round positions of 3 floats per vertex; empty for none (a trailing partial vertex is not one).
// A non-finite coordinate makes the box unbounded on that axis, so nothing is ever judged clipped by it.
Bounds boundsOf(const std::vector<float>& positions);

// Whether a clip plane keeps any point of `box` placed in the world by `model`: a point is kept where
// dot(plane, point) is not negative, as the shaders' clip distance has it, so the zero plane keeps every
// point. Judged at the box's corners, with a small allowance for the rounding of the vertices' own
// distances; an empty box keeps nothing, and a non-finite distance counts as kept.
bool planeKeepsAny(const glm::vec4& plane, const Bounds& box, const glm::mat4& model);
