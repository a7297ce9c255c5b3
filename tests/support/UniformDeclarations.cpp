/*
 * Finds uniform names by matching regular expressions against shader text, with no GL context.
 * Each file is composed with its pieces and stripped of comments, then searched twice: first for
 * struct members, then for uniforms, which are spelled out through those members. Names from
 * different files merge in one set, so a uniform that two stages share appears once.
 */
#include "support/UniformDeclarations.h"

#include "support/Files.h"

#include "data/ShaderComposition.h"

#include <map>
#include <regex>
#include <sstream>

namespace {
std::string withoutComments(const std::string& source) {
    // A space takes a comment's place so that the words on either side stay apart; the newline
    // after a line comment is kept.
    static const std::regex comment(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(source, comment, " ");
}

// "float a, b[2]" as {"a", "b[]"}: the declarators after the type, each without its array size.
std::vector<std::string> declarators(const std::string& list) {
    static const std::regex one(R"(^\s*(\w+)\s*(\[[^\]]*\])?\s*$)");
    std::vector<std::string> names;
    std::istringstream parts(list);
    std::string part;
    while (std::getline(parts, part, ',')) {
        std::smatch m;
        if (std::regex_match(part, m, one)) names.push_back(m[1].str() + (m[2].matched ? "[]" : ""));
    }
    return names;
}
} // namespace

std::set<std::string> declaredUniforms(const std::vector<std::string>& shaderFiles) {
    static const std::regex structure(R"(\bstruct\s+(\w+)\s*\{([^}]*)\})");
    static const std::regex member(R"((\w+)\s+([^;]+);)");
    static const std::regex uniform(R"(\buniform\s+(\w+)\s+([^;]+);)");
    std::set<std::string> names;
    for (const std::string& file : shaderFiles) {
        // As the loader composes it: a uniform a piece declares is the program's too.
        const std::string source =
            composeShader(readFile(file), [](const std::string& piece) -> std::optional<std::string> {
                return readFile(shaderPieceRoot + piece);
            }).text;
        const std::string code = withoutComments(source);
        // Built anew for each file, so two files may give one struct name different members.
        std::map<std::string, std::vector<std::string>> members; // struct name -> member names
        for (std::sregex_iterator s(code.begin(), code.end(), structure), end; s != end; ++s) {
            const std::string body = (*s)[2].str();
            for (std::sregex_iterator m(body.begin(), body.end(), member); m != end; ++m)
                for (const std::string& name : declarators((*m)[2].str()))
                    members[(*s)[1].str()].push_back(name);
        }
        for (std::sregex_iterator u(code.begin(), code.end(), uniform), end; u != end; ++u) {
            const auto fields = members.find((*u)[1].str());
            for (const std::string& name : declarators((*u)[2].str())) {
                // A type that is no struct of this file leaves the name as it stands. Otherwise
                // "uniform Light lights[2];" with a member "vec3 position;" gives
                // "lights[].position".
                if (fields == members.end()) {
                    names.insert(name);
                    continue;
                }
                for (const std::string& field : fields->second)
                    names.insert(name + "." + field);
            }
        }
    }
    return names;
}

std::string asDeclared(const std::string& writtenName) {
    // Only digits match, as a written name has a number there: "lights[2].position" becomes
    // "lights[].position", the form declaredUniforms returns.
    static const std::regex index(R"(\[\d+\])");
    return std::regex_replace(writtenName, index, "[]");
}
