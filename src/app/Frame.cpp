#include "app/Frame.h"

#include "app/Input.h"
#include "app/Scene.h"
#include "app/Window.h"
#include "camera/AnimatedCamera.h"

#include <glad/gl.h>

bool tourStarted = false;

namespace {
const glm::vec3 clearColour(0.0f, 0.0f, 0.0f);
constexpr float tourStartDelay = 3.0f;

void startTour(Scene&) {
    if (window.elapsedTime <= tourStartDelay || tourStarted) return;
    camera.start(window.elapsedTime);
    tourStarted = true;
}

FrameMatrices takeMatrices() {
    FrameMatrices m;
    m.eye = camera.position;
    m.viewProjection = camera.getProjectionMatrix(window.aspectRatio) * camera.getViewMatrix();
    m.inverseView = glm::inverse(camera.getViewMatrix());
    m.inverseProjection = glm::inverse(camera.getProjectionMatrix(window.aspectRatio));
    return m;
}

void postProcessPass(Scene& scene) {
    Framebuffer& target = scene.sceneTarget;
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(target.shader.id);
    glBindVertexArray(target.quadVao);
    const unsigned int textures[] = {target.colourTexture, target.depthTexture, target.shadowDepthTexture,
                                     target.waterDepthTexture};
    for (unsigned int unit = 0; unit < 4; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, textures[unit]);
    }
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}
} // namespace

void renderFrame(Scene& scene) {
    startTour(scene);
    window.processInput(processKeys, processMouse);
    camera.update(window.elapsedTime);
    const FrameMatrices matrices = takeMatrices();
    (void)matrices;
    window.beginFrame(clearColour);

    scene.sceneTarget.bind();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    postProcessPass(scene);
}

void frame(Scene& scene) {
    renderFrame(scene);
    window.endFrame();
}
