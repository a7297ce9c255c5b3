#include <algorithm>
#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "app/PostProcess.h"
#include "data/Primitives.h"
#include "data/Seabed.h"
#include "geometry/Land.h"
#include "support/CaseNames.h"
#include "support/GlContext.h"
#include "support/UniformReader.h"

namespace {
class LandTest : public GlTest {
  protected:
    // Built anew for each test, so heights lifted in one never reach another. Members are
    // constructed before SetUp runs, so the GL context must already exist by then.
    Land land{200, 200, 1.0f, "res/shaders/land.vert", "res/shaders/land.frag"};
};

TEST_F(LandTest, DrawWritesItsSettingsLightAndSamplers) {
    Light light(1.0f, 2, "res/shaders/sphere.vert", "res/shaders/sphere.frag");
    light.setPosition(glm::vec3(0.0f, 60.0f, 75.0f));
    land.setPosition(glm::vec3(0.0f, -5.0f, 0.0f));
    land.clipTo(SeabedPass::Refraction, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    land.draw(glm::mat4(2.0f), light, 12.5f);
    const unsigned int id = land.shader.id;
    EXPECT_EQ(uniformVec4(id, "clip_plane"), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)) << "the pass's plane";
    EXPECT_EQ(uniformInt(id, "main_pass"), 0);
    land.clipTo(SeabedPass::Main, glm::vec4(0.0f));
    land.draw(glm::mat4(2.0f), light, 12.5f);
    EXPECT_EQ(uniformVec4(id, "clip_plane"), glm::vec4(0.0f));
    EXPECT_EQ(uniformInt(id, "main_pass"), 1);
    EXPECT_FLOAT_EQ(uniformFloat(id, "ct"), 12.5f);
    EXPECT_EQ(uniformVec3(id, "light.position"), glm::vec3(0.0f, 60.0f, 75.0f));
    EXPECT_EQ(uniformVec3(id, "light.ambient"), light.ambient);
    EXPECT_EQ(uniformVec3(id, "light.diffuse"), light.diffuse);
    EXPECT_EQ(uniformVec3(id, "light.specular"), light.specular);
    EXPECT_EQ(uniformVec3(id, "sand_colour"), glm::vec3(0.62f, 0.55f, 0.28f));
    EXPECT_EQ(uniformVec3(id, "dirt_colour"), glm::vec3(0.52f, 0.45f, 0.28f));
    EXPECT_EQ(uniformVec2(id, "land_blend"), glm::vec2(-1.0f, 1.0f));
    EXPECT_FLOAT_EQ(uniformFloat(id, "land_scale"), 5.0f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "normal_blend"), 0.6f);
    EXPECT_EQ(uniformVec4(id, "caustics_scale1"), glm::vec4(0.3f, 0.3f, 0.0f, 0.0f));
    EXPECT_EQ(uniformVec4(id, "caustics_scale2"), glm::vec4(0.41f, 0.55f, 0.2f, 0.4f));
    EXPECT_EQ(uniformVec4(id, "caustics_speed"), glm::vec4(0.1f, 0.1f, -0.2f, -0.1f));
    EXPECT_FLOAT_EQ(uniformFloat(id, "caustics_split"), 1.001f);
    EXPECT_EQ(uniformInt(id, "normal_tex"), 0);
    EXPECT_EQ(uniformInt(id, "caustics_tex"), 1);
    EXPECT_EQ(uniformMat4(id, "vp"), glm::mat4(2.0f));
    EXPECT_EQ(uniformMat4(id, "model")[3], glm::vec4(0.0f, -5.0f, 0.0f, 1.0f));
}

// Primitives one draw of the seabed sends down the pipeline, before clipping.
unsigned int primitivesDrawn(Land& land) {
    Light light(1.0f, 2, "res/shaders/sphere.vert", "res/shaders/sphere.frag");
    unsigned int query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    land.draw(glm::mat4(1.0f), light, 0.0f);
    glEndQuery(GL_PRIMITIVES_GENERATED);
    unsigned int primitives = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    glDeleteQueries(1, &query);
    return primitives;
}

