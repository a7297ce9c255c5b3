/*
 * Gives GL tests a texture-backed framebuffer to draw into and copy back to the CPU, plus a
 * one-pixel probe built on it. The constructor fixes size and format, bind() prepares a draw, and
 * the read functions fetch the pixels. sampleRed() runs that whole path on a 1x1 float target. A
 * GL context must be current throughout, and the bindings change along the way.
 */
#include "support/SmallTarget.h"

#include "render/Shader.h"
#include "support/GlContext.h"

#include <glad/gl.h>

SmallTarget::SmallTarget(int width_, int height_, bool floatRed) : width(width_), height(height_) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, floatRed ? GL_R32F : GL_RGBA8, width, height, 0,
                 floatRed ? GL_RED : GL_RGBA, floatRed ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    // The default minification filter expects mipmaps; with only level 0 allocated, the texture
    // would be incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SmallTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<unsigned char> SmallTarget::readRgba() const {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    // Rows are packed without padding to match the vector; 4 is GL's default, put back afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixels;
}

std::vector<float> SmallTarget::readRed() const {
    std::vector<float> values(static_cast<std::size_t>(width * height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    // A row of floats is a multiple of 4 bytes, so the default pack alignment adds no padding.
    glReadPixels(0, 0, width, height, GL_RED, GL_FLOAT, values.data());
    return values;
}

float sampleRed(unsigned int texture, float u, float v) {
    static const Shader sampler = [] {
        const std::string dir = scratchDirectory("sample-red");
        // One triangle covering the whole target, built from the vertex number alone.
        writeFile(dir + "/s.vert",
                  "#version 460 core\n"
                  "void main() {\n"
                  "    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n"
                  "    gl_ClipDistance[0] = 1.0;\n"
                  "    gl_Position = vec4(p, 0.0, 1.0);\n"
                  "}\n");
        // The coordinate is a uniform, so its screen derivatives are zero and the lookup does not
        // fall to a smaller mip level.
        writeFile(dir + "/s.frag", "#version 460 core\n"
                                   "uniform sampler2D tex;\nuniform vec2 at;\nout vec4 value;\n"
                                   "void main() { value = vec4(texture(tex, at).r, 0.0, 0.0, 1.0); }\n");
        return Shader((dir + "/s.vert").c_str(), (dir + "/s.frag").c_str());
    }();
    static const SmallTarget target(1, 1, true);
    // The core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes.
    static unsigned int emptyVao = [] {
        unsigned int vao = 0;
        glGenVertexArrays(1, &vao);
        return vao;
    }();

    // The target and its 1x1 viewport stay bound on return, so a caller must bind its own before
    // drawing again.
    target.bind();
    glBindVertexArray(emptyVao);
    sampler.set("tex", 0);
    sampler.set("at", glm::vec2(u, v));
    bindTexture(0, texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    return target.readRed()[0];
}
