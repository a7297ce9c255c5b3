// The generated models, read back exactly as the scene imports them.
#include "assetgen/Fishes.h"
#include "assetgen/ImportedModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const std::string kDir = "res/models/fishes/";

struct Extent {
    glm::vec3 lo{1e9f};
    glm::vec3 hi{-1e9f};
};

Extent extentOf(const assetgen::ImportedModel& m) {
    Extent e;
    for (const auto& mesh : m.meshes) {
        for (const auto& p : mesh.positions) {
            e.lo = glm::min(e.lo, p);
            e.hi = glm::max(e.hi, p);
        }
    }
    return e;
}

class EveryModel : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryModel, ImportsWithinTheSceneLimits) {
    assetgen::ImportedModel m;
    ASSERT_TRUE(m.load(kDir + GetParam() + ".dae")) << m.error;
    ASSERT_FALSE(m.meshes.empty());
    EXPECT_LE(m.bones.size(), static_cast<std::size_t>(assetgen::kMaxBones));
    std::vector<glm::vec3> colours;
    for (const auto& mesh : m.meshes) {
        ASSERT_TRUE(mesh.hasNormals);
        ASSERT_FALSE(mesh.indices.empty());
        for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
            ASSERT_TRUE(std::isfinite(mesh.positions[v].x) && std::isfinite(mesh.positions[v].y) &&
                        std::isfinite(mesh.positions[v].z))
                << "vertex " << v;
            EXPECT_NEAR(glm::length(mesh.normals[v]), 1.0f, 1e-3f);
            EXPECT_LE(mesh.influenceCount[v], 4) << "vertex " << v;
            if (mesh.hasBones) {
                EXPECT_GE(mesh.influenceCount[v], 1) << "unskinned vertex " << v;
            }
        }
        for (const auto& b : m.bones)
            EXPECT_LT(b.second.id, assetgen::kMaxBones);
        // Every part has a colour of its own; black would mean a material lost on the way.
        EXPECT_GT(mesh.colour.r + mesh.colour.g + mesh.colour.b, 0.05f);
        colours.push_back(mesh.colour);
    }
    std::sort(colours.begin(), colours.end(),
              [](auto a, auto b) { return a.r + 2 * a.g + 3 * a.b < b.r + 2 * b.g + 3 * b.b; });
    EXPECT_GE(std::unique(colours.begin(), colours.end()) - colours.begin(), 2);
}

// With every node at its static transform, the bone matrices must give back the mesh as modelled:
// the scene composes node transforms below the root with the offsets, and nothing else.
TEST_P(EveryModel, BindPoseSkinsToTheMeshItself) {
    assetgen::ImportedModel m;
    ASSERT_TRUE(m.load(kDir + GetParam() + ".dae")) << m.error;
    const auto bind = m.bindMatrices();
    for (const auto& mesh : m.meshes) {
        for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
            const glm::vec3 d = m.skinned(mesh, v, bind) - mesh.positions[v];
            ASSERT_LT(glm::length(d), 1e-4f) << "vertex " << v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, EveryModel,
                         ::testing::Values("Dolphin", "Tang", "Snapper", "Sardine", "Grass1", "Grass2"));

class EveryFish : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryFish, HasASpineAndALoopingSwim) {
    assetgen::ImportedModel m;
    ASSERT_TRUE(m.load(kDir + GetParam() + ".dae")) << m.error;
    ASSERT_TRUE(m.hasAnimation);
    EXPECT_GT(m.duration, 0.0f);
    EXPECT_GT(m.ticksPerSecond, 0.0f);
    EXPECT_GE(m.bones.size(), 4u);
    ASSERT_FALSE(m.channels.empty());
    const float seconds = m.duration / m.ticksPerSecond;
    EXPECT_GE(seconds, 1.0f);
    EXPECT_LE(seconds, 5.0f);
    for (const auto& [name, ch] : m.channels) {
        ASSERT_FALSE(ch.rotations.empty()) << name;
        // The loop closes on the pose it opens with, so the repeat does not jump.
        const glm::quat a = ch.rotations.front(), b = ch.rotations.back();
        EXPECT_GT(std::abs(glm::dot(a, b)), 0.99999f) << name;
        EXPECT_NEAR(ch.rotationTimes.back(), m.duration, 1e-3f * m.duration) << name;
    }
}

