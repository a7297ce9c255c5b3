#include "app/PostProcess.h"

#include "app/Frame.h"
#include "app/Scene.h"
#include "app/Window.h"
#include "camera/AnimatedCamera.h"
#include "data/Letterbox.h"

#include <glad/gl.h>

namespace {
constexpr float underWaterViewingDistance = 45.0f;
constexpr int volumetricSteps = 64;
constexpr float fogDensity = 0.005f;
constexpr float maxFogDepth = 250.0f;
constexpr float blurMaxDepth = 75.0f;
constexpr int blurSize = 5;
const glm::vec3 fogColour(0.8f, 0.8f, 0.8f);
constexpr float waterTintExponent = 0.84f;
const glm::vec3 waterTintShallow(0.57f, 0.97f, 0.99f);
const glm::vec3 waterTintDeep(0.0f, 0.32f, 0.7f);
constexpr float waterTintMaxDepth = 4.5f;
constexpr float attenuation = 1.0f;
constexpr float murkExponent = 3.0f;

void drawQuad(const Framebuffer& target, const Shader& program) {
    glUseProgram(program.id);
    glBindVertexArray(target.quadVao);
    const unsigned int textures[] = {target.colourTexture, target.depthTexture, target.shadowDepthTexture,
                                     target.waterDepthTexture};
    for (unsigned int unit = 0; unit < 4; ++unit)
        bindTexture(unit, textures[unit]);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

// A software rasteriser may turn a program into machine code only at its first draw (about two frames'
// time for these, without a warm shader cache): the first frame also draws the programs it does not need,
// into one pixel that its own draw then covers, so that the tour's first crossing of the surface does not
// stall.
void prepareOtherPrograms(Scene& scene, const Shader& used) {
    if (scene.postProcessesPrepared) return;
    scene.postProcessesPrepared = true;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    for (const Shader* program : {&scene.sceneTarget.shader, &scene.postSides.above, &scene.postSides.below})
        if (program->id != 0 && program->id != used.id) drawQuad(scene.sceneTarget, *program);
    glDisable(GL_SCISSOR_TEST);
}

bool screenMatchesPicture() {
    return window.framebufferWidth == window.width && window.framebufferHeight == window.height;
}

// The target the quad is drawn into: the default framebuffer on a screen of the picture's size, else the
// screen target, made on first need. Should it fail to build, the picture goes to the screen unscaled.
unsigned int pictureTarget(Scene& scene) {
    if (screenMatchesPicture()) return 0;
    if (scene.screenTargetStatus < 0) {
        scene.screenTarget.window = &window;
        scene.screenTargetStatus = scene.screenTarget.createColourTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    return scene.screenTargetStatus == 0 ? scene.screenTarget.fbo : 0;
}

void copyToScreen(unsigned int picture) {
    const ScreenRectangle r =
        letterbox(window.framebufferWidth, window.framebufferHeight, window.width, window.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBlitFramebuffer(0, 0, window.width, window.height, r.x, r.y, r.x + r.width, r.y + r.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
} // namespace

SidePrograms sidePostProcesses(const Shader& general) {
    const SidePrograms programs(general, postProcessVertexPath, postProcessFragmentPath);
    for (const Shader* program : {&programs.above, &programs.below})
        if (program->id != 0) setPostProcessSamplers(*program);
    return programs;
}

void writePostProcessSettings(const Shader& shader, const FrameMatrices& m, const glm::vec3& lightPosition,
                              const glm::vec4& nearFar) {
    shader.set("iv", m.inverseView);
    shader.set("ip", m.inverseProjection);
    shader.set("under_water_viewing_distance", underWaterViewingDistance);
    shader.set("lvp", m.lightSpaceMatrix);
    shader.set("l_near", lightNear);
    shader.set("l_far", lightFar);
    shader.set("volumetric_steps", volumetricSteps);
    shader.set("cam_pos", m.eye);
    shader.set("light_pos", lightPosition);
    shader.set("near_far", nearFar);
    shader.set("b", fogDensity);
    shader.set("max_fog_depth", maxFogDepth);
    shader.set("blur_max_depth", blurMaxDepth);
    shader.set("blur_size", blurSize);
    shader.set("fog_colour", fogColour);
    shader.set("water_tint_exponent", waterTintExponent);
    shader.set("water_tint_shallow", waterTintShallow);
    shader.set("water_tint_deep", waterTintDeep);
    shader.set("water_tint_max_depth", waterTintMaxDepth);
    shader.set("attenuation", attenuation);
    shader.set("murk_exponent", murkExponent);
}

void postProcessPass(Scene& scene, const FrameMatrices& m) {
    Framebuffer& target = scene.sceneTarget;
    // A scene target that failed to build has no program or quad: the screen is just the red clear.
    const bool drawable = target.shader.id != 0 && target.quadVao != 0;
    const glm::vec4 nearFar = camera.getNearFar();
    const WaterSide side = pictureSide(m.inverseView, m.inverseProjection, m.eye, nearFar.x,
                                       glm::vec2(window.width, window.height), scene.ocean.waterHeight);
    const Shader& program = scene.postSides.forSide(side, target.shader);
    if (drawable) {
        writePostProcessSettings(program, m, scene.light.position, nearFar);
        target.shadowDepthTexture = scene.shadowTarget.depthTexture;
        program.set("ct", window.elapsedTime);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const unsigned int picture = pictureTarget(scene);
    glBindFramebuffer(GL_FRAMEBUFFER, picture);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (drawable) {
        prepareOtherPrograms(scene, program);
        drawQuad(target, program);
    }
    if (picture != 0) copyToScreen(picture);
}
