/*
 * Creates the off-screen targets and switches rendering between them and the window. The window
 * pointer or size has to be set before a create call, because the textures take their dimensions
 * from it. Each creator attaches its textures to a new framebuffer and has checkStatus judge it;
 * createPostProcess builds on the colour target and adds the quad, the program and a constant
 * water depth. bind and bindDepth also clear the target they select.
 */
#include "render/Framebuffer.h"

#include "app/Window.h"
#include "data/Report.h"

#include <glad/gl.h>

namespace {
// Two triangles covering clip space: position x, y and texture u, v per vertex.
constexpr float quadVertices[] = {
    -1.0f, 1.0f,  0.0f, 1.0f, //
    -1.0f, -1.0f, 0.0f, 0.0f, //
    1.0f,  -1.0f, 1.0f, 0.0f, //
    -1.0f, 1.0f,  0.0f, 1.0f, //
    1.0f,  -1.0f, 1.0f, 0.0f, //
    1.0f,  1.0f,  1.0f, 1.0f,
};
// The attribute strides and offsets in createPostProcess rest on this layout: 6 vertices x 4
// floats x 4 bytes = 96.
static_assert(sizeof(quadVertices) == 96, "the quad is six vertices of four floats");

// Leaves the new texture bound, which callers use to set further parameters or texels before
// unbinding it.
unsigned int makeDepthTexture(int width, int height, GLint filter, GLint wrap) {
    unsigned int texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}
} // namespace

int Framebuffer::createColourTarget() {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);

    glGenTextures(1, &colourTexture);
    glBindTexture(GL_TEXTURE_2D, colourTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, window->width, window->height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);

    depthTexture = makeDepthTexture(window->width, window->height, GL_NEAREST, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
    glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, depthTexture, 0);
    return checkStatus();
}

int Framebuffer::createDepthTarget() {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);

    const int side = static_cast<int>(size);
    depthTexture = makeDepthTexture(side, side, GL_LINEAR, GL_CLAMP_TO_BORDER);
    const float far[] = {1.0f, 1.0f, 1.0f, 1.0f}; // outside the map the depth reads as the far plane
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
    glBindTexture(GL_TEXTURE_2D, 0);

    glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, depthTexture, 0);
    return checkStatus();
}

int Framebuffer::createPostProcess(const char* vertPath, const char* fragPath) {
    if (createColourTarget() == 1) return 1;

    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quadVertices), quadVertices, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);

    shader = Shader(vertPath, fragPath);
    setPostProcessSamplers(shader);

    waterDepthTexture = makeDepthTexture(1, 1, GL_NEAREST, GL_CLAMP_TO_EDGE);
    const float farPlane = 1.0f;
    // Writes to the 1 x 1 texture that makeDepthTexture left bound; 1.0 is the far end of the
    // depth range.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &farPlane);
    glBindTexture(GL_TEXTURE_2D, 0);
    return 0;
}

void Framebuffer::bind() {
    // Unbinds the active unit's texture, so that the target is not sampled there while it is being
    // drawn to.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
}

void Framebuffer::bindDepth() {
    const int side = static_cast<int>(size);
    // The viewport does not follow the framebuffer binding, so it is set to the map's size here
    // and put back by unbindDepth.
    glViewport(0, 0, side, side);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
}

void Framebuffer::unbindDepth() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window->width, window->height);
}

int Framebuffer::checkStatus() {
    // Judges the framebuffer bound at the moment, so creators call this while theirs is still
    // bound.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return 0;
    }
    report(message::framebufferIncomplete(static_cast<unsigned int>(status)));
    return 1;
}

void setPostProcessSamplers(const Shader& shader) {
    // glUniform1i writes to the current program, so this one is made current first and stays so
    // afterwards.
    glUseProgram(shader.id);
    int unit = 0;
    // The table's order gives the units: screenTex 0, depthTex 1, shadowDepthTex 2, waterDepthTex
    // 3. A name the program lacks has location -1, which GL ignores, and still uses up its unit.
    for (const PostProcessSampler& sampler : postProcessSamplers)
        glUniform1i(glGetUniformLocation(shader.id, sampler.name), unit++);
}
