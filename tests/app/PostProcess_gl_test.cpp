#include "app/Frame.h"
#include "app/PostProcess.h"
#include "render/Shader.h"
#include "support/GlContext.h"
#include "support/UniformReader.h"

#include <glad/gl.h>

namespace {
glm::mat4 numbered(float start) {
    glm::mat4 m;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            m[c][r] = start + static_cast<float>(c * 4 + r);
    return m;
}

TEST_F(GlTest, PostProcessSettingsReachTheProgramWithTheTablesValues) {
    const Shader shader("res/shaders/framebuffer.vert", "res/shaders/framebuffer.frag");
    FrameMatrices m;
    m.inverseView = numbered(1.0f);
    m.inverseProjection = numbered(20.0f);
    m.lightSpaceMatrix = numbered(40.0f);
    m.eye = glm::vec3(-7.5f, 3.25f, 12.0f);
    const glm::vec4 nearFar(0.1f, 500.0f, 1.7777778f, 0.7853982f);
    glUseProgram(0);
    writePostProcessSettings(shader, m, glm::vec3(0.0f, 60.0f, 75.0f), nearFar);

    const unsigned int id = shader.id;
    EXPECT_EQ(uniformMat4(id, "iv"), m.inverseView);
    EXPECT_EQ(uniformMat4(id, "ip"), m.inverseProjection);
    EXPECT_FLOAT_EQ(uniformFloat(id, "under_water_viewing_distance"), 45.0f);
    EXPECT_EQ(uniformMat4(id, "lvp"), m.lightSpaceMatrix);
    EXPECT_FLOAT_EQ(uniformFloat(id, "l_near"), 25.0f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "l_far"), 250.0f);
    EXPECT_EQ(uniformInt(id, "volumetric_steps"), 64);
    EXPECT_EQ(uniformVec3(id, "cam_pos"), m.eye);
    EXPECT_EQ(uniformVec3(id, "light_pos"), glm::vec3(0.0f, 60.0f, 75.0f));
    EXPECT_EQ(uniformVec4(id, "near_far"), nearFar);
    EXPECT_FLOAT_EQ(uniformFloat(id, "b"), 0.005f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "max_fog_depth"), 250.0f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "blur_max_depth"), 75.0f);
    EXPECT_EQ(uniformInt(id, "blur_size"), 5);
    EXPECT_EQ(uniformVec3(id, "fog_colour"), glm::vec3(0.8f, 0.8f, 0.8f));
    EXPECT_FLOAT_EQ(uniformFloat(id, "water_tint_exponent"), 0.84f);
    EXPECT_EQ(uniformVec3(id, "water_tint_shallow"), glm::vec3(0.57f, 0.97f, 0.99f));
    EXPECT_EQ(uniformVec3(id, "water_tint_deep"), glm::vec3(0.0f, 0.32f, 0.7f));
    EXPECT_FLOAT_EQ(uniformFloat(id, "water_tint_max_depth"), 4.5f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "attenuation"), 1.0f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "murk_exponent"), 3.0f);
}

// The program the scene really draws with reads the settings it is given (a name it lacks would be
// dropped silently by OpenGL).
TEST_F(GlTest, ScenePostProcessShaderUsesTheSettingsThatShapeThePicture) {
    const Shader shader("res/shaders/framebuffer.vert", "res/shaders/framebuffer.frag");
    ASSERT_NE(shader.id, 0u);
    int linked = 0;
    glGetProgramiv(shader.id, GL_LINK_STATUS, &linked);
    ASSERT_EQ(linked, 1);
    for (const char* name : {"iv",
                             "ip",
                             "under_water_viewing_distance",
                             "lvp",
                             "l_near",
                             "l_far",
                             "volumetric_steps",
                             "cam_pos",
                             "light_pos",
                             "b",
                             "max_fog_depth",
                             "blur_max_depth",
                             "blur_size",
                             "fog_colour",
                             "water_tint_exponent",
                             "water_tint_shallow",
                             "water_tint_deep",
                             "water_tint_max_depth",
                             "attenuation",
                             "murk_exponent",
                             "ct",
                             "screenTex",
                             "depthTex",
                             "shadowDepthTex"})
        EXPECT_GE(glGetUniformLocation(shader.id, name), 0) << name;
}
} // namespace
