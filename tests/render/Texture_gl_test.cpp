#include "render/Shader.h"
#include "render/Texture.h"
#include "support/GlContext.h"
#include "support/ImageFiles.h"
#include "support/SmallTarget.h"

#include <glad/gl.h>

#include <algorithm>
#include <array>

namespace {
// Queries the texture bound to GL_TEXTURE_2D, so it relies on loadTexture leaving the new texture
// bound.
int textureParameter(GLenum name) {
    int value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// Reads level 0 of a texture tightly packed, with guard bytes after it that the read must not touch.
std::vector<unsigned char> readBack(unsigned int texture, int channels, std::size_t& guardsIntact) {
    glBindTexture(GL_TEXTURE_2D, texture);
    int width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    const std::size_t bytes = static_cast<std::size_t>(width * height * channels);
    std::vector<unsigned char> data(bytes + 16, 0xAB);
    // Without this, GL pads rows to 4 bytes: a 3 x 2 RGB image has 9-byte rows, the second would
    // start at byte 12 and end at 21, three bytes into the guards behind the 18 pixel bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, channels == 3 ? GL_RGB : GL_RED, GL_UNSIGNED_BYTE, data.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Counts the guard bytes that still hold their fill value; 16 means the read stayed within the
    // pixel bytes.
    guardsIntact =
        static_cast<std::size_t>(std::count(data.begin() + static_cast<long>(bytes), data.end(), 0xAB));
    data.resize(bytes);
    return data;
}

class TextureTest : public GlTest {
  protected:
    std::string dir = scratchDirectory("texture");
};
} // namespace

TEST_F(TextureTest, MissingFileMakesNoTexture) {
    unsigned int before = 0, after = 0;
    glGenTextures(1, &before);
    EXPECT_EQ(loadTexture((dir + "/missing.png").c_str(), TextureFormat::RGB), 0u);
    glGenTextures(1, &after);
    // This counts on GL handing out names in sequence: a name taken inside loadTexture would push
    // this one to before + 2.
    EXPECT_EQ(after, before + 1) << "a texture name was taken for a file that does not exist";
}

// An image beyond the limit would decode into far more memory than the scene's and then fail at the upload
// without a word; it is refused instead, like a missing file, before a texture name is taken.
TEST_F(TextureTest, OversizedImageMakesNoTexture) {
    // One pixel wider than the limit and a single row high, so the file stays small while its
    // width alone gets it refused.
    const std::string path = writePng(dir + "/wide.png", maxImageSide + 1, 1, 3,
                                      std::vector<unsigned char>(std::size_t(maxImageSide + 1) * 3, 9));
    ASSERT_FALSE(path.empty());
    unsigned int before = 0, after = 0;
    glGenTextures(1, &before);
    EXPECT_EQ(loadTexture(path.c_str(), TextureFormat::RGB), 0u);
    glGenTextures(1, &after);
    EXPECT_EQ(after, before + 1) << "a texture name was taken for an image that is refused";
}

TEST_F(TextureTest, RowsKeepTheirFileOrderAndTheMaterialSampling) {
    // 2 x 4: first row red, two green rows, last row blue.
    using Rgb = std::array<unsigned char, 3>;
    std::vector<unsigned char> pixels;
    for (const Rgb& rgb : {Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255}})
        for (int column = 0; column < 2; ++column)
            pixels.insert(pixels.end(), rgb.begin(), rgb.end());
    const std::string path = writePng(dir + "/rows.png", 2, 4, 3, pixels);
    ASSERT_FALSE(path.empty());

    const unsigned int texture = loadTexture(path.c_str(), TextureFormat::RGB);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), !materialSampling.mipmapped ? GL_LINEAR
                                                       : materialSampling.blendLevels
                                                           ? GL_LINEAR_MIPMAP_LINEAR
                                                           : GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    std::size_t guards = 0;
    EXPECT_EQ(readBack(texture, 3, guards), pixels) << "texture row 0 must be the file's first (red) row";
}

