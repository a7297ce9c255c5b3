// The scene's one point light: a small emissive sphere that also carries the lighting colour terms.
#pragma once

#include "geometry/Sphere.h"

#include <glm/glm.hpp>

class Light : public Sphere {
  public:
    glm::vec3 ambient;
    glm::vec3 diffuse;
    glm::vec3 specular;

    Light(float radius, int subdivisions, const char* vertexPath, const char* fragmentPath);
};
