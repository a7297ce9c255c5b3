#include "render/Shader.h"
#include "support/GlContext.h"

#include <glad/gl.h>

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {
// A minimal pair that compiles and links together; colour is the uniform that the uniform test
// writes and reads back.
const char* goodVertex = "#version 460 core\nlayout(location = 0) in vec3 p;\nuniform mat4 vp;\n"
                         "void main() { gl_Position = vp * vec4(p, 1.0); }\n";
const char* goodFragment = "#version 460 core\nout vec4 c;\nuniform vec3 colour;\n"
                           "void main() { c = vec4(colour, 1.0); }\n";

class ShaderTest : public GlTest {
  protected:
    // One folder per test: ctest runs the tests side by side, and each clears its folder first.
    std::string dir = scratchDirectory(std::string("shader-") +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string file(const std::string& name, const std::string& text) {
        const std::string path = dir + "/" + name;
        writeFile(path, text);
        return path;
    }
    // Builds a program and returns what it printed; GL errors of the failure paths are expected.
    std::string build(const std::string& vertex, const std::string& fragment, Shader* out = nullptr) {
        ExpectGlErrors tolerate;
        testing::internal::CaptureStdout();
        Shader shader(vertex.c_str(), fragment.c_str());
        if (out != nullptr) *out = shader;
        return testing::internal::GetCapturedStdout();
    }
};
} // namespace

TEST_F(ShaderTest, GoodPairLinksSilently) {
    Shader shader;
    EXPECT_EQ(build(file("a.vert", goodVertex), file("a.frag", goodFragment), &shader), "");
    int linked = 0;
    glGetProgramiv(shader.id, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, 1);
}

// Some editors begin a file with a UTF-8 byte-order mark; the loader skips it, whatever the line ends.
TEST_F(ShaderTest, ByteOrderMarksAreSkipped) {
    const std::string mark = "\xEF\xBB\xBF";
    std::string crlfFragment;
    // Turns each line feed into a carriage return plus line feed, so the fragment file has both
    // the mark and Windows line ends while the vertex file has the mark alone.
    for (const char* c = goodFragment; *c != '\0'; ++c)
        crlfFragment += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
    Shader shader;
    EXPECT_EQ(build(file("m.vert", mark + goodVertex), file("m.frag", mark + crlfFragment), &shader), "");
    int linked = 0;
    glGetProgramiv(shader.id, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, 1);
}

// One file builds specialised programs: the defines reach the source, and the driver's messages still
// count the file's own lines.
TEST_F(ShaderTest, DefinesReachTheSourceAndMessagesKeepTheFilesLineNumbers) {
    const std::string fragment =
        file("e.frag", "#version 460 core\nout vec4 c;\nvoid main() {\n#ifdef BROKEN\n"
                       "    nonsense;\n#endif\n    c = vec4(1.0);\n}\n");
    const std::string vertex = file("e.vert", goodVertex);
    EXPECT_EQ(build(vertex, fragment), "");
    ExpectGlErrors tolerate;
    testing::internal::CaptureStdout();
    const Shader broken(vertex.c_str(), fragment.c_str(), "#define BROKEN\n");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, HasSubstr("Fragment shader compilation failed @ " + fragment + " - 0:5("));
}

TEST_F(ShaderTest, MissingFileReportsBothPathsAndCompilesEmptySources) {
    const std::string vertex = file("b.vert", goodVertex);
    const std::string missing = dir + "/missing.frag";
    const std::string out = build(vertex, missing);
    EXPECT_THAT(out,
                StartsWith("ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ\n" + vertex + " " + missing + "\n"));
    // Both sources are empty, so the good vertex file is compiled empty too and fails.
    EXPECT_THAT(out, HasSubstr("Vertex shader compilation failed @ " + vertex + " - "));
    EXPECT_THAT(out, HasSubstr("Fragment shader compilation failed @ " + missing + " - "));
    EXPECT_THAT(out, HasSubstr("Failed to link shaders - "));
}

// A piece the source includes is read from the shaders' folder; one that is not there is reported as a
// missing file is, naming the piece and the file that includes it, and nothing is compiled from the pair.
TEST_F(ShaderTest, MissingPieceIsReportedAsAMissingFileAndCompilesEmptySources) {
    const std::string vertex = file("p.vert", goodVertex);
    const std::string fragment =
        file("p.frag", "#version 460 core\n#include \"pieces/no_such_piece.glsl\"\nout vec4 c;\n"
                       "void main() { c = vec4(1.0); }\n");
    const std::string out = build(vertex, fragment);
    EXPECT_THAT(out, StartsWith("ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ\n"
                                "res/shaders/pieces/no_such_piece.glsl included by " +
                                fragment + "\n"));
    EXPECT_THAT(out, HasSubstr("Vertex shader compilation failed @ " + vertex + " - "));
    EXPECT_THAT(out, HasSubstr("Fragment shader compilation failed @ " + fragment + " - "));
}

