// The records a Model keeps for skinning: bones, the node tree and the keyframes of animated nodes.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

// Size of the bone-matrix array every model shader receives.
constexpr int MAX_BONES = 20;

struct BoneInfo {
    int id = 0;             // slot in finalBoneMatrices and the value vertices carry in boneIds
    glm::mat4 offset{1.0f}; // mesh space to bone space
};

struct NodeInfo {
    std::string parent;        // empty for the root node
    glm::mat4 transform{1.0f}; // relative to the parent, as stored in the file
};

// Keys of one animated node; entry i of a time list (in ticks) belongs to entry i of its key list.
struct NodeChannel {
    std::vector<glm::vec3> positionKeys;
    std::vector<glm::vec3> scaleKeys;
    std::vector<glm::quat> rotationKeys;
    std::vector<float> positionTimes;
    std::vector<float> scaleTimes;
    std::vector<float> rotationTimes;
};
