// The swell piece run on the GPU against data/Swell: the same table and the same time give the same surface.
#include "data/ShaderComposition.h"
#include "data/Swell.h"
#include "support/GlContext.h"

#include <glad/gl.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One probe per invocation: (rest x, rest z, time, footprint) in, three vec4 out.
const char* const probeKernel = R"(
layout(local_size_x = 1) in;
layout(std430, binding = 0) readonly buffer Probes { vec4 probes[]; };
layout(std430, binding = 1) writeonly buffer Answers { vec4 answers[]; };
void main() {
    uint i = gl_GlobalInvocationID.x;
    vec4 q = probes[i];
    SwellPoint p = swellSurface(q.xy, q.z, q.w);
    answers[3u * i] = vec4(p.position, p.jacobian);
    answers[3u * i + 1u] = vec4(p.normal, swellHeightAt(q.xy, q.z, q.w));
    answers[3u * i + 2u] = vec4(swellFoam(p.jacobian), swellFade(swellWavelength[0], q.w), 0.0, 0.0);
}
)";

class SwellPiece : public GlTest {
  protected:
    unsigned int program = 0;
    std::string log;

    void SetUp() override {
        GlTest::SetUp();
        // The piece is put together as the loader does, with the pieces it includes itself.
        const ComposedSource piece =
            composeShader("#include \"pieces/swell.glsl\"\n", [](const std::string& name) {
                return std::optional<std::string>(readFile(BRINELORE_SOURCE_DIR "/res/shaders/" + name));
            });
        ASSERT_TRUE(piece.missing.empty()) << piece.missing;
        const std::string source = "#version 460 core\n" + swellGlsl() + piece.text + probeKernel;
        const char* text = source.c_str();
        const unsigned int shader = glCreateShader(GL_COMPUTE_SHADER);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        int ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        char buffer[4096] = {};
        glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
        log = buffer;
        if (ok) {
            program = glCreateProgram();
            glAttachShader(program, shader);
            glLinkProgram(program);
            glGetProgramiv(program, GL_LINK_STATUS, &ok);
            if (!ok) {
                glDeleteProgram(program);
                program = 0;
            }
        }
        glDeleteShader(shader);
    }
    void TearDown() override {
        if (program != 0) glDeleteProgram(program);
        GlTest::TearDown();
    }

    std::vector<glm::vec4> run(const std::vector<glm::vec4>& probes) {
        unsigned int buffers[2] = {};
        glCreateBuffers(2, buffers);
        glNamedBufferData(buffers[0], static_cast<long>(probes.size() * sizeof(glm::vec4)), probes.data(),
                          GL_STATIC_DRAW);
        std::vector<glm::vec4> answers(probes.size() * 3);
        glNamedBufferData(buffers[1], static_cast<long>(answers.size() * sizeof(glm::vec4)), nullptr,
                          GL_STATIC_READ);
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, buffers[0]);
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 1, buffers[1]);
        glUseProgram(program);
        glDispatchCompute(static_cast<unsigned int>(probes.size()), 1, 1);
        glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
        glGetNamedBufferSubData(buffers[1], 0, static_cast<long>(answers.size() * sizeof(glm::vec4)),
                                answers.data());
        glUseProgram(0);
        glDeleteBuffers(2, buffers);
        return answers;
    }
};

TEST_F(SwellPiece, GivesTheProgramsSurfaceNormalHeightFoamAndFade) {
    ASSERT_NE(program, 0u) << log;
    std::vector<glm::vec4> probes;
    for (int i = 0; i < 300; ++i) {
        const float f = static_cast<float>(i);
        // Footprints from none through the fades of the short waves to past every wave.
        const float footprints[] = {0.0f, 0.4f, 0.9f, 1.7f, 3.1f, 6.0f, 12.0f};
        probes.emplace_back(-70.0f + 0.47f * f, 55.0f - 0.39f * f, 0.21f * f, footprints[i % 7]);
    }
    const std::vector<glm::vec4> answers = run(probes);
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const glm::vec4 q = probes[i];
        const SwellPoint p = swellSurface(glm::vec2(q.x, q.y), q.z, q.w);
        const glm::vec4 a = answers[3 * i], b = answers[3 * i + 1], c = answers[3 * i + 2];
        // Both sides round the same float sums; the GPU's sine and cosine may differ by a few units in
        // the last place of angles of some hundred radians, a few millionths of the swell's height.
        EXPECT_NEAR(a.x, p.position.x, 1e-4f) << i;
        EXPECT_NEAR(a.y, p.position.y, 1e-5f) << i;
        EXPECT_NEAR(a.z, p.position.z, 1e-4f) << i;
        EXPECT_NEAR(a.w, p.jacobian, 1e-5f) << i;
        EXPECT_NEAR(b.x, p.normal.x, 1e-5f) << i;
        EXPECT_NEAR(b.y, p.normal.y, 1e-5f) << i;
        EXPECT_NEAR(b.z, p.normal.z, 1e-5f) << i;
        EXPECT_NEAR(b.w, swellHeightAt(glm::vec2(q.x, q.y), q.z, q.w), 1e-5f) << i;
        EXPECT_NEAR(c.x, swellFoam(p.jacobian), 5e-4f) << i;
        EXPECT_NEAR(c.y, swellFade(swellWaves[0].wavelength, q.w), 1e-6f) << i;
    }
}

} // namespace
