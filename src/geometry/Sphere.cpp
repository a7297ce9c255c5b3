#include "geometry/Sphere.h"

#include <cmath>

// The cube's edge is chosen so that its corners already lie on the sphere.
Sphere::Sphere(float radius_, int subdivisions_, const char* vertexPath, const char* fragmentPath)
    : Cube((radius_ + radius_) / std::sqrt(3.0f), subdivisions_, vertexPath, fragmentPath), radius(radius_),
      subdivisions(Cube::subdivisions), vertexCount(Cube::vertexCount) {
    generate();
    for (std::size_t v = 0; v + 2 < positions.size(); v += 3) {
        float* p = &positions[v];
        const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (length == 0.0f) continue; // only a degenerate zero-sized cube has points at the centre
        for (int c = 0; c < 3; ++c)
            p[c] = p[c] * (1.0f / length) * radius;
    }
    setupBuffers();
}