// The driver's message on a line of a piece names the piece, not the number the driver counts it by.
TEST_F(ShaderTest, CompileMessageInAPieceNamesThePiece) {
    Shader shader;
    const std::string vertex = file("q.vert", goodVertex);
    EXPECT_EQ(build(vertex,
                    file("q.frag", "#version 460 core\n#include \"pieces/depth.glsl\"\nout vec4 c;\n"
                                   "void main() { c = vec4(viewDepth(0.5)); }\n"),
                    &shader),
              "");
    // The main file declares what the piece declares too: the piece's line is the second declaration.
    const std::string broken =
        file("r.frag",
             "#version 460 core\nout vec4 c;\n\n\nuniform vec4 near_far;\n#include \"pieces/depth.glsl\"\n"
             "void main() { c = vec4(viewDepth(0.5)); }\n");
    EXPECT_THAT(build(vertex, broken), HasSubstr("Fragment shader compilation failed @ " + broken +
                                                 " - res/shaders/pieces/depth.glsl:"));
}

TEST_F(ShaderTest, EmptyFileIsNoReadError) {
    // An empty file still opens and reads, so the failure has to come from the compiler, and the
    // fragment stage still gets its real source.
    const std::string out = build(file("c.vert", ""), file("c.frag", goodFragment));
    EXPECT_THAT(out, Not(HasSubstr("FILE_NOT_SUCCESSFULLY_READ")));
    EXPECT_THAT(out, HasSubstr("Vertex shader compilation failed @ "));
    EXPECT_THAT(out, Not(HasSubstr("Fragment shader compilation failed")));
}

TEST_F(ShaderTest, CompileAndLinkErrorsAreReported) {
    const std::string broken = file("d.frag", "#version 460 core\nvoid main() { nonsense; }\n");
    EXPECT_THAT(build(file("d.vert", goodVertex), broken),
                HasSubstr("Fragment shader compilation failed @ " + broken + " - "));

    // Each stage compiles, but the fragment stage calls a function nothing defines.
    const std::string unresolved =
        file("e.frag", "#version 460 core\nout vec4 c;\nvec4 shade();\nvoid main() { c = shade(); }\n");
    const std::string out = build(file("e.vert", goodVertex), unresolved);
    EXPECT_THAT(out, Not(HasSubstr("compilation failed")));
    EXPECT_THAT(out, StartsWith("Failed to link shaders - "));
}

TEST_F(ShaderTest, LongCompileLogIsCutAt511Characters) {
    std::string source = "#version 460 core\nvoid main() {\n";
    // Sixty undeclared names, one per line, are there to make a log longer than 511 characters; a
    // shorter log would fail the size check without any cut.
    for (int i = 0; i < 60; ++i)
        source += "undefined_name_" + std::to_string(i) + " = 1;\n";
    source += "}\n";
    const std::string path = file("f.frag", source);
    const std::string out = build(file("f.vert", goodVertex), path);
    const std::string prefix = "Fragment shader compilation failed @ " + path + " - ";
    const auto start = out.find(prefix);
    ASSERT_NE(start, std::string::npos);
    const auto end = out.find("Failed to link", start);
    // The log runs from the end of the prefix to the link message, and the last subtraction leaves
    // out the line break printed between the two.
    const std::string log = out.substr(start + prefix.size(), end - start - prefix.size() - 1);
    EXPECT_EQ(log.size(), 511u);
}

TEST_F(ShaderTest, UniformWritesReachTheProgramAndCopiesShareIt) {
    Shader shader;
    build(file("g.vert", goodVertex), file("g.frag", goodFragment), &shader);
    const Shader copy = shader;
    EXPECT_EQ(copy.id, shader.id);
    copy.set("colour", glm::vec3(0.25f, 0.5f, 0.75f));
    // This runs outside build(), so errors are not tolerated: a GL error raised by the unknown
    // name would fail the test.
    shader.set("not_declared", 3.0f); // ignored, not reported

    float value[3] = {};
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, "colour"), value);
    EXPECT_FLOAT_EQ(value[0], 0.25f);
    EXPECT_FLOAT_EQ(value[2], 0.75f);
}

TEST_F(ShaderTest, BindTextureLeavesItsUnitActive) {
    unsigned int texture = 0;
    glGenTextures(1, &texture);
    bindTexture(3, texture);
    int active = 0, bound = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(active, GL_TEXTURE3);
    EXPECT_EQ(bound, static_cast<int>(texture));
    // TearDown does not reset the active texture unit, so unit 0 is selected again here for the
    // tests that follow in the shared context.
    glActiveTexture(GL_TEXTURE0);
}
