/*
 * Builds one program per side of the water and picks the one for a draw, falling back to the plain
 * program.
 */
#include "render/SidePrograms.h"

#include <glad/gl.h>

SidePrograms::SidePrograms(const Shader& both, const char* vertexPath, const char* fragmentPath) {
    int linked = 0;
    // Name 0 is not a program and querying it would raise an OpenGL error; linked then stays 0.
    if (both.id != 0) glGetProgramiv(both.id, GL_LINK_STATUS, &linked);
    if (linked == 0) return;
    above = Shader(vertexPath, fragmentPath, sideDefines(WaterSide::Above));
    below = Shader(vertexPath, fragmentPath, sideDefines(WaterSide::Below));
}

const Shader& SidePrograms::forSide(WaterSide side, const Shader& both) const {
    const Shader& built = side == WaterSide::Above ? above : side == WaterSide::Below ? below : both;
    return built.id != 0 ? built : both;
}
