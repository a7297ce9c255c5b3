// Pictures of the generated assets for people: a contact sheet of the textures and views of each model.
#pragma once

#include <filesystem>

namespace assetgen {

bool writeSoundPreview(const std::filesystem::path& file, const std::filesystem::path& out);
bool writePreviews(const std::filesystem::path& res, const std::filesystem::path& out);

} // namespace assetgen
