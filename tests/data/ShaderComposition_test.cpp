/*
 * Runs small shader sources through composeShader and compares the outcome exactly, then checks
 * that withPieceNames can turn the resulting line numbers back into file names. The pieces come
 * from an in-memory table through readPiece, so composition touches no disk here. Both halves rest
 * on one numbering: line m of the n-th piece is numbered n * 100000 + m, while the main source
 * keeps its plain numbers. A change to that scheme has to be made in the expected texts and in the
 * driver messages alike.
 */
#include "data/ShaderComposition.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <map>

namespace {
// The pieces a case may include, by name; any other name is missing.
const std::map<std::string, std::string> pieces = {
    {"a.glsl", "float a() { return 1.0; }\n"},
    {"b.glsl", "#include \"a.glsl\"\nfloat b() { return a(); }\n"},
    {"loop.glsl", "#include \"loop.glsl\"\nfloat loop;\n"},
    {"ping.glsl", "#include \"pong.glsl\"\nfloat ping;\n"},
    {"pong.glsl", "#include \"ping.glsl\"\nfloat pong;\n"},
    {"marked.glsl", "\xEF\xBB\xBF"
                    "float marked;\n"},
    {"unended.glsl", "float unended;"},
    {"broken.glsl", "#include \"nowhere.glsl\"\n"},
};

// An unknown name gives nullopt rather than an empty string, so a piece that is absent stays
// distinct from one that has no text.
std::optional<std::string> readPiece(const std::string& name) {
    const auto found = pieces.find(name);
    if (found == pieces.end()) return std::nullopt;
    return found->second;
}

struct CompositionCase {
    const char* name;
    const char* source;
    // Compared byte for byte, so line ends count: a kept line's \r\n must survive, while the
    // directives put in end in a plain \n.
    const char* expected;
    std::vector<std::string> order; // the pieces by source-string number, from 1
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // its raw bytes.
    friend void PrintTo(const CompositionCase& c, std::ostream* os) { *os << c.name; }
};

class Composition : public ::testing::TestWithParam<CompositionCase> {};

TEST_P(Composition, PutsEachPieceInOnceAndKeepsEveryFilesLineNumbers) {
    const CompositionCase& c = GetParam();
    const ComposedSource composed = composeShader(c.source, readPiece);
    EXPECT_EQ(composed.text, c.expected);
    // A piece's place in this list is its number in the directives, so a wrong order would blame
    // the wrong file for an error.
    EXPECT_EQ(composed.pieces, c.order);
    EXPECT_EQ(composed.missing, "");
}

INSTANTIATE_TEST_SUITE_P(
    Sources, Composition,
    ::testing::Values(
        CompositionCase{"NoIncludeLeavesTheSource",
                        "#version 460 core\nvoid main() {}",
                        "#version 460 core\nvoid main() {}",
                        {}},
        CompositionCase{
            "OnePieceFramedByLineDirectives",
            "#version 460 core\n#include \"a.glsl\"\nvoid main() {}\n",
            "#version 460 core\n#line 100001\nfloat a() { return 1.0; }\n#line 3\nvoid main() {}\n",
            {"a.glsl"}},
        CompositionCase{
            "NestedPieceNumberedInTheOrderMet",
            "#include \"b.glsl\"\nvoid main() {}\n",
            "#line 100001\n#line 200001\nfloat a() { return 1.0; }\n#line 100002\nfloat b() { return a(); }\n"
            "#line 2\nvoid main() {}\n",
            {"b.glsl", "a.glsl"}},
        CompositionCase{
            "PieceIncludedTwiceIsPutInOnce",
            "#include \"a.glsl\"\n#include \"b.glsl\"\n  #include \"a.glsl\"\nx\n",
            "#line 100001\nfloat a() { return 1.0; }\n#line 2\n#line 200001\n\nfloat b() { return a(); }\n"
            "#line 3\n\nx\n",
            {"a.glsl", "b.glsl"}},
        CompositionCase{"PieceIncludingItselfEnds",
                        "#include \"loop.glsl\"\n",
                        "#line 100001\n\nfloat loop;\n#line 2\n",
                        {"loop.glsl"}},
        CompositionCase{"CycleEnds",
                        "#include \"ping.glsl\"\n",
                        "#line 100001\n#line 200001\n\nfloat pong;\n#line 100002\nfloat ping;\n#line 2\n",
                        {"ping.glsl", "pong.glsl"}},
        CompositionCase{"ByteOrderMarkOfAPieceDropped",
                        "#include \"marked.glsl\"\n",
                        "#line 100001\nfloat marked;\n#line 2\n",
                        {"marked.glsl"}},
        CompositionCase{"PieceWithoutLastLineEnd",
                        "#include \"unended.glsl\"\nx",
                        "#line 100001\nfloat unended;\n#line 2\nx",
                        {"unended.glsl"}},
        CompositionCase{"WindowsLineEnds",
                        "#include \"a.glsl\"\r\nx\r\n",
                        "#line 100001\nfloat a() { return 1.0; }\n#line 2\nx\r\n",
                        {"a.glsl"}},
        CompositionCase{"IncludeInACommentOrMalformedIsLeft",
                        "// #include \"a.glsl\"\n#include a.glsl\n#include \"\"\n#include \"a.glsl\" x\n",
                        "// #include \"a.glsl\"\n#include a.glsl\n#include \"\"\n#include \"a.glsl\" x\n",
                        {}}),
    caseName<CompositionCase>);

// A piece that is not there, whether the main file or another piece includes it, leaves nothing to compile
// and is named.
TEST(Composition, MissingPieceLeavesNoSourceAndIsNamed) {
    // In the second source broken.glsl itself is found; the name expected is that of the piece it
    // fails to include.
    for (const char* source :
         {"#version 460 core\n#include \"nowhere.glsl\"\n", "#include \"broken.glsl\"\n"}) {
        const ComposedSource composed = composeShader(source, readPiece);
        // Even the #version line, read before the failure, must not remain.
        EXPECT_EQ(composed.text, "") << source;
        EXPECT_EQ(composed.missing, "nowhere.glsl") << source;
    }
}

// Composed with the directives above, a driver's message names the piece and the piece's own line.
TEST(PieceNames, ReplaceThePiecesLineNumbersAsEachDriverWritesThem) {
    // Piece n is names[n - 1], the numbers starting from 1.
    const std::vector<std::string> names = {"res/shaders/pieces/a.glsl", "res/shaders/pieces/b.glsl"};
    EXPECT_EQ(withPieceNames("0:200007(12): error: `x' undeclared\n0:3(1): error: y\n", names),
              "res/shaders/pieces/b.glsl:7(12): error: `x' undeclared\n0:3(1): error: y\n");
    // The "0:" before the number is replaced along with it, but the "ERROR: " ahead of it is kept.
    EXPECT_EQ(withPieceNames("ERROR: 0:100004: 'x' : undeclared identifier", names),
              "ERROR: res/shaders/pieces/a.glsl:4: 'x' : undeclared identifier");
    // Here the line stands in brackets straight after the 0, and the brackets must remain round
    // the piece's own line, 4.
    EXPECT_EQ(withPieceNames("0(100004) : error C1008: undefined variable \"x\"", names),
              "res/shaders/pieces/a.glsl(4) : error C1008: undefined variable \"x\"");
    // A line past the pieces, or no place at all, is left as written.
    EXPECT_EQ(withPieceNames("0:300001(1): error\nlink failed\n12 errors", names),
              "0:300001(1): error\nlink failed\n12 errors");
}
} // namespace
