/*
 * Checks geometry objects against a real OpenGL context: the meshes they build, the vertex
 * attributes they enable, the buffers copies share and the pixels or primitives their draws
 * produce. The fixture writes one flat-colour program to scratch files before its first test, and
 * the planes are built from those paths, while the light, seabed and ocean load shaders from
 * res/shaders. Results are read back from the driver through attribute queries, small render
 * targets and a primitive counter, so the tests judge what reached OpenGL as well as the objects'
 * own fields.
 */
#include "geometry/Cube.h"
#include "geometry/Land.h"
#include "geometry/Light.h"
#include "geometry/Ocean.h"
#include "geometry/Plane.h"
#include "support/GlContext.h"
#include "support/ImageFiles.h"
#include "support/SmallTarget.h"
#include "support/Surfaces.h"

#include <glad/gl.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

namespace {
// A flat-colour program for the primitives; the light brings its own.
class GeometryTest : public GlTest {
  protected:
    static std::string vertexPath, fragmentPath;
    // Runs once before the first test of the suite, which is why the paths are static: tests get
    // fresh fixture objects but share the two files.
    static void SetUpTestSuite() {
        const std::string dir = scratchDirectory("geometry");
        vertexPath = dir + "/flat.vert";
        fragmentPath = dir + "/flat.frag";
        // The constant clip distance of 1.0 keeps every vertex when GL_CLIP_DISTANCE0 is on; a
        // shader that left it unwritten would be clipped by an undefined value.
        writeFile(vertexPath, "#version 460 core\nlayout(location = 0) in vec3 position;\n"
                              "uniform mat4 vp;\nuniform mat4 model;\n"
                              "void main() { gl_ClipDistance[0] = 1.0;\n"
                              "    gl_Position = vp * model * vec4(position, 1.0); }\n");
        writeFile(fragmentPath, "#version 460 core\nuniform vec3 colour;\nout vec4 c;\n"
                                "void main() { c = vec4(colour, 1.0); }\n");
    }
    // The pointer belongs to the static string, so it holds for as long as the path is not
    // reassigned.
    const char* vert() const { return vertexPath.c_str(); }
    const char* frag() const { return fragmentPath.c_str(); }
};
std::string GeometryTest::vertexPath;
std::string GeometryTest::fragmentPath;

glm::vec3 vertex(const Geometry& g, unsigned int index) {
    return surfaces::vertex(g.positions, index);
}

// Positions are packed as three floats a vertex, so 12 floats make 4 vertices.
std::size_t vertexTotal(const Geometry& g) {
    return g.positions.size() / 3;
}

// The enabled flag is part of the vertex array's state, so the array must be bound to ask for it.
// No vertex array is bound afterwards; a caller with further queries has to bind its own again.
bool attributeEnabled(unsigned int vao, unsigned int location) {
    glBindVertexArray(vao);
    int enabled = 0;
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    glBindVertexArray(0);
    return enabled != 0;
}
} // namespace

TEST_F(GeometryTest, LightIsAUnitSphereWithItsColourTerms) {
    testing::internal::CaptureStdout();
    const Light light(1.0f, 16, "res/shaders/sphere.vert", "res/shaders/sphere.frag");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the sphere shaders compile and link";

    // A cube inside a unit sphere has a diagonal of 2, and its diagonal is its side times the root
    // of 3, hence this side.
    EXPECT_FLOAT_EQ(light.size, 2.0f / std::sqrt(3.0f));
    EXPECT_EQ(light.radius, 1.0f);
    EXPECT_EQ(light.subdivisions, 16);
    EXPECT_EQ(light.Cube::subdivisions, 16);
    // Faces share the vertices on their edges: 6 * 16 * 16 + 2 = 1538, where six separate 17 x 17
    // faces would give 1734. The indices follow from 6 * 16 * 16 squares of two triangles, 3072 *
    // 3 = 9216.
    EXPECT_EQ(light.vertexCount, 1538);
    EXPECT_EQ(light.Cube::vertexCount, 1538);
    ASSERT_EQ(vertexTotal(light), 1538u);
    EXPECT_EQ(light.indices.size(), 9216u);
    for (unsigned int v = 0; v < vertexTotal(light); ++v)
        ASSERT_NEAR(glm::length(vertex(light, v)), 1.0f, 1e-6f) << "vertex " << v;
    surfaces::expectClosedOutward(light.positions, light.indices);

    EXPECT_EQ(light.ambient, glm::vec3(0.2f));
    EXPECT_EQ(light.diffuse, glm::vec3(0.8f));
    EXPECT_EQ(light.specular, glm::vec3(1.0f));

    const Light copy = light;
    EXPECT_EQ(copy.vao, light.vao);
    EXPECT_EQ(copy.position, light.position);
    EXPECT_EQ(copy.diffuse, light.diffuse);
}

