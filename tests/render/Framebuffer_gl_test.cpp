/*
 * Creates the three kinds of render target and checks them through GL's own queries. The fixture
 * gives each target a window to take its size from, and the helpers read attachment and texture
 * properties back. The successful cases look at formats, sizes, viewport, border depth, sampler
 * units and the quad's vertex layout. The failing case gives all three kinds a zero size and
 * follows what they return, print and leave bound.
 */
#include "app/Window.h"
#include "render/Framebuffer.h"
#include "support/GlContext.h"
#include "support/SmallTarget.h"

#include <glad/gl.h>

#include <gmock/gmock.h>

using ::testing::StartsWith;

namespace {
// Queries whatever framebuffer is bound at the moment, so the caller has to bind the target first.
int attachmentParameter(GLenum attachment, GLenum name) {
    int value = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, name, &value);
    return value;
}

// Leaves texture 0 bound on the active unit, so an earlier 2D binding there does not survive the
// call.
int levelParameter(unsigned int texture, GLenum name) {
    int value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

// Colour attachments other than `used` are empty.
void expectOnlyColourAttachment(int used) {
    // The driver decides how many colour attachments there are. With `used` at -1 no index
    // matches, so all of them must be empty.
    int count = 0;
    glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &count);
    for (int k = 0; k < count; ++k)
        EXPECT_EQ(attachmentParameter(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(k),
                                      GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE),
                  k == used ? GL_TEXTURE : GL_NONE)
            << "colour attachment " << k;
}

class FramebufferTest : public GlTest {
  protected:
    Framebuffer target;
    void SetUp() override {
        GlTest::SetUp();
        // The target takes its size from the window through this pointer, so it has to be set
        // before a create call.
        target.window = &window;
    }
};
} // namespace

TEST_F(FramebufferTest, ColourTargetHasOneRgb8AndOneDepth24AttachmentOfTheWindowSize) {
    ASSERT_EQ(target.createColourTarget(), 0);
    // Starts at -1 so that a query which wrote nothing could not pass for the default framebuffer,
    // 0.
    int bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0) << "a complete target unbinds itself";

    // Creation has unbound the target, and the attachment queries need it bound again.
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    expectOnlyColourAttachment(0);
    EXPECT_EQ(attachmentParameter(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
              static_cast<int>(target.colourTexture));
    for (GLenum channel : {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                           GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE})
        EXPECT_EQ(attachmentParameter(GL_COLOR_ATTACHMENT0, channel), 8);
    EXPECT_EQ(attachmentParameter(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE), 0);

    // A renderbuffer could hold depth as well, but shaders could not sample it as a texture.
    EXPECT_EQ(attachmentParameter(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE), GL_TEXTURE);
    EXPECT_EQ(attachmentParameter(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
              static_cast<int>(target.depthTexture));
    EXPECT_EQ(attachmentParameter(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE), 24);
    EXPECT_EQ(attachmentParameter(GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE), GL_NONE);

    for (unsigned int texture : {target.colourTexture, target.depthTexture}) {
        EXPECT_EQ(levelParameter(texture, GL_TEXTURE_WIDTH), 1920);
        EXPECT_EQ(levelParameter(texture, GL_TEXTURE_HEIGHT), 1080);
    }
    EXPECT_EQ(levelParameter(target.depthTexture, GL_TEXTURE_INTERNAL_FORMAT), GL_DEPTH_COMPONENT24);
}

TEST_F(FramebufferTest, DepthTargetHasNoColourAndReadsFarPlaneOutsideTheMap) {
    // The depth target is a square with this side and does not follow the window, so its viewport
    // has to be switched on binding and put back on unbinding.
    target.size = 8192;
    ASSERT_EQ(target.createDepthTarget(), 0);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    expectOnlyColourAttachment(-1);
    EXPECT_EQ(attachmentParameter(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE), 24);
    EXPECT_EQ(levelParameter(target.depthTexture, GL_TEXTURE_WIDTH), 8192);
    EXPECT_EQ(levelParameter(target.depthTexture, GL_TEXTURE_HEIGHT), 8192);

    // Fill the map with a depth that is not the border's, so the two can be told apart.
    glClearDepth(0.25);
    // Binding clears the map with the clear depth in force, so it now holds 0.25. That value is
    // context state, so it goes back to 1.0 at once, before another clear can pick it up.
    target.bindDepth();
    glClearDepth(1.0);
    int viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 8192);
    EXPECT_EQ(viewport[3], 8192);
    target.unbindDepth();
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_THAT(viewport, ::testing::ElementsAre(0, 0, 1920, 1080));

    EXPECT_FLOAT_EQ(sampleRed(target.depthTexture, 0.5f, 0.5f), 0.25f);
    // One point past each edge and one far off a corner. Clamping to the edge or repeating the map
    // would return 0.25 here; the border's 1.0 means nothing outside the map counts as nearer than
    // the far plane.
    const float outside[][2] = {{-0.5f, 0.5f}, {1.5f, 0.5f}, {0.5f, -0.5f}, {0.5f, 1.5f}, {-3.0f, 4.0f}};
    for (const auto& uv : outside)
        EXPECT_FLOAT_EQ(sampleRed(target.depthTexture, uv[0], uv[1]), 1.0f) << uv[0] << ", " << uv[1];
}

