// A scene object imported from a Collada file: meshes, bones, node tree, first animation and placement.
#pragma once

#include "geometry/Light.h"
#include "model/AnimationTypes.h"
#include "model/Mesh.h"

#include <glm/glm.hpp>
#include <iosfwd>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct aiAnimation;
struct aiMesh;
struct aiNode;
struct aiScene;

class Model {
  public:
    glm::vec3 position{0.0f, 5.0f, -30.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 rotation{0.0f}; // radians: x pitch, y yaw, z roll
    std::vector<Mesh> meshes;
    std::vector<glm::vec3> materialColours;
    std::unordered_map<std::string, BoneInfo> boneInfoMap; // every id is below MAX_BONES
    glm::mat4 finalBoneMatrices[MAX_BONES];
    std::unordered_map<std::string, NodeInfo> nodeHierarchy;
    std::unordered_map<std::string, NodeChannel> channels;
    std::string vertexShaderPath;
    std::string fragmentShaderPath;
    glm::vec4 waveParams{6.0f, 0.1f, 0.1f, 0.0f};
    float ticksPerSecond = 1000.0f;
    float duration = 0.0f;
    bool hasAnimation = false;

    // Imports the file; needs a current GL context. On failure prints "Failed to load <path>" and throws
    // std::runtime_error with the importer's text.
    Model(const std::string& modelPath, const std::string& vertexShaderPath,
          const std::string& fragmentShaderPath);
    // Copies share the meshes' GL objects; destruction frees CPU memory only.
    Model(const Model&) = default;
    Model(Model&&) = default;
    Model& operator=(const Model&) = default;
    Model& operator=(Model&&) = default;
    ~Model() = default;

    // Placement: each recomposes every mesh's model = translation x rotation x scale.
    void setPosition(const glm::vec3& p);
    void setScale(const glm::vec3& s);
    void setRotation(const glm::vec3& r); // Ry(r.y) x Rx(r.x) x Rz(r.z); the rotation field is not written
    // Turns local +z along direction with a left-handed basis (local x mirrored). A zero direction keeps the
    // previous heading; a vertical one keeps the previous sideways axis.
    void faceDirection(const glm::vec3& direction);

    void processNode(const aiNode* node, const aiScene* scene);
    Mesh processMesh(const aiMesh* mesh, const aiScene* scene);

    // Animation (ModelAnimation.cpp).
    void readAnimation(const aiAnimation* animation);
    void updateAnimation(float time); // application seconds; rewrites all finalBoneMatrices
    static glm::mat4 interpolatePosition(float t, const NodeChannel& channel);
    static glm::mat4 interpolateRotation(float t, const NodeChannel& channel);
    static glm::mat4 interpolateScale(float t, const NodeChannel& channel);

    // Presets and drawing (ModelDraw.cpp).
    void
    loadPreset(const std::string& name); // "res/presets/<name>.txt"; a missing or short file keeps values
    void readPreset(std::istream& in);   // thirteen floats: position, scale, rotation, wave parameters
    void setVec3(const std::string& name, const glm::vec3& value);
    void setVec4(const std::string& name, const glm::vec4& value); // e.g. "clip_plane" of the model shaders
    void draw(const glm::mat4& vp, Light light, float time);

  private:
    std::set<std::string> droppedBones; // names past MAX_BONES met during the import, counted once each
    void recompose();
};
