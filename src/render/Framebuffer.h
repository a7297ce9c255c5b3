// Off-screen render targets: window-sized colour + depth, square depth only, and the scene target
// that also owns the full-screen quad and the post-processing program.
#pragma once

#include "render/Shader.h"

class Window;

class Framebuffer {
  public:
    unsigned int fbo = 0;
    unsigned int size = 0;    // side of the square depth-only target
    Shader shader;            // post-processing program of the scene target
    Window* window = nullptr; // sizes the colour targets and the viewport unbindDepth restores
    unsigned int colourTexture = 0;
    unsigned int depthTexture = 0;
    unsigned int shadowDepthTexture = 0;
    // Unit 3 of the post-processing draw. Nothing renders a separate water depth, so it names a 1 x 1
    // depth texture at the far plane: the shader always samples a defined value.
    unsigned int waterDepthTexture = 0;
    unsigned int quadVao = 0;
    unsigned int quadVbo = 0;

    // Creation operations return 0 when the target is complete, 1 (after a message) when it is not.
    int createColourTarget();
    int createDepthTarget();
    int createPostProcess(const char* vertPath, const char* fragPath);

    void bind();
    void bindDepth();
    void unbindDepth();

  private:
    int checkStatus();
};

// The post-processing's texture units, in unit order: entry k names the sampler on unit k and the scene
// target's texture the pass binds there (the picture, its depth, the shadow map, the water depth).
struct PostProcessSampler {
    const char* name;
    unsigned int Framebuffer::*texture;
};
constexpr PostProcessSampler postProcessSamplers[] = {
    {"screenTex", &Framebuffer::colourTexture},
    {"depthTex", &Framebuffer::depthTexture},
    {"shadowDepthTex", &Framebuffer::shadowDepthTexture},
    {"waterDepthTex", &Framebuffer::waterDepthTexture},
};

// Points a post-processing program's samplers at their units.
void setPostProcessSamplers(const Shader& shader);
