// The tileable textures of the ocean (its foam too), the seabed and the cloud layer.
#pragma once

#include "assetgen/Image.h"

namespace assetgen {

Image makeOceanDudv(int size);   // RGB, smooth distortion centred on 128, blue 0
Image makeOceanNormal(int size); // RGB, tangent-space normals with z up in blue
Image makeCaustics(int size);    // RGB, bright thin network on dark
Image makeSandNormal(int size);  // RGB, sand ripples as tangent-space normals
Image makeClouds(int size);      // one channel, fractal clouds with clear gaps
Image makeFoam(int size);        // one channel, bubbles and wind streaks in patches of varied cover

// Tangent-space normal map of a tileable height field given row by row (size x size).
Image normalsFromHeights(const std::vector<double>& heights, int size, double strength);

} // namespace assetgen
