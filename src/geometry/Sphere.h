// A sphere made by pushing every vertex of a subdivided cube out to the same distance from the centre.
#pragma once

#include "geometry/Cube.h"

class Sphere : public Cube {
  public:
    float radius;
    // Same values as the cube's fields of the same names.
    int subdivisions;
    int vertexCount;

    Sphere(float radius, int subdivisions, const char* vertexPath, const char* fragmentPath);
};
