// Image files turned into 2D textures, sampled by the one rule every material texture follows.
#pragma once

#include "data/DecodedImage.h"

enum class TextureFormat { RGB, RED };

// How a material texture (the water's and the seabed's maps, the caustics, the cloud noise) is read where
// it is minified: from its mip levels, filtered within the nearest level or blended between the two nearest,
// with up to `anisotropy` samples along a footprint that a grazing view stretches. A texture read at one
// level only flickers wherever a pixel covers many texels, since each pixel picks one of them.
struct MaterialSampling {
    bool mipmapped;
    bool blendLevels; // between the two nearest levels, which doubles a read's cost on a software rasteriser
    float anisotropy; // 1 for none; the driver's own maximum caps it
    float levelBias;  // added to the level of detail the footprint asks for
};
constexpr MaterialSampling materialSampling{true, false, 1.0f, 0.0f};

// Gives the texture bound to GL_TEXTURE_2D, its level 0 uploaded, the material sampling: its mip levels,
// made from level 0, and the filters. A normal map's lower levels hold the plain average of the normals
// beneath, never normalised: their shortening is the roughness the level filtered away (what the shaders
// read for the specular light).
void sampleAsMaterial();

// Returns the new texture name, or 0 when the file can't be decoded or is larger than `maxImageSide` or the
// driver's largest texture; the caller reports the failure.
unsigned int loadTexture(const char* path, TextureFormat format);
