// The real post-processing on a scene target of its own, small enough to fill and read back in a GL test.
#pragma once

#include "app/PostProcess.h"
#include "app/Window.h"
#include "render/Framebuffer.h"
#include "support/GlContext.h"

#include <glm/glm.hpp>

#include <vector>

class SmallPostProcess : public GlTest {
  protected:
    Window small; // the picture's size and the screen's alike, so the pass draws straight to the screen
    Framebuffer target;
    PostProcess general; // no side programs: every picture is drawn with the scene target's own program

    // The scene target at `width` x `height`, with the real post-processing files.
    void makeTarget(int width, int height);
    // The main pass's picture: RGB bytes and depths, row 0 at the bottom.
    void upload(const std::vector<unsigned char>& colour, const std::vector<float>& depth);

    // The picture `post`'s draw makes of the target with the frame's settings for `m`, the near and far
    // planes of `nearFar` and the clock at `time`, for still water at height 0, RGBA, row 0 at the bottom:
    // the lower left corner of the test window, drawn with neither blending nor a depth test, so that it
    // holds what the shader wrote. `shadowMap` 0 stands the far-plane placeholder in for the shadow map:
    // nothing is in shadow. Without `shafts` the light shafts under the water are asked for no steps,
    // which leaves them out.
    std::vector<unsigned char> drawWith(PostProcess& post, const FrameMatrices& m, const glm::vec4& nearFar,
                                        float time, unsigned int shadowMap = 0, bool shafts = true);
};
