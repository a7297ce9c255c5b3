// Writing generated files: parent folders are made, and a file whose bytes would not change is left alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

using Bytes = std::vector<std::uint8_t>;

// Writes `bytes` to `path` unless the file already holds exactly these bytes. Returns false and
// prints a line when the file cannot be written.
bool writeIfChanged(const std::filesystem::path& path, const Bytes& bytes);
bool writeIfChanged(const std::filesystem::path& path, const std::string& text);

Bytes readFile(const std::filesystem::path& path);

} // namespace assetgen
