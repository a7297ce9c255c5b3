#include "assetgen/Layout.h"

#include "assetgen/Fishes.h"
#include "assetgen/Generator.h"
#include "assetgen/Noise.h"
#include "assetgen/Seabed.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace assetgen {

namespace {

constexpr float kTwoPi = 6.2831853f;

float draw(Rng& rng, double lo, double hi) {
    return static_cast<float>(rng.range(lo, hi));
}

const SpeciesInfo& species(const std::string& name) {
    for (const auto& s : fishSpecies()) {
        if (s.name == name) return s;
    }
    return fishSpecies().front();
}

struct Crossing {
    const char* model;
    float atTime;   // seconds after the tour start at which the fish is mid-way
    float ahead;    // distance in front of the camera where it crosses
    float side;     // +1 swims left to right across the view, -1 right to left
    float halfSpan; // half the length of its path
    float speed;    // world units per second
    float scale;
    float depthShift; // added to the camera height
    int school;       // fish swimming together in a loose group
};

} // namespace

std::vector<TourKey> designTour() {
    // Above the water looking over the sea, down to skim the surface, under it past the grass and
    // the fish, a look up at the surface from below, then up and out again.
    return {
        {{-8.0f, 8.0f, 72.0f}, {0.05f, -0.25f, -1.0f}, 0.0f},
        {{-6.0f, 4.0f, 55.0f}, {0.05f, -0.2f, -1.0f}, 7.0f},
        {{-4.0f, 1.2f, 40.0f}, {0.1f, -0.08f, -1.0f}, 13.0f},
        {{-2.0f, 0.35f, 28.0f}, {0.1f, -0.05f, -1.0f}, 18.0f},
        {{0.0f, 0.25f, 20.0f}, {0.05f, -0.3f, -1.0f}, 21.0f},
        {{1.0f, -0.9f, 13.0f}, {0.0f, -0.4f, -1.0f}, 24.0f},
        {{2.0f, -2.3f, 4.0f}, {0.0f, -0.12f, -1.0f}, 29.0f},
        {{1.0f, -2.5f, -10.0f}, {-0.2f, -0.05f, -1.0f}, 36.0f},
        {{-6.0f, -2.4f, -24.0f}, {-0.7f, 0.0f, -1.0f}, 44.0f},
        {{-18.0f, -2.3f, -32.0f}, {-1.0f, 0.05f, -0.4f}, 52.0f},
        {{-30.0f, -2.8f, -30.0f}, {-0.6f, 1.0f, 0.2f}, 59.0f},
        {{-38.0f, -2.7f, -20.0f}, {-0.3f, 1.0f, 0.5f}, 65.0f},
        {{-42.0f, -1.8f, -6.0f}, {-0.1f, 0.2f, 1.0f}, 71.0f},
        {{-42.0f, -0.7f, 8.0f}, {0.0f, 0.35f, 1.0f}, 76.0f},
        {{-40.0f, 0.5f, 18.0f}, {0.2f, 0.05f, 1.0f}, 80.0f},
        {{-34.0f, 4.0f, 30.0f}, {0.6f, -0.25f, -0.6f}, 88.0f},
        {{-25.0f, 8.0f, 40.0f}, {0.5f, -0.35f, -1.0f}, 96.0f},
    };
}

