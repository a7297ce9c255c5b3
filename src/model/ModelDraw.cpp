// Presets and drawing of Model: the transform from a text file, and one draw with every model uniform.
#include "model/Model.h"

#include <glad/gl.h>

#include <fstream>
#include <glm/gtc/matrix_inverse.hpp>

void Model::loadPreset(const std::string& name) {
    std::ifstream file("res/presets/" + name + ".txt");
    readPreset(file);
}

void Model::readPreset(std::istream& in) {
    // Each extraction that fails leaves its field, and every later one, as it was.
    in >> position.x >> position.y >> position.z;
    in >> scale.x >> scale.y >> scale.z;
    in >> rotation.x >> rotation.y >> rotation.z;
    in >> waveParams.x >> waveParams.y >> waveParams.z >> waveParams.w;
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
        mesh.shader.set("tinv_model", glm::inverseTranspose(glm::mat3(mesh.model)));
        mesh.draw(vp);
    }
}
