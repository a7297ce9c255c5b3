#include "app/Frame.h"
#include <glad/gl.h>

#include "data/BorderRings.h"
#include "data/Swell.h"
#include "data/WaterSide.h"
#include "geometry/Ocean.h"
#include "render/SidePrograms.h"
#include "support/GlContext.h"
#include "support/SmallTarget.h"
#include "support/UniformReader.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
class OceanTest : public GlTest {
  protected:
    Ocean ocean{200, 200, 1.0f, "res/shaders/ocean.vert", "res/shaders/ocean.frag"};
    Light light{1.0f, 2, "res/shaders/sphere.vert", "res/shaders/sphere.frag"};
};

TEST_F(OceanTest, IsTheSceneGridAtTheWaterHeight) {
    // 201 * 201 = 40401 vertices of three floats each, and 200 * 200 cells of 6 indices make
    // 240000.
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
    // A matrix of 3 on the diagonal differs from the identity, so reading it back as vp cannot be
    // confused with the model matrix.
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
    // Units 0 to 2 are given out by the frame's settings; the draw's own maps follow on 3 and 4,
    // so the two sets can be bound together.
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
    EXPECT_EQ(ocean.openSea.count, static_cast<int>(swellRingDistances().size() + 1) * 800 * 6);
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

// The surface ocean.vert draws is the program's swell: every vertex of the grid and of the open sea's rings,
// captured by transform feedback from the ocean's own program, lies where swellSurface puts its rest point
// for the footprint the shader is to use (the mesh's spacing there, or the pixel's size at the eye's
// distance where that is larger), so the picture's waves are where the program's crossings and sides find
// them. The tolerance is float rounding of the phase over the whole sea (the rings reach 400 units out).
TEST_F(OceanTest, DisplacesTheGridAndTheOpenSeaWhereTheSwellLiesForTheirFootprint) {
    const unsigned int id = ocean.shader.id;
    const char* captured[] = {"worldPos"};
    glTransformFeedbackVaryings(id, 1, captured, GL_INTERLEAVED_ATTRIBS);
    glLinkProgram(id);
    int ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    ASSERT_EQ(ok, GL_TRUE);

    const float time = 137.25f;
    const glm::vec3 eye(20.0f, 3.0f, -10.0f);
    // A narrow view: without a refraction image the shader takes the screen as one pixel high, and the
    // pixel's footprint (2 tan(fov / 2) times the distance) stays under the grid's spacing out to 500 units.
    const glm::vec4 nearFar(0.1f, 500.0f, 1.0f, 0.002f);
    writeOceanSettings(ocean, eye, nearFar, time);
    glUseProgram(id);
    ocean.shader.set("vp", glm::mat4(1.0f));
    ocean.shader.set("model", glm::mat4(1.0f));
    const ShapeArrays sea = ::openSea(ocean.positions, ocean.rows, ocean.columns);

    std::vector<glm::vec3> rests;
    for (unsigned int v : ocean.indices)
        rests.emplace_back(ocean.positions[3 * v], ocean.positions[3 * v + 1], ocean.positions[3 * v + 2]);
    for (unsigned int v : sea.indices)
        rests.emplace_back(sea.positions[3 * v], sea.positions[3 * v + 1], sea.positions[3 * v + 2]);
    ASSERT_EQ(rests.size(), ocean.indices.size() + static_cast<std::size_t>(ocean.openSea.count));

    unsigned int buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, buffer);
    glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, static_cast<GLsizeiptr>(rests.size() * sizeof(glm::vec3)),
                 nullptr, GL_STATIC_READ);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffer);
    glEnable(GL_RASTERIZER_DISCARD);
    glBeginTransformFeedback(GL_TRIANGLES);
    glBindVertexArray(ocean.vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ocean.indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(ocean.openSea.vao);
    glDrawElements(GL_TRIANGLES, ocean.openSea.count, GL_UNSIGNED_INT, nullptr);
    glEndTransformFeedback();
    glDisable(GL_RASTERIZER_DISCARD);
    std::vector<glm::vec3> drawn(rests.size());
    glGetBufferSubData(GL_TRANSFORM_FEEDBACK_BUFFER, 0,
                       static_cast<GLsizeiptr>(drawn.size() * sizeof(glm::vec3)), drawn.data());
    glDeleteBuffers(1, &buffer);

    const float pixelSpread = 2.0f * std::tan(0.5f * nearFar.w);
    float highest = -1.0f, lowest = 1.0f;
    int off = 0;
    for (std::size_t i = 0; i < rests.size(); i += 97) {
        const glm::vec2 rest(rests[i].x, rests[i].z);
        const float footprint =
            std::max(swellMeshFootprint(rest), glm::distance(eye, rests[i]) * pixelSpread);
        const glm::vec3 want = swellSurface(rest, time, footprint).position;
        highest = std::max(highest, drawn[i].y);
        lowest = std::min(lowest, drawn[i].y);
        if (glm::distance(drawn[i], want) > 2e-4f && ++off <= 5)
            ADD_FAILURE() << "vertex " << i << " resting at (" << rest.x << ", " << rest.y << ") drawn at ("
                          << drawn[i].x << ", " << drawn[i].y << ", " << drawn[i].z << "), the swell's ("
                          << want.x << ", " << want.y << ", " << want.z << ")";
    }
    EXPECT_EQ(off, 0);
    // The sample sees the swell, not a flat sheet that any formula would match.
    EXPECT_GT(highest - lowest, 0.2f);
}
} // namespace
