// One imported vertex on its way into a Mesh; the GPU never sees it as one record.
#pragma once

#include <glm/glm.hpp>

constexpr int MAX_BONE_INFLUENCE = 4;

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    int boneIds[MAX_BONE_INFLUENCE] = {-1, -1, -1, -1}; // -1 marks an empty slot
    float weights[MAX_BONE_INFLUENCE] = {0.0f, 0.0f, 0.0f, 0.0f};
};