// Heading +z: the snout is the front end and the tail, at -z, is what swings during the swim.
TEST_P(EveryFish, FacesPlusZWithTheTailSwinging) {
    assetgen::ImportedModel m;
    ASSERT_TRUE(m.load(kDir + GetParam() + ".dae")) << m.error;
    const Extent e = extentOf(m);
    const float length = e.hi.z - e.lo.z;
    EXPECT_GT(length, 2.0f * std::max(e.hi.x - e.lo.x, 0.01f)) << "a fish is longer than it is wide";
    float headMove = 0.0f, tailMove = 0.0f;
    const float seconds = m.duration / m.ticksPerSecond;
    for (int k = 0; k < 16; ++k) {
        const auto pose = m.boneMatrices(seconds * static_cast<float>(k) / 16.0f);
        for (const auto& mesh : m.meshes) {
            for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
                const float moved = glm::length(m.skinned(mesh, v, pose) - mesh.positions[v]);
                if (mesh.positions[v].z > e.hi.z - 0.1f * length) headMove = std::max(headMove, moved);
                if (mesh.positions[v].z < e.lo.z + 0.1f * length) tailMove = std::max(tailMove, moved);
            }
        }
    }
    EXPECT_GT(tailMove, 0.04f * length) << "the tail barely moves";
    EXPECT_GT(tailMove, 2.0f * headMove) << "the swinging end is not at -z";
    // The eyes (the darkest part) sit in the front half.
    const auto eyes = std::min_element(m.meshes.begin(), m.meshes.end(), [](const auto& a, const auto& b) {
        return a.colour.r + a.colour.g + a.colour.b < b.colour.r + b.colour.g + b.colour.b;
    });
    float z = 0.0f;
    for (const auto& p : eyes->positions)
        z += p.z;
    EXPECT_GT(z / static_cast<float>(eyes->positions.size()), 0.2f * length);
}

TEST_P(EveryFish, FitsTheShallowWaterAtTheScalesUsed) {
    assetgen::ImportedModel m;
    ASSERT_TRUE(m.load(kDir + GetParam() + ".dae")) << m.error;
    const Extent e = extentOf(m);
    EXPECT_GE(e.hi.z - e.lo.z, 0.3f);
    EXPECT_LE(e.hi.z - e.lo.z, 3.0f);
    EXPECT_LE(e.hi.y - e.lo.y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Assets, EveryFish, ::testing::Values("Dolphin", "Tang", "Snapper", "Sardine"));

class EveryGrass : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryGrass, StandsOnItsOriginAndIsTallerThanWide) {
    assetgen::ImportedModel m;
    ASSERT_TRUE(m.load(kDir + GetParam() + ".dae")) << m.error;
    const Extent e = extentOf(m);
    EXPECT_NEAR(e.lo.y, 0.0f, 0.05f);
    EXPECT_GE(e.hi.y, 1.5f);
    EXPECT_LE(e.hi.y, 4.0f);
    EXPECT_GT(e.hi.y, 1.5f * std::max(e.hi.x - e.lo.x, e.hi.z - e.lo.z));
    EXPECT_LT(std::abs(e.lo.x + e.hi.x), e.hi.x - e.lo.x) << "the bunch is rooted around its origin";
}

INSTANTIATE_TEST_SUITE_P(Assets, EveryGrass, ::testing::Values("Grass1", "Grass2"));

// The layout relies on these figures when it keeps fish paths clear of the seabed and the surface.
TEST(FishSpecies, FiguresMatchTheWrittenModels) {
    for (const auto& s : assetgen::fishSpecies()) {
        assetgen::ImportedModel m;
        ASSERT_TRUE(m.load(kDir + s.name + ".dae")) << m.error;
        const Extent e = extentOf(m);
        EXPECT_NEAR(e.hi.z - e.lo.z, s.length, 1e-3f) << s.name;
        EXPECT_NEAR(std::max(e.hi.y, -e.lo.y), s.halfHeight, 1e-3f) << s.name;
    }
}

} // namespace
