#include "model/Model.h"

#include "data/Report.h"
#include "render/StartupCosts.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <cmath>
#include <stdexcept>

namespace {
// Reads the file or says which one failed and stops the start-up with the importer's text.
ImportedModel importOrThrow(const std::string& path) {
    ImportedModel imported;
    bool loaded = false;
    {
        const CostTimer cost(startupCosts.modelImportSeconds);
        loaded = imported.load(path);
    }
    if (!loaded) {
        report(message::modelFailed(path));
        throw std::runtime_error(imported.error);
    }
    if (!imported.droppedBones.empty())
        report(message::bonesIgnored(path, static_cast<int>(imported.droppedBones.size()), MAX_BONES));
    return imported;
}
} // namespace

Model::Model(const std::string& modelPath, const std::string& vertexShader, const std::string& fragmentShader)
    : Model(importOrThrow(modelPath), vertexShader, fragmentShader) {}

Model::Model(const ImportedModel& imported, const std::string& vertexShader,
             const std::string& fragmentShader)
    : Skeleton(imported.skeleton), materialColours(imported.materialColours), vertexShaderPath(vertexShader),
      fragmentShaderPath(fragmentShader) {
    meshes.reserve(imported.meshes.size());
    for (const ImportedMesh& source : imported.meshes) {
        meshes.emplace_back(source.vertices, source.indices, source.skinned, vertexShaderPath.c_str(),
                            fragmentShaderPath.c_str());
        meshes.back().colour = imported.colourOf(source);
    }
    setPosition(position);
    setScale(scale);
    setRotation(rotation);
}

void Model::recompose() {
    for (Mesh& mesh : meshes)
        mesh.model = mesh.translation * mesh.rotation * mesh.scale;
}

void Model::setPosition(const glm::vec3& p) {
    position = p;
    for (Mesh& mesh : meshes) {
        mesh.translation = glm::translate(glm::mat4(1.0f), p);
        mesh.position = p;
    }
    recompose();
}

void Model::setScale(const glm::vec3& s) {
    scale = s;
    for (Mesh& mesh : meshes)
        mesh.scale = glm::scale(glm::mat4(1.0f), s);
    recompose();
}

void Model::setRotation(const glm::vec3& r) {
    const glm::mat4 turn = glm::yawPitchRoll(r.y, r.x, r.z);
    for (Mesh& mesh : meshes)
        mesh.rotation = turn;
    recompose();
}

void Model::faceDirection(const glm::vec3& direction) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !std::isfinite(length) || meshes.empty()) return;
    const glm::vec3 n = direction / length;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    glm::vec3 r = glm::cross(n, up);
    if (glm::length(r) < 1e-6f) {
        // Straight up or down: keep the sideways axis the model had, made perpendicular to n.
        const glm::vec3 previous(meshes.front().rotation[0]);
        r = previous - glm::dot(previous, n) * n;
        if (glm::length(r) < 1e-6f) r = glm::vec3(-1.0f, 0.0f, 0.0f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::normalize(glm::cross(r, n));
    // r = n x up rather than up x n: the basis is left-handed, local x comes out mirrored.
    const glm::mat4 turn(glm::vec4(r, 0.0f), glm::vec4(u, 0.0f), glm::vec4(n, 0.0f), glm::vec4(0, 0, 0, 1));
    for (Mesh& mesh : meshes)
        mesh.rotation = turn;
    recompose();
}
