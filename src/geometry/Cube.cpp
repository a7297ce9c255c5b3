/*
 * Turns an edge length and subdivision count into surface arrays and uploads them, first from the
 * constructor and again at each call of generate.
 */
#include "geometry/Cube.h"

#include "data/Primitives.h"

Cube::Cube(float size_, int subdivisions_, const char* vertexPath, const char* fragmentPath)
    : Geometry(vertexPath, fragmentPath), subdivisions(subdivisions_),
      vertexCount(cubeVertexCount(subdivisions_)), size(size_) {
    generate();
}

void Cube::generate() {
    ShapeArrays shape = cubeSurface(size, subdivisions);
    positions = std::move(shape.positions);
    indices = std::move(shape.indices);
    // Left empty so that setupBuffers uploads positions and indices only.
    normals.clear();
    attribute2.clear();
    attribute3.clear();
    attribute4.clear();
    setupBuffers();
}
