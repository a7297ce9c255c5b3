// Yardsticks for the benchmark: what a frame costs before any real shading.
#pragma once

#include "render/Shader.h"

class Scene;

class FloorFrame {
  public:
    Shader flat; // constant colour; keeps the seabed's clip plane so the passes clip as before
    Shader copy; // the scene image to the screen and nothing else

    FloorFrame();
    // Clears the four targets as the real passes do, then copies the scene image to the screen.
    void renderClears(Scene& scene);
    // The whole frame with every program of the scene swapped for the trivial pair: the same targets,
    // passes, geometry and draws, so only the cost of the scene's own shaders is left out.
    void renderTrivialPasses(Scene& scene);
};
