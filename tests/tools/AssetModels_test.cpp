// The generated models, read back exactly as the scene imports them.
#include "assetgen/Fishes.h"
#include "data/ImportedModel.h"
#include "data/Pose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const std::string kDir = "res/models/fishes/";

// Starts inside out, lo above hi, so the first vertex replaces both. With no vertices it stays
// that way.
struct Extent {
    glm::vec3 lo{1e9f};
    glm::vec3 hi{-1e9f};
};

Extent extentOf(const ImportedModel& m) {
    Extent e;
    for (const auto& mesh : m.meshes) {
        for (const Vertex& v : mesh.vertices) {
            e.lo = glm::min(e.lo, v.position);
            e.hi = glm::max(e.hi, v.position);
        }
    }
    return e;
}

// Cases are named after their model file.
std::string modelName(const ::testing::TestParamInfo<std::string>& info) {
    // Test names may hold only letters, digits and underscores, so any model added to the lists
    // below must keep to them.
    return info.param;
}

class EveryModel : public ::testing::TestWithParam<std::string> {};

// Checks the import against the limits on bones and influences, then walks every vertex. The fatal
// checks stop at the first bad vertex, while the others let the walk continue.
TEST_P(EveryModel, ImportsWithinTheSceneLimits) {
    ImportedModel m;
    ASSERT_TRUE(m.load(kDir + GetParam() + ".dae")) << m.error;
    ASSERT_FALSE(m.meshes.empty());
    EXPECT_TRUE(m.droppedBones.empty());
    EXPECT_LE(m.skeleton.boneInfoMap.size(), static_cast<std::size_t>(MAX_BONES));
    std::vector<glm::vec3> colours;
    for (const auto& mesh : m.meshes) {
        ASSERT_TRUE(mesh.fileNormals);
        ASSERT_FALSE(mesh.indices.empty());
        EXPECT_LE(mesh.mostInfluences, MAX_BONE_INFLUENCE);
        for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
            const glm::vec3& p = mesh.vertices[v].position;
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "vertex " << v;
            EXPECT_NEAR(glm::length(mesh.vertices[v].normal), 1.0f, 1e-3f);
            if (mesh.skinned) {
                // A negative id in the first slot marks a vertex that no bone moves; a skinned
                // mesh may not have one.
                EXPECT_GE(mesh.vertices[v].boneIds[0], 0) << "unskinned vertex " << v;
            }
        }
        // Every part has a colour of its own; black would mean a material lost on the way.
        const glm::vec3 colour = m.colourOf(mesh);
        EXPECT_GT(colour.r + colour.g + colour.b, 0.05f);
        colours.push_back(colour);
    }
    // std::unique drops only neighbouring repeats, so equal colours must be brought together
    // first. Different colours can tie on this sum, as (0.2, 0, 0) and (0, 0.1, 0) do, and repeats
    // may then survive between them, but a count of 2 still needs two distinct colours.
    std::sort(colours.begin(), colours.end(),
              [](auto a, auto b) { return a.r + 2 * a.g + 3 * a.b < b.r + 2 * b.g + 3 * b.b; });
    EXPECT_GE(std::unique(colours.begin(), colours.end()) - colours.begin(), 2);
}

// With every node at its static transform, the bone matrices must give back the mesh as modelled:
// the scene composes node transforms below the root with the offsets, and nothing else.
TEST_P(EveryModel, BindPoseSkinsToTheMeshItself) {
    ImportedModel m;
    ASSERT_TRUE(m.load(kDir + GetParam() + ".dae")) << m.error;
    const BoneMatrices bind = bindPose(m.skeleton);
    for (const auto& mesh : m.meshes) {
        for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
            // How far skinning moves the vertex when nothing is animated; a node transform that
            // its bone's offset does not cancel shows up here.
            const glm::vec3 d = skinnedPosition(mesh.vertices[v], bind) - mesh.vertices[v].position;
            ASSERT_LT(glm::length(d), 1e-4f) << "vertex " << v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, EveryModel,
                         ::testing::Values("Dolphin", "Tang", "Snapper", "Sardine", "Grass1", "Grass2"),
                         modelName);

class EveryFish : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryFish, HasASpineAndALoopingSwim) {
    ImportedModel m;
    ASSERT_TRUE(m.load(kDir + GetParam() + ".dae")) << m.error;
    const Skeleton& k = m.skeleton;
    ASSERT_TRUE(k.hasAnimation);
    EXPECT_GT(k.duration, 0.0f);
    EXPECT_GT(k.ticksPerSecond, 0.0f);
    EXPECT_GE(k.boneInfoMap.size(), 4u);
    ASSERT_FALSE(k.channels.empty());
    // Key times and duration are in ticks: 48 ticks at 24 per second would last 2 seconds, within
    // the range allowed.
    const float seconds = k.duration / k.ticksPerSecond;
    EXPECT_GE(seconds, 1.0f);
    EXPECT_LE(seconds, 5.0f);
    for (const auto& [name, ch] : k.channels) {
        ASSERT_FALSE(ch.rotationKeys.empty()) << name;
        // The loop closes on the pose it opens with, so the repeat does not jump.
        const glm::quat a = ch.rotationKeys.front(), b = ch.rotationKeys.back();
        // q and -q are the same rotation, so the sign of the dot product is ignored; a magnitude
        // near 1 means equal orientation.
        EXPECT_GT(std::abs(glm::dot(a, b)), 0.99999f) << name;
        EXPECT_NEAR(ch.rotationTimes.back(), k.duration, 1e-3f * k.duration) << name;
    }
}

