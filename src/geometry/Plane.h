// A flat grid of square cells in the x-z plane, centred on its origin, facing +y.
#pragma once

#include "geometry/Geometry.h"

class Plane : public Geometry {
  public:
    int rows;    // cells along z
    int columns; // cells along x
    float cellSize;

    Plane(int rows, int columns, float cellSize, const char* vertexPath, const char* fragmentPath);

    // Vertex (i, j) sits at index i * (columns + 1) + j.
    void generate();
    // The flat grid's positions alone, 3 floats per vertex in the same order; needs no GL context.
    static std::vector<float> gridPositions(int rows, int columns, float cellSize);
};
