// The animation operations of Model: reading the first animation and posing the bones for a time.
#include "model/Keyframes.h"
#include "model/Model.h"

#include <assimp/anim.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {
// Linear blend of the vec3 keys around t; the keys run out with their time list.
glm::vec3 sampleVectors(const std::vector<glm::vec3>& keys, const std::vector<float>& times, float t,
                        const glm::vec3& none) {
    const std::size_t count = std::min(keys.size(), times.size());
    if (keys.size() == 1) return keys[0];
    if (count == 0) return none;
    const KeySpan span = findKeySpan(times, count, t);
    return keys[span.index] * (1.0f - span.factor) + keys[span.next] * span.factor;
}
} // namespace

void Model::readAnimation(const aiAnimation* animation) {
    ticksPerSecond = static_cast<float>(animation->mTicksPerSecond);
    hasAnimation = true;
    duration = static_cast<float>(animation->mDuration);
    for (unsigned int c = 0; c < animation->mNumChannels; ++c) {
        const aiNodeAnim* source = animation->mChannels[c];
        NodeChannel channel;
        for (unsigned int k = 0; k < source->mNumPositionKeys; ++k) {
            const aiVectorKey& key = source->mPositionKeys[k];
            channel.positionTimes.push_back(static_cast<float>(key.mTime));
            channel.positionKeys.emplace_back(key.mValue.x, key.mValue.y, key.mValue.z);
        }
        for (unsigned int k = 0; k < source->mNumScalingKeys; ++k) {
            const aiVectorKey& key = source->mScalingKeys[k];
            channel.scaleTimes.push_back(static_cast<float>(key.mTime));
            channel.scaleKeys.emplace_back(key.mValue.x, key.mValue.y, key.mValue.z);
        }
        for (unsigned int k = 0; k < source->mNumRotationKeys; ++k) {
            const aiQuatKey& key = source->mRotationKeys[k];
            channel.rotationTimes.push_back(static_cast<float>(key.mTime));
            channel.rotationKeys.emplace_back(key.mValue.w, key.mValue.x, key.mValue.y, key.mValue.z);
        }
        channels[source->mNodeName.C_Str()] = std::move(channel);
    }
}

glm::mat4 Model::interpolatePosition(float t, const NodeChannel& channel) {
    return glm::translate(glm::mat4(1.0f),
                          sampleVectors(channel.positionKeys, channel.positionTimes, t, glm::vec3(0.0f)));
}

glm::mat4 Model::interpolateScale(float t, const NodeChannel& channel) {
    return glm::scale(glm::mat4(1.0f),
                      sampleVectors(channel.scaleKeys, channel.scaleTimes, t, glm::vec3(1.0f)));
}

glm::mat4 Model::interpolateRotation(float t, const NodeChannel& channel) {
    const std::vector<glm::quat>& keys = channel.rotationKeys;
    const std::size_t count = std::min(keys.size(), channel.rotationTimes.size());
    if (keys.size() == 1) return glm::mat4_cast(keys[0]);
    if (count == 0) return glm::mat4(1.0f);
    const KeySpan span = findKeySpan(channel.rotationTimes, count, t);
    return glm::mat4_cast(blendRotation(keys[span.index], keys[span.next], span.factor));
}

void Model::updateAnimation(float time) {
    for (glm::mat4& m : finalBoneMatrices)
        m = glm::mat4(1.0f);
    float t = 0.0f;
    // A zero or broken duration would make the loop time NaN; such an animation holds its first pose.
    if (hasAnimation && duration > 0.0f && std::isfinite(duration))
        t = std::fmod(time * ticksPerSecond, duration);
    if (!std::isfinite(t)) t = 0.0f;

    for (const auto& [boneName, info] : boneInfoMap) {
        if (info.id < 0 || info.id >= MAX_BONES) continue;
        glm::mat4 m = info.offset;
        std::string name = boneName;
        // Walk up to, but not including, the root: its own transform and channel never apply. The step bound
        // only matters for a hand-made hierarchy with a cycle; an imported one is a tree.
        for (std::size_t step = 0; step <= nodeHierarchy.size(); ++step) {
            const auto entry = nodeHierarchy.find(name);
            if (entry == nodeHierarchy.end() || entry->second.parent.empty()) break;
            glm::mat4 local = entry->second.transform;
            const auto channel = channels.find(name);
            if (channel != channels.end())
                local = interpolatePosition(t, channel->second) * interpolateRotation(t, channel->second) *
                        interpolateScale(t, channel->second);
            m = local * m;
            name = entry->second.parent;
        }
        finalBoneMatrices[info.id] = m;
    }
}