// The skirt is drawn with every draw of the grid, with the grid's program, and carries normals as the
// lifted grid does.
TEST_F(LandTest, DrawsItsSkirtWithTheGrid) {
    ASSERT_NE(land.skirt.vao, 0u);
    EXPECT_GT(land.skirt.count, 800 * 6);
    int normalsOn = 0;
    glBindVertexArray(land.skirt.vao);
    glGetVertexAttribiv(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &normalsOn);
    glBindVertexArray(0);
    EXPECT_EQ(normalsOn, land.normals.empty() ? 0 : 1);
    EXPECT_EQ(
        primitivesDrawn(land),
        static_cast<unsigned int>((land.indices.size() + static_cast<std::size_t>(land.skirt.count)) / 3));
}

// A pass whose plane clips the whole skirt away is spared its vertices; the grid is drawn as ever. The
// plane the program clips by and the one the skirt is left out by are the same, whatever was written into
// the program before the draw.
TEST_F(LandTest, LeavesOutItsSkirtWhereThePassPlaneClipsAllOfIt) {
    land.setPosition(glm::vec3(0.0f, waterLevel - seabedDepth, 0.0f));
    const auto grid = static_cast<unsigned int>(land.indices.size() / 3);
    const auto withSkirt = grid + static_cast<unsigned int>(land.skirt.count / 3);
    const float top = land.skirt.bounds.high.y + land.position.y;
    land.clipTo(SeabedPass::Reflection, glm::vec4(0.0f, 1.0f, 0.0f, -top - 0.5f));
    land.setVec4("clip_plane", glm::vec4(0.0f)); // a plane that would keep the skirt, written past the pass
    EXPECT_EQ(primitivesDrawn(land), grid) << "kept above the skirt's top";
    EXPECT_EQ(uniformVec4(land.shader.id, "clip_plane"), glm::vec4(0.0f, 1.0f, 0.0f, -top - 0.5f));
    land.clipTo(SeabedPass::Reflection, glm::vec4(0.0f, 1.0f, 0.0f, -top));
    EXPECT_EQ(primitivesDrawn(land), withSkirt) << "kept from the skirt's top up";
    land.clipTo(SeabedPass::Refraction, glm::vec4(0.0f, -1.0f, 0.0f, top + 0.5f));
    EXPECT_EQ(primitivesDrawn(land), withSkirt) << "kept below";
    land.clipTo(SeabedPass::Main, glm::vec4(0.0f));
    EXPECT_EQ(primitivesDrawn(land), withSkirt) << "no plane";
    // The scene's seabed meets the water only inside its border, so the mirror image above the water and
    // the picture under it, whose planes keep the world above the surface and above a unit under it, both
    // leave the skirt out.
    EXPECT_LT(top, waterLevel - 1.0f);
}

// Fragments the skirt alone leaves in `pass`, with no clip plane, from `eye` looking along `front`.
unsigned int skirtFragments(Land& land, const glm::vec3& eye, const glm::vec3& front,
                            SeabedPass pass = SeabedPass::Main) {
    const glm::mat4 vp = glm::perspective(glm::radians(45.0f), 1.0f, 0.1f, 500.0f) *
                         glm::lookAt(eye, eye + front, glm::vec3(0.0f, 1.0f, 0.0f));
    Light light(1.0f, 2, "res/shaders/sphere.vert", "res/shaders/sphere.frag");
    land.clipTo(pass, glm::vec4(0.0f));
    land.draw(vp, light, 0.0f); // writes the settings the skirt's draw goes on with
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(0);
    unsigned int query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    land.skirt.draw(land.shader);
    glEndQuery(GL_SAMPLES_PASSED);
    unsigned int fragments = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &fragments);
    glDeleteQueries(1, &query);
    return fragments;
}

struct SkirtView {
    std::string name;
    glm::vec3 eye;
    glm::vec3 front;
    bool shown;
    friend void PrintTo(const SkirtView& c, std::ostream* os) { *os << c.name; }
};

class LandSkirtSeen : public LandTest, public ::testing::WithParamInterface<SkirtView> {};