std::vector<FishPath> designFishPaths(const std::vector<TourKey>& tour) {
    const Crossing crossings[] = {
        {"Sardine", 30.0f, 7.0f, 1.0f, 9.0f, 2.2f, 1.4f, 0.2f, 5},
        {"Tang", 37.0f, 6.0f, -1.0f, 7.0f, 1.4f, 1.3f, -0.3f, 2},
        {"Dolphin", 45.0f, 10.0f, 1.0f, 14.0f, 3.5f, 1.0f, 0.3f, 1},
        {"Snapper", 51.0f, 6.5f, -1.0f, 8.0f, 1.6f, 1.2f, -0.2f, 2},
        {"Sardine", 60.0f, 6.0f, 1.0f, 8.0f, 2.0f, 1.5f, 0.9f, 3},
        {"Dolphin", 67.0f, 9.0f, -1.0f, 13.0f, 3.2f, 0.9f, 0.5f, 1},
        {"Tang", 73.0f, 5.0f, 1.0f, 6.0f, 1.3f, 1.2f, -0.4f, 1},
    };
    const SeabedMap seabed;
    std::vector<FishPath> fish;
    Rng rng(5150U);
    for (const Crossing& c : crossings) {
        const TourKey pose = tourPoseAt(tour, c.atTime);
        glm::vec3 ahead(pose.front.x, 0.0f, pose.front.z);
        ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0, 0, -1);
        const glm::vec3 right(-ahead.z, 0.0f, ahead.x);
        const SpeciesInfo& info = species(c.model);
        for (int m = 0; m < c.school; ++m) {
            FishPath f;
            f.model = c.model;
            f.scale = c.scale * draw(rng, 0.85, 1.1);
            f.wobble = draw(rng, 0.04, 0.06);
            // One draw per statement: the order of evaluation inside an expression differs between
            // compilers, and the layout must come out the same from every build.
            const float forwardJitter = m == 0 ? 0.0f : 1.2f * draw(rng, -1.0, 1.0);
            const float sideJitter = m == 0 ? 0.0f : draw(rng, -0.8, 0.8);
            const glm::vec3 offset = ahead * forwardJitter + right * sideJitter;
            const glm::vec3 mid = pose.position * glm::vec3(1, 0, 1) + ahead * c.ahead + offset;
            f.p0 = mid - right * (c.side * c.halfSpan);
            f.p2 = mid + right * (c.side * c.halfSpan);
            const float bend = draw(rng, -1.0, 1.0);
            f.p1 = mid + ahead * (0.35f * c.halfSpan) + right * (c.side * bend);
            // One level for the whole path, kept clear of the surface and of the seabed under it.
            const float clearance = info.halfHeight * f.scale + f.wobble;
            float floor = -10.0f;
            for (int i = 0; i <= 256; ++i) {
                const glm::vec3 p = f.at(static_cast<float>(i) / 256.0f);
                floor = std::max(floor, static_cast<float>(seabed.ceilingAt(p.x, p.z)) + 0.55f + clearance);
            }
            const float ceiling = -0.5f - clearance;
            const float depthJitter = m == 0 ? 0.0f : draw(rng, -0.35, 0.35);
            const float level = std::clamp(pose.position.y + c.depthShift + depthJitter, floor, ceiling);
            if (floor > ceiling) std::cout << "assetgen: no room for a " << c.model << " path" << std::endl;
            f.p0.y = f.p1.y = f.p2.y = level;
            const float arc = glm::length(f.p1 - f.p0) + glm::length(f.p2 - f.p1);
            f.duration = arc / c.speed;
            const float lag = m * draw(rng, 0.1, 0.45);
            f.delay = std::max(0.0f, c.atTime - 0.5f * f.duration + lag);
            fish.push_back(f);
        }
    }
    return fish;
}

std::vector<ObjectPreset> designGrassField() {
    // Clumps beside the tour's underwater stretch, so the camera passes between them.
    struct Clump {
        float x, z, radius;
    };
    const Clump clumps[] = {{-3.5f, 2.0f, 3.0f},    {6.0f, -11.0f, 3.5f},   {-3.0f, -24.0f, 3.0f},
                            {-14.0f, -38.0f, 3.5f}, {-31.0f, -24.0f, 4.0f}, {-47.0f, -5.0f, 3.5f}};
    const SeabedMap seabed;
    Rng rng(6060U);
    std::vector<ObjectPreset> field;
    for (int i = 0; i < 60; ++i) {
        const Clump& c = clumps[i % 6];
        const float angle = draw(rng, 0.0, kTwoPi);
        const float r = c.radius * std::sqrt(draw(rng, 0.0, 1.0));
        ObjectPreset p;
        p.position = glm::vec3(c.x + r * std::cos(angle), 0.0f, c.z + r * std::sin(angle));
        p.position.y = static_cast<float>(seabed.heightAt(p.position.x, p.position.z));
        const float s = draw(rng, 0.45, 0.8);
        const float stretchX = draw(rng, 0.9, 1.1);
        const float stretchZ = draw(rng, 0.9, 1.1);
        p.scale = glm::vec3(s * stretchX, s, s * stretchZ);
        const float pitch = draw(rng, -0.06, 0.06);
        const float yaw = draw(rng, 0.0, kTwoPi);
        const float roll = draw(rng, -0.06, 0.06);
        p.rotation = glm::vec3(pitch, yaw, roll);
        const float frequency = draw(rng, 1.2, 2.2);
        const float amplitude = draw(rng, 0.06, 0.14);
        const float spatial = draw(rng, 0.25, 0.4);
        const float offset = draw(rng, 0.0, kTwoPi);
        p.waveParams = glm::vec4(frequency, amplitude, spatial, offset);
        field.push_back(p);
    }
    return field;
}

bool generatePresets(const std::filesystem::path& res) {
    const std::filesystem::path dir = res / "presets";
    const auto tour = designTour();
    bool ok = writeIfChanged(dir / "camera.txt", formatTour(tour));
    ok &= writeIfChanged(dir / "paths.txt", formatFishPaths(designFishPaths(tour)));
    const auto field = designGrassField();
    for (std::size_t i = 0; i < field.size(); ++i) {
        ok &= writeIfChanged(dir / ("Grass" + std::to_string(i) + ".txt"), formatObjectPreset(field[i]));
    }
    return ok;
}

} // namespace assetgen
