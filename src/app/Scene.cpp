#include "app/Scene.h"

#include "app/Window.h"
#include "camera/AnimatedCamera.h"

namespace {
constexpr unsigned int shadowMapSize = 8192;

void createRenderTargets(Scene& scene) {
    scene.refractionTarget.window = &window;
    scene.refractionTarget.createColourTarget();
    scene.reflectionTarget.window = &window;
    scene.reflectionTarget.createColourTarget();
    scene.shadowTarget.window = &window;
    scene.shadowTarget.size = shadowMapSize;
    scene.shadowTarget.createDepthTarget();
    scene.sceneTarget.window = &window;
    scene.sceneTarget.createPostProcess("res/shaders/framebuffer.vert", "res/shaders/framebuffer.frag");
}
} // namespace

Scene::Scene() {
    createRenderTargets(*this);
    camera.loadKeyframes();
}
