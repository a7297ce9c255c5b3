#include "geometry/Cube.h"
#include "geometry/Light.h"
#include "geometry/Plane.h"
#include "support/GlContext.h"
#include "support/ImageFiles.h"
#include "support/SmallTarget.h"

#include <glad/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace {
// A flat-colour program for the primitives; the light brings its own.
class GeometryTest : public GlTest {
  protected:
    static std::string vertexPath, fragmentPath;
    static void SetUpTestSuite() {
        const std::string dir = scratchDirectory("geometry");
        vertexPath = dir + "/flat.vert";
        fragmentPath = dir + "/flat.frag";
        writeFile(vertexPath, "#version 460 core\nlayout(location = 0) in vec3 position;\n"
                              "uniform mat4 vp;\nuniform mat4 model;\n"
                              "void main() { gl_ClipDistance[0] = 1.0;\n"
                              "    gl_Position = vp * model * vec4(position, 1.0); }\n");
        writeFile(fragmentPath, "#version 460 core\nuniform vec3 colour;\nout vec4 c;\n"
                                "void main() { c = vec4(colour, 1.0); }\n");
    }
    const char* vert() const { return vertexPath.c_str(); }
    const char* frag() const { return fragmentPath.c_str(); }
};
std::string GeometryTest::vertexPath;
std::string GeometryTest::fragmentPath;

glm::vec3 vertex(const Geometry& g, unsigned int index) {
    return {g.positions[3 * index], g.positions[3 * index + 1], g.positions[3 * index + 2]};
}

std::size_t vertexTotal(const Geometry& g) {
    return g.positions.size() / 3;
}

// Checks that the triangles form one closed surface around the origin, wound counter-clockwise seen
// from outside: every directed edge occurs once and its reverse once, and every face normal points away
// from the centre.
void expectClosedOutwardSurface(const Geometry& g) {
    ASSERT_EQ(g.indices.size() % 3, 0u);
    std::map<std::pair<unsigned int, unsigned int>, int> directed;
    int inward = 0;
    for (std::size_t t = 0; t < g.indices.size(); t += 3) {
        const unsigned int v[3] = {g.indices[t], g.indices[t + 1], g.indices[t + 2]};
        for (int k = 0; k < 3; ++k) {
            ASSERT_LT(v[k], vertexTotal(g));
            ++directed[{v[k], v[(k + 1) % 3]}];
        }
        const glm::vec3 a = vertex(g, v[0]), b = vertex(g, v[1]), c = vertex(g, v[2]);
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0);
    int unpaired = 0;
    for (const auto& [edge, count] : directed)
        if (count != 1 || directed.count({edge.second, edge.first}) == 0) ++unpaired;
    EXPECT_EQ(unpaired, 0);
    // Every undirected edge is used by exactly two triangles.
    EXPECT_EQ(directed.size(), g.indices.size());
}

bool attributeEnabled(unsigned int vao, unsigned int location) {
    glBindVertexArray(vao);
    int enabled = 0;
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    glBindVertexArray(0);
    return enabled != 0;
}
} // namespace

TEST_F(GeometryTest, PlaneGridsHaveTheirCountsAndCentredPositions) {
    struct Case {
        int rows, columns;
        float cell;
        std::size_t vertices, triangles;
    };
    for (const Case& c :
         {Case{200, 200, 1.0f, 40401, 80000}, Case{1, 1, 700.0f, 4, 2}, Case{2, 3, 2.0f, 12, 12}}) {
        const Plane plane(c.rows, c.columns, c.cell, vert(), frag());
        const std::string name = std::to_string(c.rows) + "x" + std::to_string(c.columns);
        ASSERT_EQ(vertexTotal(plane), c.vertices) << name;
        EXPECT_EQ(plane.indices.size(), 3 * c.triangles) << name;
        int misplaced = 0;
        for (int i = 0; i <= c.rows; ++i)
            for (int j = 0; j <= c.columns; ++j) {
                const glm::vec3 p = vertex(plane, static_cast<unsigned int>(i * (c.columns + 1) + j));
                const glm::vec3 want((static_cast<float>(j) - static_cast<float>(c.columns) / 2.0f) * c.cell,
                                     0.0f,
                                     (static_cast<float>(i) - static_cast<float>(c.rows) / 2.0f) * c.cell);
                if (p != want) ++misplaced;
            }
        EXPECT_EQ(misplaced, 0) << name;
        int downward = 0;
        for (std::size_t t = 0; t < plane.indices.size(); t += 3) {
            const glm::vec3 a = vertex(plane, plane.indices[t]);
            const glm::vec3 n =
                glm::cross(vertex(plane, plane.indices[t + 1]) - a, vertex(plane, plane.indices[t + 2]) - a);
            if (!(n.y > 0.0f && n.x == 0.0f && n.z == 0.0f)) ++downward;
        }
        EXPECT_EQ(downward, 0) << name;
    }
    const Plane big(1, 1, 700.0f, vert(), frag());
    EXPECT_EQ(vertex(big, 0), glm::vec3(-350.0f, 0.0f, -350.0f));
    EXPECT_EQ(vertex(big, 3), glm::vec3(350.0f, 0.0f, 350.0f));
}

