// The shader files' shared helpers and constants. GLSL here has no include, so a helper several programs
// need (the sky and the sun, the cheap wave, the eye of a matrix, the water's height) is written out in
// each file that uses it; these tests keep every copy the same rule, so the skies of the cloud layer, the
// ocean and the post-processing still meet without an edge after an edit to one of them.
#include "support/Files.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {
using Definitions = std::map<std::string, std::map<std::string, std::string>>; // name -> file -> text

std::string withoutComment(const std::string& line) {
    return line.substr(0, line.find("//"));
}

// Whitespace runs as one blank, so layout and comments do not count as a difference.
std::string squeezed(const std::string& code) {
    std::istringstream words(code);
    std::string word;
    std::string out;
    while (words >> word)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

// A constant at the top level, by the name before its '='.
bool addConstant(const std::string& file, const std::string& line, Definitions& definitions) {
    if (line.rfind("const ", 0) != 0) return false;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    const std::string declared = squeezed(line.substr(0, equals)); // "const float waterHeight"
    definitions[declared.substr(declared.find_last_of(' ') + 1)][file] = squeezed(withoutComment(line));
    return true;
}

// A function starts at a line in the first column with a parenthesis and no semicolon (its signature,
// which may go on over more lines) and ends at the next line that is a lone closing brace.
void addDefinitions(const std::string& file, const std::string& source, Definitions& definitions) {
    std::istringstream lines(source);
    std::string line;
    std::string name;
    std::string code;
    while (std::getline(lines, line)) {
        if (name.empty()) {
            if (addConstant(file, line, definitions)) continue;
            const std::size_t open = line.find('(');
            if (line.empty() || std::isspace(static_cast<unsigned char>(line[0])) || line[0] == '#' ||
                open == std::string::npos || line.find(';') != std::string::npos)
                continue;
            const std::size_t start = line.find_last_of(" \t", open) + 1;
            name = line.substr(start, open - start);
        }
        code += withoutComment(line) + "\n";
        if (line == "}") {
            if (name != "main") definitions[name][file] = squeezed(code);
            name.clear();
            code.clear();
        }
    }
}

Definitions shaderDefinitions() {
    Definitions definitions;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(BRINELORE_SOURCE_DIR) + "/res/shaders"))
        addDefinitions(entry.path().filename().string(), readFile(entry.path().string()), definitions);
    return definitions;
}
} // namespace

TEST(ShaderFilesTest, AHelperOrConstantDefinedInSeveralFilesIsTheSameInEach) {
    for (const auto& [name, copies] : shaderDefinitions()) {
        const std::string& first = copies.begin()->second;
        for (const auto& [file, code] : copies)
            EXPECT_EQ(code, first) << name << " in " << file << " differs from " << copies.begin()->first;
    }
}

// The helpers and constants the programs share are found where they are used, so the test above compares
// them at all.
TEST(ShaderFilesTest, TheSharedHelpersAreFoundInEveryFileThatUsesThem) {
    const std::map<std::string, std::set<std::string>> expected = {
        {"sunGlow", {"cloud.frag", "framebuffer.frag", "ocean.frag"}},
        {"zenithShare", {"cloud.frag", "framebuffer.frag", "ocean.frag"}},
        {"skyColour", {"cloud.frag", "ocean.frag"}},
        {"henyeyGreenstein", {"cloud.frag", "framebuffer.frag"}},
        {"wave", {"framebuffer.frag", "ocean.frag"}},
        {"eyeOf", {"fish.vert", "land.vert"}},
        {"waterHeight", {"framebuffer.frag", "framebuffer.vert", "land.frag", "land.vert"}},
        {"MAX_BONES", {"fish.vert", "sea_grass.vert"}},
    };
    const Definitions definitions = shaderDefinitions();
    for (const auto& [name, files] : expected) {
        std::set<std::string> found;
        if (definitions.count(name) != 0)
            for (const auto& copy : definitions.at(name))
                found.insert(copy.first);
        EXPECT_EQ(found, files) << name;
    }
}