// Heading +z: the snout is the front end and the tail, at -z, is what swings during the swim.
TEST_P(EveryFish, FacesPlusZWithTheTailSwinging) {
    ImportedModel m;
    ASSERT_TRUE(m.load(kDir + GetParam() + ".dae")) << m.error;
    const Extent e = extentOf(m);
    const float length = e.hi.z - e.lo.z;
    // The floor of 0.01 keeps the limit above zero for a model with no width at all.
    EXPECT_GT(length, 2.0f * std::max(e.hi.x - e.lo.x, 0.01f)) << "a fish is longer than it is wide";
    float headMove = 0.0f, tailMove = 0.0f;
    const float seconds = m.skeleton.duration / m.skeleton.ticksPerSecond;
    // Samples the loop at sixteenths from 0 to 15/16; the full duration is left out because it
    // repeats the opening pose.
    for (int k = 0; k < 16; ++k) {
        const float at = seconds * static_cast<float>(k) / 16.0f;
        const BoneMatrices pose = poseBones(m.skeleton, animationTicks(m.skeleton, at));
        for (const auto& mesh : m.meshes) {
            for (const Vertex& v : mesh.vertices) {
                const float moved = glm::length(skinnedPosition(v, pose) - v.position);
                // The ends are picked by resting position, a tenth of the length each. For a fish
                // from z = -1 to 1, the head is beyond 0.8 and the tail below -0.8. Each keeps the
                // largest displacement of its vertices over all the samples.
                if (v.position.z > e.hi.z - 0.1f * length) headMove = std::max(headMove, moved);
                if (v.position.z < e.lo.z + 0.1f * length) tailMove = std::max(tailMove, moved);
            }
        }
    }
    EXPECT_GT(tailMove, 0.04f * length) << "the tail barely moves";
    // A model facing the other way would put its large movement into headMove and fail here.
    EXPECT_GT(tailMove, 2.0f * headMove) << "the swinging end is not at -z";
    // The eyes (the darkest part) sit in the front half.
    const auto brightness = [&m](const ImportedMesh& mesh) {
        const glm::vec3 c = m.colourOf(mesh);
        return c.r + c.g + c.b;
    };
    // The eyes are found by colour alone, so a fish must have no mesh darker than them.
    const auto eyes = std::min_element(m.meshes.begin(), m.meshes.end(), [&](const auto& a, const auto& b) {
        return brightness(a) < brightness(b);
    });
    float z = 0.0f;
    for (const Vertex& v : eyes->vertices)
        z += v.position.z;
    // The mean z is measured from the origin. On a fish of length 2 centred there, the eyes must
    // lie beyond z = 0.4.
    EXPECT_GT(z / static_cast<float>(eyes->vertices.size()), 0.2f * length);
}

TEST_P(EveryFish, FitsTheShallowWaterAtTheScalesUsed) {
    ImportedModel m;
    ASSERT_TRUE(m.load(kDir + GetParam() + ".dae")) << m.error;
    const Extent e = extentOf(m);
    // These sizes are those of the file itself, before any preset's scale is applied.
    EXPECT_GE(e.hi.z - e.lo.z, 0.3f);
    EXPECT_LE(e.hi.z - e.lo.z, 3.0f);
    EXPECT_LE(e.hi.y - e.lo.y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Assets, EveryFish, ::testing::Values("Dolphin", "Tang", "Snapper", "Sardine"),
                         modelName);

class EveryGrass : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryGrass, StandsOnItsOriginAndIsTallerThanWide) {
    ImportedModel m;
    ASSERT_TRUE(m.load(kDir + GetParam() + ".dae")) << m.error;
    const Extent e = extentOf(m);
    // The lowest point must lie at the origin's height, so that placing a bunch at ground level
    // neither buries it nor leaves it floating.
    EXPECT_NEAR(e.lo.y, 0.0f, 0.05f);
    EXPECT_GE(e.hi.y, 1.5f);
    EXPECT_LE(e.hi.y, 4.0f);
    EXPECT_GT(e.hi.y, 1.5f * std::max(e.hi.x - e.lo.x, e.hi.z - e.lo.z));
    // The sum is twice the offset of the middle, so this holds only when the origin lies strictly
    // between the two sides. From -0.2 to 0.6, 0.4 is less than 0.8 and passes; from 0.1 to 0.9,
    // 1.0 exceeds 0.8 and fails.
    EXPECT_LT(std::abs(e.lo.x + e.hi.x), e.hi.x - e.lo.x) << "the bunch is rooted around its origin";
}

INSTANTIATE_TEST_SUITE_P(Assets, EveryGrass, ::testing::Values("Grass1", "Grass2"), modelName);

// The layout relies on these figures when it keeps fish paths clear of the seabed and the surface.
TEST(FishSpecies, FiguresMatchTheWrittenModels) {
    for (const auto& s : assetgen::fishSpecies()) {
        ImportedModel m;
        ASSERT_TRUE(m.load(kDir + s.name + ".dae")) << m.error;
        const Extent e = extentOf(m);
        EXPECT_NEAR(e.hi.z - e.lo.z, s.length, 1e-3f) << s.name;
        // The larger reach above or below the origin, not half the full height: 0.3 up and 0.2
        // down gives 0.3. One figure then serves for clearance both to the surface and to the
        // seabed.
        EXPECT_NEAR(std::max(e.hi.y, -e.lo.y), s.halfHeight, 1e-3f) << s.name;
    }
}

} // namespace
