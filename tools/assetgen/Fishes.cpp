/*
 * Builds swimming fish models from tables of measurements: a body lofted through cross-sections,
 * fins made as thin strips, a pair of eyes, then a spine of bones and a looping swim.
 * Cross-sections are given in fractions of the body length; the body lies along z with the snout
 * at +0.5 and the tail base at -0.5 lengths, and u runs from 0 at the tail to 1 at the snout. The
 * geometry has to be finished before the skeleton is added, because vertex weights are taken from
 * the positions. The species list builds the same models once and measures them.
 */
#include "assetgen/Fishes.h"

#include "assetgen/Shapes.h"
#include "data/AnimationTypes.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

struct FishShape {
    std::string name;
    float length; // body length (snout to the base of the tail fin)
    // Listed from the tail at 0 to the snout at 1; tailFin relies on the first entry being the
    // tail end.
    std::vector<Station> stations;
    glm::vec3 back, belly, fins;
    // Must be at least 2, because joint spacing and swing divide by bones - 1.
    int bones;
    float swimSeconds; // loop length
    int beats;         // tail beats per loop
    float amplitude;   // largest joint angle at the tail, radians
    bool verticalBeat; // dolphins beat up and down
};

// Spine joints: the first a quarter length behind the snout, the last at the base of the tail fin.
std::vector<float> jointZ(const FishShape& f) {
    std::vector<float> z;
    // The joints run from head to tail, so z falls: length 1 with 6 bones gives 0.25, 0.1, -0.05,
    // -0.2, -0.35 and -0.5.
    const float front = 0.25f * f.length;
    const float back = -0.5f * f.length;
    for (int i = 0; i < f.bones; ++i)
        z.push_back(front + (back - front) * static_cast<float>(i) / (f.bones - 1));
    return z;
}

// Two neighbouring bones share each vertex by how far it lies between their middles.
std::vector<Influence> spineWeights(const std::vector<float>& joints, float tailEnd, float z) {
    const int n = static_cast<int>(joints.size());
    std::vector<float> mid;
    // A bone's middle lies halfway to the next joint, and the last bone uses tailEnd as its far
    // end. For the length 1 fish with 6 bones the first two middles are 0.175 and 0.025, and the
    // last, with tailEnd at -0.8, is -0.65.
    for (int i = 0; i < n; ++i)
        mid.push_back(0.5f * (joints[static_cast<std::size_t>(i)] +
                              (i + 1 < n ? joints[static_cast<std::size_t>(i) + 1] : tailEnd)));
    // Ahead of the first middle the head follows bone 0 alone, and behind the last one the tail
    // fin follows the last bone alone, so both ends move rigidly.
    if (z >= mid.front()) return {{0, 1.0f}};
    if (z <= mid.back()) return {{n - 1, 1.0f}};
    for (int i = 0; i + 1 < n; ++i) {
        const float hi = mid[static_cast<std::size_t>(i)];
        const float lo = mid[static_cast<std::size_t>(i) + 1];
        if (z <= hi && z >= lo) {
            // t is the share of the bone further back. With middles at 0.175 and 0.025, z = 0.0625
            // gives t = 0.75, so bone 0 gets 0.25 and bone 1 gets 0.75. The middles fall strictly,
            // so the divisor is not zero.
            const float t = (hi - z) / (hi - lo);
            // A share below 1e-4 is dropped and the other bone takes the full weight, which keeps
            // the sum at 1.
            if (t < 1e-4f) return {{i, 1.0f}};
            if (t > 1.0f - 1e-4f) return {{i + 1, 1.0f}};
            return {{i, 1.0f - t}, {i + 1, t}};
        }
    }
    // A z that is not a number fails the comparisons above and ends up here.
    return {{n - 1, 1.0f}};
}

// The body's top and bottom outline at u, in world units.
float topAt(const FishShape& f, float u) {
    const Station s = sampleStations(f.stations, u);
    return (s.centreY + s.halfHeight) * f.length;
}
float bottomAt(const FishShape& f, float u) {
    const Station s = sampleStations(f.stations, u);
    return (s.centreY - s.halfHeight) * f.length;
}
// For a length of 2.3, u = 0.7 lands at z = 0.46.
float zAt(const FishShape& f, float u) {
    return (u - 0.5f) * f.length;
}

