#include "data/ImportedModel.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <stdexcept>

namespace {
constexpr unsigned int importFlags = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                     aiProcess_SortByPType | aiProcess_OptimizeMeshes |
                                     aiProcess_OptimizeGraph;
static_assert(importFlags == 0x60800A, "the import relies on exactly these post-processing steps");

glm::vec3 toVec3(const aiVector3D& v) {
    return {v.x, v.y, v.z};
}

glm::mat4 toGlm(const aiMatrix4x4& m) {
    // Assimp stores rows; column j of the result is (a_j, b_j, c_j, d_j).
    return glm::mat4(m.a1, m.b1, m.c1, m.d1, m.a2, m.b2, m.c2, m.d2, m.a3, m.b3, m.c3, m.d3, m.a4, m.b4, m.c4,
                     m.d4);
}

bool isTriangleWithin(const aiFace& face, unsigned int vertexCount) {
    return face.mNumIndices == 3 && face.mIndices[0] < vertexCount && face.mIndices[1] < vertexCount &&
           face.mIndices[2] < vertexCount;
}

// Smooth normals for a mesh the file gave none: area-weighted face normals, +y where no face touches.
std::vector<glm::vec3> normalsFromFaces(const aiMesh& mesh) {
    std::vector<glm::vec3> sums(mesh.mNumVertices, glm::vec3(0.0f));
    for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (!isTriangleWithin(face, mesh.mNumVertices)) continue;
        const unsigned int a = face.mIndices[0], b = face.mIndices[1], c = face.mIndices[2];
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

// The first MAX_BONE_INFLUENCE influences of a vertex are kept, in the order the file gives them.
void addInfluence(Vertex& v, int id, float weight) {
    for (int k = 0; k < MAX_BONE_INFLUENCE; ++k) {
        if (v.boneIds[k] >= 0) continue;
        v.boneIds[k] = id;
        v.weights[k] = weight;
        return;
    }
}

NodeChannel readChannel(const aiNodeAnim& source) {
    NodeChannel channel;
    for (unsigned int k = 0; k < source.mNumPositionKeys; ++k) {
        const aiVectorKey& key = source.mPositionKeys[k];
        channel.positionTimes.push_back(static_cast<float>(key.mTime));
        channel.positionKeys.emplace_back(key.mValue.x, key.mValue.y, key.mValue.z);
    }
    for (unsigned int k = 0; k < source.mNumScalingKeys; ++k) {
        const aiVectorKey& key = source.mScalingKeys[k];
        channel.scaleTimes.push_back(static_cast<float>(key.mTime));
        channel.scaleKeys.emplace_back(key.mValue.x, key.mValue.y, key.mValue.z);
    }
    for (unsigned int k = 0; k < source.mNumRotationKeys; ++k) {
        const aiQuatKey& key = source.mRotationKeys[k];
        channel.rotationTimes.push_back(static_cast<float>(key.mTime));
        channel.rotationKeys.emplace_back(key.mValue.w, key.mValue.x, key.mValue.y, key.mValue.z);
    }
    return channel;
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

bool ImportedModel::load(const std::string& path) {
    *this = ImportedModel{};
    Assimp::Importer importer;
    const aiScene* scene = importScene(importer, path, error);
    if (scene == nullptr) return false;
    for (unsigned int i = 0; i < scene->mNumMaterials; ++i) {
        aiColor3D colour(0.0f, 0.0f, 0.0f);
        scene->mMaterials[i]->Get(AI_MATKEY_COLOR_DIFFUSE, colour);
        materialColours.emplace_back(colour.r, colour.g, colour.b);
    }
    if (scene->mRootNode != nullptr) processNode(*scene->mRootNode, *scene);
    if (scene->mAnimations != nullptr && scene->mNumAnimations > 0) readAnimation(*scene->mAnimations[0]);
    return true;
}

glm::vec3 ImportedModel::colourOf(const ImportedMesh& mesh) const {
    return mesh.materialIndex < materialColours.size() ? materialColours[mesh.materialIndex]
                                                       : glm::vec3(0.0f);
}

void ImportedModel::processNode(const aiNode& node, const aiScene& scene) {
    const std::string name = node.mName.C_Str();
    if (skeleton.nodeHierarchy.find(name) == skeleton.nodeHierarchy.end())
        skeleton.nodeHierarchy[name] = {node.mParent != nullptr ? node.mParent->mName.C_Str() : "",
                                        toGlm(node.mTransformation)};
    for (unsigned int i = 0; i < node.mNumMeshes; ++i)
        if (node.mMeshes[i] < scene.mNumMeshes)
            meshes.push_back(processMesh(*scene.mMeshes[node.mMeshes[i]]));
    for (unsigned int i = 0; i < node.mNumChildren; ++i)
        processNode(*node.mChildren[i], scene);
}

ImportedMesh ImportedModel::processMesh(const aiMesh& mesh) {
    ImportedMesh result;
    result.materialIndex = mesh.mMaterialIndex;
    result.fileNormals = mesh.mNormals != nullptr;
    result.vertices.resize(mesh.mNumVertices);
    const std::vector<glm::vec3> madeNormals =
        result.fileNormals ? std::vector<glm::vec3>() : normalsFromFaces(mesh);
    for (unsigned int i = 0; i < mesh.mNumVertices; ++i) {
        result.vertices[i].position = toVec3(mesh.mVertices[i]);
        result.vertices[i].normal = result.fileNormals ? toVec3(mesh.mNormals[i]) : madeNormals[i];
    }
    // Only whole triangles within the vertex list reach the GPU; point and line faces would garble it.
    result.indices.reserve(static_cast<std::size_t>(mesh.mNumFaces) * 3);
    for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (isTriangleWithin(face, mesh.mNumVertices))
            result.indices.insert(result.indices.end(), face.mIndices, face.mIndices + 3);
    }
    result.skinned = mesh.mBones != nullptr && mesh.mNumBones > 0;
    if (result.skinned) readBones(mesh, result);
    return result;
}

int ImportedModel::slotOf(const aiBone& bone) {
    auto& table = skeleton.boneInfoMap;
    const std::string name = bone.mName.C_Str();
    const auto found = table.find(name);
    if (found != table.end()) return found->second.id;
    if (table.size() >= static_cast<std::size_t>(MAX_BONES)) return -1;
    const int id = static_cast<int>(table.size());
    table[name] = {id, toGlm(bone.mOffsetMatrix)};
    return id;
}

void ImportedModel::readBones(const aiMesh& mesh, ImportedMesh& result) {
    std::vector<int> influences(result.vertices.size(), 0);
    for (unsigned int b = 0; b < mesh.mNumBones; ++b) {
        const aiBone& bone = *mesh.mBones[b];
        for (unsigned int w = 0; w < bone.mNumWeights; ++w)
            if (bone.mWeights[w].mVertexId < influences.size()) ++influences[bone.mWeights[w].mVertexId];
        const int id = slotOf(bone);
        if (id < 0) {
            // No matrix slot is left for it: its influences are dropped and the others renormalised.
            droppedBones.insert(bone.mName.C_Str());
            continue;
        }
        for (unsigned int w = 0; w < bone.mNumWeights; ++w) {
            const aiVertexWeight& weight = bone.mWeights[w];
            if (weight.mVertexId < result.vertices.size())
                addInfluence(result.vertices[weight.mVertexId], id, weight.mWeight);
        }
    }
    for (int count : influences)
        result.mostInfluences = std::max(result.mostInfluences, count);
}

void ImportedModel::readAnimation(const aiAnimation& animation) {
    skeleton.ticksPerSecond = static_cast<float>(animation.mTicksPerSecond);
    skeleton.hasAnimation = true;
    skeleton.duration = static_cast<float>(animation.mDuration);
    for (unsigned int c = 0; c < animation.mNumChannels; ++c)
        skeleton.channels[animation.mChannels[c]->mNodeName.C_Str()] = readChannel(*animation.mChannels[c]);
}
