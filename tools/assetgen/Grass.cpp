/*
 * Grows bunches of grass blades from a seed and a pair of styles, one for the main blades and one
 * for the young ones. Each blade is two rows of edge points around a bent centre line, which
 * addStrip adds to a model part. A single random generator runs through the main blades and then
 * the young ones, so the order and number of draws decide the shape of everything that follows.
 */
#include "assetgen/Grass.h"

#include "assetgen/Noise.h"
#include "assetgen/Shapes.h"

#include <cmath>

namespace assetgen {

namespace {

struct BladeStyle {
    int count;
    float minHeight, maxHeight;
    float minWidth, maxWidth;
    float lean;   // horizontal reach of the tip per unit of height
    float ruffle; // sideways waviness of the edges, world units
};

// One blade: a ribbon that rises, bends over and twists, narrowing to a rounded tip.
void addBlade(ModelPart& part, Rng& rng, const BladeStyle& s) {
    const float rootAngle = static_cast<float>(rng.range(0.0, 6.2831853));
    const float rootRadius = static_cast<float>(rng.range(0.0, 0.22));
    const glm::vec3 root(rootRadius * std::cos(rootAngle), 0.0f, rootRadius * std::sin(rootAngle));
    const float height = static_cast<float>(rng.range(s.minHeight, s.maxHeight));
    const float width = static_cast<float>(rng.range(s.minWidth, s.maxWidth));
    // Stays within 0.6 radians of the direction from the centre to the root, so the bunch fans
    // outwards.
    const float leanAngle = rootAngle + static_cast<float>(rng.range(-0.6, 0.6));
    const glm::vec3 leanDir(std::cos(leanAngle), 0.0f, std::sin(leanAngle));
    // The tip loses height as it reaches out: with lean 0.35 and height 3 it ends 1.05 sideways
    // and about 2.74 up, some 2.93 from the root in a straight line.
    const float lean = s.lean * static_cast<float>(rng.range(0.4, 1.0));
    const float twist0 = static_cast<float>(rng.range(0.0, 3.14159));
    const float twist = static_cast<float>(rng.range(-1.2, 1.2));
    const float wavePhase = static_cast<float>(rng.range(0.0, 6.28));
    std::vector<glm::vec3> left, right;
    const int segments = 24;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        // The stem bends more towards the top; a blade stays under its own length.
        const glm::vec3 centre = root + glm::vec3(0.0f, height * t * (1.0f - 0.25f * lean * t), 0.0f) +
                                 leanDir * (lean * height * t * t);
        const float angle = twist0 + twist * t;
        const glm::vec3 across(std::cos(angle), 0.0f, std::sin(angle));
        // Narrows slowly to about 0.75 of the width at t = 0.85, then falls quickly to zero. The
        // floor of 0.05 on the next line keeps the two edges apart at the tip.
        const float taper = t < 0.85f ? 1.0f - 0.3f * t : (1.0f - t) / 0.15f * 0.75f;
        const float w = 0.5f * width * std::max(taper, 0.05f);
        // Ruffled edges: each edge waves out of the blade's plane, the two in opposite phase.
        const glm::vec3 facing = glm::normalize(glm::cross(across, glm::vec3(0, 1, 0)));
        // The last factor fades the ruffle in over the first quarter of the blade, so the edges
        // start flat at the root.
        const float wave = s.ruffle * std::sin(40.0f * t + wavePhase) * std::min(1.0f, 4.0f * t);
        left.push_back(centre - across * w + facing * wave);
        right.push_back(centre + across * w - facing * wave);
    }
    addStrip(part, left, right, 0.01f, 1);
}

ModelData makeGrass(const char* name, std::uint64_t seed, const BladeStyle& main, const glm::vec3& mainColour,
                    const BladeStyle& young, const glm::vec3& youngColour) {
    ModelData m;
    m.name = name;
    m.parts.resize(2);
    m.parts[0].name = "Blades";
    m.parts[0].colour = mainColour;
    m.parts[1].name = "YoungBlades";
    m.parts[1].colour = youngColour;
    // Changing the main count or adding a draw in addBlade also reshapes the young blades.
    Rng rng(seed);
    for (int i = 0; i < main.count; ++i)
        addBlade(m.parts[0], rng, main);
    for (int i = 0; i < young.count; ++i)
        addBlade(m.parts[1], rng, young);
    return m;
}

} // namespace

ModelData makeGrass1() {
    return makeGrass("Grass1", 1001, {14, 1.8f, 3.0f, 0.07f, 0.1f, 0.35f, 0.0f}, {0.16f, 0.46f, 0.18f},
                     {7, 1.2f, 2.0f, 0.06f, 0.08f, 0.25f, 0.0f}, {0.36f, 0.64f, 0.24f});
}

ModelData makeGrass2() {
    return makeGrass("Grass2", 2002, {6, 2.4f, 3.6f, 0.24f, 0.34f, 0.3f, 0.05f}, {0.40f, 0.42f, 0.12f},
                     {4, 1.6f, 2.4f, 0.2f, 0.26f, 0.2f, 0.04f}, {0.52f, 0.40f, 0.16f});
}

} // namespace assetgen
