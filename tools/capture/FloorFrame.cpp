#include "FloorFrame.h"

#include "app/Scene.h"
#include "app/Window.h"

#include <glad/gl.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {
const char* const vertexSource = "#version 460 core\n"
                                 "layout(location = 0) in vec2 position;\n"
                                 "layout(location = 1) in vec2 texCoord;\n"
                                 "out vec2 uv;\n"
                                 "void main() { uv = texCoord; gl_ClipDistance[0] = 1.0;"
                                 " gl_Position = vec4(position, 0.0, 1.0); }\n";
const char* const fragmentSource = "#version 460 core\n"
                                   "in vec2 uv;\n"
                                   "out vec4 colour;\n"
                                   "uniform sampler2D screenTex;\n"
                                   "void main() { colour = vec4(texture(screenTex, uv).rgb, 1.0); }\n";

// Shader reads files, so the trivial pair is written next to the build's temporary files first.
Shader buildCopyShader() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "brinelore-capture";
    std::filesystem::create_directories(dir);
    const std::string vertex = (dir / "floor.vert").string();
    const std::string fragment = (dir / "floor.frag").string();
    std::ofstream(vertex) << vertexSource;
    std::ofstream(fragment) << fragmentSource;
    return Shader(vertex.c_str(), fragment.c_str());
}
} // namespace

FloorFrame::FloorFrame() : copy(buildCopyShader()) {}

void FloorFrame::render(Scene& scene) {
    window.beginFrame(glm::vec3(0.0f));
    scene.shadowTarget.bindDepth();
    scene.shadowTarget.unbindDepth();
    scene.refractionTarget.bind();
    scene.reflectionTarget.bind();
    scene.sceneTarget.bind();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(copy.id);
    glBindVertexArray(scene.sceneTarget.quadVao);
    bindTexture(0, scene.sceneTarget.colourTexture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}
