/*
 * Builds a second set of programs for one group, gives each the uniform values of the program it
 * replaces, and keeps the pairs in a swap list that every variant frame reuses. It must be made
 * once the scene has written its start-up uniforms, since the values are read a single time, in
 * the constructor.
 */
#include "ProgramVariant.h"

#include "app/Scene.h"

#include <glad/gl.h>

#include <array>
#include <string>

namespace {
// Copies the value of one uniform element, for the types the scene's programs use.
void copyValue(unsigned int from, int source, int target, GLenum type) {
    // Samplers and booleans are set through the integer call; a sampler's value is its texture
    // unit.
    if (type == GL_INT || type == GL_BOOL || type == GL_SAMPLER_2D) {
        GLint integer = 0;
        glGetUniformiv(from, source, &integer);
        glUniform1i(target, integer);
        return;
    }
    // Sixteen floats hold the largest type handled below, a 4 x 4 matrix.
    std::array<GLfloat, 16> value{};
    glGetUniformfv(from, source, value.data());
    switch (type) {
    case GL_FLOAT:
        glUniform1fv(target, 1, value.data());
        break;
    case GL_FLOAT_VEC2:
        glUniform2fv(target, 1, value.data());
        break;
    case GL_FLOAT_VEC3:
        glUniform3fv(target, 1, value.data());
        break;
    case GL_FLOAT_VEC4:
        glUniform4fv(target, 1, value.data());
        break;
    case GL_FLOAT_MAT3:
        glUniformMatrix3fv(target, 1, GL_FALSE, value.data());
        break;
    case GL_FLOAT_MAT4:
        glUniformMatrix4fv(target, 1, GL_FALSE, value.data());
        break;
    default:
        break;
    }
}

void copyUniforms(unsigned int from, unsigned int to) {
    GLint count = 0;
    glGetProgramiv(from, GL_ACTIVE_UNIFORMS, &count);
    // The glUniform calls write to the program in use, so the target has to be current for the
    // whole loop, while the source is read by its id.
    glUseProgram(to);
    for (GLint index = 0; index < count; ++index) {
        std::array<char, 256> buffer{};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(from, static_cast<GLuint>(index), static_cast<GLsizei>(buffer.size()), &length,
                           &size, &type, buffer.data());
        std::string name(buffer.data(), static_cast<std::size_t>(length));
        // OpenGL reports an array once, as its first element with a size. For "weights[0]" of size
        // 3 the name is cut to "weights" and the elements weights[0], weights[1] and weights[2]
        // are copied one by one.
        const std::size_t bracket = name.find('[');
        if (bracket != std::string::npos) name.resize(bracket);
        for (GLint element = 0; element < size; ++element) {
            const std::string elementName = size > 1 ? name + "[" + std::to_string(element) + "]" : name;
            const GLint source = glGetUniformLocation(from, elementName.c_str());
            const GLint target = glGetUniformLocation(to, elementName.c_str());
            // A location is -1 where a program has no such active uniform, for instance when the
            // variant no longer uses it; that value is passed over.
            if (source >= 0 && target >= 0) copyValue(from, source, target, type);
        }
    }
    glUseProgram(0);
}
} // namespace

ProgramVariant::ProgramVariant(Scene& scene, ProgramGroup group, const std::string& vertexPath,
                               const std::string& fragmentPath) {
    for (const GroupProgram& program : programsOf(scene, group)) {
        // The side programs of the post-processing and the ocean are built from the variant for their side.
        Shader variant(vertexPath.c_str(), fragmentPath.c_str(), sideDefines(program.side));
        copyUniforms(program.shader->id, variant.id);
        swaps.emplace_back(program.shader, variant);
    }
}

// The swap puts the current programs back before it returns, so variant frames can alternate
// freely with plain ones.
void ProgramVariant::renderFrame(Scene& scene) {
    renderSwapped(scene, swaps);
}

// The match is exact, and the index found becomes the enum value: "fish" is entry 4,
// ProgramGroup::Fish. For an unknown name the caller's group is left untouched.
bool programGroupNamed(const std::string& name, ProgramGroup& group) {
    for (int k = 0; k < programGroupCount; ++k) {
        if (name == programGroupNames[k]) {
            group = static_cast<ProgramGroup>(k);
            return true;
        }
    }
    return false;
}
