#include "support/SmallPostProcess.h"

#include "app/Frame.h"
#include "app/PostProcess.h"
#include "support/SmallTarget.h"

#include <glad/gl.h>

void SmallPostProcess::makeTarget(int width, int height) {
    small.width = width;
    small.height = height;
    target.window = &small;
    ASSERT_EQ(target.createPostProcess(postProcessVertexPath, postProcessFragmentPath), 0);
}

void SmallPostProcess::upload(const std::vector<unsigned char>& colour, const std::vector<float>& depth) {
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

std::vector<unsigned char> SmallPostProcess::drawWith(const Shader& program, const FrameMatrices& m,
                                                      const glm::vec4& nearFar, float time,
                                                      unsigned int shadowMap, bool shafts) {
    writePostProcessSettings(program, m, glm::vec3(0.0f, 60.0f, 75.0f), nearFar);
    if (!shafts) program.set("volumetric_steps", 0);
    program.set("ct", time);
    const SmallTarget screen(small.width, small.height);
    screen.bind();
    const unsigned int textures[] = {target.colourTexture, target.depthTexture,
                                     shadowMap != 0 ? shadowMap : target.waterDepthTexture,
                                     target.waterDepthTexture};
    for (unsigned int unit = 0; unit < 4; ++unit)
        bindTexture(unit, textures[unit]);
    glUseProgram(program.id);
    glBindVertexArray(target.quadVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    return screen.readRgba();
}
