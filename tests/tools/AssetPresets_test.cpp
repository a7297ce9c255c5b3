// The committed presets: they parse as the scene parses them and fit the generated seabed.
#include "assetgen/Fishes.h"
#include "assetgen/Seabed.h"
#include "data/PresetFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

const char* const heightMapPath = "res/textures/land/height.png";

float halfHeightOf(const std::string& model) {
    for (const auto& s : assetgen::fishSpecies()) {
        if (s.name == model) return s.halfHeight;
    }
    // An unknown model counts as having no height, so only the wobble remains in the reach worked
    // out from it.
    return 0.0f;
}

TEST(GrassPresetFiles, SixtyFilesOfThirteenNumbersWithSensibleValues) {
    const assetgen::SeabedMap seabed = assetgen::readSeabedMap(heightMapPath);
    for (int i = 0; i < 60; ++i) {
        const std::string path = "res/presets/Grass" + std::to_string(i) + ".txt";
        std::ifstream in(path);
        std::vector<float> values;
        float v = 0.0f;
        // Reading ends at the first thing that is not a number, so stray text among the values
        // lowers the count, and a file that cannot be opened gives 0.
        while (in >> v)
            values.push_back(v);
        ASSERT_EQ(values.size(), 13u) << path;
        ObjectPreset p{};
        ASSERT_TRUE(readObjectPreset(std::filesystem::path(path), p)) << path;
        EXPECT_LT(std::abs(p.position.x), 99.0f) << path;
        EXPECT_LT(std::abs(p.position.z), 99.0f) << path;
        // Under water, and short enough that its tips (up to 4 units at scale 1) stay below the surface.
        const float ground = static_cast<float>(seabed.heightAt(p.position.x, p.position.z));
        // With the ground at -8 and a scale of 1.5, the tips reach -2 and pass; at -4 and scale 1
        // they reach 0 and fail.
        EXPECT_LT(ground + 4.0f * p.scale.y, -0.3f) << path;
        for (int k = 0; k < 3; ++k)
            EXPECT_GT(p.scale[k], 0.2f) << path;
        EXPECT_GE(p.waveParams.x, 1.0f) << path;
        EXPECT_LE(p.waveParams.x, 3.0f) << path;
        EXPECT_GE(p.waveParams.y, 0.05f) << path;
        EXPECT_LE(p.waveParams.y, 0.2f) << path;
        EXPECT_GE(p.waveParams.z, 0.1f) << path;
        EXPECT_LE(p.waveParams.z, 0.5f) << path;
    }
}

TEST(TourPreset, StartsAboveDivesLooksUpAndSurfaces) {
    bool complete = false;
    const auto keys = readTour(std::filesystem::path("res/presets/camera.txt"), &complete);
    ASSERT_TRUE(complete);
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(keys.front().time, 0.0f);
    EXPECT_GE(keys.back().time, 60.0f);
    EXPECT_LE(keys.back().time, 120.0f);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            // Times must strictly increase, so no two keys share a moment and every stretch
            // between keys has a length.
            EXPECT_GT(keys[i].time, keys[i - 1].time) << "key " << i;
        }
        // A key exactly at 0 would count as neither under nor above the water in the sums below.
        EXPECT_NE(keys[i].position.y, 0.0f) << "key " << i;
    }
    EXPECT_GT(keys.front().position.y, 3.0f);
    EXPECT_GT(keys.back().position.y, 3.0f);

    const assetgen::SeabedMap seabed = assetgen::readSeabedMap(heightMapPath);
    // Seconds gathered by adding one step per matching sample: 30 seconds under water takes about
    // 600 samples of 0.05.
    float underwater = 0.0f, lookingUp = 0.0f, skimming = 0.0f;
    const float step = 0.05f;
    for (float t = 0.0f; t <= keys.back().time; t += step) {
        const TourKey pose = tourPoseAt(keys, t);
        const glm::vec3 f = pose.front;
        // The view direction never collapses or turns straight up or down along the way.
        const float horizontal = std::hypot(f.x, f.z);
        // Keeps the view at least about 6 degrees away from the vertical, since the horizontal
        // part is the sine of that angle times the length.
        ASSERT_GT(horizontal, 0.1f * glm::length(f)) << "t = " << t;
        ASSERT_GT(glm::length(f), 0.1f) << "t = " << t;
        ASSERT_GT(pose.position.y, seabed.ceilingAt(pose.position.x, pose.position.z) + 0.3f) << "t = " << t;
        if (pose.position.y < 0.0f) underwater += step;
        // Counts only when the view rises by more than 45 degrees, that is, when its upward part
        // exceeds its horizontal part.
        if (pose.position.y < -1.0f && f.y > horizontal) lookingUp += step;
        if (pose.position.y > 0.0f && pose.position.y < 1.0f) skimming += step;
    }
    EXPECT_GT(underwater, 30.0f);
    EXPECT_GT(lookingUp, 3.0f);
    EXPECT_GT(skimming, 2.0f);
}

