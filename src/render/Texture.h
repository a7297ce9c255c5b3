// Image files turned into 2D textures with the scene's fixed sampling settings.
#pragma once

#include "data/DecodedImage.h"

enum class TextureFormat { RGB, RED };

// Returns the new texture name, or 0 when the file can't be decoded or is larger than `maxImageSide` or the
// driver's largest texture; the caller reports the failure.
unsigned int loadTexture(const char* path, TextureFormat format);
