// Writes the whole generated asset tree, kind by kind; the entry point of the tool and of its tests.
#pragma once

#include <filesystem>

namespace assetgen {

// Each returns false when a file could not be written.
bool generateTextures(const std::filesystem::path& res);
bool generateModels(const std::filesystem::path& res);
bool generateSounds(const std::filesystem::path& res);
// Text presets (tour, fish paths, grass) are committed; this rewrites them from the layout design.
bool generatePresets(const std::filesystem::path& res);

} // namespace assetgen
