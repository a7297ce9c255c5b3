// The pose of a skeleton at a time: channel sampling, the bone chain rule and skinning on the CPU.
#pragma once

#include "data/Skeleton.h"
#include "data/Vertex.h"

#include <array>
#include <glm/glm.hpp>

using BoneMatrices = std::array<glm::mat4, MAX_BONES>;

// A channel's transforms at t ticks: linear blends of the keys around t, a single key at every time, and
// the identity (scale 1) where a list has no keys.
glm::mat4 interpolatePosition(float t, const NodeChannel& channel);
glm::mat4 interpolateRotation(float t, const NodeChannel& channel);
glm::mat4 interpolateScale(float t, const NodeChannel& channel);

// Animation ticks for application seconds: the loop over the duration, 0 without a usable animation.
float animationTicks(const Skeleton& skeleton, float seconds);

// Each bone's matrix: the local transforms of its node chain up to, but not including, the root, times
// its offset; animated nodes take their channel at `ticks`. Slots no bone uses are the identity.
BoneMatrices poseBones(const Skeleton& skeleton, float ticks);
// The same with every node at its transform from the file.
BoneMatrices bindPose(const Skeleton& skeleton);

// The vertex's weights scaled to sum to 1; all zero when they sum to nothing.
std::array<float, MAX_BONE_INFLUENCE> normalisedWeights(const Vertex& vertex);
// The vertex position as the model shaders skin it.
glm::vec3 skinnedPosition(const Vertex& vertex, const BoneMatrices& bones);
