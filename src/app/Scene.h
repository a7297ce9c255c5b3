// Everything the program shows, built in start-up order; members are declared in that order so that
// C++ destroys them in reverse.
#pragma once

#include "app/PostProcess.h"
#include "geometry/Cloud.h"
#include "geometry/Land.h"
#include "geometry/Light.h"
#include "geometry/Ocean.h"
#include "model/Fish.h"
#include "model/Model.h"
#include "render/Framebuffer.h"

#include <fstream>
#include <vector>

class Sound;

class Scene {
  public:
    Framebuffer refractionTarget;
    Framebuffer reflectionTarget;
    Framebuffer shadowTarget;
    Framebuffer sceneTarget;
    PostProcess post; // draws with the scene target's program and quad
    Ocean ocean;
    Light light;
    Land seabed;
    Cloud cloud;
    Fish standAloneFish;      // loaded but never started, so never seen
    std::ifstream pathsFile;  // "res/presets/paths.txt", open until shutdown
    std::vector<Fish> fish;   // the swimmers of the paths file, started with the tour
    std::vector<Model> grass; // sixty sea-grass models standing on the seabed

    // Ambient tracks; either may be null when its file can't be played.
    Sound* backgroundSound = nullptr;
    Sound* wavesSound = nullptr;

    // Builds the scene on the current context and loads the camera tour.
    Scene();
    // The post-processing refers to the scene target where it is.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};
