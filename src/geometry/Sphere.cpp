/*
 * Reshapes a cube sized from the radius into a sphere.
 */
#include "geometry/Sphere.h"

#include "data/Primitives.h"

Sphere::Sphere(float radius_, int subdivisions_, const char* vertexPath, const char* fragmentPath)
    : Cube(cubeEdgeForSphere(radius_), subdivisions_, vertexPath, fragmentPath), radius(radius_),
      subdivisions(Cube::subdivisions), vertexCount(Cube::vertexCount) {
    generate();
    // Must come after generate, which restores the cube's positions, and before the upload.
    projectOntoSphere(positions, radius);
    setupBuffers();
}
