// Triangles around a grid that carry its surface on past its border, drawn with the grid's own program.
#pragma once

#include "data/Bounds.h"
#include "data/Primitives.h"

#include <vector>

class Surround {
  public:
    unsigned int vao = 0;
    unsigned int vbo[2] = {0, 0}; // positions at location 0, normals (when there are any) at location 1
    unsigned int ebo = 0;
    int count = 0; // indices drawn
    Bounds bounds; // round its positions, for passes whose clip plane leaves nothing of it

    Surround() = default;
    // Uploads the arrays; an empty normal array leaves location 1 disabled, as the grid's does.
    Surround(const ShapeArrays& shape, const std::vector<float>& normals);

    // Draws with the program in use, whose settings the grid's draw has just written.
    void draw() const;
};
