// The water surface: a flat grid at the water height, animated and shaded entirely by its shaders.
#pragma once

#include "geometry/Light.h"
#include "geometry/Plane.h"

class Ocean : public Plane {
  public:
    float waterHeight = 0.0f;     // the frame mirrors the camera about it and builds its clip planes from it
    unsigned int dudvTexture = 0; // du/dv distortion map, unit 3
    unsigned int normalTexture = 0; // normal map, unit 4

    Ocean(int rows, int columns, float cellSize, const char* vertexPath, const char* fragmentPath);

    // Sends the light and binds the two maps; every other setting is written by the frame beforehand,
    // together with the reflection, refraction and depth images on units 0, 1 and 2.
    void draw(const glm::mat4& vp, Light light);
};
