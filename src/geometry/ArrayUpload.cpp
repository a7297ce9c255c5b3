/*
 * Copies float arrays and 32-bit indices into static GPU buffers recorded by one vertex array, so
 * drawing later needs only that array's name and an index count.
 */
#include "geometry/ArrayUpload.h"

#include <glad/gl.h>

namespace {
void uploadAttribute(unsigned int& buffer, unsigned int location, const std::vector<float>& data,
                     int components) {
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The stride is in bytes, 12 for three floats. The null pointer means offset 0 in the buffer
    // bound to GL_ARRAY_BUFFER at this call, so the bind must come first.
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE,
                          components * static_cast<int>(sizeof(float)), nullptr);
    glEnableVertexAttribArray(location);
}
} // namespace

unsigned int uploadArrays(const std::vector<AttributeArray>& attributes, unsigned int* buffers,
                          unsigned int& indexBuffer, const std::vector<unsigned int>& indices) {
    unsigned int vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    // A skipped array leaves buffers[k] unwritten: it keeps the value the caller gave it.
    for (unsigned int k = 0; k < attributes.size(); ++k)
        if (k == 0 || !attributes[k].data->empty())
            uploadAttribute(buffers[k], k, *attributes[k].data, attributes[k].components);
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned int)),
                 indices.data(), GL_STATIC_DRAW);
    // The index buffer's binding belongs to the vertex array, so unbinding that buffer before this
    // line would detach the indices.
    glBindVertexArray(0);
    return vertexArray;
}

void drawTriangles(unsigned int vertexArray, int count) {
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}
