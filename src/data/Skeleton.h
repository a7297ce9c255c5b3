// The bones of a model, its node tree and the keys of its first animation: what posing reads.
#pragma once

#include "data/AnimationTypes.h"

#include <string>
#include <unordered_map>

struct Skeleton {
    std::unordered_map<std::string, BoneInfo> boneInfoMap; // every id is below MAX_BONES
    std::unordered_map<std::string, NodeInfo> nodeHierarchy;
    std::unordered_map<std::string, NodeChannel> channels;
    float ticksPerSecond = 1000.0f;
    float duration = 0.0f;
    bool hasAnimation = false;
};
