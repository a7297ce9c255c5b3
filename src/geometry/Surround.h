// Triangles around a grid that carry its surface on past its border, drawn by the grid's owner with the
// program that has just drawn the grid, so that the two shade as one.
#pragma once

#include "data/Bounds.h"
#include "data/Primitives.h"
#include "render/Shader.h"

#include <vector>

class Surround {
  public:
    unsigned int vao = 0;
    unsigned int vbo[2] = {0, 0}; // positions at location 0, normals (when there are any) at location 1
    unsigned int ebo = 0;
    int count = 0; // indices drawn
    Bounds bounds; // round its positions, for passes whose clip plane leaves nothing of it

    Surround() = default;
    // Uploads the arrays as the grid's are uploaded (geometry/ArrayUpload.h); an empty normal array leaves
    // location 1 disabled, as the grid's does.
    Surround(const ShapeArrays& shape, const std::vector<float>& normals);

    // Draws with `program`, to which its owner's draw has just given the grid's settings; nothing when it
    // did not link.
    void draw(const Shader& program) const;
};
