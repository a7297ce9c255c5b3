// Presets and drawing of Model: the transform from a text file, and one draw with every model uniform.
#include "model/Model.h"

#include "data/PresetFiles.h"
#include "data/Report.h"

#include <glad/gl.h>

#include <cmath>
#include <fstream>
#include <glm/gtc/matrix_inverse.hpp>

namespace {
// The transpose of the inverse of the model's 3 x 3 part. A model scaled to nothing has no inverse; its
// normals then stay as they are rather than becoming NaN (the model itself covers no pixel).
glm::mat3 normalMatrix(const glm::mat4& model) {
    const glm::mat3 linear(model);
    const float determinant = glm::determinant(linear);
    if (!std::isfinite(determinant) || std::abs(determinant) < 1e-12f) return glm::mat3(1.0f);
    return glm::inverseTranspose(linear);
}
} // namespace

void Model::loadPreset(const std::string& name) {
    const std::string path = "res/presets/" + name + ".txt";
    std::ifstream file(path);
    bool unreadable = false;
    readPreset(file, &unreadable);
    if (unreadable) report(message::unreadableValue(path));
}

void Model::readPreset(std::istream& in, bool* unreadable) {
    ObjectPreset preset{position, scale, rotation, waveParams};
    readObjectPreset(in, preset, unreadable);
    position = preset.position;
    scale = preset.scale;
    rotation = preset.rotation;
    waveParams = preset.waveParams;
    setPosition(position);
    setScale(scale);
    setRotation(rotation);
}

void Model::setVec3(const std::string& name, const glm::vec3& value) {
    for (Mesh& mesh : meshes) {
        glBindVertexArray(mesh.vao);
        mesh.shader.set(name, value);
    }
}

void Model::setVec4(const std::string& name, const glm::vec4& value) {
    for (Mesh& mesh : meshes) {
        glBindVertexArray(mesh.vao);
        mesh.shader.set(name, value);
    }
}

void Model::draw(const glm::mat4& vp, Light light, float time) {
    updateAnimation(time);
    const auto forEachMesh = [this](const std::string& name, const auto& value) {
        for (Mesh& mesh : meshes) {
            glBindVertexArray(mesh.vao);
            mesh.shader.set(name, value);
        }
    };
    for (int i = 0; i < MAX_BONES; ++i)
        forEachMesh("final_bone_matrices[" + std::to_string(i) + "]", finalBoneMatrices[i]);
    forEachMesh("light.position", light.position);
    setVec3("light.ambient", light.ambient);
    forEachMesh("light.diffuse", light.diffuse);
    forEachMesh("light.specular", light.specular);
    forEachMesh("wave_params", waveParams);
    forEachMesh("ct", time);
    for (Mesh& mesh : meshes) {
        glBindVertexArray(mesh.vao);
        glUseProgram(mesh.shader.id);
        mesh.shader.set("has_bones", mesh.hasBones ? 1 : 0);
        mesh.shader.set("tinv_model", normalMatrix(mesh.model));
        mesh.draw(vp);
    }
}
