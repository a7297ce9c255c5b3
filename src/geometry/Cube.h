// The surface of a cube centred on its origin, each face a grid of square cells sharing its edge vertices.
#pragma once

#include "geometry/Geometry.h"

class Cube : public Geometry {
  public:
    int subdivisions; // cells along each edge
    int vertexCount;  // distinct surface vertices, 6n^2 + 2; informative only
    float size;       // edge length

    Cube(float size, int subdivisions, const char* vertexPath, const char* fragmentPath);

    // Rebuilds the arrays from scratch and uploads them: side rings from the top down, the interior
    // points of the top and bottom faces, then side, top and bottom triangles, all counter-clockwise
    // seen from outside.
    void generate();
};
