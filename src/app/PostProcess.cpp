#include "app/PostProcess.h"

#include "app/Window.h"
#include "data/Letterbox.h"

#include <glad/gl.h>

namespace {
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

void PostProcess::writeSettings(const Shader& shader, const PostProcessInput& input) const {
    const FrameMatrices& m = input.matrices;
    shader.set("iv", m.inverseView);
    shader.set("ip", m.inverseProjection);
    shader.set("under_water_viewing_distance", underWaterViewingDistance);
    shader.set("lvp", m.lightSpaceMatrix);
    shader.set("l_near", lightNear);
    shader.set("l_far", lightFar);
    shader.set("volumetric_steps", volumetricSteps);
    shader.set("cam_pos", m.eye);
    shader.set("light_pos", input.lightPosition);
    shader.set("near_far", input.nearFar);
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

PostProcess::PostProcess(const Framebuffer& target) : sides(sidesOf(target.shader)) {}

void PostProcess::draw(Framebuffer& target, const PostProcessInput& input) {
    const FrameMatrices& m = input.matrices;
    Window& screen = *target.window;
    // A scene target that failed to build has no program or quad: the screen is just the red clear.
    const bool drawable = target.shader.id != 0 && target.quadVao != 0;
    const WaterSide side = pictureSide(m.inverseView, m.inverseProjection, m.eye, input.nearFar.x,
                                       glm::vec2(screen.width, screen.height), input.waterHeight);
    const Shader& program = sides.forSide(side, target.shader);
    if (drawable) {
        writeSettings(program, input);
        target.shadowDepthTexture = input.shadowMap;
        program.set("ct", input.time);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const unsigned int picture = pictureTarget(screen);
    glBindFramebuffer(GL_FRAMEBUFFER, picture);
    if (drawable) prepareOtherPrograms(target, program);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (drawable) drawQuad(target, program);
    if (picture != 0) present(target);
}

void PostProcess::drawQuad(const Framebuffer& target, const Shader& program) {
    if (!useForDrawing(program)) return;
    glBindVertexArray(target.quadVao);
    unsigned int unit = 0;
    for (const PostProcessSampler& sampler : postProcessSamplers)
        bindTexture(unit++, target.*sampler.texture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

// A software rasteriser may turn a program into machine code only at its first draw (about two frames'
// time for these, without a warm shader cache): the first frame also draws the programs it does not need,
// into one pixel, so that the tour's first crossing of the surface does not stall. It draws before the
// pass's clear, which takes its colour and its depth: left in place, that depth would fail the pass's own
// quad at the pixel, and the first picture would keep another program's colour there.
void PostProcess::prepareOtherPrograms(const Framebuffer& target, const Shader& used) {
    if (prepared) return;
    prepared = true;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    const Shader* const programs[] = {&target.shader, &sides.above.shader, &sides.below.shader};
    for (const Shader* program : programs)
        if (program->id != 0 && program->id != used.id) drawQuad(target, *program);
    glDisable(GL_SCISSOR_TEST);
}

// The target the quad is drawn into: the default framebuffer on a screen of the picture's size, else the
// screen target, made on first need. Should it fail to build, the picture goes to the screen unscaled.
unsigned int PostProcess::pictureTarget(Window& screen) {
    if (screen.framebufferFitsPicture()) return 0;
    if (screenTargetStatus < 0) {
        screenTarget.window = &screen;
        screenTargetStatus = screenTarget.createColourTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        presenter = Shader(presentVertexPath, presentFragmentPath);
        if (presenter.id != 0) presenter.set("picture", 0);
    }
    return screenTargetStatus == 0 ? screenTarget.fbo : 0;
}

void PostProcess::present(const Framebuffer& target) const {
    const Window& screen = *target.window;
    const ScreenRectangle r =
        letterbox(screen.framebufferWidth, screen.framebufferHeight, screen.width, screen.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a program or a quad the screen stays black.
    if (target.quadVao == 0 || !useForDrawing(presenter)) return;
    glViewport(r.x, r.y, r.width, r.height);
    glBindVertexArray(target.quadVao);
    bindTexture(0, screenTarget.colourTexture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glViewport(0, 0, screen.width, screen.height);
}
