/*
 * Builds an OpenGL program from two source files and writes its uniforms. The constructor reads
 * both files, puts their pieces in, adds the defines, compiles each stage and links; a failed step
 * is reported and the later ones still run, so the outcome is read from the link status, not from
 * an exception. Drawing code asks for that status through linked() or useForDrawing(). Each set()
 * goes through locate(), which leaves the program current as a side effect.
 */
#include "render/Shader.h"

#include "data/ByteOrderMark.h"
#include "data/Report.h"
#include "data/ShaderComposition.h"
#include "data/ShaderDefines.h"
#include "data/Swell.h"
#include "data/World.h"
#include "render/StartupCosts.h"

#include <glad/gl.h>

#include <fstream>
#include <glm/gtc/type_ptr.hpp>
#include <optional>
#include <sstream>
#include <vector>

namespace {
// Size of the shared log buffer, terminating null included: a longer driver message is cut to 511
// characters.
constexpr int logSize = 512;

// Both sources stay empty when either file fails, so a half-read pair never reaches the driver.
void readSources(const char* vertexPath, const char* fragmentPath, std::string& vertexSource,
                 std::string& fragmentSource) {
    std::ifstream vertexFile;
    std::ifstream fragmentFile;
    // Set before the files are opened, so that a failed open throws too and lands in the one catch
    // below.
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
        // Assigned only once both files are read and closed: a throw before this point leaves both
        // strings as the caller passed them.
        vertexSource = vertexStream.str();
        fragmentSource = fragmentStream.str();
    } catch (const std::ios_base::failure& error) {
        report(message::shaderFilesUnread());
        report(message::shaderPaths(vertexPath, fragmentPath));
        report(error.what());
    }
}

// An empty file gives an empty string, which counts as found; only nullopt marks a piece as
// missing.
std::optional<std::string> readPiece(const std::string& name) {
    std::ifstream file(shaderPieceRoot + name, std::ios::binary);
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return text.str();
}

// A source's pieces put in, or an empty source when one of them cannot be read, reported as a missing
// file is; the pieces' paths, in source-string order, name them in the driver's messages.
std::string composed(const std::string& source, const char* path, std::vector<std::string>& piecePaths,
                     bool& pieceMissing) {
    ComposedSource result = composeShader(source, readPiece);
    if (!result.missing.empty()) {
        // Raised but never cleared here, so one flag can gather the result of both stages' calls.
        pieceMissing = true;
        report(message::shaderFilesUnread());
        report(message::shaderPieceUnread(shaderPieceRoot + result.missing, path));
    }
    for (const std::string& piece : result.pieces)
        piecePaths.push_back(shaderPieceRoot + piece);
    return result.text;
}

// Returns the shader's name even when compilation failed; the link then fails as well and is
// reported in turn. `log` must hold logSize characters.
unsigned int compile(GLenum stage, const std::string& source, const char* label, const char* path,
                     const std::vector<std::string>& piecePaths, char* log) {
    const unsigned int shader = glCreateShader(stage);
    const char* text = source.c_str();
    // The null length array tells OpenGL that the text is null-terminated. It copies the text
    // during the call, so `source` need not outlive it.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    int success = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &success);
    if (success == 0) {
        glGetShaderInfoLog(shader, logSize, nullptr, log);
        report(message::shaderCompileFailed(label, path, withPieceNames(log, piecePaths).c_str()));
    }
    return shader;
}
} // namespace

Shader::Shader(const char* vertexPath, const char* fragmentPath, const std::string& defines) {
    // Runs until the constructor returns, so failed builds are counted too.
    const CostTimer cost(startupCosts.shaderBuildSeconds);
    std::string vertexSource;
    std::string fragmentSource;
    readSources(vertexPath, fragmentPath, vertexSource, fragmentSource);
    std::vector<std::string> vertexPieces;
    std::vector<std::string> fragmentPieces;
    bool pieceMissing = false;
    vertexSource = composed(vertexSource, vertexPath, vertexPieces, pieceMissing);
    fragmentSource = composed(fragmentSource, fragmentPath, fragmentPieces, pieceMissing);
    // As with a missing file, a missing piece leaves both sources empty.
    if (pieceMissing) {
        vertexSource.clear();
        fragmentSource.clear();
    }
    // Every program is given the world's figures and the swell's table it may use, then the build's own
    // settings.
    const std::string allDefines = worldDefines() + swellGlsl() + defines;
    // An empty source is left empty, so a failed read is not turned into a source made of defines
    // alone.
    if (!vertexSource.empty()) vertexSource = withDefines(vertexSource, allDefines);
    if (!fragmentSource.empty()) fragmentSource = withDefines(fragmentSource, allDefines);

    // One buffer serves both compilations and the link: each message is reported before the next
    // can overwrite it.
    char log[logSize] = {};
    const unsigned int vertex =
        compile(GL_VERTEX_SHADER, vertexSource, "Vertex", vertexPath, vertexPieces, log);
    const unsigned int fragment =
        compile(GL_FRAGMENT_SHADER, fragmentSource, "Fragment", fragmentPath, fragmentPieces, log);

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
    // The shaders are still attached, so this only marks them: OpenGL frees them once the program
    // is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

// glUniform calls write to the current program, hence the switch first. For a program that did not
// link the lookup gives -1, so the write that follows touches no other program's uniforms.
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
// GL_FALSE means no transposing: glm stores matrices by column, as OpenGL expects.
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
    // Binding acts on the active unit, so the unit is chosen first. Units count from 0: 3 selects
    // GL_TEXTURE3.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}