// A fin along the top or bottom of the body between u0 and u1, `height(t)` lengths tall (t in 0..1).
void ridgeFin(ModelPart& part, const FishShape& f, float u0, float u1, bool top,
              const std::function<float(float)>& height, float sweep) {
    std::vector<glm::vec3> base, tip;
    const int n = 14;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        const float u = u0 + (u1 - u0) * t;
        // Scaling by 0.92 pulls the root towards y = 0, so the fin starts inside the outline and
        // leaves no gap along the body.
        const float y = top ? topAt(f, u) * 0.92f : bottomAt(f, u) * 0.92f;
        // h is negative for a bottom fin. The sweep below uses its absolute value, so fins on both
        // sides lean back towards the tail.
        const float h = height(t) * f.length * (top ? 1.0f : -1.0f);
        base.emplace_back(0.0f, y, zAt(f, u));
        tip.emplace_back(0.0f, y + h, zAt(f, u) - sweep * std::abs(h));
    }
    addStrip(part, base, tip, 0.008f * f.length, 2);
}

// Tail fin behind u = 0: `spread` half span in lengths, `reach(v)` its length at v in -1..1.
void tailFin(ModelPart& part, const FishShape& f, float spread, const std::function<float(float)>& reach,
             bool horizontal) {
    std::vector<glm::vec3> base, tip;
    const int n = 16;
    const Station s = f.stations.front();
    // The root starts a hundredth of the length ahead of the body's end, so fin and body overlap.
    const float z0 = -0.5f * f.length + 0.01f * f.length;
    for (int i = 0; i <= n; ++i) {
        const float v = -1.0f + 2.0f * static_cast<float>(i) / n;
        const float r = reach(v) * f.length;
        // A horizontal fin spreads along x and an upright one along y; in both cases the root is
        // as wide as the body's last cross-section and the tip line spans `spread` to either side.
        if (horizontal) {
            base.emplace_back(v * s.halfWidth * f.length, s.centreY * f.length, z0);
            tip.emplace_back(v * spread * f.length, s.centreY * f.length, z0 - r);
        } else {
            base.emplace_back(0.0f, (s.centreY + v * s.halfHeight) * f.length, z0);
            tip.emplace_back(0.0f, (s.centreY + v * spread) * f.length, z0 - r);
        }
    }
    addStrip(part, base, tip, 0.008f * f.length, 3);
}

// A pair of side fins rooted on the flanks at u, reaching out, down and back.
void sideFins(ModelPart& part, const FishShape& f, float u, float size, const glm::vec3& dir, float below) {
    const Station s = sampleStations(f.stations, u);
    for (int side = -1; side <= 1; side += 2) {
        std::vector<glm::vec3> base, tip;
        const int n = 6;
        for (int i = 0; i <= n; ++i) {
            const float t = static_cast<float>(i) / n;
            // The root line itself runs backwards along the flank, over 0.6 of the fin's size.
            const float zr = zAt(f, u) - t * size * 0.6f * f.length;
            const glm::vec3 root(side * s.halfWidth * f.length * 0.9f, (s.centreY - below) * f.length, zr);
            // The sine's argument goes from 0.15 pi to pi, so the front edge starts at about 0.45
            // of the full size and the rear edge closes to nothing.
            const float len = size * f.length * std::sin(kPi * (0.15f + 0.85f * t)) * (1.0f - 0.3f * t);
            // Just x is mirrored between the sides. Normalizing leaves the fin's length to len,
            // whatever the length of dir.
            const glm::vec3 d = glm::normalize(glm::vec3(dir.x * side, dir.y, dir.z));
            base.push_back(root);
            tip.push_back(root + d * len);
        }
        addStrip(part, base, tip, 0.008f * f.length, 2);
    }
}

