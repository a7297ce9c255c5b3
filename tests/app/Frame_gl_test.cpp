// What three whole frames of the real scene, above, below and at the water, write into its programs (the
// post-processing, the ocean, the seabed, the cloud layer, the light, the fish and the grass), against
// what their real shader files declare: a uniform written that no shader of its program declares is lost,
// and one declared that nothing writes is shaded from a zero.
#include "app/Frame.h"
#include "app/Scene.h"
#include "app/Window.h"
#include "camera/AnimatedCamera.h"
#include "data/WaterSide.h"
#include "support/GlContext.h"
#include "support/UniformDeclarations.h"
#include "support/UniformWrites.h"

#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

#include <optional>
#include <string>
#include <vector>

namespace {
// The mismatches kept on purpose, each with its reason: inputs a program is handed by design that its
// shaders leave out, and one input a shared shader declares that the frame never gives that program.
struct DeliberateInput {
    std::string program;
    std::string name;
    bool written; // written though not declared; otherwise declared though never written
    const char* why;
};
const DeliberateInput deliberateInputs[] = {
    {"cloud", "obj_pos", true,
     "the cloud layer's position belongs to the settings the frame hands the layer; its shaders place the "
     "square by \"model\" and need it no other way"},
    {"cloud", "colour", true,
     "every geometry's draw sends its colour; the cloud layer shades with a palette of its own"},
    {"seabed", "colour", true,
     "every geometry's draw sends its colour; the seabed takes its colours from its settings"},
    {"fish", "wave_params", true, "every model's draw sends its sway; only the sea grass sways"},
    {"fish", "ct", true, "every model's draw sends the time; the fish move by their bones, not by the clock"},
    {"sea grass", "clip_plane", false,
     "the model shaders take the clip plane the fish are given in the reflection pass; no pass clips the "
     "grass, and the plane's initial zeros keep all of it"},
};

bool deliberate(const std::string& program, const std::string& name, bool written) {
    for (const DeliberateInput& input : deliberateInputs)
        if (input.program == program && input.name == name && input.written == written) return true;
    return false;
}

std::string listed(const std::vector<std::string>& files, const char* joiner = " and ") {
    std::string text;
    for (const std::string& file : files)
        text += (text.empty() ? "" : joiner) + file;
    return text;
}

class FrameUniforms : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        ImGui::CreateContext();
        ImGui_ImplGlfw_InitForOpenGL(testWindow(), false);
        ImGui_ImplOpenGL3_Init("#version 460 core");
        saved = camera;
    }
    void TearDown() override {
        camera = saved; // the frames move the global camera and mark the tour started
        tourStarted = false;
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplGlfw_Shutdown();
        ImGui::DestroyContext();
        GlTest::TearDown();
    }
    AnimatedCamera saved{glm::vec3(0.0f), glm::vec3(0, 1, 0), glm::vec3(0, 0, -1)};
    // One frame as the program renders it, closed without presenting it.
    static void renderOneFrame(Scene& scene) {
        renderFrame(scene);
        ImGui::EndFrame();
    }
};

// A frame of the test, drawn from an eye at `eyeHeight`: the whole picture and the water surface must be
// seen from `side`, or the programs built for that side are never drawn with.
struct IntendedFrame {
    const char* name;
    float eyeHeight;
    WaterSide side;
};

const char* sideName(WaterSide side) {
    switch (side) {
    case WaterSide::Above:
        return "above the water";
    case WaterSide::Below:
        return "below the water";
    case WaterSide::Both:
        break;
    }
    return "both sides of the water";
}

// Empty when the frame about to be drawn is seen from its intended side, else the one line that says
// otherwise. The frame takes its side from the camera as it is now: the tour, marked started, moves nothing.
std::string wrongSide(const IntendedFrame& frame, const Scene& scene) {
    const std::string which = std::string("the frame ") + frame.name;
    if (camera.playing) return which + " would be drawn from the tour's camera";
    const float water = scene.ocean.waterHeight;
    const WaterSide picture = pictureSide(
        glm::inverse(camera.getViewMatrix()), glm::inverse(camera.getProjectionMatrix(window.aspectRatio)),
        camera.position, camera.getNearFar().x, glm::vec2(window.width, window.height), water);
    const WaterSide surface = eyeSide(camera.position.y, surfaceAt(camera.position, window.elapsedTime),
                                      nearPlaneReach(camera.getNearFar()));
    if (picture != frame.side) return which + " would show a picture of " + sideName(picture);
    if (surface != frame.side) return which + " would see the surface from " + sideName(surface);
    return "";
}

