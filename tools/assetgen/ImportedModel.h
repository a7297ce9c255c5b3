// A model file read back the way the scene reads it (same Assimp flags, bone table and bone matrix
// rule), so the generator's previews and the tests see what the scene will see.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kMaxBones = 20;

struct ImportedMesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::ivec4> boneIds; // -1 for an empty slot
    std::vector<glm::vec4> weights;  // the first four influences, summing to 1 where any exist
    std::vector<int> influenceCount; // all influences the file gives the vertex, kept or not
    std::vector<unsigned> indices;
    glm::vec3 colour{0.0f};
    bool hasNormals = false;
    bool hasBones = false;
};

struct ImportedChannel {
    std::vector<float> positionTimes, rotationTimes, scaleTimes;
    std::vector<glm::vec3> positions, scales;
    std::vector<glm::quat> rotations;
};

class ImportedModel {
  public:
    // Returns false (and fills `error`) when Assimp cannot read the file.
    bool load(const std::string& path);

    // Bone matrices for a time in seconds: for each bone the local transforms of its node chain up
    // to (not including) the root node, times its offset; animated nodes use their channel.
    std::array<glm::mat4, kMaxBones> boneMatrices(float seconds) const;
    // Same, with every node at its static transform from the file.
    std::array<glm::mat4, kMaxBones> bindMatrices() const;

    glm::vec3 skinned(const ImportedMesh& mesh, std::size_t vertex,
                      const std::array<glm::mat4, kMaxBones>& matrices) const;

    struct BoneEntry {
        int id;
        glm::mat4 offset;
    };
    struct NodeEntry {
        std::string parent;
        glm::mat4 transform;
    };

    std::string error;
    std::vector<ImportedMesh> meshes;
    std::map<std::string, BoneEntry> bones;
    std::map<std::string, NodeEntry> nodes;
    std::map<std::string, ImportedChannel> channels;
    float ticksPerSecond = 1000.0f;
    float duration = 0.0f;
    bool hasAnimation = false;

  private:
    std::array<glm::mat4, kMaxBones> compose(float ticks, bool animated) const;
};

} // namespace assetgen
