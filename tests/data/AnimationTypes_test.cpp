#include "data/AnimationTypes.h"

#include "support/Files.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {
// The skinned shaders' piece declares the bone-matrix array with a size of its own: it must be the one the
// import caps the bone table at and the model draw uploads.
TEST(BoneLimit, IsTheSizeOfTheSkinnedShadersMatrixArray) {
    const std::regex declaration(R"(const\s+int\s+MAX_BONES\s*=\s*(\d+)\s*;)");
    for (const char* shader : {"res/shaders/pieces/skinning.glsl"}) {
        const std::string text = readFile(std::string(BRINELORE_SOURCE_DIR) + "/" + shader);
        std::smatch match;
        ASSERT_TRUE(std::regex_search(text, match, declaration)) << shader;
        EXPECT_EQ(std::stoi(match[1].str()), MAX_BONES) << shader;
    }
}
} // namespace