TEST_F(GeometryTest, CubesAreClosedOutwardSurfacesWithoutRepeatedVertices) {
    struct Case {
        int subdivisions;
        float size;
        std::size_t vertices, triangles;
    };
    for (const Case& c : {Case{1, 2.0f, 8, 12}, Case{16, 3.0f, 1538, 3072}, Case{3, 1.0f, 56, 108}}) {
        const Cube cube(c.size, c.subdivisions, vert(), frag());
        SCOPED_TRACE("subdivisions " + std::to_string(c.subdivisions));
        EXPECT_EQ(cube.vertexCount, static_cast<int>(c.vertices));
        ASSERT_EQ(vertexTotal(cube), c.vertices);
        EXPECT_EQ(cube.indices.size(), 3 * c.triangles);
        EXPECT_TRUE(cube.normals.empty());
        expectClosedOutwardSurface(cube);

        // Every vertex on the surface, none twice (edges and corners are shared, not repeated).
        std::set<std::tuple<int, int, int>> seen;
        const float half = c.size / 2.0f, step = c.size / static_cast<float>(c.subdivisions);
        for (unsigned int v = 0; v < vertexTotal(cube); ++v) {
            const glm::vec3 p = vertex(cube, v);
            const float extent = std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)});
            EXPECT_NEAR(extent, half, 1e-5f);
            const glm::vec3 cell = glm::round((p + half) / step);
            seen.insert({static_cast<int>(cell.x), static_cast<int>(cell.y), static_cast<int>(cell.z)});
        }
        EXPECT_EQ(seen.size(), c.vertices);
    }
    // Ring 0 starts at the top corner (b, b, b) and its second vertex is one cell towards -z.
    const Cube cube(4.0f, 4, vert(), frag());
    EXPECT_EQ(vertex(cube, 0), glm::vec3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(vertex(cube, 1), glm::vec3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(vertex(cube, 3 * 16), glm::vec3(2.0f, -1.0f, 2.0f)) << "ring 3";
}

TEST_F(GeometryTest, LightIsAUnitSphereWithItsColourTerms) {
    testing::internal::CaptureStdout();
    const Light light(1.0f, 16, "res/shaders/sphere.vert", "res/shaders/sphere.frag");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the sphere shaders compile and link";

    EXPECT_FLOAT_EQ(light.size, 2.0f / std::sqrt(3.0f));
    EXPECT_EQ(light.radius, 1.0f);
    EXPECT_EQ(light.subdivisions, 16);
    EXPECT_EQ(light.Cube::subdivisions, 16);
    EXPECT_EQ(light.vertexCount, 1538);
    EXPECT_EQ(light.Cube::vertexCount, 1538);
    ASSERT_EQ(vertexTotal(light), 1538u);
    EXPECT_EQ(light.indices.size(), 9216u);
    for (unsigned int v = 0; v < vertexTotal(light); ++v)
        ASSERT_NEAR(glm::length(vertex(light, v)), 1.0f, 1e-6f) << "vertex " << v;
    expectClosedOutwardSurface(light);

    EXPECT_EQ(light.ambient, glm::vec3(0.2f));
    EXPECT_EQ(light.diffuse, glm::vec3(0.8f));
    EXPECT_EQ(light.specular, glm::vec3(1.0f));

    const Light copy = light;
    EXPECT_EQ(copy.vao, light.vao);
    EXPECT_EQ(copy.position, light.position);
    EXPECT_EQ(copy.diffuse, light.diffuse);
}

TEST_F(GeometryTest, DegenerateSizesMakeNoNaNs) {
    const Sphere point(0.0f, 2, vert(), frag());
    const Cube empty(1.0f, 0, vert(), frag());
    for (float value : point.positions)
        EXPECT_FALSE(std::isnan(value));
    EXPECT_TRUE(empty.positions.empty());
    EXPECT_TRUE(empty.indices.empty());
}

TEST_F(GeometryTest, OnlyFilledOptionalArraysGetAnEnabledAttribute) {
    Plane plane(1, 1, 1.0f, vert(), frag());
    EXPECT_TRUE(attributeEnabled(plane.vao, 0));
    for (unsigned int location = 1; location <= 4; ++location)
        EXPECT_FALSE(attributeEnabled(plane.vao, location)) << "location " << location;

    plane.normals.assign(plane.positions.size(), 0.5f);
    plane.attribute4.assign(2 * vertexTotal(plane), 0.25f);
    plane.setupBuffers();
    for (unsigned int location : {0u, 1u, 4u})
        EXPECT_TRUE(attributeEnabled(plane.vao, location)) << "location " << location;
    for (unsigned int location : {2u, 3u})
        EXPECT_FALSE(attributeEnabled(plane.vao, location)) << "location " << location;
    glBindVertexArray(plane.vao);
    int components = 0;
    glGetVertexAttribiv(4, GL_VERTEX_ATTRIB_ARRAY_SIZE, &components);
    EXPECT_EQ(components, 2);
    glBindVertexArray(0);
}

TEST_F(GeometryTest, CopySharesTheBuffersAndItsDeathLeavesTheSourceDrawable) {
    // A 2 x 2 plane seen from above fills the middle of the target; corners stay clear.
    Plane source(2, 2, 1.0f, vert(), frag());
    const glm::mat4 topDown(glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, 1, 0, 0),
                            glm::vec4(0, 0, 0, 1)); // x -> x, z -> y on screen
    SmallTarget target(8, 8);
    auto centreAndCorner = [&] {
        const std::vector<unsigned char> pixels = target.readRgba();
        const std::size_t centre = (4 * 8 + 4) * 4;
        return std::make_pair(
            glm::ivec4(pixels[centre], pixels[centre + 1], pixels[centre + 2], pixels[centre + 3]),
            glm::ivec4(pixels[0], pixels[1], pixels[2], pixels[3]));
    };
    {
        Plane copy = source;
        EXPECT_EQ(copy.vao, source.vao);
        EXPECT_EQ(copy.ebo, source.ebo);
        EXPECT_EQ(copy.vbo[0], source.vbo[0]);
        EXPECT_EQ(copy.shader.id, source.shader.id);
        EXPECT_EQ(copy.positions, source.positions);

        // Scaled down so that only the middle is covered.
        copy.setPosition(glm::vec3(0.0f));
        copy.colour = glm::vec3(0.0f, 1.0f, 0.0f);
        target.bind();
        copy.draw(glm::scale(topDown, glm::vec3(0.5f)));
        const auto [centre, corner] = centreAndCorner();
        EXPECT_EQ(centre, glm::ivec4(0, 255, 0, 255));
        EXPECT_EQ(corner, glm::ivec4(0, 0, 0, 0));
    }
    EXPECT_EQ(glIsVertexArray(source.vao), GL_TRUE);
    EXPECT_EQ(glIsBuffer(source.vbo[0]), GL_TRUE);
    source.colour = glm::vec3(1.0f, 0.0f, 1.0f);
    target.bind();
    source.draw(glm::scale(topDown, glm::vec3(0.5f)));
    EXPECT_EQ(centreAndCorner().first, glm::ivec4(255, 0, 255, 255));
}

