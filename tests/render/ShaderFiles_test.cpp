// The shader files as a whole: each helper the programs share is written once, in a piece the programs
// include, so the skies of the cloud layer, the ocean and the post-processing cannot drift apart; and every
// file stays short enough to read in one sitting.
#include "data/ShaderComposition.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
struct ShaderFile {
    std::string name; // from the source tree
    std::string text;
};

// The mains and pieces of the program and the benchmark's shaders.
std::vector<ShaderFile> shaderFiles() {
    std::vector<ShaderFile> files;
    const fs::path tree = BRINELORE_SOURCE_DIR;
    for (const char* folder : {"res/shaders", "bench/reads-only"})
        for (const auto& entry : fs::recursive_directory_iterator(tree / folder))
            if (entry.is_regular_file())
                files.push_back(
                    {fs::relative(entry.path(), tree).generic_string(), readFile(entry.path().string())});
    return files;
}

bool isPiece(const ShaderFile& file) {
    return file.name.rfind(std::string(shaderPieceRoot) + "pieces/", 0) == 0;
}

std::string withoutComment(const std::string& line) {
    return line.substr(0, line.find("//"));
}

// A function's code as a sequence of tokens with its own name, its parameters' names and every number
// replaced, so that a copy renamed or with other figures is still the same code.
std::string shapeOf(const std::string& code, const std::string& name) {
    static const std::regex token(R"([A-Za-z_]\w*|\d+\.?\d*([eE][+-]?\d+)?|\.\d+|\S)");
    const std::string signature = code.substr(0, code.find(')'));
    std::map<std::string, std::string> parameters;
    static const std::regex parameter(R"((\w+)\s*(,|$))");
    const std::string list = signature.substr(signature.find('(') + 1);
    for (std::sregex_iterator p(list.begin(), list.end(), parameter), end; p != end; ++p)
        parameters[(*p)[1].str()] = "p" + std::to_string(parameters.size());
    std::string shape;
    for (std::sregex_iterator t(code.begin(), code.end(), token), end; t != end; ++t) {
        std::string word = t->str();
        if (word == name)
            word = "f";
        else if (parameters.count(word) != 0)
            word = parameters[word];
        else if (std::isdigit(static_cast<unsigned char>(word[0])) != 0 ||
                 (word[0] == '.' && word.size() > 1))
            word = "#";
        shape += word + " ";
    }
    return shape;
}

struct Definition {
    std::string file;
    std::string name;
    std::string shape;
};

// A function starts at a line in the first column with a parenthesis and no semicolon (its signature,
// which may go on over more lines) and ends at the next line that is a lone closing brace; a constant is a
// top-level line that starts with "const".
void addDefinitions(const ShaderFile& file, std::vector<Definition>& functions,
                    std::vector<Definition>& constants) {
    std::istringstream lines(file.text);
    std::string line;
    std::string name;
    std::string code;
    while (std::getline(lines, line)) {
        if (name.empty()) {
            if (line.rfind("const ", 0) == 0 && line.find('=') != std::string::npos) {
                std::istringstream words(line.substr(0, line.find('=')));
                std::string word;
                while (words >> word)
                    name = word;
                constants.push_back({file.name, name, ""});
                name.clear();
                continue;
            }
            const std::size_t open = line.find('(');
            if (line.empty() || std::isspace(static_cast<unsigned char>(line[0])) || line[0] == '#' ||
                open == std::string::npos || line.find(';') != std::string::npos)
                continue;
            const std::size_t start = line.find_last_of(" \t", open) + 1;
            name = line.substr(start, open - start);
        }
        code += withoutComment(line) + "\n";
        if (line == "}") {
            if (name != "main") functions.push_back({file.name, name, shapeOf(code, name)});
            name.clear();
            code.clear();
        }
    }
}
} // namespace

// A helper written in two files, under the same name or another, with the same figures or others, is a
// copy that an edit to one of them would leave behind: it belongs in a piece both include. The benchmark's
// reads-only shaders name their helpers as they like, so names are compared among the program's shaders.
TEST(ShaderFilesTest, NoHelperOrConstantIsWrittenInTwoFiles) {
    std::vector<Definition> functions;
    std::vector<Definition> constants;
    for (const ShaderFile& file : shaderFiles())
        addDefinitions(file, functions, constants);
    ASSERT_GT(functions.size(), 40u);
    std::map<std::string, std::string> shapes; // shape -> the first file that writes it
    std::map<std::string, std::string> names;  // name -> the first of the program's files that defines it
    for (const Definition& function : functions) {
        const auto [shape, newShape] = shapes.emplace(function.shape, function.file);
        EXPECT_TRUE(newShape || shape->second == function.file)
            << function.name << " in " << function.file << " is a copy of a helper in " << shape->second;
    }
    for (const std::vector<Definition>* list : {&functions, &constants})
        for (const Definition& definition : *list) {
            if (definition.file.rfind("res/", 0) != 0) continue;
            const auto [name, newName] = names.emplace(definition.name, definition.file);
            EXPECT_TRUE(newName || name->second == definition.file)
                << definition.name << " is defined in " << definition.file << " and in " << name->second;
        }
}

TEST(ShaderFilesTest, EveryMainAndPieceIsShortEnoughToReadInOneSitting) {
    for (const ShaderFile& file : shaderFiles()) {
        const auto lines = std::count(file.text.begin(), file.text.end(), '\n');
        EXPECT_LE(lines, 250) << file.name;
    }
}

// Each piece opens with a line on its purpose, and some program includes it.
TEST(ShaderFilesTest, EveryPieceSaysWhatItIsForAndIsIncluded) {
    std::set<std::string> included;
    std::vector<std::string> pieces;
    for (const ShaderFile& file : shaderFiles()) {
        std::istringstream lines(file.text);
        std::string line;
        while (std::getline(lines, line))
            if (!includedPiece(line).empty()) included.insert(shaderPieceRoot + includedPiece(line));
        if (!isPiece(file)) continue;
        pieces.push_back(file.name);
        EXPECT_EQ(file.text.rfind("// ", 0), 0u) << file.name << " opens without a line on its purpose";
    }
    ASSERT_FALSE(pieces.empty());
    for (const std::string& piece : pieces)
        EXPECT_EQ(included.count(piece), 1u) << piece << " is included nowhere";
}
