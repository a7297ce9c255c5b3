#include "app/Frame.h"
#include <glad/gl.h>

#include "data/WaterSide.h"
#include "geometry/Ocean.h"
#include "render/SidePrograms.h"
#include "support/GlContext.h"
#include "support/SmallTarget.h"
#include "support/UniformReader.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace {
class OceanTest : public GlTest {
  protected:
    Ocean ocean{200, 200, 1.0f, "res/shaders/ocean.vert", "res/shaders/ocean.frag"};
    Light light{1.0f, 2, "res/shaders/sphere.vert", "res/shaders/sphere.frag"};
};

TEST_F(OceanTest, IsTheSceneGridAtTheWaterHeight) {
    EXPECT_EQ(ocean.positions.size(), 40401u * 3u);
    EXPECT_EQ(ocean.indices.size(), 240000u);
    EXPECT_EQ(ocean.waterHeight, 0.0f);
    EXPECT_EQ(ocean.model, glm::mat4(1.0f));
}

// The frame's water settings reach the program with the values of the frame's table, and the ocean's
// own draw adds the light and its two samplers without overwriting them.
TEST_F(OceanTest, FrameSettingsAndDrawReachTheProgram) {
    const glm::vec3 eye(3.0f, 4.5f, -6.0f);
    const glm::vec4 nearFar(0.1f, 500.0f, 1.7777778f, 0.7853982f);
    writeOceanSettings(ocean, eye, nearFar, 42.25f);
    light.setPosition(glm::vec3(0.0f, 60.0f, 75.0f));
    ocean.colour = glm::vec3(0.3f, 0.3f, 0.9f);
    ocean.draw(glm::mat4(3.0f), light);

    const unsigned int id = ocean.shader.id;
    EXPECT_FLOAT_EQ(uniformFloat(id, "ct"), 42.25f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "wavespeed"), 0.1f);
    EXPECT_EQ(uniformVec3(id, "deep_colour"), glm::vec3(0.07f, 0.07f, 0.26f));
    EXPECT_FLOAT_EQ(uniformFloat(id, "deep_scale"), 20.0f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "normal_scaling"), 0.5f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "normal_strength"), 0.2f);
    EXPECT_EQ(uniformVec3(id, "cam_pos"), eye);
    EXPECT_EQ(uniformVec4(id, "near_far"), nearFar);
    EXPECT_EQ(uniformInt(id, "reflectTex"), 0);
    EXPECT_EQ(uniformInt(id, "refractTex"), 1);
    EXPECT_EQ(uniformInt(id, "depthTex"), 2);
    EXPECT_FLOAT_EQ(uniformFloat(id, "ocean_mix"), 0.9f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "fresnel_strength"), 0.7f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "dudv_tiling"), 0.5f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "dudv_strength"), 0.02f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "foam_height"), 1.0f);
    EXPECT_EQ(uniformVec3(id, "foam_colour"), glm::vec3(0.57f, 0.56f, 0.67f));

    EXPECT_EQ(uniformVec3(id, "light.position"), glm::vec3(0.0f, 60.0f, 75.0f));
    EXPECT_EQ(uniformVec3(id, "light.ambient"), light.ambient);
    EXPECT_EQ(uniformVec3(id, "light.diffuse"), light.diffuse);
    EXPECT_EQ(uniformVec3(id, "light.specular"), light.specular);
    EXPECT_EQ(uniformInt(id, "dudvTex"), 3);
    EXPECT_EQ(uniformInt(id, "normalTex"), 4);
    EXPECT_EQ(uniformVec3(id, "colour"), glm::vec3(0.3f, 0.3f, 0.9f));
    EXPECT_EQ(uniformMat4(id, "vp"), glm::mat4(3.0f));
    EXPECT_EQ(uniformMat4(id, "model"), glm::mat4(1.0f));
}

TEST_F(OceanTest, DrawPutsItsMapsOnUnitsThreeAndFour) {
    unsigned int textures[2] = {};
    glGenTextures(2, textures);
    ocean.dudvTexture = textures[0];
    ocean.normalTexture = textures[1];
    ocean.draw(glm::mat4(1.0f), light);
    int bound = 0;
    glActiveTexture(GL_TEXTURE3);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<unsigned int>(bound), textures[0]);
    glActiveTexture(GL_TEXTURE4);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<unsigned int>(bound), textures[1]);
    glActiveTexture(GL_TEXTURE0);
}
// The programs built for one side of the surface draw what the ocean's own draws for an eye on that side,
// and something else for an eye on the other; the eye picks its side's.
TEST_F(OceanTest, SideProgramsDrawTheOwnProgramsPictureForAnEyeOnTheirSide) {
    const auto draw = [&](WaterSide seenFrom, float eyeHeight) {
        const glm::vec3 eye(0.0f, eyeHeight, 8.0f);
        const glm::mat4 vp = glm::perspective(glm::radians(45.0f), 1.0f, 0.1f, 500.0f) *
                             glm::lookAt(eye, glm::vec3(0.0f, 0.0f, -10.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        ocean.seenFrom = seenFrom;
        writeOceanSettings(ocean, eye, glm::vec4(0.1f, 500.0f, 1.0f, 0.785f), 7.5f);
        const SmallTarget target(32, 32);
        target.bind();
        ocean.draw(vp, light);
        return target.readRgba();
    };
    for (const SideProgram* built : {&ocean.sides.above, &ocean.sides.below}) {
        ASSERT_NE(built->shader.id, 0u);
        const WaterSide side = built->side;
        const float eyeHeight = side == WaterSide::Above ? 3.0f : -3.0f;
        ocean.viewFrom(eyeHeight > 0.0f ? WaterSide::Above : WaterSide::Below);
        ASSERT_EQ(ocean.seenFrom, side);
        ASSERT_EQ(ocean.program().id, built->shader.id);
        EXPECT_EQ(draw(side, eyeHeight), draw(WaterSide::Both, eyeHeight));
        EXPECT_NE(draw(side, -eyeHeight), draw(WaterSide::Both, -eyeHeight));
    }
}
// The water beyond the grid is uploaded round it and drawn by the ocean's own draw, right after the grid,
// with the program that drew it (the eye's side's), so it takes the same settings whatever program was in
// use before the draw.
TEST_F(OceanTest, OpenSeaGoesRoundTheGridWithTheProgramThatDrewIt) {
    ASSERT_NE(ocean.openSea.vao, 0u);
    EXPECT_EQ(ocean.openSea.count, 800 * 6);
    unsigned int query = 0;
    glGenQueries(1, &query);
    for (const float eyeHeight : {3.0f, -3.0f}) {
        ocean.viewFrom(eyeHeight > 0.0f ? WaterSide::Above : WaterSide::Below);
        glUseProgram(0);
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        ocean.draw(glm::mat4(1.0f), light);
        glEndQuery(GL_PRIMITIVES_GENERATED);
        unsigned int primitives = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
        EXPECT_EQ(primitives, (ocean.indices.size() + static_cast<std::size_t>(ocean.openSea.count)) / 3);
        int current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        EXPECT_EQ(static_cast<unsigned int>(current), ocean.program().id);
        EXPECT_NE(ocean.program().id, ocean.shader.id);
    }
    glDeleteQueries(1, &query);
}
} // namespace
