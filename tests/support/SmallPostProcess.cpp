/*
 * Fills a small scene target by hand, runs the real post-processing over it and reads the picture
 * from the window's back buffer. makeTarget must come first, since the other two methods use the
 * textures and the size it sets up.
 */
#include "support/SmallPostProcess.h"

#include <glad/gl.h>

void SmallPostProcess::makeTarget(int width, int height) {
    small.width = small.framebufferWidth = width;
    small.height = small.framebufferHeight = height;
    // The target keeps a pointer to this member, which is declared before it and so outlives it.
    target.window = &small;
    ASSERT_EQ(target.createPostProcess(postProcessVertexPath, postProcessFragmentPath), 0);
}

void SmallPostProcess::upload(const std::vector<unsigned char>& colour, const std::vector<float>& depth) {
    // Rows come without padding: at width 5 an RGB row is 15 bytes, which the default alignment of
    // 4 would read as 16, skewing the rows above.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, target.colourTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, small.width, small.height, GL_RGB, GL_UNSIGNED_BYTE,
                    colour.data());
    glBindTexture(GL_TEXTURE_2D, target.depthTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, small.width, small.height, GL_DEPTH_COMPONENT, GL_FLOAT,
                    depth.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

std::vector<unsigned char> SmallPostProcess::drawWith(PostProcess& post, const FrameMatrices& m,
                                                      const glm::vec4& nearFar, float time,
                                                      unsigned int shadowMap, bool shafts) {
    PostProcessInput input;
    input.matrices = m;
    input.nearFar = nearFar;
    input.lightPosition = glm::vec3(0.0f, 60.0f, 75.0f);
    input.shadowMap = shadowMap != 0 ? shadowMap : target.waterDepthTexture;
    input.time = time;
    // The setting belongs to the caller's object, so it is put back after the draw for later
    // pictures.
    const int steps = post.volumetricSteps;
    if (!shafts) post.volumetricSteps = 0;
    glViewport(0, 0, small.width, small.height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    post.draw(target, input);
    post.volumetricSteps = steps;

    std::vector<unsigned char> pixels(static_cast<std::size_t>(small.width * small.height) * 4);
    // Read before a buffer swap, which would leave the back buffer undefined.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, small.width, small.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixels;
}
