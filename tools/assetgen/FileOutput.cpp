/*
 * Reads whole files into memory, and writes generated ones after comparing them with what is on
 * the disk.
 */
#include "assetgen/FileOutput.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace assetgen {

// A file that cannot be opened gives the same empty result as an empty file.
Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeIfChanged(const std::filesystem::path& path, const Bytes& bytes) {
    std::error_code ec;
    // The size is compared first, so a file of another length is not read at all.
    if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) == bytes.size() &&
        readFile(path) == bytes) {
        return true;
    }
    // An error here is not reported by itself; opening the file below then fails.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cout << "Cannot write " << path.string() << std::endl;
        return false;
    }
    return true;
}

bool writeIfChanged(const std::filesystem::path& path, const std::string& text) {
    return writeIfChanged(path, Bytes(text.begin(), text.end()));
}

} // namespace assetgen
