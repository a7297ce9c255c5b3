#include "model/Model.h"

#include "model/Keyframes.h"
#include "render/StartupCosts.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <cmath>
#include <iostream>
#include <stdexcept>

namespace {
constexpr unsigned int importFlags = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                     aiProcess_SortByPType | aiProcess_OptimizeMeshes |
                                     aiProcess_OptimizeGraph;
static_assert(importFlags == 0x60800A, "the import relies on exactly these post-processing steps");

glm::vec3 toVec3(const aiVector3D& v) {
    return {v.x, v.y, v.z};
}

// Smooth normals for a mesh the file gave none: area-weighted face normals, +y where no face touches.
std::vector<glm::vec3> normalsFromFaces(const aiMesh& mesh) {
    std::vector<glm::vec3> sums(mesh.mNumVertices, glm::vec3(0.0f));
    for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices != 3) continue;
        const unsigned int a = face.mIndices[0], b = face.mIndices[1], c = face.mIndices[2];
        if (a >= mesh.mNumVertices || b >= mesh.mNumVertices || c >= mesh.mNumVertices) continue;
        const glm::vec3 n = glm::cross(toVec3(mesh.mVertices[b]) - toVec3(mesh.mVertices[a]),
                                       toVec3(mesh.mVertices[c]) - toVec3(mesh.mVertices[a]));
        sums[a] += n;
        sums[b] += n;
        sums[c] += n;
    }
    for (glm::vec3& n : sums) {
        const float length = glm::length(n);
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    return sums;
}

// Imports the file, or returns null with the reason in `error`.
const aiScene* importScene(Assimp::Importer& importer, const std::string& path, std::string& error) {
    const CostTimer cost(startupCosts.modelImportSeconds);
    try {
        const aiScene* scene = importer.ReadFile(path, importFlags);
        if (scene == nullptr) error = importer.GetErrorString();
        return scene;
    } catch (const std::exception& failure) {
        // A failed internal check (see aiAssertViolation below) thrown from a step that does not catch.
        error = failure.what();
        importer.FreeScene();
        return nullptr;
    }
}

glm::mat4 toGlm(const aiMatrix4x4& m) {
    // Assimp stores rows; column j of the result is (a_j, b_j, c_j, d_j).
    return glm::mat4(m.a1, m.b1, m.c1, m.d1, m.a2, m.b2, m.c2, m.d2, m.a3, m.b3, m.c3, m.d3, m.a4, m.b4, m.c4,
                     m.d4);
}
} // namespace

// The packaged importer is built with its internal checks on, and its handler of a failed check aborts the
// process: a damaged model file would end the program with a signal instead of failing to load. This
// definition takes the library's place and throws instead; the importer reports the throw as a failed read.
namespace Assimp {
void aiAssertViolation(const char* expression, const char* file, int line);
void aiAssertViolation(const char* expression, const char* file, int line) {
    throw std::runtime_error(std::string("the importer's check failed: ") + expression + " at " + file + ":" +
                             std::to_string(line));
}
} // namespace Assimp

Model::Model(const std::string& modelPath, const std::string& vertexShader, const std::string& fragmentShader)
    : vertexShaderPath(vertexShader), fragmentShaderPath(fragmentShader) {
    Assimp::Importer importer;
    std::string error;
    const aiScene* scene = importScene(importer, modelPath, error);
    if (scene == nullptr) {
        std::cout << "Failed to load " << modelPath << std::endl;
        throw std::runtime_error(error);
    }
    for (unsigned int i = 0; i < scene->mNumMaterials; ++i) {
        aiColor3D colour(0.0f, 0.0f, 0.0f);
        scene->mMaterials[i]->Get(AI_MATKEY_COLOR_DIFFUSE, colour);
        materialColours.emplace_back(colour.r, colour.g, colour.b);
    }
    if (scene->mRootNode != nullptr) processNode(scene->mRootNode, scene);
    if (!droppedBones.empty())
        std::cout << modelPath << ": " << droppedBones.size() << " bones past the first " << MAX_BONES
                  << " are ignored" << std::endl;
    if (scene->mAnimations != nullptr && scene->mNumAnimations > 0) readAnimation(scene->mAnimations[0]);
    setPosition(position);
    setScale(scale);
    setRotation(rotation);
}

void Model::processNode(const aiNode* node, const aiScene* scene) {
    const std::string name = node->mName.C_Str();
    if (nodeHierarchy.find(name) == nodeHierarchy.end())
        nodeHierarchy[name] = {node->mParent != nullptr ? node->mParent->mName.C_Str() : "",
                               toGlm(node->mTransformation)};
    for (unsigned int i = 0; i < node->mNumMeshes; ++i)
        if (node->mMeshes[i] < scene->mNumMeshes)
            meshes.push_back(processMesh(scene->mMeshes[node->mMeshes[i]], scene));
    for (unsigned int i = 0; i < node->mNumChildren; ++i)
        processNode(node->mChildren[i], scene);
}

Mesh Model::processMesh(const aiMesh* mesh, const aiScene*) {
    std::vector<Vertex> vertices(mesh->mNumVertices);
    const std::vector<glm::vec3> madeNormals =
        mesh->mNormals == nullptr ? normalsFromFaces(*mesh) : std::vector<glm::vec3>();
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
        vertices[i].position = toVec3(mesh->mVertices[i]);
        vertices[i].normal = mesh->mNormals != nullptr ? toVec3(mesh->mNormals[i]) : madeNormals[i];
    }

    // Only whole triangles within the vertex list reach the GPU; point and line faces would garble the list.
    std::vector<unsigned int> indices;
    indices.reserve(static_cast<std::size_t>(mesh->mNumFaces) * 3);
    for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        if (face.mNumIndices != 3) continue;
        if (face.mIndices[0] >= mesh->mNumVertices || face.mIndices[1] >= mesh->mNumVertices ||
            face.mIndices[2] >= mesh->mNumVertices)
            continue;
        indices.insert(indices.end(), face.mIndices, face.mIndices + 3);
    }

    const bool skinned = mesh->mBones != nullptr && mesh->mNumBones > 0;
    for (unsigned int b = 0; skinned && b < mesh->mNumBones; ++b) {
        const aiBone* bone = mesh->mBones[b];
        const std::string name = bone->mName.C_Str();
        int id = 0;
        const auto found = boneInfoMap.find(name);
        if (found != boneInfoMap.end()) {
            id = found->second.id;
        } else if (boneInfoMap.size() < static_cast<std::size_t>(MAX_BONES)) {
            id = static_cast<int>(boneInfoMap.size());
            boneInfoMap[name] = {id, toGlm(bone->mOffsetMatrix)};
        } else {
            // No matrix slot is left for it: its influences are dropped and the others renormalised.
            droppedBones.insert(name);
            continue;
        }
        for (unsigned int w = 0; w < bone->mNumWeights; ++w) {
            const aiVertexWeight& weight = bone->mWeights[w];
            if (weight.mVertexId >= vertices.size()) continue;
            Vertex& v = vertices[weight.mVertexId];
            for (int k = 0; k < MAX_BONE_INFLUENCE; ++k) {
                if (v.boneIds[k] >= 0) continue;
                v.boneIds[k] = id;
                v.weights[k] = weight.mWeight;
                break;
            }
        }
    }

    Mesh result(vertices, indices, skinned, vertexShaderPath.c_str(), fragmentShaderPath.c_str());
    if (mesh->mMaterialIndex < materialColours.size()) result.colour = materialColours[mesh->mMaterialIndex];
    return result;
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
