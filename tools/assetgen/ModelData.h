// A skinned, animated model in memory, as the Collada writer takes it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace assetgen {

struct Influence {
    int bone = 0;
    float weight = 0.0f;
};

// One part of a model with its own material colour (body, belly, fins, eyes, ...).
struct ModelPart {
    std::string name;
    glm::vec3 colour{1.0f};
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::vector<Influence>> influences; // per vertex, at most four, empty without bones
    std::vector<unsigned> indices;                  // triangles, counter-clockwise seen from outside

    unsigned addVertex(const glm::vec3& p, const glm::vec3& n) {
        positions.push_back(p);
        normals.push_back(n);
        influences.emplace_back();
        return static_cast<unsigned>(positions.size() - 1);
    }
};

struct Bone {
    std::string name;
    int parent = -1;             // index into the bone list; -1 for the root bone
    glm::vec3 bindTranslation{}; // relative to the parent (or the scene for the root bone)
};

// Rotation keys for every bone at shared times; translations stay at the bind values.
struct Animation {
    std::string name;
    std::vector<float> times;                 // seconds, first 0, last = length
    std::vector<std::vector<glm::quat>> keys; // keys[bone][time]
};

struct ModelData {
    std::string name;
    std::vector<ModelPart> parts;
    std::vector<Bone> bones;
    Animation animation; // empty times: no animation

    glm::mat4 bindGlobal(int bone) const; // the bone's world transform in the bind pose
};

} // namespace assetgen
