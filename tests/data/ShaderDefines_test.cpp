/*
 * Checks how withDefines inserts a block of defines into shader source. GLSL wants the version
 * line ahead of other code, so the block goes after it, and a #line directive then restores the
 * numbering so that compile errors still point at the file's own lines.
 */
#include "data/ShaderDefines.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace {
struct DefinesCase {
    const char* name;
    const char* source;
    const char* defines;
    const char* expected;
    friend void PrintTo(const DefinesCase& c, std::ostream* os) { *os << c.name; }
};

class Defines : public ::testing::TestWithParam<DefinesCase> {};

TEST_P(Defines, FollowTheVersionLineAndKeepTheFilesLineNumbers) {
    const DefinesCase& c = GetParam();
    EXPECT_EQ(withDefines(c.source, c.defines), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, Defines,
    ::testing::Values(
        DefinesCase{"AfterTheVersionLine", "#version 460 core\nvoid main() {}\n", "#define SIDE 1\n",
                    "#version 460 core\n#define SIDE 1\n#line 2\nvoid main() {}\n"},
        DefinesCase{"WindowsLineEnds", "#version 460 core\r\nvoid main() {}\r\n", "#define SIDE 1\n",
                    "#version 460 core\r\n#define SIDE 1\n#line 2\nvoid main() {}\r\n"},
        DefinesCase{"LastLineEndAdded", "#version 460 core\nvoid main() {}\n", "#define A\n#define B",
                    "#version 460 core\n#define A\n#define B\n#line 2\nvoid main() {}\n"},
        DefinesCase{"NoVersionLine", "void main() {}\n", "#define SIDE 1\n",
                    "#define SIDE 1\n#line 1\nvoid main() {}\n"},
        DefinesCase{"VersionLineAlone", "#version 460 core", "#define SIDE 1\n",
                    "#version 460 core\n#define SIDE 1\n"},
        DefinesCase{"NoDefines", "#version 460 core\nvoid main() {}\n", "",
                    "#version 460 core\nvoid main() {}\n"},
        DefinesCase{"EmptySource", "", "#define SIDE 1\n", "#define SIDE 1\n#line 1\n"}),
    caseName<DefinesCase>);
} // namespace