// `up` is counted from the body's centre line in body lengths. If it exceeds the half height at u,
// the clamp under the root puts both eyes on the middle plane instead of producing NaN.
void eyes(ModelPart& part, const FishShape& f, float u, float up, float radius) {
    const Station s = sampleStations(f.stations, u);
    for (int side = -1; side <= 1; side += 2) {
        // On the ellipse of the cross-section at the eye's height, sunk a little into the head.
        const float across = std::sqrt(std::max(0.0f, 1.0f - (up * up) / (s.halfHeight * s.halfHeight)));
        const glm::vec3 c(side * s.halfWidth * across * f.length * 0.92f, (s.centreY + up) * f.length,
                          zAt(f, u));
        // The spheres are flattened to 0.6 across the body, so they bulge less from the head.
        addSphere(part, c, glm::vec3(radius * f.length * 0.6f, radius * f.length, radius * f.length), 10, 6);
    }
}

// Names must match exactly, case included.
FishShape shapeOf(const std::string& name) {
    if (name == "Dolphin") {
        return {name,
                2.3f,
                {{0.0f, .022f, .045f, 0.0f},
                 {0.1f, .035f, .07f, 0.0f},
                 {0.28f, .085f, .11f, 0.0f},
                 {0.48f, .115f, .125f, 0.0f},
                 {0.64f, .115f, .12f, .005f},
                 {0.78f, .095f, .1f, .012f},
                 {0.86f, .07f, .075f, .004f},
                 {0.9f, .04f, .035f, -.02f},
                 {0.97f, .028f, .022f, -.024f},
                 {1.0f, .006f, .006f, -.024f}},
                {0.36f, 0.43f, 0.52f},
                {0.80f, 0.82f, 0.85f},
                {0.30f, 0.36f, 0.44f},
                8,
                2.4f,
                2,
                0.12f,
                true};
    }
    if (name == "Tang") {
        return {name,
                0.8f,
                {{0.0f, .015f, .05f, 0.0f},
                 {0.08f, .02f, .065f, 0.0f},
                 {0.25f, .05f, .21f, 0.0f},
                 {0.45f, .07f, .29f, 0.0f},
                 {0.65f, .075f, .28f, -.01f},
                 {0.82f, .06f, .2f, -.025f},
                 {0.93f, .04f, .11f, -.04f},
                 {1.0f, .006f, .02f, -.05f}},
                {0.10f, 0.28f, 0.85f},
                {0.25f, 0.45f, 0.92f},
                {0.98f, 0.82f, 0.10f},
                6,
                2.0f,
                2,
                0.16f,
                false};
    }
    if (name == "Snapper") {
        return {name,
                1.0f,
                {{0.0f, .02f, .04f, 0.0f},
                 {0.1f, .035f, .07f, 0.0f},
                 {0.3f, .09f, .17f, 0.0f},
                 {0.5f, .115f, .21f, 0.0f},
                 {0.7f, .105f, .19f, -.01f},
                 {0.85f, .08f, .13f, -.02f},
                 {0.95f, .04f, .07f, -.03f},
                 {1.0f, .006f, .012f, -.035f}},
                {0.86f, 0.26f, 0.22f},
                {0.97f, 0.78f, 0.66f},
                {0.92f, 0.45f, 0.30f},
                6,
                2.0f,
                2,
                0.14f,
                false};
    }
    if (name == "Sardine") {
        return {name,
                0.5f,
                {{0.0f, .012f, .025f, 0.0f},
                 {0.1f, .02f, .04f, 0.0f},
                 {0.3f, .05f, .09f, 0.0f},
                 {0.55f, .06f, .1f, 0.0f},
                 {0.75f, .055f, .09f, -.004f},
                 {0.9f, .04f, .06f, -.01f},
                 {1.0f, .006f, .01f, -.015f}},
                {0.22f, 0.38f, 0.58f},
                {0.86f, 0.89f, 0.92f},
                {0.55f, 0.62f, 0.70f},
                6,
                2.0f,
                3,
                0.17f,
                false};
    }
    // buildFish treats a name it does not test for as the Sardine, so this throw is what stops an
    // unknown name from getting that fish's fins.
    throw std::invalid_argument("unknown fish " + name);
}

// sin(pi t) that never dips below zero at the ends, where float rounding would give -1e-8.
float arch(float t) {
    // Callers raise the result to powers such as 0.5 and 0.7, and pow of a negative base with a
    // fractional exponent is NaN, which would spread into the fin's vertices.
    return std::max(0.0f, std::sin(kPi * t));
}