TEST_F(TextureTest, MismatchedChannelsAndUnalignedRowsUploadExactly) {
    struct Case {
        int fileChannels, width, height;
        TextureFormat format;
    };
    // Rows whose byte length is not a multiple of 4 would be misread under the default unpack
    // alignment; here 3 RGB pixels take 9 bytes, 5 take 15, and 7 RED pixels take 7.
    const Case cases[] = {
        {1, 3, 2, TextureFormat::RGB}, // one-channel file for an RGB upload
        {3, 3, 2, TextureFormat::RGB}, // 9-byte rows
        {4, 5, 1, TextureFormat::RGB}, {2, 3, 3, TextureFormat::RGB},
        {1, 3, 2, TextureFormat::RED}, // 3-byte rows
        {3, 7, 3, TextureFormat::RED},
    };
    for (const Case& c : cases) {
        const int channels = c.format == TextureFormat::RGB ? 3 : 1;
        const std::string name = std::to_string(c.fileChannels) + " channels " + std::to_string(c.width) +
                                 "x" + std::to_string(c.height) + " as " + std::to_string(channels);
        const std::vector<unsigned char> file = distinctPixels(c.width, c.height, c.fileChannels);
        // The array index of the case names the file, so cases of equal size don't overwrite one
        // another.
        const std::string path = writePng(dir + "/" + std::to_string(&c - cases) + ".png", c.width, c.height,
                                          c.fileChannels, file);
        ASSERT_FALSE(path.empty()) << name;

        // Grey files spread their one value over RGB; other files give their leading channels.
        std::vector<unsigned char> expected;
        // For a two-channel file, pixel 1 starts at byte 2 and that grey value is pushed three
        // times; for a four-channel file, pixel 1 gives bytes 4, 5 and 6, and its alpha at 7 is
        // left out.
        for (int p = 0; p < c.width * c.height; ++p)
            for (int k = 0; k < channels; ++k)
                expected.push_back(
                    file[static_cast<std::size_t>(p * c.fileChannels + (c.fileChannels < 3 ? 0 : k))]);

        const unsigned int texture = loadTexture(path.c_str(), c.format);
        ASSERT_NE(texture, 0u) << name;
        std::size_t guards = 0;
        EXPECT_EQ(readBack(texture, channels, guards), expected) << name;
        EXPECT_EQ(guards, 16u) << name;
        int alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 4) << "the default unpack alignment is given back";
    }
}

// Seen 32 times smaller than it is, a texture of one lit column in 32 must read as that column's share of
// the light at every pixel, from the level whose texels are a pixel across. Level 0 alone gives each pixel
// the texels at its centre, or at the few places an anisotropic read probes around it: dark columns, all
// of them. 8-bit levels hold the mean to a level or so.
TEST_F(TextureTest, AMinifiedTextureReadsItsFilteredLevel) {
    constexpr int side = 64;
    std::vector<unsigned char> pixels;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels.insert(pixels.end(), 3, x % 32 == 0 ? 255 : 0);
    const std::string path = writePng(dir + "/columns.png", side, side, 3, pixels);
    ASSERT_FALSE(path.empty());
    const unsigned int texture = loadTexture(path.c_str(), TextureFormat::RGB);
    ASSERT_NE(texture, 0u);

    writeFile(dir + "/m.vert",
              "#version 460 core\n"
              "void main() {\n"
              "    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n"
              "    gl_ClipDistance[0] = 1.0;\n"
              "    gl_Position = vec4(p, 0.0, 1.0);\n"
              "}\n");
    writeFile(dir + "/m.frag",
              "#version 460 core\n"
              "uniform sampler2D tex;\nout vec4 value;\n"
              "void main() { value = vec4(texture(tex, gl_FragCoord.xy / 2.0).rgb, 1.0); }\n");
    const Shader minified((dir + "/m.vert").c_str(), (dir + "/m.frag").c_str());
    const SmallTarget target(2, 2);
    unsigned int vao = 0;
    glGenVertexArrays(1, &vao);
    target.bind();
    glBindVertexArray(vao);
    minified.set("tex", 0);
    bindTexture(0, texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    const int share = 255 / 32;
    const std::vector<unsigned char> read = target.readRgba();
    std::vector<unsigned char> level(2 * 2 * 3, 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 5, GL_RGB, GL_UNSIGNED_BYTE, level.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    for (const unsigned char value : level)
        EXPECT_NEAR(value, share, 2) << "the level of 2 x 2 texels";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteVertexArrays(1, &vao);
    for (std::size_t i = 0; i < read.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(read[i + c], share, 2) << "pixel " << i / 4 << " channel " << c;
}
