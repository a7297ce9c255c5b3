/*
 * Swaps glad's pointer for glGetUniformLocation with a hook that notes program and name, then
 * forwards the call, so callers get GL's own answer.
 */
#include "support/UniformWrites.h"

#include "support/UniformDeclarations.h"

#include <glad/gl.h>

namespace {
UniformWrites* recorder = nullptr;
PFNGLGETUNIFORMLOCATIONPROC passOn = nullptr;

GLint GLAD_API_PTR recordLookUp(GLuint program, const GLchar* name) {
    // Noted before the lookup, so names GL answers with -1 are kept too.
    if (recorder != nullptr && name != nullptr) recorder->names[program].insert(asDeclared(name));
    return passOn(program, name);
}
} // namespace

UniformWrites::UniformWrites() {
    passOn = glad_glGetUniformLocation;
    glad_glGetUniformLocation = recordLookUp;
    recorder = this;
}

UniformWrites::~UniformWrites() {
    glad_glGetUniformLocation = passOn;
    recorder = nullptr;
}

std::set<std::string> UniformWrites::of(unsigned int program) const {
    const auto found = names.find(program);
    return found == names.end() ? std::set<std::string>{} : found->second;
}