// Adds bones, weights and animation to a model whose parts are complete. The weights are assigned
// by index, so each part's influences must already be as long as its positions.
void addSkeletonAndSwim(ModelData& m, const FishShape& f) {
    // The scene poses no more bones than this; a shape with more would lose the end of its tail.
    if (f.bones > MAX_BONES) throw std::logic_error(f.name + " has more bones than the scene poses");
    const std::vector<float> joints = jointZ(f);
    for (int i = 0; i < f.bones; ++i) {
        Bone b;
        b.name = "Spine" + std::to_string(i);
        // The spine is a single chain: bone 0 gets parent -1 and is the root.
        b.parent = i - 1;
        // Translations are relative to the parent, so after the first joint they are differences:
        // with length 1 and 6 bones, 0.25 and then -0.15 five times.
        b.bindTranslation =
            glm::vec3(0.0f, 0.0f,
                      i == 0 ? joints[0]
                             : joints[static_cast<std::size_t>(i)] - joints[static_cast<std::size_t>(i) - 1]);
        m.bones.push_back(b);
    }
    // Lies 0.3 lengths behind the tail base, to give the last bone, which has no next joint, a
    // length of its own.
    const float tailEnd = -0.5f * f.length - 0.3f * f.length;
    for (auto& part : m.parts) {
        for (std::size_t v = 0; v < part.positions.size(); ++v) {
            part.influences[v] = spineWeights(joints, tailEnd, part.positions[v].z);
        }
    }
    // A travelling wave down the spine: each joint lags the one before, and the swing grows towards
    // the tail; the head answers with a small counter-swing.
    const int keys = 48;
    m.animation.name = "Swim";
    m.animation.keys.assign(static_cast<std::size_t>(f.bones), {});
    const glm::vec3 axis = f.verticalBeat ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    // Runs to 48 inclusive, which makes 49 keys; the last one falls on swimSeconds and repeats the
    // first pose.
    for (int k = 0; k <= keys; ++k) {
        const float t = f.swimSeconds * static_cast<float>(k) / keys;
        m.animation.times.push_back(t);
        // The modulo gives the last key exactly the phase of the first; computing 2 pi times the
        // beats there would leave a rounding difference at the seam. The loop also closes because
        // beats is a whole number.
        const float phase = 2.0f * kPi * static_cast<float>(f.beats) * static_cast<float>(k % keys) / keys;
        for (int i = 0; i < f.bones; ++i) {
            const float along = static_cast<float>(i) / (f.bones - 1);
            // With an amplitude of 0.12, the head swings by -0.03 and the last joint by the full
            // 0.12. The square keeps the front half fairly stiff.
            const float amp = i == 0 ? -0.25f * f.amplitude : f.amplitude * (0.25f + 0.75f * along * along);
            // Each joint lags the one ahead by 0.7 radians. The angles are relative to the parent,
            // so the bends add up along the chain.
            const float angle = amp * std::sin(phase - 0.7f * static_cast<float>(i));
            m.animation.keys[static_cast<std::size_t>(i)].push_back(glm::angleAxis(angle, axis));
        }
    }
}

