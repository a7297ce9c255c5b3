/*
 * Loads a model through Assimp into plain containers and poses its skeleton on the CPU. load
 * copies out the meshes, the bone table, the node tree and the first animation, so nothing depends
 * on the importer afterwards. boneMatrices and bindMatrices both go through compose, which links
 * bones, nodes and channels by name, and skinned applies the resulting array to one vertex. Bone
 * ids index that array, so the ids given out in load must match the slots filled in compose.
 */
#include "assetgen/ImportedModel.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace assetgen {

namespace {

// Assimp names its elements row by row while glm takes columns, so a1, b1, c1, d1 go in together
// as the first column.
glm::mat4 toGlm(const aiMatrix4x4& m) {
    return glm::mat4(m.a1, m.b1, m.c1, m.d1, m.a2, m.b2, m.c2, m.d2, m.a3, m.b3, m.c3, m.d3, m.a4, m.b4, m.c4,
                     m.d4);
}

// Interpolates between the keys on either side of t. With times 0, 10, 20 and t = 15 the search
// stops at i = 2, giving keys 1 and 2 and a factor of 0.5. It needs at least one key, and a single
// key is returned as it is because there is no interval to divide by.
template <class T, class Mix>
T sample(const std::vector<float>& times, const std::vector<T>& keys, float t, Mix mix) {
    if (keys.size() == 1) return keys[0];
    std::size_t i = 0;
    while (i < times.size() && times[i] <= t)
        ++i;
    if (i == times.size()) return keys.back(); // past the last key: hold it
    const std::size_t index = i == 0 ? 0 : i - 1;
    const std::size_t next = (index + 1) % times.size();
    const float factor = (t - times[index]) / (times[next] - times[index]);
    return mix(keys[index], keys[next], factor);
}

// Lists parents before their children. Parents are kept by name, and the root's empty parent name
// is what ends the walk in compose. If two nodes share a name, emplace keeps the first.
void readNodes(const aiNode* node, const std::string& parent,
               std::map<std::string, ImportedModel::NodeEntry>& out, std::vector<const aiNode*>& order) {
    out.emplace(node->mName.C_Str(), ImportedModel::NodeEntry{parent, toGlm(node->mTransformation)});
    order.push_back(node);
    for (unsigned c = 0; c < node->mNumChildren; ++c)
        readNodes(node->mChildren[c], node->mName.C_Str(), out, order);
}

} // namespace

// Meshes, bones and nodes are added to what the object already holds, so use a fresh object for
// each file.
bool ImportedModel::load(const std::string& path) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                                       aiProcess_SortByPType | aiProcess_OptimizeMeshes |
                                                       aiProcess_OptimizeGraph);
    if (scene == nullptr || scene->mRootNode == nullptr) {
        error = importer.GetErrorString();
        return false;
    }
    std::vector<glm::vec3> colours;
    for (unsigned m = 0; m < scene->mNumMaterials; ++m) {
        aiColor3D c(0, 0, 0);
        scene->mMaterials[m]->Get(AI_MATKEY_COLOR_DIFFUSE, c);
        colours.emplace_back(c.r, c.g, c.b);
    }
    // These pointers belong to the importer's scene and are valid only while the importer lives.
    std::vector<const aiNode*> order;
    readNodes(scene->mRootNode, "", nodes, order);
    // Goes by node, so a mesh used by two nodes is stored twice.
    for (const aiNode* node : order) {
        for (unsigned k = 0; k < node->mNumMeshes; ++k) {
            const aiMesh* src = scene->mMeshes[node->mMeshes[k]];
            ImportedMesh mesh;
            mesh.hasNormals = src->HasNormals();
            for (unsigned v = 0; v < src->mNumVertices; ++v) {
                mesh.positions.emplace_back(src->mVertices[v].x, src->mVertices[v].y, src->mVertices[v].z);
                mesh.normals.push_back(
                    mesh.hasNormals ? glm::vec3(src->mNormals[v].x, src->mNormals[v].y, src->mNormals[v].z)
                                    : glm::vec3(0.0f));
            }
            // The -1 marks a free slot, which the influence loop below looks for.
            mesh.boneIds.assign(src->mNumVertices, glm::ivec4(-1));
            mesh.weights.assign(src->mNumVertices, glm::vec4(0.0f));
            mesh.influenceCount.assign(src->mNumVertices, 0);
            for (unsigned f = 0; f < src->mNumFaces; ++f) {
                for (unsigned i = 0; i < src->mFaces[f].mNumIndices; ++i)
                    mesh.indices.push_back(src->mFaces[f].mIndices[i]);
            }
            mesh.hasBones = src->mNumBones > 0;
            for (unsigned b = 0; b < src->mNumBones; ++b) {
                const aiBone* bone = src->mBones[b];
                // Meshes share one bone table: the first mesh to name a bone fixes its id and
                // offset. Ids run 0, 1, 2 because the size is read before the entry goes in.
                auto it = bones.find(bone->mName.C_Str());
                if (it == bones.end()) {
                    it = bones
                             .emplace(bone->mName.C_Str(),
                                      BoneEntry{static_cast<int>(bones.size()), toGlm(bone->mOffsetMatrix)})
                             .first;
                }
                for (unsigned w = 0; w < bone->mNumWeights; ++w) {
                    const unsigned v = bone->mWeights[w].mVertexId;
                    // Counted before a slot is sought, so a fifth influence shows in the count
                    // although it finds no slot. Slots fill in file order, not by weight.
                    ++mesh.influenceCount[v];
                    for (int slot = 0; slot < 4; ++slot) {
                        if (mesh.boneIds[v][slot] < 0) {
                            mesh.boneIds[v][slot] = it->second.id;
                            mesh.weights[v][slot] = bone->mWeights[w].mWeight;
                            break;
                        }
                    }
                }
            }
            // Makes up for dropped influences: kept weights 0.4, 0.2, 0.1 and 0.1 sum to 0.8 and
            // become 0.5, 0.25, 0.125 and 0.125. A zero sum is left alone to avoid dividing by it.
            for (auto& w : mesh.weights) {
                const float sum = w.x + w.y + w.z + w.w;
                if (sum > 0.0f) w /= sum;
            }
            if (src->mMaterialIndex < colours.size()) mesh.colour = colours[src->mMaterialIndex];
            meshes.push_back(std::move(mesh));
        }
    }
    if (scene->mNumAnimations > 0) {
        const aiAnimation* anim = scene->mAnimations[0];
        ticksPerSecond = static_cast<float>(anim->mTicksPerSecond);
        duration = static_cast<float>(anim->mDuration);
        hasAnimation = true;
        for (unsigned c = 0; c < anim->mNumChannels; ++c) {
            const aiNodeAnim* src = anim->mChannels[c];
            ImportedChannel ch;
            for (unsigned k = 0; k < src->mNumPositionKeys; ++k) {
                ch.positionTimes.push_back(static_cast<float>(src->mPositionKeys[k].mTime));
                const aiVector3D& p = src->mPositionKeys[k].mValue;
                ch.positions.emplace_back(p.x, p.y, p.z);
            }
            for (unsigned k = 0; k < src->mNumScalingKeys; ++k) {
                ch.scaleTimes.push_back(static_cast<float>(src->mScalingKeys[k].mTime));
                const aiVector3D& s = src->mScalingKeys[k].mValue;
                ch.scales.emplace_back(s.x, s.y, s.z);
            }
            for (unsigned k = 0; k < src->mNumRotationKeys; ++k) {
                ch.rotationTimes.push_back(static_cast<float>(src->mRotationKeys[k].mTime));
                const aiQuaternion& q = src->mRotationKeys[k].mValue;
                // The glm constructor takes w first.
                ch.rotations.emplace_back(q.w, q.x, q.y, q.z);
            }
            channels[src->mNodeName.C_Str()] = std::move(ch);
        }
    }
    return true;
}

