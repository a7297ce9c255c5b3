// Writes the composed sources of the program's shaders and the benchmark's: shadercompose <source tree>
// <output folder>. Each main file keeps its path under the output folder, with the world's defines as the
// loader splices them; a missing piece fails the run.
#include "data/ShaderComposition.h"
#include "data/ShaderDefines.h"
#include "data/Swell.h"
#include "data/World.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::optional<std::string> readText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool isMainFile(const fs::path& path) {
    return path.extension() == ".vert" || path.extension() == ".frag";
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: shadercompose <source tree> <output folder>\n";
        return 2;
    }
    const fs::path tree = argv[1];
    const fs::path output = argv[2];
    const PieceReader readPiece = [&](const std::string& name) {
        return readText(tree / shaderPieceRoot / name);
    };
    int failures = 0;
    for (const char* folder : {"res/shaders", "bench/reads-only"}) {
        for (const auto& entry : fs::directory_iterator(tree / folder)) {
            if (!isMainFile(entry.path())) continue;
            const ComposedSource composed = composeShader(readText(entry.path()).value_or(""), readPiece);
            const fs::path relative = fs::path(folder) / entry.path().filename();
            if (!composed.missing.empty()) {
                std::cerr << relative.string() << ": missing piece " << composed.missing << "\n";
                ++failures;
                continue;
            }
            fs::create_directories(output / folder);
            std::ofstream(output / relative, std::ios::binary)
                << withDefines(composed.text, worldDefines() + swellGlsl());
        }
    }
    return failures == 0 ? 0 : 1;
}
