// The two ambient loops: an underwater drone with bubbles, and surf. Both repeat without a seam.
#pragma once

#include "assetgen/AudioEncode.h"

namespace assetgen {

Sound makeUnderwaterAmbience(double seconds);
Sound makeSurf(double seconds);

} // namespace assetgen