// Starts from the bone's offset and multiplies each ancestor's transform on the left. For a bone B
// under A under the root this gives A * B * offset. Array entries with no bone stay identity.
std::array<glm::mat4, kMaxBones> ImportedModel::compose(float ticks, bool animated) const {
    std::array<glm::mat4, kMaxBones> out;
    out.fill(glm::mat4(1.0f));
    for (const auto& [name, bone] : bones) {
        glm::mat4 m = bone.offset;
        std::string n = name;
        for (;;) {
            const auto node = nodes.find(n);
            if (node == nodes.end() || node->second.parent.empty()) break;
            // A channel replaces the node's static transform entirely instead of adding to it.
            glm::mat4 local = node->second.transform;
            const auto ch = animated ? channels.find(n) : channels.end();
            if (ch != channels.end()) {
                const ImportedChannel& c = ch->second;
                const glm::vec3 p =
                    sample(c.positionTimes, c.positions, ticks,
                           [](const glm::vec3& a, const glm::vec3& b, float f) { return a + (b - a) * f; });
                const glm::vec3 s =
                    sample(c.scaleTimes, c.scales, ticks,
                           [](const glm::vec3& a, const glm::vec3& b, float f) { return a + (b - a) * f; });
                const glm::quat q = sample(
                    c.rotationTimes, c.rotations, ticks,
                    [](const glm::quat& a, const glm::quat& b, float f) { return glm::slerp(a, b, f); });
                local =
                    glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(q) * glm::scale(glm::mat4(1.0f), s);
            }
            m = local * m;
            n = node->second.parent;
        }
        // Bones with an id of kMaxBones or more have no slot and are left out.
        if (bone.id >= 0 && bone.id < kMaxBones) out[static_cast<std::size_t>(bone.id)] = m;
    }
    return out;
}

// Time wraps so the clip loops: at 1000 ticks per second and a duration of 2000, 5 seconds is 5000
// ticks and lands on 1000. The duration check keeps fmod from dividing by zero.
std::array<glm::mat4, kMaxBones> ImportedModel::boneMatrices(float seconds) const {
    const float ticks =
        hasAnimation && duration > 0.0f ? std::fmod(seconds * ticksPerSecond, duration) : 0.0f;
    return compose(ticks, true);
}

std::array<glm::mat4, kMaxBones> ImportedModel::bindMatrices() const {
    return compose(0.0f, false);
}

// Blends the vertex as moved by each of its bones, by weight. Empty slots and ids beyond the array
// are skipped, and a mesh without bones keeps its position.
glm::vec3 ImportedModel::skinned(const ImportedMesh& mesh, std::size_t vertex,
                                 const std::array<glm::mat4, kMaxBones>& matrices) const {
    const glm::vec4 p(mesh.positions[vertex], 1.0f);
    if (!mesh.hasBones) return p;
    glm::vec4 sum(0.0f);
    for (int slot = 0; slot < 4; ++slot) {
        const int id = mesh.boneIds[vertex][slot];
        if (id >= 0 && id < kMaxBones)
            sum += mesh.weights[vertex][slot] * (matrices[static_cast<std::size_t>(id)] * p);
    }
    return glm::vec3(sum);
}

} // namespace assetgen
