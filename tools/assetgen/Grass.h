// The two kinds of sea grass: bunches of blades rooted at y = 0, swayed by their vertex shader.
#pragma once

#include "assetgen/ModelData.h"

namespace assetgen {

ModelData makeGrass1(); // eelgrass: many narrow ribbon blades
ModelData makeGrass2(); // ribbon weed: fewer, broader blades with ruffled edges

} // namespace assetgen
