// The last draw of a frame: the main pass's image, with fog, tint, blur and light shafts, to the screen.
#pragma once

#include "data/WaterSide.h"
#include "data/World.h"
#include "render/Framebuffer.h"
#include "render/SidePrograms.h"

#include <glm/glm.hpp>

struct FrameMatrices;

// The post-processing's shader pair.
constexpr const char* postProcessVertexPath = "res/shaders/framebuffer.vert";
constexpr const char* postProcessFragmentPath = "res/shaders/framebuffer.frag";

// How far the eye sees under the water (underWaterViewingDistance) and the haze's depth (maxFogDepth) are
// the world's (data/World.h).

// The presentation's pair, for a screen that is not the picture's size.
constexpr const char* presentVertexPath = "res/shaders/present.vert";
constexpr const char* presentFragmentPath = "res/shaders/present.frag";

// The post-processing settings and the frame's camera and light data, in the order the program expects
// them; everything but the clock "ct".
void writePostProcessSettings(const Shader& shader, const FrameMatrices& matrices,
                              const glm::vec3& lightPosition, const glm::vec4& nearFar);

// Everything the pass keeps besides what the design gives the scene target: the programs for a picture
// wholly on one side of the water, the first frame's warm-up of the programs it does not use, and the
// picture's way to a screen of another size.
class PostProcess {
  public:
    // The scene target: its program (for a picture the waterline may cross), its quad and the textures
    // the pass reads are its own, and the pass draws with them where they are.
    Framebuffer* sceneTarget = nullptr;
    // The scene target's program built for a picture wholly above or wholly below the water; none when
    // the scene target's own did not link.
    SidePrograms sides;
    bool prepared = false; // whether a frame has drawn with all three programs yet
    // The picture at its own size for a screen of another size, presented from here; made by the first
    // frame that needs it, never on a 1920 x 1080 screen. Status -1 until then, else the creation's.
    Framebuffer screenTarget;
    int screenTargetStatus = -1;
    // Draws the screen target's picture as a textured quad into the letterbox's rectangle: a copy by a
    // draw suits every default framebuffer, a multisampled one too, where a blit would be an error. Built
    // with the screen target.
    Shader presenter;

    PostProcess() = default;
    explicit PostProcess(Framebuffer& sceneTarget);

    // The program for a picture that shows `side`, the scene target's own for Both.
    const Shader& programFor(WaterSide side) const;

    // Draws the scene target's quad over the whole default framebuffer, cleared to red first so that any
    // fragment the shader leaves out shows, with the program for the side of the water at `waterHeight`
    // that the picture shows, `shadowMap` as the shadow map. The shader finds its texels by the pixel's
    // window position, so on a screen that is not 1920 x 1080 the quad goes to the screen target at that
    // size instead, and the picture is presented from there, filtered, in the screen's centred 16:9
    // rectangle between black bars. The viewport is the picture's again after.
    void draw(const FrameMatrices& matrices, const glm::vec3& lightPosition, unsigned int shadowMap,
              float waterHeight);

  private:
    void drawQuad(const Shader& program) const;
    void prepareOtherPrograms(const Shader& used);
    unsigned int pictureTarget();
    void present() const;
};
