// The last draw of a frame: the main pass's image, with fog, tint, blur and light shafts, to the screen.
#pragma once

#include "app/Frame.h"
#include "data/WaterSide.h"
#include "data/World.h"
#include "render/Framebuffer.h"
#include "render/SidePrograms.h"

#include <glm/glm.hpp>

// The post-processing's shader pair.
constexpr const char* postProcessVertexPath = "res/shaders/framebuffer.vert";
constexpr const char* postProcessFragmentPath = "res/shaders/framebuffer.frag";

// How far the eye sees under the water (underWaterViewingDistance) and the haze's depth (maxFogDepth) are
// the world's (data/World.h).

// The presentation's pair, for a screen that is not the picture's size.
constexpr const char* presentVertexPath = "res/shaders/present.vert";
constexpr const char* presentFragmentPath = "res/shaders/present.frag";

// Everything one draw of the pass reads besides the scene target, handed over by the frame.
struct PostProcessInput {
    FrameMatrices matrices;        // the eye, the inverse view and projection, the light's matrix
    glm::vec4 nearFar{0.0f};       // the camera's "near_far": near and far planes, aspect, field of view
    glm::vec3 lightPosition{0.0f}; // "light_pos"
    unsigned int shadowMap = 0;    // the shadow target's depth
    float time = 0.0f;             // the frame's clock, "ct"
    float waterHeight = 0.0f;      // which side of the water the picture shows is judged against it
};

// Everything the pass keeps besides what the design gives the scene target: the programs for a picture
// wholly on one side of the water, the first frame's warm-up of the programs it does not use, and the
// picture's way to a screen of another size.
class PostProcess {
  public:
    // The scene target's program built for a picture wholly above or wholly below the water; none when
    // the scene target's own did not link, or for a pass made without a target.
    SidePrograms sides;
    // Steps of the light shafts under the water ("volumetric_steps"); a test that judges the rest of the
    // shading asks for none, which leaves the shafts out.
    int volumetricSteps = 64;
    bool prepared = false; // whether a frame has drawn with all three programs yet
    // The picture at its own size for a screen of another size, presented from here; made by the first
    // frame that needs it, never on a 1920 x 1080 screen. Status -1 until then, else the creation's.
    Framebuffer screenTarget;
    int screenTargetStatus = -1;
    // Draws the screen target's picture as a textured quad into the letterbox's rectangle: a copy by a
    // draw suits every default framebuffer, a multisampled one too, where a blit would be an error. Built
    // with the screen target.
    Shader presenter;

    // Without a target: every picture is drawn with the scene target's own program.
    PostProcess() = default;
    // The side programs from the files of the scene target's program.
    explicit PostProcess(const Framebuffer& sceneTarget);

    // The post-processing settings and the frame's camera and light data, in the order the program
    // expects them; everything but the clock "ct".
    void writeSettings(const Shader& shader, const PostProcessInput& input) const;

    // Draws the scene target's quad over the whole default framebuffer, cleared to red first so that any
    // fragment the shader leaves out shows, with the program for the side of the water that the picture
    // shows, reading the scene target's picture and depth and the input's shadow map, which goes into the
    // target's `shadowDepthTexture`. The picture's size and the screen's are those of the target's window.
    // The shader finds its texels by the pixel's window position, so on a screen that is not the picture's
    // size the quad goes to the screen target at the picture's size instead, and the picture is presented
    // from there, filtered, in the screen's centred rectangle of the picture's shape between black bars.
    // The viewport is the picture's again after.
    void draw(Framebuffer& sceneTarget, const PostProcessInput& input);

  private:
    static void drawQuad(const Framebuffer& sceneTarget, const Shader& program);
    void prepareOtherPrograms(const Framebuffer& sceneTarget, const Shader& used);
    unsigned int pictureTarget(Window& screen);
    void present(const Framebuffer& sceneTarget) const;
};
