/*
 * Builds one program per side of the water from the same two files and picks one for a draw, with
 * the plain program as fallback.
 */
#include "render/SidePrograms.h"

SidePrograms::SidePrograms(const Shader& both, const char* vertexPath, const char* fragmentPath) {
    if (!linked(both)) return;
    // Pointers, so that the assignment reaches the members themselves.
    for (SideProgram* program : {&above, &below})
        program->shader = Shader(vertexPath, fragmentPath, sideDefines(program->side));
}

const Shader& SidePrograms::forSide(WaterSide side, const Shader& both) const {
    const Shader& built = side == WaterSide::Above   ? above.shader
                          : side == WaterSide::Below ? below.shader
                                                     : both;
    return built.id != 0 ? built : both;
}
