// Collada 1.4.1 text of a skinned, animated model, in the layout the scene's importer expects.
#pragma once

#include "assetgen/ModelData.h"

#include <string>

namespace assetgen {

// Joints are nodes named after the bones, hanging directly under the visual scene; every part is a
// node with an identity transform, so a bone's matrix is its node chain times its inverse bind
// matrix. All animation channels are gathered into one animation.
std::string writeCollada(const ModelData& model);

} // namespace assetgen
