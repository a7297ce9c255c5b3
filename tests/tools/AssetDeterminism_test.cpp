// The generator's output depends on nothing but its source: two runs give the same bytes.
#include "assetgen/FileOutput.h"
#include "assetgen/Generator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

// Keys are paths relative to the root with forward slashes, so trees written to different
// directories can be compared name by name.
std::map<std::string, assetgen::Bytes> readTree(const fs::path& root) {
    std::map<std::string, assetgen::Bytes> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).generic_string()] = assetgen::readFile(e.path());
    }
    return files;
}

class TwoRuns : public ::testing::Test {
  protected:
    void SetUp() override {
        base = fs::temp_directory_path() /
               ("assetgen_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // The directory name can recur in another run, so leftovers of a run that never reached
        // TearDown go first.
        fs::remove_all(base);
    }
    void TearDown() override { fs::remove_all(base); }

    // A failed step skips the later ones and fails the test, but returns only from this helper;
    // the calling test carries on.
    static void generate(const fs::path& res) {
        ASSERT_TRUE(assetgen::generateTextures(res));
        ASSERT_TRUE(assetgen::generateModels(res));
        ASSERT_TRUE(assetgen::generateSounds(res));
        ASSERT_TRUE(assetgen::generatePresets(res));
    }

    fs::path base;
};

TEST_F(TwoRuns, WriteByteIdenticalTrees) {
    generate(base / "a");
    generate(base / "b");
    const auto a = readTree(base / "a");
    const auto b = readTree(base / "b");
    // Equal counts, together with every name of a being found in b below, mean that both trees
    // hold the same names.
    ASSERT_EQ(a.size(), b.size());
    // Two empty trees would also be identical, so samples of each kind of output must exist and
    // have content.
    for (const char* kind :
         {"textures/ocean/dudv.png", "textures/land/normal.jpg", "textures/land/height.png",
          "textures/clouds.png", "models/fishes/Dolphin.dae", "models/fishes/Grass1.dae", "sfx/bg.ogg",
          "sfx/waves.flac", "presets/camera.txt", "presets/paths.txt", "presets/Grass0.txt"}) {
        ASSERT_TRUE(a.count(kind)) << kind;
        EXPECT_FALSE(a.at(kind).empty()) << kind;
    }
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between runs";
    }
}

// The committed presets are what the layout design produces, so a fresh clone has the right ones.
TEST_F(TwoRuns, CommittedPresetsMatchTheDesign) {
    ASSERT_TRUE(assetgen::generatePresets(base / "p"));
    const auto made = readTree(base / "p" / "presets");
    // Sixty grass files, the camera tour and the fish paths.
    ASSERT_EQ(made.size(), 62u);
    for (const auto& [name, bytes] : made) {
        // The committed path is relative, so the tests must run from the directory that holds res.
        EXPECT_TRUE(assetgen::readFile(fs::path("res/presets") / name) == bytes) << name;
    }
}

TEST_F(TwoRuns, LeaveAnUnchangedFileUntouched) {
    const fs::path file = base / "x" / "same.txt";
    ASSERT_TRUE(assetgen::writeIfChanged(file, std::string("brine")));
    const auto first = fs::last_write_time(file);
    // Setting the time back an hour exposes a rewrite even where file times are too coarse to
    // separate two quick writes.
    fs::last_write_time(file, first - std::chrono::hours(1));
    ASSERT_TRUE(assetgen::writeIfChanged(file, std::string("brine")));
    EXPECT_EQ(fs::last_write_time(file), first - std::chrono::hours(1));
    // New content must still reach the disk; a function that never rewrote anything would pass the
    // check above.
    ASSERT_TRUE(assetgen::writeIfChanged(file, std::string("brinier")));
    EXPECT_EQ(assetgen::readFile(file), (assetgen::Bytes{'b', 'r', 'i', 'n', 'i', 'e', 'r'}));
}

} // namespace
