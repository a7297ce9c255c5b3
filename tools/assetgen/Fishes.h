// The fish species: body shapes, colours, spine skeletons and swim cycles.
#pragma once

#include "assetgen/ModelData.h"

#include <string>
#include <vector>

namespace assetgen {

struct SpeciesInfo {
    std::string name; // file name without ".dae"
    float length;     // nose to tail fin tip at scale 1, world units
    float halfHeight; // largest distance above or below the spine at scale 1, fins included
};

const std::vector<SpeciesInfo>& fishSpecies();
ModelData makeFish(const std::string& name);

} // namespace assetgen
