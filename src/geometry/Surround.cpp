#include "geometry/Surround.h"

#include <glad/gl.h>

namespace {
void upload(unsigned int& buffer, unsigned int location, const std::vector<float>& data) {
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, 3 * static_cast<int>(sizeof(float)), nullptr);
    glEnableVertexAttribArray(location);
}
} // namespace

Surround::Surround(const ShapeArrays& shape, const std::vector<float>& normals)
    : count(static_cast<int>(shape.indices.size())), bounds(boundsOf(shape.positions)) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    upload(vbo[0], 0, shape.positions);
    if (!normals.empty()) upload(vbo[1], 1, normals);
    glGenBuffers(1, &ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(shape.indices.size() * sizeof(unsigned int)), shape.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void Surround::draw() const {
    if (count == 0) return;
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}
