// The animation operations of Model: posing the bones for a time by the pose's rules.
#include "data/Pose.h"
#include "model/Model.h"

#include <algorithm>

glm::mat4 Model::interpolatePosition(float t, const NodeChannel& channel) {
    return ::interpolatePosition(t, channel);
}

glm::mat4 Model::interpolateScale(float t, const NodeChannel& channel) {
    return ::interpolateScale(t, channel);
}

glm::mat4 Model::interpolateRotation(float t, const NodeChannel& channel) {
    return ::interpolateRotation(t, channel);
}

void Model::updateAnimation(float time) {
    const BoneMatrices bones = poseBones(*this, animationTicks(*this, time));
    std::copy(bones.begin(), bones.end(), finalBoneMatrices);
}
