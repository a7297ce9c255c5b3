/*
 * Turns a skeleton and a time into one matrix per bone slot and moves vertices by those matrices.
 * Seconds become ticks in animationTicks; poseBones and bindPose then share compose, which climbs
 * from each bone towards the root and, when animated, samples the channels on the way.
 * skinnedPosition blends the resulting matrices by the vertex's normalised weights. Nothing is
 * kept between calls.
 */
#include "data/Pose.h"

#include "data/Keyframes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {
// Linear blend of the vec3 keys around t; the keys run out with their time list.
glm::vec3 sampleVectors(const std::vector<glm::vec3>& keys, const std::vector<float>& times, float t,
                        const glm::vec3& none) {
    const std::size_t count = std::min(keys.size(), times.size());
    // Tested before the count, so a lone key holds even when its time list is empty.
    if (keys.size() == 1) return keys[0];
    if (count == 0) return none;
    const KeySpan span = findKeySpan(times, count, t);
    return keys[span.index] * (1.0f - span.factor) + keys[span.next] * span.factor;
}

BoneMatrices compose(const Skeleton& skeleton, float ticks, bool animated) {
    BoneMatrices bones;
    bones.fill(glm::mat4(1.0f));
    for (const auto& [boneName, info] : skeleton.boneInfoMap) {
        if (info.id < 0 || info.id >= MAX_BONES) continue;
        glm::mat4 m = info.offset;
        std::string name = boneName;
        // Walk up to, but not including, the root: its own transform and channel never apply. The step bound
        // only matters for a hand-made hierarchy with a cycle; an imported one is a tree.
        for (std::size_t step = 0; step <= skeleton.nodeHierarchy.size(); ++step) {
            const auto entry = skeleton.nodeHierarchy.find(name);
            // Ends the climb at the root, whose parent is empty, or at a name the hierarchy lacks;
            // a bone without a node of its own keeps just its offset.
            if (entry == skeleton.nodeHierarchy.end() || entry->second.parent.empty()) break;
            glm::mat4 local = entry->second.transform;
            const auto channel = animated ? skeleton.channels.find(name) : skeleton.channels.end();
            // A channel replaces the file's transform entirely: a list without keys gives the
            // identity for that part, not the file's value. Scale acts first, then rotation, then
            // position.
            if (channel != skeleton.channels.end())
                local = interpolatePosition(ticks, channel->second) *
                        interpolateRotation(ticks, channel->second) *
                        interpolateScale(ticks, channel->second);
            // Parents multiply from the left: for a bone B below A below the root, m ends as A * B
            // * offset.
            m = local * m;
            name = entry->second.parent;
        }
        bones[static_cast<std::size_t>(info.id)] = m;
    }
    return bones;
}
} // namespace

glm::mat4 interpolatePosition(float t, const NodeChannel& channel) {
    return glm::translate(glm::mat4(1.0f),
                          sampleVectors(channel.positionKeys, channel.positionTimes, t, glm::vec3(0.0f)));
}

glm::mat4 interpolateScale(float t, const NodeChannel& channel) {
    return glm::scale(glm::mat4(1.0f),
                      sampleVectors(channel.scaleKeys, channel.scaleTimes, t, glm::vec3(1.0f)));
}

glm::mat4 interpolateRotation(float t, const NodeChannel& channel) {
    const std::vector<glm::quat>& keys = channel.rotationKeys;
    const std::size_t count = std::min(keys.size(), channel.rotationTimes.size());
    if (keys.size() == 1) return glm::mat4_cast(keys[0]);
    if (count == 0) return glm::mat4(1.0f);
    const KeySpan span = findKeySpan(channel.rotationTimes, count, t);
    return glm::mat4_cast(blendRotation(keys[span.index], keys[span.next], span.factor));
}

float animationTicks(const Skeleton& skeleton, float seconds) {
    float t = 0.0f;
    // A zero or broken duration would make the loop time NaN; such an animation holds its first pose.
    if (skeleton.hasAnimation && skeleton.duration > 0.0f && std::isfinite(skeleton.duration))
        t = std::fmod(seconds * skeleton.ticksPerSecond, skeleton.duration);
    // At 24 ticks per second and a duration of 50, 5 seconds give 120 ticks, which wrap to 20.
    // Negative seconds give negative ticks, since fmod keeps the sign. An infinite product makes
    // fmod return NaN, caught here as 0.
    return std::isfinite(t) ? t : 0.0f;
}

BoneMatrices poseBones(const Skeleton& skeleton, float ticks) {
    return compose(skeleton, ticks, true);
}

BoneMatrices bindPose(const Skeleton& skeleton) {
    return compose(skeleton, 0.0f, false);
}

std::array<float, MAX_BONE_INFLUENCE> normalisedWeights(const Vertex& vertex) {
    float sum = 0.0f;
    for (float w : vertex.weights)
        sum += w;
    std::array<float, MAX_BONE_INFLUENCE> weights{};
    // Weights 0.6 and 0.2 become 0.75 and 0.25, making up for influences left out at import. The
    // test on sum avoids dividing by zero.
    for (int k = 0; k < MAX_BONE_INFLUENCE; ++k)
        weights[static_cast<std::size_t>(k)] = sum > 0.0f ? vertex.weights[k] / sum : 0.0f;
    return weights;
}

glm::vec3 skinnedPosition(const Vertex& vertex, const BoneMatrices& bones) {
    const glm::vec4 p(vertex.position, 1.0f);
    const std::array<float, MAX_BONE_INFLUENCE> weights = normalisedWeights(vertex);
    glm::vec4 sum(0.0f);
    // Stays false when no slot names a usable bone; the vertex then keeps its own position instead
    // of the zero sum.
    bool influenced = false;
    for (int k = 0; k < MAX_BONE_INFLUENCE; ++k) {
        const int id = vertex.boneIds[k];
        if (id < 0 || id >= MAX_BONES) continue;
        sum += weights[static_cast<std::size_t>(k)] * (bones[static_cast<std::size_t>(id)] * p);
        influenced = true;
    }
    return influenced ? glm::vec3(sum) : vertex.position;
}
