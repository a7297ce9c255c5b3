// Everything the program shows, built in start-up order; members are declared in that order so that
// C++ destroys them in reverse.
#pragma once

#include "render/Framebuffer.h"

class Sound;

class Scene {
  public:
    Framebuffer refractionTarget;
    Framebuffer reflectionTarget;
    Framebuffer shadowTarget;
    Framebuffer sceneTarget;

    // Ambient tracks; either may be null when its file can't be played.
    Sound* backgroundSound = nullptr;
    Sound* wavesSound = nullptr;

    // Builds the scene on the current context and loads the camera tour.
    Scene();
};
