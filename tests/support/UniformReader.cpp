/*
 * Looks uniforms up by name and copies their values out of the program. activeLocation() records a
 * non-fatal failure and still returns the -1, so the readers skip the GL query and return zeros
 * while the test runs on.
 */
#include "support/UniformReader.h"

#include <glad/gl.h>

#include <gtest/gtest.h>

namespace {
void readFloats(unsigned int program, const std::string& name, float* out) {
    const int location = activeLocation(program, name);
    if (location >= 0) glGetUniformfv(program, location, out);
}
} // namespace

int activeLocation(unsigned int program, const std::string& name) {
    const int location = glGetUniformLocation(program, name.c_str());
    EXPECT_GE(location, 0) << "no active uniform " << name;
    return location;
}

float uniformFloat(unsigned int program, const std::string& name) {
    // GL writes as many floats as the uniform's declared type has, whichever reader asked, so
    // there is room for a mat4.
    float value[16] = {};
    readFloats(program, name, value);
    return value[0];
}

int uniformInt(unsigned int program, const std::string& name) {
    int value[4] = {};
    const int location = activeLocation(program, name);
    if (location >= 0) glGetUniformiv(program, location, value);
    return value[0];
}

glm::vec2 uniformVec2(unsigned int program, const std::string& name) {
    float v[16] = {};
    readFloats(program, name, v);
    return {v[0], v[1]};
}

glm::vec3 uniformVec3(unsigned int program, const std::string& name) {
    float v[16] = {};
    readFloats(program, name, v);
    return {v[0], v[1], v[2]};
}

glm::vec4 uniformVec4(unsigned int program, const std::string& name) {
    float v[16] = {};
    readFloats(program, name, v);
    return {v[0], v[1], v[2], v[3]};
}

glm::mat4 uniformMat4(unsigned int program, const std::string& name) {
    float v[16] = {};
    readFloats(program, name, v);
    glm::mat4 m(0.0f);
    // GL returns matrices column by column, as glm stores them: v[13] goes to m[3][1], the y of a
    // translation.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            m[c][r] = v[c * 4 + r];
    return m;
}