ModelData buildFish(const FishShape& f) {
    ModelData m;
    m.name = f.name;
    // The parts are made in one go because the references below point into the vector; adding a
    // part later could move its storage and leave them dangling.
    m.parts.resize(4);
    ModelPart& body = m.parts[0];
    ModelPart& belly = m.parts[1];
    ModelPart& fins = m.parts[2];
    ModelPart& eye = m.parts[3];
    body.name = "Body";
    belly.name = "Belly";
    fins.name = "Fins";
    eye.name = "Eyes";
    body.colour = f.back;
    belly.colour = f.belly;
    fins.colour = f.fins;
    eye.colour = glm::vec3(0.04f, 0.04f, 0.05f);
    addLoftedBody(body, belly, f.stations, f.length, 36, 24, -0.35f);

    if (f.name == "Dolphin") {
        tailFin(
            fins, f, 0.2f, [](float v) { return 0.05f + 0.1f * std::pow(std::abs(v), 1.5f); }, true);
        // t runs from the rear of the fin forwards, so the last factor makes the front part
        // higher, while the sweep of 1.1 moves each tip back by more than its height.
        ridgeFin(
            fins, f, 0.42f, 0.6f, true,
            [](float t) { return 0.12f * std::pow(arch(t), 0.7f) * (0.4f + 0.6f * t); }, 1.1f);
        sideFins(fins, f, 0.7f, 0.16f, glm::vec3(1.0f, -0.6f, -0.7f), 0.07f);
        eyes(eye, f, 0.86f, 0.012f, 0.012f);
    } else if (f.name == "Tang") {
        tailFin(
            fins, f, 0.22f, [](float v) { return 0.12f + 0.08f * v * v; }, false);
        ridgeFin(
            fins, f, 0.12f, 0.78f, true, [](float t) { return 0.09f * std::pow(arch(t), 0.5f); }, 0.4f);
        ridgeFin(
            fins, f, 0.14f, 0.55f, false, [](float t) { return 0.08f * std::pow(arch(t), 0.5f); }, 0.4f);
        sideFins(fins, f, 0.72f, 0.14f, glm::vec3(1.0f, -0.2f, -1.0f), 0.05f);
        eyes(eye, f, 0.86f, 0.06f, 0.03f);
    } else if (f.name == "Snapper") {
        tailFin(
            fins, f, 0.2f, [](float v) { return 0.14f + 0.1f * std::abs(v) - 0.05f * (1.0f - std::abs(v)); },
            false);
        // The sin(22 t) term goes through about seven half waves along the fin, which gives its
        // edge a row of spines.
        ridgeFin(
            fins, f, 0.18f, 0.72f, true,
            [](float t) { return std::sin(kPi * t) * (0.06f + 0.05f * std::abs(std::sin(t * 22.0f))); },
            0.5f);
        ridgeFin(
            fins, f, 0.14f, 0.36f, false, [](float t) { return 0.07f * std::sin(kPi * t); }, 0.6f);
        sideFins(fins, f, 0.7f, 0.15f, glm::vec3(1.0f, -0.4f, -1.0f), 0.04f);
        eyes(eye, f, 0.87f, 0.05f, 0.028f);
    } else {
        // The reach grows from 0.05 in the middle to 0.22 at the tips, which forks the tail; at
        // length 0.5 that is 0.025 and 0.11 units.
        tailFin(
            fins, f, 0.16f, [](float v) { return 0.05f + 0.17f * std::abs(v); }, false);
        ridgeFin(
            fins, f, 0.45f, 0.62f, true, [](float t) { return 0.07f * std::sin(kPi * t) * (1.2f - t); },
            0.6f);
        sideFins(fins, f, 0.74f, 0.1f, glm::vec3(1.0f, -0.3f, -1.0f), 0.03f);
        eyes(eye, f, 0.89f, 0.02f, 0.035f);
    }
    // Has to stay last, since vertices added after it would get no spine weights.
    addSkeletonAndSwim(m, f);
    return m;
}

} // namespace

// The first call builds all four models to measure them, and later calls return the stored list.
// The sizes include the fins, so the length is greater than the body length in the table.
const std::vector<SpeciesInfo>& fishSpecies() {
    static const std::vector<SpeciesInfo> species = [] {
        std::vector<SpeciesInfo> list;
        for (const char* name : {"Dolphin", "Tang", "Snapper", "Sardine"}) {
            const ModelData m = buildFish(shapeOf(name));
            float minZ = 1e9f, maxZ = -1e9f, maxY = 0.0f;
            for (const auto& part : m.parts) {
                for (const auto& p : part.positions) {
                    minZ = std::min(minZ, p.z);
                    maxZ = std::max(maxZ, p.z);
                    // The greatest distance from y = 0, upwards or downwards, not the full height.
                    maxY = std::max(maxY, std::abs(p.y));
                }
            }
            list.push_back({name, maxZ - minZ, maxY});
        }
        return list;
    }();
    return species;
}

// Builds a new model on each call and throws std::invalid_argument for a name that shapeOf does
// not know.
ModelData makeFish(const std::string& name) {
    return buildFish(shapeOf(name));
}

} // namespace assetgen
