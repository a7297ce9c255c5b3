/*
 * Keeps a drawable's arrays, placement and shader together: setupBuffers must have uploaded the
 * arrays before draw sends the colour and matrices and issues the triangles.
 */
#include "geometry/Geometry.h"

#include "geometry/ArrayUpload.h"

#include <glad/gl.h>

#include <glm/gtc/matrix_transform.hpp>

Geometry::Geometry(const char* vertexPath, const char* fragmentPath) : shader(vertexPath, fragmentPath) {}

void Geometry::setupBuffers() {
    // The order here fixes the shader locations, positions at 0 through attribute4 at 4, and vbo
    // needs room for five names.
    vao = uploadArrays({{&positions, 3}, {&normals, 3}, {&attribute2, 3}, {&attribute3, 3}, {&attribute4, 2}},
                       vbo, ebo, indices);
}

void Geometry::draw(const glm::mat4& vp) {
    const Shader& drawn = program();
    if (!useForDrawing(drawn)) return;
    glBindVertexArray(vao);
    drawn.set("colour", colour);
    drawn.set("vp", vp);
    drawn.set("model", model);
    // The count comes from the CPU-side indices, so they must still match what was uploaded.
    drawTriangles(vao, static_cast<int>(indices.size()));
}

const Shader& Geometry::program() const {
    return shader;
}

void Geometry::setPosition(const glm::vec3& p) {
    position = p;
    translation = glm::translate(glm::mat4(1.0f), p);
    // Applied right to left: with scale 2, no rotation and p.x = 5, a vertex at x = 1 lands at 7.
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
