// A scene object imported from a Collada file: meshes, bones, node tree, first animation and placement.
#pragma once

#include "data/ImportedModel.h"
#include "data/Skeleton.h"
#include "geometry/Light.h"
#include "model/Mesh.h"

#include <glm/glm.hpp>
#include <iosfwd>
#include <string>
#include <vector>

// The skeleton's fields (boneInfoMap, nodeHierarchy, channels, ticksPerSecond, duration, hasAnimation) are
// the model's own: posing reads them as a Skeleton.
class Model : public Skeleton {
  public:
    glm::vec3 position{0.0f, 5.0f, -30.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 rotation{0.0f}; // radians: x pitch, y yaw, z roll
    std::vector<Mesh> meshes;
    std::vector<glm::vec3> materialColours;
    glm::mat4 finalBoneMatrices[MAX_BONES];
    std::string vertexShaderPath;
    std::string fragmentShaderPath;
    glm::vec4 waveParams{6.0f, 0.1f, 0.1f, 0.0f};

    // Imports the file; needs a current GL context. On failure prints "Failed to load <path>" and throws
    // std::runtime_error with the importer's text.
    Model(const std::string& modelPath, const std::string& vertexShaderPath,
          const std::string& fragmentShaderPath);
    // Uploads an imported model; needs a current GL context.
    Model(const ImportedModel& imported, const std::string& vertexShaderPath,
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

    // Animation (ModelAnimation.cpp); the sampling rules are the pose's.
    void updateAnimation(float time); // application seconds; rewrites all finalBoneMatrices
    static glm::mat4 interpolatePosition(float t, const NodeChannel& channel);
    static glm::mat4 interpolateRotation(float t, const NodeChannel& channel);
    static glm::mat4 interpolateScale(float t, const NodeChannel& channel);

    // Presets and drawing (ModelDraw.cpp).
    void
    loadPreset(const std::string& name); // "res/presets/<name>.txt"; a missing or short file keeps values
    // Thirteen floats: position, scale, rotation, wave parameters; `unreadable`, when given, tells whether
    // the reading stopped at an unreadable value.
    void readPreset(std::istream& in, bool* unreadable = nullptr);
    void setVec3(const std::string& name, const glm::vec3& value);
    void setVec4(const std::string& name, const glm::vec4& value); // e.g. "clip_plane" of the model shaders
    void draw(const glm::mat4& vp, Light light, float time);

  private:
    void recompose();
};