TEST_F(FramebufferTest, IncompleteTargetReportsItsStatusAndStaysBound) {
    // A zero-sized image is never attachment-complete, whatever the driver.
    Window empty;
    empty.width = 0;
    empty.height = 0;
    struct Case {
        const char* name;
        int (*create)(Framebuffer&);
    };
    // Lambdas without captures convert to plain function pointers, which lets one loop call three
    // functions with different parameters. The shader names need no files behind them, since
    // creation stops before the program is built.
    const Case cases[] = {
        {"colour", [](Framebuffer& f) { return f.createColourTarget(); }},
        {"depth", [](Framebuffer& f) { return f.createDepthTarget(); }},
        {"post-process", [](Framebuffer& f) { return f.createPostProcess("none.vert", "none.frag"); }},
    };
    for (const Case& c : cases) {
        Framebuffer incomplete;
        incomplete.window = &empty;
        // The depth target reads this size while the other two use the window's, so both are zero.
        incomplete.size = 0;
        testing::internal::CaptureStdout();
        const int result = c.create(incomplete);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, 1) << c.name;

        int bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        // Since the failed target is still bound, the status can be asked for again here and
        // compared with the number in the message.
        EXPECT_EQ(bound, static_cast<int>(incomplete.fbo)) << c.name;
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        EXPECT_NE(status, static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE)) << c.name;
        EXPECT_EQ(out, "Framebuffer is not complete: " + std::to_string(status) + "\n") << c.name;
        // The post-processing target stops before its quad and program.
        EXPECT_EQ(incomplete.quadVao, 0u) << c.name;
        EXPECT_EQ(incomplete.shader.id, 0u) << c.name;
        // A failed creation does not unbind, so this keeps one case from leaking into the next.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

TEST_F(FramebufferTest, PostProcessTargetSetsItsSamplerUnitsAndAFarPlaneWaterDepth) {
    const std::string dir = scratchDirectory("post-process");
    writeFile(dir + "/p.vert", "#version 460 core\nlayout(location = 0) in vec2 position;\n"
                               "layout(location = 1) in vec2 texCoord;\nout vec2 uv;\n"
                               "void main() { uv = texCoord; gl_Position = vec4(position, 0.0, 1.0); }\n");
    // The shader has to use all four samplers, because a linker may drop unused uniforms and their
    // location would then be -1.
    writeFile(dir + "/p.frag", "#version 460 core\nin vec2 uv;\nout vec4 c;\n"
                               "uniform sampler2D screenTex, depthTex, shadowDepthTex, waterDepthTex;\n"
                               "void main() { c = texture(screenTex, uv) + texture(depthTex, uv)\n"
                               "    + texture(shadowDepthTex, uv) + texture(waterDepthTex, uv); }\n");
    ASSERT_EQ(target.createPostProcess((dir + "/p.vert").c_str(), (dir + "/p.frag").c_str()), 0);
    ASSERT_NE(target.shader.id, 0u);

    const char* samplers[] = {"screenTex", "depthTex", "shadowDepthTex", "waterDepthTex"};
    for (int unit = 0; unit < 4; ++unit) {
        const int location = glGetUniformLocation(target.shader.id, samplers[unit]);
        ASSERT_GE(location, 0) << samplers[unit];
        int value = -1;
        glGetUniformiv(target.shader.id, location, &value);
        // The units follow the order of the names, from screenTex on 0 to waterDepthTex on 3. A
        // sampler that was never set reads 0, so units 1 to 3 show that the values were written.
        EXPECT_EQ(value, unit) << samplers[unit];
    }

    // The quad: 96 bytes, position on location 0 and texture coordinate 8 bytes further on location 1.
    glBindVertexArray(target.quadVao);
    int bytes = 0;
    // The array buffer binding is not part of the vertex array's state, so binding the vertex
    // array alone would not select this buffer.
    glBindBuffer(GL_ARRAY_BUFFER, target.quadVbo);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    // Six vertices of four floats, two for position and two for texture coordinate: 6 * 16 = 96.
    EXPECT_EQ(bytes, 96);
    for (unsigned int location : {0u, 1u}) {
        int enabled = 0, stride = 0;
        void* offset = nullptr;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
        EXPECT_EQ(enabled, 1);
        EXPECT_EQ(stride, 16);
        // With a buffer bound, GL keeps the attribute pointer as a byte offset: 0 for location 0
        // and 8 for location 1.
        EXPECT_EQ(reinterpret_cast<std::size_t>(offset), location * 8u);
    }
    glBindVertexArray(0);

    // Unit 3 must never sample an undefined texture: it holds the far plane everywhere.
    ASSERT_EQ(glIsTexture(target.waterDepthTexture), GL_TRUE);
    // Sampled in the middle and at a corner, with no water pass having drawn into it.
    EXPECT_FLOAT_EQ(sampleRed(target.waterDepthTexture, 0.5f, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(sampleRed(target.waterDepthTexture, 0.0f, 1.0f), 1.0f);
}
