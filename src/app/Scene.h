// Everything the program shows, built in start-up order; members are declared in that order so that
// C++ destroys them in reverse.
#pragma once

#include "geometry/Cloud.h"
#include "geometry/Land.h"
#include "geometry/Light.h"
#include "geometry/Ocean.h"
#include "render/Framebuffer.h"

class Sound;

class Scene {
  public:
    Framebuffer refractionTarget;
    Framebuffer reflectionTarget;
    Framebuffer shadowTarget;
    Framebuffer sceneTarget;
    Ocean ocean;
    Light light;
    Land seabed;
    Cloud cloud;
    // The fish and the sea-grass field follow here, after the seabed they stand on.

    // Ambient tracks; either may be null when its file can't be played.
    Sound* backgroundSound = nullptr;
    Sound* wavesSound = nullptr;

    // Builds the scene on the current context and loads the camera tour.
    Scene();
};
