#include "render/SidePrograms.h"

#include <glad/gl.h>

SidePrograms::SidePrograms(const Shader& both, const char* vertexPath, const char* fragmentPath) {
    int linked = 0;
    if (both.id != 0) glGetProgramiv(both.id, GL_LINK_STATUS, &linked);
    if (linked == 0) return;
    for (SideProgram* program : {&above, &below})
        program->shader = Shader(vertexPath, fragmentPath, sideDefines(program->side));
}

const Shader& SidePrograms::forSide(WaterSide side, const Shader& both) const {
    const Shader& built = side == WaterSide::Above   ? above.shader
                          : side == WaterSide::Below ? below.shader
                                                     : both;
    return built.id != 0 ? built : both;
}
