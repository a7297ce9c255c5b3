// Everything the program shows, built in start-up order; members are declared in that order so that
// C++ destroys them in reverse.
#pragma once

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
    // The scene target's program built again for a picture wholly above and wholly below the water, each
    // without the other side's shading; the scene target's own draws a picture the waterline may cross.
    // No program (id 0) when the scene target's own failed.
    Shader postAboveWater;
    Shader postBelowWater;
    bool postProcessesPrepared = false; // whether a frame has drawn with all three yet
    // The picture at its own size for a screen of another size, copied to the screen from here; made by the
    // first frame that needs it, never on a 1920 x 1080 screen. Status -1 until then, else the creation's.
    Framebuffer screenTarget;
    int screenTargetStatus = -1;
    Ocean ocean;
    // The ocean's program built again for an eye above and an eye below the surface, each without the
    // other side's shading; the ocean's own draws it for an eye at the surface. No program (id 0) when the
    // ocean's own failed.
    Shader oceanAboveWater;
    Shader oceanBelowWater;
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
};
