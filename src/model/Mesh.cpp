/*
 * Flattens imported vertices into Geometry's arrays and uploads them, then attaches bone ids and
 * weights to the same vertex array if the mesh is skinned. Drawing is left to Geometry::draw.
 */
#include "model/Mesh.h"

#include "data/Pose.h"

#include <glad/gl.h>

Mesh::Mesh(const std::vector<Vertex>& vertices, const std::vector<unsigned int>& triangleIndices,
           bool skinned, const char* vertexShaderPath, const char* fragmentShaderPath)
    : Geometry(vertexShaderPath, fragmentShaderPath) {
    hasBones = skinned;
    std::vector<int> ids;
    std::vector<float> weights;
    positions.reserve(vertices.size() * 3);
    normals.reserve(vertices.size() * 3);
    for (const Vertex& v : vertices) {
        positions.insert(positions.end(), {v.position.x, v.position.y, v.position.z});
        normals.insert(normals.end(), {v.normal.x, v.normal.y, v.normal.z});
        if (!hasBones) continue;
        // Ids and weights are appended together, so entry k of one belongs to entry k of the
        // other.
        const std::array<float, MAX_BONE_INFLUENCE> normalised = normalisedWeights(v);
        ids.insert(ids.end(), v.boneIds, v.boneIds + MAX_BONE_INFLUENCE);
        weights.insert(weights.end(), normalised.begin(), normalised.end());
    }
    indices = triangleIndices;
    // Creates the vao that the bone buffers join below. attribute2 and attribute3 are still empty,
    // which leaves locations 2 and 3 free for them.
    setupBuffers();

    if (!hasBones) return;
    glBindVertexArray(vao);
    glGenBuffers(1, &boneIdBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, boneIdBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ids.size() * sizeof(int)), ids.data(),
                 GL_STATIC_DRAW);
    // The integer form keeps the ids as integers for an ivec4 input; glVertexAttribPointer would
    // convert them to floats. The literal 4 here and in the weights must equal MAX_BONE_INFLUENCE.
    glVertexAttribIPointer(2, 4, GL_INT, 4 * sizeof(int), nullptr);
    glEnableVertexAttribArray(2);
    glGenBuffers(1, &boneWeightBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, boneWeightBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(weights.size() * sizeof(float)), weights.data(),
                 GL_STATIC_DRAW);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(3);
    glBindVertexArray(0);
}
