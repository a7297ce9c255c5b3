/*
 * Reads and writes whole files in binary mode, so bytes and line ends stay as given, and hands out
 * emptied scratch directories.
 */
#include "support/Files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string scratchDirectory(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(BRINELORE_BINARY_DIR) / "test-scratch" / name;
    // Removing first clears files left by an earlier run; asking twice for one name also wipes
    // what the first caller wrote.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void writeFile(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary);
    out << contents;
}