TEST_F(GeometryTest, LightDrawsAsAHotCoreWithADimmerRim) {
    Light light(1.0f, 16, "res/shaders/sphere.vert", "res/shaders/sphere.frag");
    light.colour = glm::vec3(1.0f, 0.6f, 0.2f);
    light.setPosition(glm::vec3(0.0f, 60.0f, 75.0f));
    const glm::mat4 vp =
        glm::perspective(0.6f, 1.0f, 0.1f, 100.0f) *
        glm::lookAt(glm::vec3(0.0f, 60.0f, 80.0f), light.position, glm::vec3(0.0f, 1.0f, 0.0f));
    SmallTarget target(64, 64);
    target.bind();
    glEnable(GL_CLIP_DISTANCE0); // on for every draw of a frame
    light.draw(vp);
    glDisable(GL_CLIP_DISTANCE0);
    const std::vector<unsigned char> pixels = target.readRgba();
    writePng(scratchDirectory("light") + "/light.png", 64, 64, 4, pixels);

    auto at = [&](int x, int y) {
        const std::size_t i = static_cast<std::size_t>(y * 64 + x) * 4;
        return glm::ivec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
    };
    // The sphere spans about 42 pixels (rows 11 to 53); the core must saturate towards white whatever the
    // colour, and the rim one pixel inside the silhouette keeps the colour's hue but darker. The bounds
    // are loose so that the shading curve can be tuned without touching the test.
    const glm::ivec4 core = at(32, 32), rim = at(32, 12), outside = at(2, 2);
    EXPECT_EQ(core, glm::ivec4(255, 255, 255, 255));
    EXPECT_EQ(rim.a, 255);
    EXPECT_LT(rim.r, 250);
    EXPECT_GT(rim.r, rim.b) << "the rim takes the light's colour";
    EXPECT_EQ(outside, glm::ivec4(0));
}
