/*
 * Draws two cut-down frames of a scene. One only binds the scene's targets in turn and copies the
 * last one to the window; the other runs the full renderFrame with trivial shaders in place of the
 * scene's own. Both use the shader pair built once in the constructor. The second changes the
 * scene while it runs, so it saves the programs first and puts them back afterwards.
 */
#include "FloorFrame.h"

#include "app/Frame.h"
#include "app/Scene.h"
#include "app/Window.h"

#include <glad/gl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
// Writes gl_ClipDistance[0] because its value is undefined if clipping is enabled and the shader
// leaves it unset.
const char* const flatVertex = "#version 460 core\n"
                               "layout(location = 0) in vec3 position;\n"
                               "uniform mat4 vp;\n"
                               "uniform mat4 model;\n"
                               "uniform vec4 clip_plane;\n"
                               "void main() { vec4 world = model * vec4(position, 1.0);\n"
                               "  gl_ClipDistance[0] = dot(clip_plane, world); gl_Position = vp * world; }\n";
const char* const flatFragment = "#version 460 core\n"
                                 "out vec4 colour;\n"
                                 "void main() { colour = vec4(0.2, 0.4, 0.6, 1.0); }\n";
// The constant clip distance of 1 keeps the whole quad, whatever clipping state earlier passes
// left on.
const char* const copyVertex = "#version 460 core\n"
                               "layout(location = 0) in vec2 position;\n"
                               "layout(location = 1) in vec2 texCoord;\n"
                               "out vec2 uv;\n"
                               "void main() { uv = texCoord; gl_ClipDistance[0] = 1.0;"
                               " gl_Position = vec4(position, 0.0, 1.0); }\n";
const char* const copyFragment = "#version 460 core\n"
                                 "in vec2 uv;\n"
                                 "out vec4 colour;\n"
                                 "uniform sampler2D screenTex;\n"
                                 "void main() { colour = vec4(texture(screenTex, uv).rgb, 1.0); }\n";

// Shader reads files, so the trivial pairs are written to a temporary folder first.
Shader buildShader(const char* name, const char* vertexSource, const char* fragmentSource) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "brinelore-capture";
    std::filesystem::create_directories(dir);
    const std::string vertex = (dir / (std::string(name) + ".vert")).string();
    const std::string fragment = (dir / (std::string(name) + ".frag")).string();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Shader opens it. A named stream could still hold text in its buffer.
    std::ofstream(vertex) << vertexSource;
    std::ofstream(fragment) << fragmentSource;
    return Shader(vertex.c_str(), fragment.c_str());
}
} // namespace

FloorFrame::FloorFrame()
    : flat(buildShader("flat", flatVertex, flatFragment)),
      copy(buildShader("copy", copyVertex, copyFragment)) {}

void FloorFrame::renderClears(Scene& scene) {
    window.beginFrame(glm::vec3(0.0f));
    scene.shadowTarget.bindDepth();
    scene.shadowTarget.unbindDepth();
    scene.refractionTarget.bind();
    scene.reflectionTarget.bind();
    scene.sceneTarget.bind();
    // The quad samples the colour texture of sceneTarget, so that target must not stay bound for
    // drawing: reading and writing one texture at once is undefined in OpenGL.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(copy.id);
    glBindVertexArray(scene.sceneTarget.quadVao);
    bindTexture(0, scene.sceneTarget.colourTexture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

void FloorFrame::renderTrivialPasses(Scene& scene) {
    // Every program the frame draws with.
    std::vector<Shader*> programs = {&scene.ocean.shader, &scene.light.shader, &scene.seabed.shader,
                                     &scene.cloud.shader};
    // Takes the model by reference, so the pointers lead to the scene's own shaders and not to
    // those of a copy. They stay valid only while no mesh is added or removed.
    const auto addModel = [&programs](Model& model) {
        for (Mesh& mesh : model.meshes)
            programs.push_back(&mesh.shader);
    };
    addModel(scene.standAloneFish.body);
    for (Fish& swimmer : scene.fish)
        addModel(swimmer.body);
    for (Model& blades : scene.grass)
        addModel(blades);

    // Copies are kept in the order of programs, so that saved[k] belongs to programs[k] when the
    // last loop restores them.
    std::vector<Shader> saved;
    for (Shader* program : programs) {
        saved.push_back(*program);
        *program = flat;
    }
    // Handled apart from the list because this pass draws a textured screen quad, which needs copy
    // and not flat.
    const Shader post = scene.sceneTarget.shader;
    scene.sceneTarget.shader = copy;
    renderFrame(scene);
    scene.sceneTarget.shader = post;
    for (std::size_t k = 0; k < programs.size(); ++k)
        *programs[k] = saved[k];
}
