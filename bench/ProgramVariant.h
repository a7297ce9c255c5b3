// Another build of one group's programs, so a shader edit can be weighed against the current shaders in
// one run, frame by frame, instead of across runs on a machine whose load drifts.
#pragma once

#include "FloorFrame.h"

#include "render/Shader.h"

#include <string>

class Scene;

class ProgramVariant {
  public:
    // One program per program of the group, built from the given pair. Each takes over every uniform value
    // its current counterpart holds, so values written once at start-up (the samplers' units) hold too.
    ProgramVariant(Scene& scene, ProgramGroup group, const std::string& vertexPath,
                   const std::string& fragmentPath);

    // Renders the scene's frame with the variant in place of the group's programs.
    void renderFrame(Scene& scene);

  private:
    ProgramSwaps swaps;
};

// The group whose name is given, as the profile prints it; false for an unknown name.
bool programGroupNamed(const std::string& name, ProgramGroup& group);
