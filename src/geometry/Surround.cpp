/*
 * Uploads a fixed triangle mesh once and draws it with a program whose uniforms the caller has
 * already set.
 */
#include "geometry/Surround.h"

#include "geometry/ArrayUpload.h"

#include <glad/gl.h>

Surround::Surround(const ShapeArrays& shape, const std::vector<float>& normals)
    : count(static_cast<int>(shape.indices.size())), bounds(boundsOf(shape.positions)) {
    vao = uploadArrays({{&shape.positions, 3}, {&normals, 3}}, vbo, ebo, shape.indices);
}

void Surround::draw(const Shader& program) const {
    // A default-constructed surround has a count of 0 and draws nothing.
    if (count == 0 || !useForDrawing(program)) return;
    drawTriangles(vao, count);
}
