// The cheapest frame with the scene's render targets: every target cleared, one trivial full-screen draw.
#pragma once

#include "render/Shader.h"

class Scene;

// What a frame costs before any shading: the yardstick the benchmark divides by.
class FloorFrame {
  public:
    Shader copy; // samples the scene image and nothing else

    FloorFrame();
    // Clears the four targets as the real passes do, then draws the scene image to the screen.
    void render(Scene& scene);
};
