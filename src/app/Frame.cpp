#include "app/Frame.h"

#include "app/Ambience.h"
#include "app/Input.h"
#include "app/Scene.h"
#include "app/Window.h"
#include "camera/AnimatedCamera.h"
#include "data/FlightBounds.h"
#include "data/Swell.h"

#include <glad/gl.h>

#include <glm/gtc/matrix_transform.hpp>

bool tourStarted = false;
PassObserver* passObserver = nullptr;

namespace {
const glm::vec3 clearColour(0.0f, 0.0f, 0.0f);

constexpr float lightFieldOfView = 1.0471976f; // 60 degrees

constexpr float cloudScale = 0.035f;
constexpr float cloudPhaseG = 0.88f;
constexpr float cloudSpeed = 0.05f;

template <typename Draw> void run(Pass pass, Draw draw) {
    if (passObserver != nullptr) passObserver->begin(pass);
    draw();
    if (passObserver != nullptr) passObserver->end(pass);
}

// Runs once, on the first frame that begins after the delay; the clock is the previous frame's.
void startTour(Scene& scene) {
    if (window.elapsedTime <= tourStartDelay || tourStarted) return;
    camera.start(window.elapsedTime);
    for (Fish& swimmer : scene.fish)
        swimmer.start(window.elapsedTime);
    startAmbience(scene);
    tourStarted = true;
}

FrameMatrices takeMatrices(Scene& scene) {
    FrameMatrices m;
    m.eye = camera.position;
    m.viewProjection = camera.getProjectionMatrix(window.aspectRatio) * camera.getViewMatrix();
    m.inverseView = glm::inverse(camera.getViewMatrix());
    m.inverseProjection = glm::inverse(camera.getProjectionMatrix(window.aspectRatio));
    m.reflectionViewProjection =
        reflectionViewProjection(camera, window.aspectRatio, scene.ocean.waterHeight);
    m.lightSpaceMatrix = lightSpaceMatrix(scene.light.position, m.eye);
    m.surfaceAtEye = surfaceAt(m.eye, window.elapsedTime);
    m.eyeSees = eyeSide(m.eye.y, m.surfaceAtEye, nearPlaneReach(camera.getNearFar()));
    return m;
}

void writeFrameUniforms(Scene& scene, const FrameMatrices& m) {
    Cloud& cloud = scene.cloud;
    cloud.colour = clearColour;
    // The layer's position is one of the settings the cloud program is handed every frame, there for a
    // shader that wants it without undoing "model"; the current shaders leave it out.
    cloud.setVec3("obj_pos", cloud.position);
    cloud.setVec3("light.position", scene.light.position);
    cloud.setVec3("light.ambient", scene.light.ambient);
    cloud.setVec3("light.diffuse", scene.light.diffuse);
    cloud.setVec3("light.specular", scene.light.specular);
    cloud.setFloat("cloud_scale", cloudScale);
    cloud.setFloat("hg_g", cloudPhaseG);
    cloud.setFloat("cloud_speed", cloudSpeed);
    for (Model& blades : scene.grass)
        blades.setVec3("cam_pos", m.eye);
}

void drawFish(Scene& scene, const glm::mat4& vp) {
    for (Fish& swimmer : scene.fish)
        swimmer.draw(vp, scene.light, window.elapsedTime);
}

void setFishClipPlane(Scene& scene, const glm::vec4& plane) {
    for (Fish& swimmer : scene.fish)
        swimmer.body.setVec4("clip_plane", plane);
}

void drawGrass(Scene& scene, const glm::mat4& vp) {
    for (Model& blades : scene.grass)
        blades.draw(vp, scene.light, window.elapsedTime);
}

// Only the fish and the grass cast shadows.
void shadowPass(Scene& scene, const FrameMatrices& m) {
    scene.shadowTarget.bindDepth();
    drawFish(scene, m.lightSpaceMatrix);
    drawGrass(scene, m.lightSpaceMatrix);
    scene.shadowTarget.unbindDepth();
}

// What lies beyond the surface from the eye: the seabed below it, or the sky above it. Where the surface
// may pass the eye, the water is seen from both sides: the one image holds both, the sky, the light and
// the cloud layer behind the whole seabed, for what the troughs and the crests show.
void refractionPass(Scene& scene, const FrameMatrices& m, bool above) {
    const float h = scene.ocean.waterHeight;
    const float t = window.elapsedTime;
    scene.refractionTarget.bind();
    if (m.eyeSees == WaterSide::Both) {
        scene.light.draw(m.viewProjection);
        scene.seabed.clipTo(SeabedPass::Refraction, glm::vec4(0.0f));
        scene.seabed.draw(m.viewProjection, scene.light, t);
        drawFish(scene, m.viewProjection);
        drawGrass(scene, m.viewProjection);
        scene.cloud.setVec3("cam_pos", m.eye);
        scene.cloud.draw(m.viewProjection, scene.light, t);
    } else if (above) {
        scene.seabed.clipTo(SeabedPass::Refraction, glm::vec4(0.0f, -1.0f, 0.0f, 1.0f + h));
        scene.seabed.draw(m.viewProjection, scene.light, t);
        drawFish(scene, m.viewProjection);
        drawGrass(scene, m.viewProjection);
    } else {
        scene.light.draw(m.viewProjection);
        scene.seabed.clipTo(SeabedPass::Refraction, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f - h));
        scene.seabed.draw(m.viewProjection, scene.light, t);
        scene.cloud.setVec3("cam_pos", m.eye);
        scene.cloud.draw(m.viewProjection, scene.light, t);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The world above the surface seen from the mirrored eye; under water the image stays cleared, unless
// the surface may pass the eye, where the troughs show the water from above with its mirror.
void reflectionPass(Scene& scene, const FrameMatrices& m, bool above) {
    const float h = scene.ocean.waterHeight;
    const float t = window.elapsedTime;
    scene.reflectionTarget.bind();
    if (above || m.eyeSees == WaterSide::Both) {
        scene.light.draw(m.reflectionViewProjection);
        scene.seabed.clipTo(SeabedPass::Reflection, glm::vec4(0.0f, 1.0f, 0.0f, -h));
        scene.seabed.draw(m.reflectionViewProjection, scene.light, t);
        scene.cloud.setVec3("cam_pos", glm::vec3(m.eye.x, 2.0f * h - m.eye.y, m.eye.z));
        scene.cloud.draw(m.reflectionViewProjection, scene.light, t);
        // The fish are drawn with the main camera's matrix, not the mirrored one, so under water they would
        // show up in the mirror image as pale ghosts on the surface; only their side above the water is kept.
        setFishClipPlane(scene, glm::vec4(0.0f, 1.0f, 0.0f, -h));
        drawFish(scene, m.viewProjection);
        setFishClipPlane(scene, glm::vec4(0.0f));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void bindOceanImages(const Scene& scene) {
    bindTexture(0, scene.reflectionTarget.colourTexture);
    bindTexture(1, scene.refractionTarget.colourTexture);
    bindTexture(2, scene.refractionTarget.depthTexture);
}

PostProcessInput postProcessInput(const Scene& scene, const FrameMatrices& m) {
    PostProcessInput input;
    input.matrices = m;
    input.nearFar = camera.getNearFar();
    input.lightPosition = scene.light.position;
    input.shadowMap = scene.shadowTarget.depthTexture;
    input.time = window.elapsedTime;
    input.waterHeight = scene.ocean.waterHeight;
    return input;
}

void mainPass(Scene& scene, const FrameMatrices& m) {
    const float t = window.elapsedTime;
    scene.sceneTarget.bind();
    scene.light.draw(m.viewProjection);
    scene.seabed.clipTo(SeabedPass::Main, glm::vec4(0.0f));
    scene.seabed.draw(m.viewProjection, scene.light, t);
    scene.cloud.setVec3("cam_pos", m.eye);
    scene.cloud.draw(m.viewProjection, scene.light, t);
    drawGrass(scene, m.viewProjection);
    scene.ocean.viewFrom(m.eyeSees);
    writeOceanSettings(scene.ocean, m.eye, camera.getNearFar(), t);
    bindOceanImages(scene);
    scene.ocean.draw(m.viewProjection, scene.light);
    drawFish(scene, m.viewProjection);
    scene.standAloneFish.draw(m.viewProjection, scene.light, t);
    scene.standAloneFish.drawPath(m.viewProjection);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
} // namespace

bool aboveWater(const glm::vec3& eye, float surfaceHeight) {
    return eye.y > surfaceHeight;
}

float surfaceAt(const glm::vec3& eye, float time) {
    return swellHeightAt(glm::vec2(eye.x, eye.z), time, swellEyeFootprint);
}

glm::mat4 reflectionViewProjection(Camera& cam, float aspectRatio, float waterHeight) {
    const glm::vec3 p = cam.position;
    cam.position = glm::vec3(p.x, p.y - 2.0f * (p.y - waterHeight), p.z);
    cam.invertPitch();
    const glm::mat4 reflection = cam.getProjectionMatrix(aspectRatio) * cam.getViewMatrix();
    cam.position = p;
    cam.invertPitch();
    return reflection;
}

glm::mat4 lightSpaceMatrix(const glm::vec3& lightPosition, const glm::vec3& eye) {
    // lookAt has no orientation for an eye on the light or straight below or above it; there the
    // frustum looks down with -z as up instead of producing NaN.
    glm::vec3 centre = eye;
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 towardsEye = eye - lightPosition;
    const float distance = glm::length(towardsEye);
    if (!(distance > 1e-4f)) {
        centre = lightPosition - up;
        up = glm::vec3(0.0f, 0.0f, -1.0f);
    } else if (glm::length(glm::cross(towardsEye / distance, up)) < 1e-4f) {
        up = glm::vec3(0.0f, 0.0f, -1.0f);
    }
    return glm::perspective(lightFieldOfView, 1.0f, lightNear, lightFar) *
           glm::lookAt(lightPosition, centre, up);
}

void writeOceanSettings(Ocean& ocean, const glm::vec3& eye, const glm::vec4& nearFar, float time) {
    ocean.setFloat("ct", time);
    ocean.setFloat("wavespeed", 0.1f);
    ocean.setVec3("deep_colour", glm::vec3(0.07f, 0.07f, 0.26f));
    ocean.setFloat("deep_scale", 20.0f);
    ocean.setFloat("normal_scaling", 0.5f);
    ocean.setFloat("normal_strength", 0.2f);
    ocean.setVec3("cam_pos", eye);
    ocean.setVec4("near_far", nearFar);
    ocean.setInt("reflectTex", 0);
    ocean.setInt("refractTex", 1);
    ocean.setInt("depthTex", 2);
    ocean.setFloat("ocean_mix", 0.9f);
    ocean.setFloat("fresnel_strength", 0.7f);
    ocean.setFloat("dudv_tiling", 0.5f);
    ocean.setFloat("dudv_strength", 0.02f);
    ocean.setFloat("foam_height", 1.0f);
    ocean.setVec3("foam_colour", glm::vec3(0.57f, 0.56f, 0.67f));
}

void flyCamera(const std::vector<float>& seabed) {
    camera.position = boundedFlight(seabed, camera.position, wishedStep);
    wishedStep = glm::vec3(0.0f);
}

void renderFrame(Scene& scene) {
    startTour(scene);
    mixAmbience(scene, camera.position.y);
    window.processInput(processKeys, processMouse);
    flyCamera(scene.seabed.positions);
    camera.update(window.elapsedTime);
    const FrameMatrices matrices = takeMatrices(scene);
    window.beginFrame(clearColour);

    writeFrameUniforms(scene, matrices);
    const bool above = aboveWater(matrices.eye, matrices.surfaceAtEye);
    run(Pass::Shadow, [&] { shadowPass(scene, matrices); });
    run(Pass::Refraction, [&] { refractionPass(scene, matrices, above); });
    run(Pass::Reflection, [&] { reflectionPass(scene, matrices, above); });
    run(Pass::Main, [&] { mainPass(scene, matrices); });
    run(Pass::PostProcess, [&] { scene.post.draw(scene.sceneTarget, postProcessInput(scene, matrices)); });
}

namespace {
// A minimised window shows nothing, so only the steps that move on with time run: the tour starts on time
// and the mix follows the camera, and the picture is where the tour is once the window comes back.
void hiddenFrame(Scene& scene) {
    startTour(scene);
    mixAmbience(scene, camera.position.y);
    camera.update(window.elapsedTime);
    window.tick();
    window.idle();
}
} // namespace

void frame(Scene& scene) {
    if (window.hidden()) {
        hiddenFrame(scene);
        return;
    }
    renderFrame(scene);
    window.endFrame();
}