TEST_F(GeometryTest, OnlyFilledOptionalArraysGetAnEnabledAttribute) {
    Plane plane(1, 1, 1.0f, vert(), frag());
    EXPECT_TRUE(attributeEnabled(plane.vao, 0));
    for (unsigned int location = 1; location <= 4; ++location)
        EXPECT_FALSE(attributeEnabled(plane.vao, location)) << "location " << location;

    // Normals take three floats a vertex, as positions do, and attribute4 takes two. The arrays
    // are filled after construction, so setupBuffers has to run again before the vertex array
    // reflects them.
    plane.normals.assign(plane.positions.size(), 0.5f);
    plane.attribute4.assign(2 * vertexTotal(plane), 0.25f);
    plane.setupBuffers();
    for (unsigned int location : {0u, 1u, 4u})
        EXPECT_TRUE(attributeEnabled(plane.vao, location)) << "location " << location;
    // The locations between the filled ones stay off, so an empty array neither shifts the later
    // locations nor enables its own.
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
    // The columns are the images of the axes: x stays x, y becomes depth and z becomes screen y,
    // so a plane lying flat faces the viewer.
    const glm::mat4 topDown(glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, 1, 0, 0),
                            glm::vec4(0, 0, 0, 1)); // x -> x, z -> y on screen
    SmallTarget target(8, 8);
    auto centreAndCorner = [&] {
        const std::vector<unsigned char> pixels = target.readRgba();
        // Row 4, column 4 of an 8-pixel-wide image at four bytes a pixel: byte 144.
        const std::size_t centre = (4 * 8 + 4) * 4;
        return std::make_pair(
            glm::ivec4(pixels[centre], pixels[centre + 1], pixels[centre + 2], pixels[centre + 3]),
            glm::ivec4(pixels[0], pixels[1], pixels[2], pixels[3]));
    };
    {
        // The inner scope destroys the copy before the source is checked and drawn again.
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
        // The scale applies before topDown, so a vertex at (1, 0, 1) lands at (0.5, 0.5) on
        // screen, short of the target's corner.
        copy.draw(glm::scale(topDown, glm::vec3(0.5f)));
        const auto [centre, corner] = centreAndCorner();
        EXPECT_EQ(centre, glm::ivec4(0, 255, 0, 255));
        EXPECT_EQ(corner, glm::ivec4(0, 0, 0, 0));
    }
    // These return false for a deleted name, so they would show the copy's destructor freeing
    // shared objects.
    EXPECT_EQ(glIsVertexArray(source.vao), GL_TRUE);
    EXPECT_EQ(glIsBuffer(source.vbo[0]), GL_TRUE);
    // Magenta differs from the copy's green, so green pixels left from the earlier draw can't pass
    // for this one.
    source.colour = glm::vec3(1.0f, 0.0f, 1.0f);
    target.bind();
    source.draw(glm::scale(topDown, glm::vec3(0.5f)));
    EXPECT_EQ(centreAndCorner().first, glm::ivec4(255, 0, 255, 255));
}

TEST_F(GeometryTest, LightDrawsAsAHotCoreWithADimmerRim) {
    Light light(1.0f, 16, "res/shaders/sphere.vert", "res/shaders/sphere.frag");
    light.colour = glm::vec3(1.0f, 0.6f, 0.2f);
    // The eye below stands at z = 80, five units from the centre of the unit sphere.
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
    // Red below 250 shows that the rim is not saturated like the core, and red above blue that it
    // keeps the hue of (1.0, 0.6, 0.2).
    EXPECT_LT(rim.r, 250);
    EXPECT_GT(rim.r, rim.b) << "the rim takes the light's colour";
    EXPECT_EQ(outside, glm::ivec4(0));
}

// OpenGL keeps the current program when asked to use one that did not link, so a draw that went ahead
// would show its object with whatever program the draw before it left current; each is left out instead.
TEST_F(GeometryTest, ADrawWhoseProgramDidNotLinkDrawsNothing) {
    Plane before(2, 2, 1.0f, vert(), frag());
    const Light light(1.0f, 2, "res/shaders/sphere.vert", "res/shaders/sphere.frag");
    const std::string broken = scratchDirectory("geometry-broken") + "/broken.frag";
    // The missing semicolon after vec4(1.0) makes the shader fail to compile, so no program using
    // it can link.
    writeFile(broken, "#version 460 core\nout vec4 c;\nvoid main() { c = vec4(1.0) }\n");
    // The driver reports the compile error as one, and the uniform writes to a program that did not link
    // raise more; nothing checks them.
    const ExpectGlErrors failedProgram;
    // Holds back what is printed while the broken programs are built; the text is then dropped, as
    // the failure is intended.
    testing::internal::CaptureStdout();
    Plane plane(2, 2, 1.0f, vert(), broken.c_str());
    Land seabed(200, 200, 1.0f, "res/shaders/land.vert", broken.c_str());
    Ocean ocean(200, 200, 1.0f, "res/shaders/ocean.vert", broken.c_str());
    testing::internal::GetCapturedStdout();
    const std::pair<const char*, std::function<void()>> draws[] = {
        {"a plane", [&] { plane.draw(glm::mat4(1.0f)); }},
        {"the seabed with its skirt", [&] { seabed.draw(glm::mat4(1.0f), light, 0.0f); }},
        {"the ocean with the open sea", [&] { ocean.draw(glm::mat4(1.0f), light); }},
        {"the open sea", [&] { ocean.openSea.draw(ocean.program()); }},
    };
    for (const auto& [what, draw] : draws) {
        // Leaves a working program current before each case, the state in which an unguarded draw
        // would produce primitives. It stays outside the query so that its own triangles aren't
        // counted.
        before.draw(glm::mat4(1.0f));
        unsigned int query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        draw();
        glEndQuery(GL_PRIMITIVES_GENERATED);
        // Starts at 1 so that a result the driver never writes fails the check instead of reading
        // as nothing drawn.
        unsigned int primitives = 1;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
        glDeleteQueries(1, &query);
        EXPECT_EQ(primitives, 0u) << what;
    }
}