TEST_F(FrameUniforms, EveryUniformWrittenIsDeclaredAndEveryDeclaredOneWritten) {
    UniformWrites writes; // from before the scene: the post-processing's samplers are set when it is built
    Scene scene;
    // The fish swim from the first frame on, so that their draws write too.
    Fish& swimmer = scene.fish.at(0);
    swimmer.swimDelay = 0.0f;
    swimmer.swimDuration = 1e6f;
    swimmer.start(0.0f);
    // The tour would take the camera to its first key on the first frame past its delay, which a slow
    // start-up reaches before the frames below; marked started, it never begins.
    tourStarted = true;
    const IntendedFrame frames[] = {
        {"above the water", 10.0f, WaterSide::Above},
        {"below the water", -10.0f, WaterSide::Below},
        {"at the water", 0.0f, WaterSide::Both}, // the picture shows both sides
    };
    for (const IntendedFrame& frame : frames) {
        camera.position.y = frame.eyeHeight;
        const std::string wrong = wrongSide(frame, scene);
        ASSERT_TRUE(wrong.empty()) << wrong;
        renderOneFrame(scene);
    }

    struct Program {
        std::string name;
        unsigned int id;
        std::vector<std::string> files;
    };
    const Program programs[] = {
        {"post-processing",
         scene.sceneTarget.shader.id,
         {"res/shaders/framebuffer.vert", "res/shaders/framebuffer.frag"}},
        {"post-processing",
         scene.post.sides.above.shader.id,
         {"res/shaders/framebuffer.vert", "res/shaders/framebuffer.frag"}},
        {"post-processing",
         scene.post.sides.below.shader.id,
         {"res/shaders/framebuffer.vert", "res/shaders/framebuffer.frag"}},
        {"ocean", scene.ocean.shader.id, {"res/shaders/ocean.vert", "res/shaders/ocean.frag"}},
        {"ocean", scene.ocean.sides.above.shader.id, {"res/shaders/ocean.vert", "res/shaders/ocean.frag"}},
        {"ocean", scene.ocean.sides.below.shader.id, {"res/shaders/ocean.vert", "res/shaders/ocean.frag"}},
        {"seabed", scene.seabed.shader.id, {"res/shaders/land.vert", "res/shaders/land.frag"}},
        {"cloud", scene.cloud.shader.id, {"res/shaders/cloud.vert", "res/shaders/cloud.frag"}},
        {"light", scene.light.shader.id, {"res/shaders/sphere.vert", "res/shaders/sphere.frag"}},
        {"sea grass",
         scene.grass.at(0).meshes.at(0).shader.id,
         {"res/shaders/sea_grass.vert", "res/shaders/fish.frag"}},
        {"fish",
         scene.fish.at(0).body.meshes.at(0).shader.id,
         {"res/shaders/fish.vert", "res/shaders/fish.frag"}},
    };
    for (const Program& program : programs) {
        ASSERT_NE(program.id, 0u) << program.name;
        const std::set<std::string> written = writes.of(program.id);
        const std::set<std::string> declared = declaredUniforms(program.files);
        EXPECT_FALSE(declared.empty()) << listed(program.files);
        for (const std::string& name : written)
            if (declared.count(name) == 0 && !deliberate(program.name, name, true))
                ADD_FAILURE() << "the " << program.name << " program is written \"" << name
                              << "\", which neither " << listed(program.files, " nor ") << " declares";
        for (const std::string& name : declared)
            if (written.count(name) == 0 && !deliberate(program.name, name, false))
                ADD_FAILURE() << listed(program.files) << " declare \"" << name << "\", which the "
                              << program.name << " program is never written";
        for (const DeliberateInput& input : deliberateInputs) {
            if (input.program != program.name) continue;
            EXPECT_NE(written.count(input.name), declared.count(input.name))
                << input.name << " is now written and declared alike, or neither: drop it here (" << input.why
                << ")";
            EXPECT_EQ(written.count(input.name), input.written ? 1u : 0u) << input.name << ": " << input.why;
        }
    }
}
} // namespace
