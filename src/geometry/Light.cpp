/*
 * Passes shape and shaders on to Sphere and sets the starting light terms.
 */
#include "geometry/Light.h"

Light::Light(float radius_, int subdivisions_, const char* vertexPath, const char* fragmentPath)
    : Sphere(radius_, subdivisions_, vertexPath, fragmentPath), ambient(0.2f, 0.2f, 0.2f),
      diffuse(0.8f, 0.8f, 0.8f), specular(1.0f, 1.0f, 1.0f) {}
