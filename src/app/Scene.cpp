/*
 * Builds the whole scene in the constructor's initialiser list, with helpers that return parts
 * already configured or placed. Later parts read earlier ones: the post-processing takes its
 * program from the scene target, the fish come from the opened paths file, and the grass asks the
 * seabed for heights. Moving a member in the class can therefore hand a constructor something not
 * yet built.
 */
#include "app/Scene.h"

#include "app/Window.h"
#include "camera/AnimatedCamera.h"
#include "data/Report.h"
#include "data/Seabed.h"
#include "model/SeaGrassField.h"

namespace {
constexpr unsigned int shadowMapSize = 8192;
constexpr int gridCells = seabedCells; // the ocean covers the seabed cell for cell
constexpr float cellSize = seabedCellSize;

Framebuffer colourTarget() {
    Framebuffer target;
    // Points at the global window, so the pointer stays valid once the local target is returned.
    target.window = &window;
    target.createColourTarget();
    return target;
}

Framebuffer depthTarget() {
    Framebuffer target;
    target.window = &window;
    // Set ahead of the creation call, which takes no size argument.
    target.size = shadowMapSize;
    target.createDepthTarget();
    return target;
}

Framebuffer postProcessTarget() {
    Framebuffer target;
    target.window = &window;
    target.createPostProcess(postProcessVertexPath, postProcessFragmentPath);
    return target;
}

Light placedLight() {
    Light light(1.0f, 16, "res/shaders/sphere.vert", "res/shaders/sphere.frag");
    light.setPosition(glm::vec3(0.0f, 60.0f, 75.0f));
    return light;
}

Land placedSeabed() {
    Land seabed(gridCells, gridCells, cellSize, "res/shaders/land.vert", "res/shaders/land.frag");
    // Puts the seabed's origin seabedDepth below the water level, before the grass queries its
    // heights.
    seabed.setPosition(glm::vec3(0.0f, waterLevel - seabedDepth, 0.0f));
    return seabed;
}

const char* const pathsFileName = "res/presets/paths.txt";
const char* const oceanVertexPath = "res/shaders/ocean.vert";
const char* const oceanFragmentPath = "res/shaders/ocean.frag";

std::vector<Fish> listedFish(std::istream& pathsFile) {
    bool unreadable = false;
    std::vector<Fish> fish = readFishList(pathsFile, &unreadable);
    // An unreadable value is only reported; the fish that readFishList returned are still used.
    if (unreadable) report(message::unreadableValue(pathsFileName));
    return fish;
}

Cloud placedCloud() {
    Cloud cloud;
    cloud.setPosition(glm::vec3(0.0f, 50.0f, 0.0f));
    return cloud;
}
} // namespace

// The initialiser list runs in member order, which is the start-up order.
Scene::Scene()
    : refractionTarget(colourTarget()), reflectionTarget(colourTarget()), shadowTarget(depthTarget()),
      sceneTarget(postProcessTarget()), post(sceneTarget),
      ocean(gridCells, gridCells, cellSize, oceanVertexPath, oceanFragmentPath), light(placedLight()),
      seabed(placedSeabed()), cloud(placedCloud()), standAloneFish("res/models/fishes/Dolphin.dae"),
      pathsFile(pathsFileName), fish(listedFish(pathsFile)),
      grass(buildSeaGrassField([this](float x, float z) { return seabed.heightAt(x, z); })) {
    light.colour = glm::vec3(1.0f, 1.0f, 1.0f);
    ocean.colour = glm::vec3(0.3f, 0.3f, 0.9f);
    camera.loadKeyframes();
}
