// A program built again for each side of the water, so that a draw whose pixels are all seen from one side
// leaves out the other side's shading, which a software rasteriser pays for at every pixel.
#pragma once

#include "data/WaterSide.h"
#include "render/Shader.h"

class SidePrograms {
  public:
    Shader above; // built with VIEW_SIDE 1
    Shader below; // built with VIEW_SIDE -1

    SidePrograms() = default;
    // From the files of `both`, the same pair built plainly. Neither is built (id 0) when `both` did not
    // link, so that a broken file reports its faults once.
    SidePrograms(const Shader& both, const char* vertexPath, const char* fragmentPath);

    // The program for `side`: `both` for Both, or where that side's failed to build.
    const Shader& forSide(WaterSide side, const Shader& both) const;
};
