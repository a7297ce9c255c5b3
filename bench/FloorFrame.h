// Yardsticks for the benchmark: what a frame costs before any real shading, and what each program adds.
#pragma once

#include "data/WaterSide.h"
#include "render/Shader.h"

#include <utility>
#include <vector>

class Scene;

// The scene's programs in groups that can be swapped for trivial ones together.
enum class ProgramGroup { Ocean, Light, Seabed, Cloud, Fish, Grass, PostProcess };
constexpr int programGroupCount = 7;
extern const char* const programGroupNames[programGroupCount];

// A program of a group and the side of the water it was built for (Both for a plain build).
struct GroupProgram {
    Shader* shader;
    WaterSide side;
};

// The programs of the scene that belong to the group, in draw order.
std::vector<GroupProgram> programsOf(Scene& scene, ProgramGroup group);

// Scene programs, each with the program that stands in for it.
using ProgramSwaps = std::vector<std::pair<Shader*, Shader>>;
// Renders the scene's frame with every listed program swapped for its stand-in, and puts them back.
void renderSwapped(Scene& scene, ProgramSwaps& swaps);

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
    // The real frame with one group of programs swapped for the trivial pair: what is saved against the
    // real frame is what that group's shading costs.
    void renderWithTrivial(Scene& scene, ProgramGroup group);

  private:
    void renderSwapped(Scene& scene, const std::vector<ProgramGroup>& groups);
};
