// The benchmark's command line.
#pragma once

#include "FloorFrame.h"

#include <string>
#include <vector>

struct Options {
    int frames = 5;
    // Above the water looking over the sea, skimming the surface, deep among the grass, and looking up
    // at the surface from below.
    std::vector<float> times{8.0f, 19.0f, 45.0f, 62.0f};
    bool profile = false;
    bool variant = false;
    ProgramGroup variantGroup = ProgramGroup::PostProcess;
    std::string variantVertex;
    std::string variantFragment;
};

// What the benchmark prints, with status 2, for a command line it does not know.
extern const char* const usage;

// False for an unknown option, an option without its values, a time that is no number or an unknown group.
bool parse(int argc, char** argv, Options& options);
