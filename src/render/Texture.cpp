#include "render/Texture.h"

#include <glad/gl.h>

#include <algorithm>

void sampleAsMaterial() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    !materialSampling.mipmapped    ? GL_LINEAR
                    : materialSampling.blendLevels ? GL_LINEAR_MIPMAP_LINEAR
                                                   : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (materialSampling.mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, materialSampling.levelBias);
    GLfloat driverMaxAnisotropy = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &driverMaxAnisotropy);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY,
                    std::clamp(materialSampling.anisotropy, 1.0f, std::max(driverMaxAnisotropy, 1.0f)));
}

unsigned int loadTexture(const char* path, TextureFormat format) {
    const bool rgb = format == TextureFormat::RGB;
    // An image the driver can't hold would fail at the upload, leaving an incomplete texture and no message.
    GLint driverMaxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverMaxSide);
    DecodedImage image;
    if (!decodeImage(path, rgb ? 3 : 1, image, std::min(maxImageSide, static_cast<int>(driverMaxSide))))
        return 0;

    unsigned int texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    // Rows of an odd-width RGB or RED image are not 4-byte aligned: upload them tightly packed and
    // give the default alignment back afterwards.
    const GLenum glFormat = rgb ? GL_RGB : GL_RED;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), image.width, image.height, 0, glFormat,
                 GL_UNSIGNED_BYTE, image.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    sampleAsMaterial();
    return texture;
}