// The main pass drops the skirt where nothing of it can show: above the water under the opaque surface,
// and under the water where all of a triangle lies past what the murk lets the eye see. Only the ring of
// triangles on the border, which the grid's own vertices hold, is then left, a small share of what the
// same view shows from just under the surface, where neither rule holds. The refraction and reflection
// images keep all their plane keeps: a pass is the main pass because the frame says so, not because its
// plane keeps everything.
TEST_P(LandSkirtSeen, InTheMainPass) {
    land.setPosition(glm::vec3(0.0f, waterLevel - seabedDepth, 0.0f));
    const glm::vec3 eye = GetParam().eye;
    const unsigned int fragments = skirtFragments(land, eye, GetParam().front);
    const unsigned int unruled = skirtFragments(land, glm::vec3(eye.x, -0.1f, eye.z), GetParam().front);
    ASSERT_GT(unruled, 100000u) << "the view shows the skirt";
    if (GetParam().shown)
        EXPECT_GT(fragments, unruled / 10);
    else
        EXPECT_LT(fragments, unruled / 500);
    EXPECT_GT(skirtFragments(land, eye, GetParam().front, SeabedPass::Refraction), unruled / 10)
        << "an image without a plane";
}

// The skirt's triangles are dropped when all their corners lie past the shader's reach, so the reach must
// exceed the viewing distance by the skirt's longest edge: then no point of a dropped triangle lies where
// the murk still lets it show.
TEST_F(LandTest, DropsTheSkirtOnlyPastTheViewingDistance) {
    const float reach = murkReach;
    const SeabedSkirt skirt = seabedSkirt(land.positions, land.normals, land.rows, land.columns);
    const std::vector<float>& p = skirt.shape.positions;
    const std::vector<unsigned int>& t = skirt.shape.indices;
    const auto corner = [&p](unsigned int v) { return glm::vec3(p[3 * v], p[3 * v + 1], p[3 * v + 2]); };
    float longest = 0.0f;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        for (int e = 0; e < 3; ++e)
            longest = std::max(longest, glm::distance(corner(t[i + e]), corner(t[i + (e + 1) % 3])));
    EXPECT_GE(reach, underWaterViewingDistance + longest) << "the longest edge is " << longest;
}

INSTANTIATE_TEST_SUITE_P(
    Views, LandSkirtSeen,
    ::testing::Values(
        SkirtView{"under_the_water_near_the_border", {0.0f, -2.0f, -90.0f}, {0.0f, -0.1f, -1.0f}, true},
        SkirtView{"under_the_water_far_from_the_border", {0.0f, -2.0f, 0.0f}, {0.0f, -0.1f, -1.0f}, false},
        SkirtView{"above_the_water_near_the_border", {0.0f, 2.0f, -90.0f}, {0.0f, -0.3f, -1.0f}, false}),
    caseName<SkirtView>);

TEST_F(LandTest, RunsTheSeabedRulesOnItsOwnGrid) {
    DecodedImage image;
    // A side of 200 cells has 201 vertices, so the image offers one pixel per vertex.
    image.width = image.height = 201;
    image.channels = 3;
    image.pixels.assign(201 * 201 * 3, 40);
    // Raises the first channel of the middle pixel alone, at row 100 and column 100. On a flat
    // image, swapped or shifted lookups could go unnoticed.
    image.pixels[(100 * 201 + 100) * 3] = 200;
    land.liftHeights(image);
    // Must follow the lift, since the normals are compared with those of the lifted grid.
    land.computeNormals();
    std::vector<float> grid = planeGridPositions(200, 200, 1.0f);
    liftGrid(grid, image);
    EXPECT_EQ(grid, land.positions);
    EXPECT_EQ(gridNormals(grid, 200, 200), land.normals);
    // The points cover a vertex, a spot between vertices and one far outside the grid, where both
    // versions must still give the same answer.
    for (const auto& p : {glm::vec2(0, 0), glm::vec2(-0.5f, 0.5f), glm::vec2(1e6f, -1e6f)})
        EXPECT_EQ(seabedHeightAt(grid, p.x, p.y), land.heightAt(p.x, p.y));
}
} // namespace
