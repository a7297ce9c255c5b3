// One drawable piece of an imported model: positions and normals, plus bone ids and weights when skinned.
#pragma once

#include "data/Vertex.h"
#include "geometry/Geometry.h"

#include <vector>

class Mesh : public Geometry {
  public:
    unsigned int boneIdBuffer = 0;     // attribute 2, ivec4; only when hasBones
    unsigned int boneWeightBuffer = 0; // attribute 3, vec4; only when hasBones
    bool hasBones = false;

    // Needs a current GL context. Weights are normalised per vertex; every bone id must be -1 or below
    // MAX_BONES and every index below the vertex count (the importer sees to both).
    Mesh(const std::vector<Vertex>& vertices, const std::vector<unsigned int>& indices, bool hasBones,
         const char* vertexShaderPath, const char* fragmentShaderPath);
};