TEST(FishPathPreset, ASchoolOfSeveralSpeciesBelowTheSurfaceAndAboveTheSeabed) {
    bool complete = false;
    const auto fish = readFishPaths(std::filesystem::path("res/presets/paths.txt"), &complete);
    ASSERT_TRUE(complete);
    ASSERT_GE(fish.size(), 12u);
    const assetgen::SeabedMap seabed = assetgen::readSeabedMap(heightMapPath);
    std::set<std::string> species;
    for (std::size_t i = 0; i < fish.size(); ++i) {
        const auto& f = fish[i];
        species.insert(f.model);
        ASSERT_TRUE(std::filesystem::exists("res/models/fishes/" + f.model + ".dae")) << f.model;
        EXPECT_GE(f.delay, 0.0f) << "fish " << i;
        EXPECT_GT(f.duration, 1.0f) << "fish " << i;
        EXPECT_GT(f.scale, 0.3f) << "fish " << i;
        EXPECT_LE(f.scale, 3.0f) << "fish " << i;
        // A negative wobble would shrink the reach below and loosen both clearance checks.
        EXPECT_GE(f.wobble, 0.0f) << "fish " << i;
        // The heading never vanishes: the derivative of the curve has a length all the way.
        EXPECT_GT(glm::length(f.p1 - f.p0) + glm::length(f.p2 - f.p1), 1.0f);
        // The furthest the body gets from its path, up or down. A half height of 0.3 at scale 2
        // with a wobble of 0.1 gives 0.7, so the path itself must stay at or below -1.2.
        const float reach = halfHeightOf(f.model) * f.scale + f.wobble;
        // Counting in whole numbers gives 101 samples that include both ends of the curve exactly.
        for (int k = 0; k <= 100; ++k) {
            const glm::vec3 p = f.at(static_cast<float>(k) / 100.0f);
            ASSERT_LE(p.y + reach, -0.5f) << "fish " << i << " breaks the surface at s = " << k / 100.0;
            ASSERT_GE(p.y - reach, seabed.ceilingAt(p.x, p.z) + 0.5f)
                << "fish " << i << " scrapes the seabed at s = " << k / 100.0;
        }
    }
    EXPECT_TRUE(species.count("Dolphin"));
    EXPECT_GE(species.size(), 4u);
}

// Each fish swims while the camera is under water, somewhere in front of it.
TEST(FishPathPreset, CrossTheTourWhileItIsUnderWater) {
    const auto keys = readTour(std::filesystem::path("res/presets/camera.txt"));
    const auto fish = readFishPaths(std::filesystem::path("res/presets/paths.txt"));
    ASSERT_FALSE(keys.empty());
    for (std::size_t i = 0; i < fish.size(); ++i) {
        const auto& f = fish[i];
        bool seen = false;
        // Tries the path in steps of a fiftieth and stops at the first sighting; one is enough.
        for (float s = 0.0f; s <= 1.0f && !seen; s += 0.02f) {
            // Fish and camera share one clock: with a delay of 10 and a duration of 20, the
            // curve's middle is compared with the tour at 20 seconds.
            const TourKey cam = tourPoseAt(keys, f.delay + s * f.duration);
            if (cam.position.y >= 0.0f) continue;
            const glm::vec3 to = f.at(s) - cam.position;
            const float distance = glm::length(to);
            // Against a unit view direction the dot product is distance times the cosine of the
            // angle, so the fish must be within 60 degrees of the view's centre: at distance 10
            // the product must exceed 5.
            seen = distance < 25.0f && glm::dot(to, glm::normalize(cam.front)) > 0.5f * distance;
        }
        EXPECT_TRUE(seen) << "fish " << i << " (" << f.model << ") never crosses the underwater view";
    }
}

} // namespace
