#include "geometry/Geometry.h"

#include <glad/gl.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {
void uploadAttribute(unsigned int& buffer, unsigned int location, const std::vector<float>& data,
                     int components) {
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE,
                          components * static_cast<int>(sizeof(float)), nullptr);
    glEnableVertexAttribArray(location);
}
} // namespace

Geometry::Geometry(const char* vertexPath, const char* fragmentPath) : shader(vertexPath, fragmentPath) {}

void Geometry::setupBuffers() {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    uploadAttribute(vbo[0], 0, positions, 3);
    const std::vector<float>* optional[] = {&normals, &attribute2, &attribute3};
    for (unsigned int k = 1; k <= 3; ++k)
        if (!optional[k - 1]->empty()) uploadAttribute(vbo[k], k, *optional[k - 1], 3);
    if (!attribute4.empty()) uploadAttribute(vbo[4], 4, attribute4, 2);

    glGenBuffers(1, &ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned int)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void Geometry::draw(const glm::mat4& vp) {
    const Shader& drawn = program();
    if (!useForDrawing(drawn)) return;
    glBindVertexArray(vao);
    drawn.set("colour", colour);
    drawn.set("vp", vp);
    drawn.set("model", model);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

const Shader& Geometry::program() const {
    return shader;
}

void Geometry::setPosition(const glm::vec3& p) {
    position = p;
    translation = glm::translate(glm::mat4(1.0f), p);
    model = translation * rotation * scale;
}

void Geometry::setInt(const std::string& name, int value) {
    glBindVertexArray(vao);
    program().set(name, value);
}

void Geometry::setFloat(const std::string& name, float value) {
    glBindVertexArray(vao);
    program().set(name, value);
}

void Geometry::setVec3(const std::string& name, const glm::vec3& value) {
    glBindVertexArray(vao);
    program().set(name, value);
}

void Geometry::setVec4(const std::string& name, const glm::vec4& value) {
    glBindVertexArray(vao);
    program().set(name, value);
}
