// A program built again for each side of the water, so that a draw whose pixels are all seen from one side
// leaves out the other side's shading, which a software rasteriser pays for at every pixel.
#pragma once

#include "data/WaterSide.h"
#include "render/Shader.h"

// One of the pair: the program and the side it was built for, so whoever swaps or rebuilds it (the
// benchmark) knows which without comparing addresses.
struct SideProgram {
    WaterSide side = WaterSide::Both;
    Shader shader;
};

class SidePrograms {
  public:
    SideProgram above{WaterSide::Above, Shader()}; // built with VIEW_SIDE 1
    SideProgram below{WaterSide::Below, Shader()}; // built with VIEW_SIDE -1

    SidePrograms() = default;
    // From the files of `both`, the same pair built plainly. Neither is built (id 0) when `both` did not
    // link, so that a broken file reports its faults once.
    SidePrograms(const Shader& both, const char* vertexPath, const char* fragmentPath);

    // The program for `side`: `both` for Both, or where that side's failed to build.
    const Shader& forSide(WaterSide side, const Shader& both) const;
};
