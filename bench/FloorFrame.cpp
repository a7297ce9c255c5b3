#include "FloorFrame.h"

#include "app/Frame.h"
#include "app/Scene.h"
#include "app/Window.h"

#include <glad/gl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {
// The clip distance is the signed height over the plane: with clip_plane (0, 1, 0, -2) a vertex at
// height 5 gives 3 and is kept, one at height 1 gives -1 and is cut. A plane of all zeros gives 0
// everywhere, which cuts nothing.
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
// The constant positive clip distance keeps the whole quad even while clipping is enabled; left
// unwritten, the value would be undefined.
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
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before Shader opens them. A file left by an earlier run is overwritten.
    std::ofstream(vertex) << vertexSource;
    std::ofstream(fragment) << fragmentSource;
    return Shader(vertex.c_str(), fragment.c_str());
}
void addSides(std::vector<GroupProgram>& programs, SidePrograms& sides) {
    // An id of 0 is no program object in OpenGL, so a side without a build is left out of the
    // group.
    for (SideProgram* program : {&sides.above, &sides.below})
        if (program->shader.id != 0) programs.push_back({&program->shader, program->side});
}

void addModel(std::vector<GroupProgram>& programs, Model& model) {
    for (Mesh& mesh : model.meshes)
        programs.push_back({&mesh.shader, WaterSide::Both});
}

} // namespace

// The pointers reach into the scene's own objects, so they hold only as long as the scene lives
// and its model, mesh and fish lists are not resized. The ocean and the post-processing list their
// plain program along with the side builds, so a swap covers whichever of them the frame draws
// with.
std::vector<GroupProgram> programsOf(Scene& scene, ProgramGroup group) {
    std::vector<GroupProgram> programs;
    switch (group) {
    case ProgramGroup::Ocean:
        programs.push_back({&scene.ocean.shader, WaterSide::Both});
        addSides(programs, scene.ocean.sides);
        break;
    case ProgramGroup::Light:
        programs.push_back({&scene.light.shader, WaterSide::Both});
        break;
    case ProgramGroup::Seabed:
        programs.push_back({&scene.seabed.shader, WaterSide::Both});
        break;
    case ProgramGroup::Cloud:
        programs.push_back({&scene.cloud.shader, WaterSide::Both});
        break;
    case ProgramGroup::Fish:
        addModel(programs, scene.standAloneFish.body);
        for (Fish& swimmer : scene.fish)
            addModel(programs, swimmer.body);
        break;
    case ProgramGroup::Grass:
        for (Model& blades : scene.grass)
            addModel(programs, blades);
        break;
    case ProgramGroup::PostProcess:
        programs.push_back({&scene.sceneTarget.shader, WaterSide::Both});
        addSides(programs, scene.post.sides);
        break;
    }
    return programs;
}

// Indexed by the value of ProgramGroup, so the order must follow the enum: entry 2, "seabed", is
// ProgramGroup::Seabed.
const char* const programGroupNames[programGroupCount] = {"ocean", "light", "seabed",         "cloud",
                                                          "fish",  "grass", "post-processing"};

// Both programs are built here, so an OpenGL context must be current when a FloorFrame is made.
FloorFrame::FloorFrame()
    : flat(buildShader("flat", flatVertex, flatFragment)),
      copy(buildShader("copy", copyVertex, copyFragment)) {}

void FloorFrame::renderClears(Scene& scene) {
    window.beginFrame(glm::vec3(0.0f));
    // Nothing is drawn between these calls, which leaves just the target set-up that each real
    // pass does before its first draw.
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
    // The screenTex uniform is not set here; a sampler uniform starts at 0, so the image has to be
    // on unit 0.
    bindTexture(0, scene.sceneTarget.colourTexture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

// The list names every value of ProgramGroup; a group added to the enum must be added here too, or
// its real shading would count as part of the floor.
void FloorFrame::renderTrivialPasses(Scene& scene) {
    renderSwapped(scene, {ProgramGroup::Ocean, ProgramGroup::Light, ProgramGroup::Seabed, ProgramGroup::Cloud,
                          ProgramGroup::Fish, ProgramGroup::Grass, ProgramGroup::PostProcess});
}

void FloorFrame::renderWithTrivial(Scene& scene, ProgramGroup group) {
    renderSwapped(scene, {group});
}

void renderSwapped(Scene& scene, ProgramSwaps& swaps) {
    for (auto& [program, other] : swaps)
        std::swap(*program, other);
    renderFrame(scene);
    for (auto& [program, other] : swaps)
        std::swap(*program, other);
}

void FloorFrame::renderSwapped(Scene& scene, const std::vector<ProgramGroup>& groups) {
    ProgramSwaps swaps;
    for (const ProgramGroup group : groups) {
        // The post-processing draws a quad with flat positions and texture coordinates, which the
        // copy pair reads; the flat pair expects vertices in space and a camera matrix.
        const Shader& trivial = group == ProgramGroup::PostProcess ? copy : flat;
        // Every entry holds its own copy of the trivial Shader, because the swap overwrites it;
        // the members flat and copy stay as they were.
        for (const GroupProgram& program : programsOf(scene, group))
            swaps.emplace_back(program.shader, trivial);
    }
    ::renderSwapped(scene, swaps);
}
