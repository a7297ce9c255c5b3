// The scene's layout: the camera tour, the fish school's paths and the sea-grass field, designed
// together with the seabed so that the tour passes the grass and the fish cross its view.
#pragma once

#include "data/PresetFiles.h"

#include <filesystem>
#include <vector>

namespace assetgen {

std::vector<TourKey> designTour();
std::vector<FishPath> designFishPaths(const std::vector<TourKey>& tour);
std::vector<ObjectPreset> designGrassField(); // sixty presets, Grass0 .. Grass59

// A top view of the seabed with the tour, the fish paths and the grass, and the tour's height over
// time against the seabed under it.
bool writeLayoutPreview(const std::filesystem::path& res, const std::filesystem::path& out);

} // namespace assetgen
