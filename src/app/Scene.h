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
#include "render/SidePrograms.h"

#include <fstream>
#include <vector>

class Sound;

class Scene {
  public:
    Framebuffer refractionTarget;
    Framebuffer reflectionTarget;
    Framebuffer shadowTarget;
    Framebuffer sceneTarget;
    // The scene target's program for a picture wholly above or wholly below the water; the scene target's
    // own draws a picture the waterline may cross.
    SidePrograms postSides;
    bool postProcessesPrepared = false; // whether a frame has drawn with all three yet
    // The picture at its own size for a screen of another size, copied to the screen from here; made by the
    // first frame that needs it, never on a 1920 x 1080 screen. Status -1 until then, else the creation's.
    Framebuffer screenTarget;
    int screenTargetStatus = -1;
    Ocean ocean;
    // The ocean's program for an eye above or below the surface; the ocean's own draws it for an eye at
    // the surface.
    SidePrograms oceanSides;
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
