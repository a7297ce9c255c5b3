/*
 * Imports a model, makes one Mesh per imported piece and keeps all of them in the same pose. Each
 * mesh holds its own translation, rotation and scale matrices; a setter writes one of these to
 * every mesh, and recompose then rebuilds the model matrices that drawing uses.
 */
#include "model/Model.h"

#include "data/Report.h"
#include "render/StartupCosts.h"

#include "data/Placement.h"

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace {
// Reads the file or says which one failed and stops the start-up with the importer's text.
ImportedModel importOrThrow(const std::string& path) {
    ImportedModel imported;
    bool loaded = false;
    {
        // The inner block ends the timer's life right after the load, so reporting is not timed.
        const CostTimer cost(startupCosts.modelImportSeconds);
        loaded = imported.load(path);
    }
    if (!loaded) {
        report(message::modelFailed(path));
        throw std::runtime_error(imported.error);
    }
    // Dropped bones are only reported; the model is still used.
    if (!imported.droppedBones.empty())
        report(message::bonesIgnored(path, static_cast<int>(imported.droppedBones.size()), MAX_BONES));
    return imported;
}
} // namespace

// The import runs before the delegated constructor, so a failure throws before any mesh or GL
// object is made.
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
    // New meshes start with identity matrices, so the default placement has to be pushed into them
    // here.
    setPosition(position);
    setScale(scale);
    setRotation(rotation);
}

// Scale acts first: with scale 2, no rotation and x position 10, a local x of 1 lands at 12.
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

// Replaces the whole turn, including a heading set by faceDirection.
void Model::setRotation(const glm::vec3& r) {
    const glm::mat4 turn = eulerRotation(r);
    for (Mesh& mesh : meshes)
        mesh.rotation = turn;
    recompose();
}

void Model::faceDirection(const glm::vec3& direction) {
    if (meshes.empty()) return;
    // The setters give all meshes the same rotation, so the first one's serves as the previous
    // heading; the check above keeps front() off an empty list.
    const glm::mat4 turn = facingRotation(direction, meshes.front().rotation);
    for (Mesh& mesh : meshes)
        mesh.rotation = turn;
    recompose();
}
