#include "render/Shader.h"

#include "data/ByteOrderMark.h"
#include "data/Report.h"
#include "data/ShaderDefines.h"
#include "render/StartupCosts.h"

#include <glad/gl.h>

#include <fstream>
#include <glm/gtc/type_ptr.hpp>
#include <sstream>

namespace {
constexpr int logSize = 512;

// Both sources stay empty when either file fails, so a half-read pair never reaches the driver.
void readSources(const char* vertexPath, const char* fragmentPath, std::string& vertexSource,
                 std::string& fragmentSource) {
    std::ifstream vertexFile;
    std::ifstream fragmentFile;
    vertexFile.exceptions(std::ifstream::failbit | std::ifstream::badbit);
    fragmentFile.exceptions(std::ifstream::failbit | std::ifstream::badbit);
    try {
        vertexFile.open(vertexPath);
        fragmentFile.open(fragmentPath);
        // The driver's compiler takes a byte-order mark for a stray character.
        skipByteOrderMark(vertexFile);
        skipByteOrderMark(fragmentFile);
        std::stringstream vertexStream;
        std::stringstream fragmentStream;
        vertexStream << vertexFile.rdbuf();
        fragmentStream << fragmentFile.rdbuf();
        vertexFile.close();
        fragmentFile.close();
        vertexSource = vertexStream.str();
        fragmentSource = fragmentStream.str();
    } catch (const std::ios_base::failure& error) {
        report(message::shaderFilesUnread());
        report(message::shaderPaths(vertexPath, fragmentPath));
        report(error.what());
    }
}

unsigned int compile(GLenum stage, const std::string& source, const char* label, const char* path,
                     char* log) {
    const unsigned int shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    int success = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &success);
    if (success == 0) {
        glGetShaderInfoLog(shader, logSize, nullptr, log);
        report(message::shaderCompileFailed(label, path, log));
    }
    return shader;
}
} // namespace

Shader::Shader(const char* vertexPath, const char* fragmentPath, const std::string& defines) {
    const CostTimer cost(startupCosts.shaderBuildSeconds);
    std::string vertexSource;
    std::string fragmentSource;
    readSources(vertexPath, fragmentPath, vertexSource, fragmentSource);
    if (!vertexSource.empty()) vertexSource = withDefines(vertexSource, defines);
    if (!fragmentSource.empty()) fragmentSource = withDefines(fragmentSource, defines);

    char log[logSize] = {};
    const unsigned int vertex = compile(GL_VERTEX_SHADER, vertexSource, "Vertex", vertexPath, log);
    const unsigned int fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, "Fragment", fragmentPath, log);

    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    int success = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &success);
    if (success == 0) {
        glGetProgramInfoLog(id, logSize, nullptr, log);
        report(message::shaderLinkFailed(log));
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

int Shader::locate(const std::string& name) const {
    glUseProgram(id);
    return glGetUniformLocation(id, name.c_str());
}

void Shader::set(const std::string& name, int value) const {
    glUniform1i(locate(name), value);
}
void Shader::set(const std::string& name, float value) const {
    glUniform1f(locate(name), value);
}
void Shader::set(const std::string& name, const glm::vec2& value) const {
    glUniform2fv(locate(name), 1, glm::value_ptr(value));
}
void Shader::set(const std::string& name, const glm::vec3& value) const {
    glUniform3fv(locate(name), 1, glm::value_ptr(value));
}
void Shader::set(const std::string& name, const glm::vec4& value) const {
    glUniform4fv(locate(name), 1, glm::value_ptr(value));
}
void Shader::set(const std::string& name, const glm::mat3& value) const {
    glUniformMatrix3fv(locate(name), 1, GL_FALSE, glm::value_ptr(value));
}
void Shader::set(const std::string& name, const glm::mat4& value) const {
    glUniformMatrix4fv(locate(name), 1, GL_FALSE, glm::value_ptr(value));
}

bool linked(const Shader& shader) {
    // Name 0 is no program, which the driver would answer with an error.
    if (shader.id == 0) return false;
    int status = 0;
    glGetProgramiv(shader.id, GL_LINK_STATUS, &status);
    return status != 0;
}

bool useForDrawing(const Shader& shader) {
    if (!linked(shader)) return false;
    glUseProgram(shader.id);
    return true;
}

void bindTexture(unsigned int unit, unsigned int texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}
