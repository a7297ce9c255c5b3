/*
 * Checks what a mesh uploads and who keeps it alive. Vertices are built by hand, passed to the
 * constructor, and read back from GL as buffer contents and attribute state. Whether a mesh can
 * still be drawn is judged by counting the triangles it sends through the pipeline, which needs no
 * render target to inspect, and the copy and move test relies on that count after the source is
 * gone.
 */
#include "model/Mesh.h"

#include "support/GlContext.h"

#include <glad/gl.h>

#include <optional>

namespace {

const char* const vertexShader = "res/shaders/fish.vert";
const char* const fragmentShader = "res/shaders/fish.frag";

// Builds a vertex with a fixed normal and four bone slots; the tests mark an empty slot with id -1
// and weight 0.
Vertex vertex(glm::vec3 p, std::array<int, 4> ids, std::array<float, 4> weights) {
    Vertex v;
    v.position = p;
    v.normal = {0, 0, 1};
    for (int k = 0; k < 4; ++k) {
        v.boneIds[k] = ids[static_cast<std::size_t>(k)];
        v.weights[k] = weights[static_cast<std::size_t>(k)];
    }
    return v;
}

// Copies count elements back from GL memory. The buffer must hold at least that many; otherwise GL
// reports an error and the zeros from the vector's construction remain.
template <class T> std::vector<T> readBuffer(unsigned int buffer, std::size_t count) {
    std::vector<T> data(count);
    glGetNamedBufferSubData(buffer, 0, static_cast<GLsizeiptr>(count * sizeof(T)), data.data());
    return data;
}

int attribute(unsigned int vao, unsigned int index, GLenum what) {
    // Starts at a value that is neither 0 nor 1, so a failed query cannot pass for an answer.
    int value = -1;
    glGetVertexArrayIndexediv(vao, index, what, &value);
    return value;
}

// Counts triangles as they are generated, before clipping and culling, so it does not matter
// whether they would be visible. Asking for the result waits until GL has finished the draw.
GLuint primitivesDrawn(Mesh& mesh) {
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    mesh.draw(glm::mat4(1.0f));
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint count = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
    glDeleteQueries(1, &query);
    return count;
}

using MeshTest = GlTest;

TEST_F(MeshTest, NormalisesWeightsAndKeepsEmptySlots) {
    const std::vector<Vertex> vertices = {
        vertex({0, 0, 0}, {3, 1, -1, -1}, {0.2f, 0.2f, 0, 0}),
        vertex({1, 0, 0}, {-1, -1, -1, -1}, {0, 0, 0, 0}),
        vertex({0, 1, 0}, {0, 1, 2, 3}, {0.1f, 0.2f, 0.3f, 0.4f}),
    };
    // The first vertex has weights adding to 0.4, so each 0.2 becomes 0.5. The second adds to 0
    // and must stay at zeros instead of being divided by it, and the third already adds to 1.
    Mesh mesh(vertices, {0, 1, 2}, true, vertexShader, fragmentShader);
    EXPECT_EQ(readBuffer<int>(mesh.boneIdBuffer, 12),
              (std::vector<int>{3, 1, -1, -1, -1, -1, -1, -1, 0, 1, 2, 3}));
    const std::vector<float> weights = readBuffer<float>(mesh.boneWeightBuffer, 12);
    const float expected[] = {0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0.1f, 0.2f, 0.3f, 0.4f};
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(weights[static_cast<std::size_t>(i)], expected[i], 1e-6f) << i;
    EXPECT_EQ(attribute(mesh.vao, 2, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 1);
    // Bone ids must arrive in the shader as integers; an ordinary float attribute would convert
    // them.
    EXPECT_EQ(attribute(mesh.vao, 2, GL_VERTEX_ATTRIB_ARRAY_INTEGER), 1);
    EXPECT_EQ(attribute(mesh.vao, 3, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 1);
    EXPECT_EQ(mesh.positions, (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(primitivesDrawn(mesh), 1u);
}

TEST_F(MeshTest, WithoutBonesLeavesTheBoneAttributesDisabled) {
    // The vertex does name bone 0, so this shows that the flag decides about the bone buffers and
    // not the vertex contents.
    Mesh mesh({vertex({0, 0, 0}, {0, -1, -1, -1}, {1, 0, 0, 0})}, {}, false, vertexShader, fragmentShader);
    EXPECT_EQ(mesh.boneIdBuffer, 0u);
    EXPECT_EQ(mesh.boneWeightBuffer, 0u);
    EXPECT_EQ(attribute(mesh.vao, 1, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 1);
    EXPECT_EQ(attribute(mesh.vao, 2, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 0);
    EXPECT_EQ(attribute(mesh.vao, 3, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 0);
    EXPECT_EQ(primitivesDrawn(mesh), 0u); // an empty index list draws nothing
}

TEST_F(MeshTest, CopiesShareGlObjectsAndOutliveTheirSource) {
    // Held in an optional so that the source can be destroyed in the middle of the test.
    std::optional<Mesh> source;
    source.emplace(std::vector<Vertex>{vertex({0, 0, 0}, {0, -1, -1, -1}, {1, 0, 0, 0}),
                                       vertex({1, 0, 0}, {0, -1, -1, -1}, {1, 0, 0, 0}),
                                       vertex({0, 1, 0}, {0, -1, -1, -1}, {1, 0, 0, 0})},
                   std::vector<unsigned int>{0, 1, 2}, true, vertexShader, fragmentShader);
    Mesh copy(*source);
    EXPECT_EQ(copy.vao, source->vao);
    EXPECT_EQ(copy.shader.id, source->shader.id);
    EXPECT_EQ(copy.boneIdBuffer, source->boneIdBuffer);
    EXPECT_EQ(copy.positions, source->positions);
    // From here on only the copy refers to the GL objects, so the draw below would come up empty
    // if the source's destructor had deleted them.
    source.reset();
    EXPECT_EQ(primitivesDrawn(copy), 1u);

    Mesh moved(std::move(copy));
    EXPECT_TRUE(copy.positions.empty()); // NOLINT: the moved-from mesh keeps no arrays
    EXPECT_EQ(primitivesDrawn(moved), 1u);
}

} // namespace
