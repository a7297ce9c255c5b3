#include "app/PostProcess.h"

#include "app/Frame.h"
#include "app/Window.h"
#include "camera/AnimatedCamera.h"
#include "data/Letterbox.h"

#include <glad/gl.h>

namespace {
constexpr int volumetricSteps = 64;
constexpr float fogDensity = 0.005f;
constexpr float blurMaxDepth = 75.0f;
constexpr int blurSize = 5;
const glm::vec3 fogColour(0.8f, 0.8f, 0.8f);
constexpr float waterTintExponent = 0.84f;
const glm::vec3 waterTintShallow(0.57f, 0.97f, 0.99f);
const glm::vec3 waterTintDeep(0.0f, 0.32f, 0.7f);
constexpr float waterTintMaxDepth = 4.5f;
constexpr float attenuation = 1.0f;
constexpr float murkExponent = 3.0f;

SidePrograms sidesOf(const Shader& general) {
    const SidePrograms programs(general, postProcessVertexPath, postProcessFragmentPath);
    for (const SideProgram* program : {&programs.above, &programs.below})
        if (program->shader.id != 0) setPostProcessSamplers(program->shader);
    return programs;
}
} // namespace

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

PostProcess::PostProcess(Framebuffer& target) : sceneTarget(&target), sides(sidesOf(target.shader)) {}

const Shader& PostProcess::programFor(WaterSide side) const {
    return sides.forSide(side, sceneTarget->shader);
}

void PostProcess::draw(const FrameMatrices& m, const glm::vec3& lightPosition, unsigned int shadowMap,
                       float waterHeight) {
    Framebuffer& target = *sceneTarget;
    // A scene target that failed to build has no program or quad: the screen is just the red clear.
    const bool drawable = target.shader.id != 0 && target.quadVao != 0;
    const glm::vec4 nearFar = camera.getNearFar();
    const WaterSide side = pictureSide(m.inverseView, m.inverseProjection, m.eye, nearFar.x,
                                       glm::vec2(window.width, window.height), waterHeight);
    const Shader& program = programFor(side);
    if (drawable) {
        writePostProcessSettings(program, m, lightPosition, nearFar);
        target.shadowDepthTexture = shadowMap;
        program.set("ct", window.elapsedTime);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const unsigned int picture = pictureTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, picture);
    if (drawable) prepareOtherPrograms(program);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (drawable) drawQuad(program);
    if (picture != 0) present();
}

void PostProcess::drawQuad(const Shader& program) const {
    if (!useForDrawing(program)) return;
    const Framebuffer& target = *sceneTarget;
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
// into one pixel, so that the tour's first crossing of the surface does not stall. It draws before the
// pass's clear, which takes its colour and its depth: left in place, that depth would fail the pass's own
// quad at the pixel, and the first picture would keep another program's colour there.
void PostProcess::prepareOtherPrograms(const Shader& used) {
    if (prepared) return;
    prepared = true;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    for (const Shader* program : {&sceneTarget->shader, &sides.above.shader, &sides.below.shader})
        if (program->id != 0 && program->id != used.id) drawQuad(*program);
    glDisable(GL_SCISSOR_TEST);
}

// The target the quad is drawn into: the default framebuffer on a screen of the picture's size, else the
// screen target, made on first need. Should it fail to build, the picture goes to the screen unscaled.
unsigned int PostProcess::pictureTarget() {
    if (window.framebufferFitsPicture()) return 0;
    if (screenTargetStatus < 0) {
        screenTarget.window = &window;
        screenTargetStatus = screenTarget.createColourTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        presenter = Shader(presentVertexPath, presentFragmentPath);
        if (presenter.id != 0) presenter.set("picture", 0);
    }
    return screenTargetStatus == 0 ? screenTarget.fbo : 0;
}

void PostProcess::present() const {
    const ScreenRectangle r =
        letterbox(window.framebufferWidth, window.framebufferHeight, window.width, window.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a program or a quad the screen stays black.
    if (sceneTarget->quadVao == 0 || !useForDrawing(presenter)) return;
    glViewport(r.x, r.y, r.width, r.height);
    glBindVertexArray(sceneTarget->quadVao);
    bindTexture(0, screenTarget.colourTexture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glViewport(0, 0, window.width, window.height);
}
