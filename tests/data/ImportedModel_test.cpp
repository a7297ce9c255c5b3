/*
 * Checks what loading a model file leaves in ImportedModel: meshes, material colours, bone ids and
 * weights, the node tree and the animation keys. Most tests build a small Collada scene, write it
 * to a directory named after the running test, read it back through load() and compare fields. Two
 * cases build Assimp structures by hand, one exported to a binary file and one passed straight to
 * processMesh, for input that a Collada file would not deliver. Helpers flatten per-vertex data so
 * that a whole mesh compares in one expectation.
 */
#include "data/ImportedModel.h"

#include "data/Pose.h"
#include "support/Files.h"
#include "support/ModelFixtures.h"

#include <algorithm>
#include <assimp/Exporter.hpp>
#include <assimp/scene.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <set>

namespace {

// The test's name keeps apart tests that write the same file stem, such as the three that write
// "shared". current_test_info() is null outside a running test, so call this from a test body.
std::string testDirectory() {
    return scratchDirectory(std::string("import_") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Uses EXPECT_TRUE because a fatal assertion needs a function that returns void. A failed load is
// recorded with the importer's message and the model is returned all the same, so the test body
// goes on running.
ImportedModel load(const std::string& path) {
    ImportedModel model;
    EXPECT_TRUE(model.load(path)) << model.error;
    return model;
}

// What a Mesh uploads as its bone attributes: four ids and four normalised weights per vertex.
std::vector<int> boneIds(const ImportedMesh& mesh) {
    // Slot k of vertex v lands at v * 4 + k, so elements 4 to 7 belong to the second vertex.
    // Expectations that slice the list rely on this layout.
    std::vector<int> ids;
    for (const Vertex& v : mesh.vertices)
        ids.insert(ids.end(), v.boneIds, v.boneIds + MAX_BONE_INFLUENCE);
    return ids;
}

std::vector<float> boneWeights(const ImportedMesh& mesh) {
    std::vector<float> weights;
    for (const Vertex& v : mesh.vertices) {
        // Weights are compared after normalisation: a vertex held by a single bone at 0.5 shows
        // 1.0 here.
        const auto normalised = normalisedWeights(v);
        weights.insert(weights.end(), normalised.begin(), normalised.end());
    }
    return weights;
}

std::vector<float> normalsOf(const ImportedMesh& mesh) {
    std::vector<float> normals;
    for (const Vertex& v : mesh.vertices)
        normals.insert(normals.end(), {v.normal.x, v.normal.y, v.normal.z});
    return normals;
}

using ImportTest = ::testing::Test;

TEST_F(ImportTest, OneMeshWithoutBones) {
    const ImportedModel m = load(fixtures::write(testDirectory(), "one", fixtures::oneMesh()));
    ASSERT_EQ(m.meshes.size(), 1u);
    EXPECT_FALSE(m.meshes[0].skinned);
    EXPECT_TRUE(m.skeleton.boneInfoMap.empty());
    EXPECT_FALSE(m.skeleton.hasAnimation);
    EXPECT_EQ(m.materialColours, std::vector<glm::vec3>{glm::vec3(1, 0, 0)});
    EXPECT_EQ(m.colourOf(m.meshes[0]), glm::vec3(1, 0, 0));
    EXPECT_EQ(m.meshes[0].indices, (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(normalsOf(m.meshes[0]), (std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
    // The tick rate is expected even though this scene has no animation.
    EXPECT_EQ(m.skeleton.ticksPerSecond, 1000.0f);
}

TEST_F(ImportTest, TwoMeshesShareOneBoneIdAndTheFirstOffset) {
    const ImportedModel m = load(fixtures::write(testDirectory(), "shared", fixtures::sharedBone()));
    ASSERT_EQ(m.meshes.size(), 2u);
    EXPECT_EQ(m.colourOf(m.meshes[0]), glm::vec3(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(m.colourOf(m.meshes[1]), glm::vec3(0.9f, 0.8f, 0.1f));
    // Spine is used by both meshes and must keep one entry; a second one would give the same joint
    // two ids.
    ASSERT_EQ(m.skeleton.boneInfoMap.size(), 3u);
    EXPECT_EQ(m.skeleton.boneInfoMap.at("Root").id, 0);
    EXPECT_EQ(m.skeleton.boneInfoMap.at("Spine").id, 1);
    EXPECT_EQ(m.skeleton.boneInfoMap.at("Tail").id, 2); // first met in the second mesh: the next id
    EXPECT_EQ(m.skeleton.boneInfoMap.at("Spine").offset, glm::translate(glm::mat4(1.0f), {2, 0, 0}));
    EXPECT_EQ(m.skeleton.boneInfoMap.at("Root").offset[3],
              glm::vec4(1, 0, 0, 1)); // translation in the fourth column

    // The first vertex hangs on Root, the second on Spine and the third on both, half each. An
    // unused slot holds id -1 and weight 0.
    EXPECT_EQ(boneIds(m.meshes[0]), (std::vector<int>{0, -1, -1, -1, 1, -1, -1, -1, 0, 1, -1, -1}));
    EXPECT_EQ(boneWeights(m.meshes[0]), (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0}));
    // Ids refer to the skeleton shared by the meshes and not to the mesh's own bone list, so this
    // mesh starts at 1 (Spine) instead of 0.
    EXPECT_EQ(boneIds(m.meshes[1]), (std::vector<int>{1, -1, -1, -1, 2, -1, -1, -1, 2, -1, -1, -1}));

    // Node tree: parents by name, transforms converted with the translation in the fourth column.
    EXPECT_EQ(m.skeleton.nodeHierarchy.at("Spine").parent, "Root");
    EXPECT_EQ(m.skeleton.nodeHierarchy.at("Spine").transform, glm::translate(glm::mat4(1.0f), {0, 1, 0}));
    EXPECT_EQ(m.skeleton.nodeHierarchy.at("Armature").parent, "scene");
    // The top node has an empty parent name, which is how the end of a walk up the tree is
    // recognised.
    EXPECT_EQ(m.skeleton.nodeHierarchy.at("scene").parent, "");
}

TEST_F(ImportTest, ReadsOnlyTheFirstOfTwoAnimations) {
    const ImportedModel m = load(fixtures::write(testDirectory(), "shared", fixtures::sharedBone()));
    EXPECT_TRUE(m.skeleton.hasAnimation);
    EXPECT_EQ(m.skeleton.ticksPerSecond, 1000.0f); // the importer counts Collada seconds in milliseconds
    // 3000 ticks at 1000 per second make three seconds. Spine's last position key is at 2000, so
    // the duration can't be derived from that channel's keys.
    EXPECT_EQ(m.skeleton.duration, 3000.0f);
    EXPECT_EQ(m.skeleton.channels.size(), 2u);
    EXPECT_EQ(m.skeleton.channels.count("Root"), 0u); // animated only by the second animation
    const NodeChannel& spine = m.skeleton.channels.at("Spine");
    EXPECT_EQ(spine.positionTimes, (std::vector<float>{0, 1000, 2000}));
    EXPECT_EQ(spine.positionKeys[1], glm::vec3(10, 0, 0));
    EXPECT_EQ(spine.rotationKeys.size(), 3u);
    EXPECT_EQ(spine.scaleKeys[2], glm::vec3(1, 1, 1));
}

TEST_F(ImportTest, KeepsTheFirstFourInfluencesOfAVertex) {
    const ImportedModel m = load(fixtures::write(testDirectory(), "five", fixtures::fiveInfluences()));
    const std::vector<int> ids = boneIds(m.meshes[0]);
    const std::vector<float> weights = boneWeights(m.meshes[0]);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 4), (std::vector<int>{0, 1, 2, 3}));
    // 0.1 + 0.2 + 0.3 + 0.4 already sums to 1; the dropped 0.5 plays no part.
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(weights[static_cast<std::size_t>(k)], 0.1f * static_cast<float>(k + 1), 1e-6f);
    // Registering a bone is separate from the four-slot limit: the fifth bone gets no slot in the
    // first vertex but still takes an entry in the map.
    EXPECT_EQ(m.skeleton.boneInfoMap.size(), 5u);
}

TEST_F(ImportTest, FirstNodeOfARepeatedNameWinsAndSharedMeshesAreCopiedPerNode) {
    collada::Scene s = fixtures::oneMesh();
    s.materials.push_back({"Green", true, {0, 1, 0}});
    // The fin takes the green material just added at index 1, so its copies can be told by colour
    // from the red body.
    s.meshes.push_back(collada::triangle("Fin", 1));
    s.meshes[0].joints = {"Left", "Right"};
    s.meshes[0].influences = {{{0, 1.0f}}, {{1, 1.0f}}, {{1, 1.0f}}};
    // The two Fin nodes differ only in their translation, x = 1 against x = 2, so the transform
    // stored under "Fin" shows which of them was kept.
    collada::Node finA{"Fin", false, glm::translate(glm::mat4(1.0f), {1, 0, 0}), {1}, {}, true};
    collada::Node finB{"Fin", false, glm::translate(glm::mat4(1.0f), {2, 0, 0}), {1}, {}, true};
    collada::Node left{"Left", true, glm::mat4(1.0f), {}, {finA}};
    collada::Node right{"Right", true, glm::mat4(1.0f), {}, {finB}};
    s.roots = {{"Armature", false, glm::mat4(1.0f), {}, {left, right}},
               {"Body", false, glm::mat4(1.0f), {0}, {}}};
    const ImportedModel m = load(fixtures::write(testDirectory(), "repeat", s));

    EXPECT_EQ(m.skeleton.nodeHierarchy.at("Fin").parent, "Left");
    EXPECT_EQ(m.skeleton.nodeHierarchy.at("Fin").transform, glm::translate(glm::mat4(1.0f), {1, 0, 0}));
    // Depth-first pre-order: both Fin nodes (under Left, then Right) before Body.
    ASSERT_EQ(m.meshes.size(), 3u);
    // One source mesh referenced by two nodes comes out as two entries, so the list has three
    // meshes although the scene defines two.
    EXPECT_EQ(m.colourOf(m.meshes[0]), glm::vec3(0, 1, 0));
    EXPECT_EQ(m.colourOf(m.meshes[1]), glm::vec3(0, 1, 0));
    EXPECT_EQ(m.colourOf(m.meshes[2]), glm::vec3(1, 0, 0));
    EXPECT_EQ(m.meshes[0].vertices.size(), m.meshes[1].vertices.size());
}

TEST_F(ImportTest, MeshWithoutNormalsGetsFaceNormals) {
    collada::Scene s = fixtures::oneMesh();
    s.meshes[0].normals.clear();
    const ImportedModel m = load(fixtures::write(testDirectory(), "bare", s));
    EXPECT_EQ(normalsOf(m.meshes[0]), (std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
}

// A scene the Collada reader can't express (it always supplies a diffuse colour), saved in the importer's own
// binary format, which loads as written: a material without a diffuse colour, a mesh whose material index is
// past the material list, and a mesh without normals.
TEST_F(ImportTest, MissingDiffuseAndMaterialIndexOutOfRangeGiveBlack) {
    // The destructor of aiScene deletes the nodes, meshes and materials hung on it, so they are
    // allocated with new and new[] to match and are not freed here.
    aiScene scene;
    scene.mRootNode = new aiNode("root");
    scene.mRootNode->mNumMeshes = 2;
    scene.mRootNode->mMeshes = new unsigned int[2]{0, 1};
    scene.mNumMaterials = 1;
    scene.mMaterials = new aiMaterial* [1] { new aiMaterial() };
    scene.mNumMeshes = 2;
    scene.mMeshes = new aiMesh*[2];
    for (unsigned int i = 0; i < 2; ++i) {
        aiMesh* mesh = scene.mMeshes[i] = new aiMesh();
        mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
        mesh->mNumVertices = 3;
        // The triangle lies in the plane y = 0. Its edges give (1, 0, 0) x (0, 0, -1) = (0, 1, 0),
        // the generated normal expected at the end.
        mesh->mVertices = new aiVector3D[3]{{0, 0, 0}, {1, 0, 0}, {0, 0, -1}};
        mesh->mNumFaces = 1;
        mesh->mFaces = new aiFace[1];
        mesh->mFaces[0].mNumIndices = 3;
        mesh->mFaces[0].mIndices = new unsigned int[3]{0, 1, 2};
        // The first mesh refers to the one material there is, which has no colour; the second
        // refers to index 7 of a one-entry list. The two ways to end up black are thus tested
        // apart.
        mesh->mMaterialIndex = i == 0 ? 0 : 7;
    }
    const std::string path = testDirectory() + "/odd.assbin";
    Assimp::Exporter exporter;
    ASSERT_EQ(exporter.Export(&scene, "assbin", path), aiReturn_SUCCESS) << exporter.GetErrorString();

    const ImportedModel m = load(path);
    ASSERT_EQ(m.meshes.size(), 2u);
    // A material without a colour still takes a place in the list, so material indices keep
    // pointing at the right entry.
    EXPECT_EQ(m.materialColours, std::vector<glm::vec3>{glm::vec3(0.0f)});
    EXPECT_EQ(m.colourOf(m.meshes[0]), glm::vec3(0.0f));
    EXPECT_EQ(m.colourOf(m.meshes[1]), glm::vec3(0.0f));
    EXPECT_EQ(normalsOf(m.meshes[0]), (std::vector<float>{0, 1, 0, 0, 1, 0, 0, 1, 0}));
}

// Malformed meshes straight into processMesh (the importer's own steps would trip over them first).
TEST_F(ImportTest, WeightsAndFacesPastTheVertexListAreSkipped) {
    // Loading a plain model first gives processMesh a filled material list (one entry) and a
    // skeleton with no bones, so the hand-made bone below gets id 0.
    ImportedModel m = load(fixtures::write(testDirectory(), "one", fixtures::oneMesh()));
    aiMesh mesh;
    mesh.mNumVertices = 3;
    mesh.mVertices = new aiVector3D[3]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.mNumFaces = 3;
    mesh.mFaces = new aiFace[3];
    // One valid triangle, one whose index 9 is past the three vertices, and one face with just two
    // indices.
    const std::vector<std::vector<unsigned int>> faces = {{0, 1, 2}, {0, 1, 9}, {1, 2}};
    for (unsigned int f = 0; f < 3; ++f) {
        mesh.mFaces[f].mNumIndices = static_cast<unsigned int>(faces[f].size());
        mesh.mFaces[f].mIndices = new unsigned int[faces[f].size()];
        std::copy(faces[f].begin(), faces[f].end(), mesh.mFaces[f].mIndices);
    }
    mesh.mMaterialIndex = 3;
    mesh.mNumBones = 1;
    mesh.mBones = new aiBone* [1] { new aiBone() };
    mesh.mBones[0]->mName = aiString("Bone");
    mesh.mBones[0]->mNumWeights = 2;
    // The first weight belongs to vertex 1; the second names vertex 3, one past the last.
    mesh.mBones[0]->mWeights = new aiVertexWeight[2]{{1, 0.5f}, {3, 1.0f}};

    const ImportedMesh result = m.processMesh(mesh);
    EXPECT_EQ(result.indices, (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(m.colourOf(result), glm::vec3(0.0f));
    EXPECT_EQ(boneIds(result), (std::vector<int>{-1, -1, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1}));
    // Element 4 is the first slot of vertex 1. Its lone weight 0.5 normalises to 0.5 / 0.5 = 1.
    EXPECT_EQ(boneWeights(result)[4], 1.0f);
}

TEST_F(ImportTest, MoreThanTwentyBonesKeepsTheFirstTwentyAndCountsTheRest) {
    const ImportedModel m = load(fixtures::write(testDirectory(), "many", fixtures::manyBones(22)));
    // With 22 bones named from J0 and room for 20, ids 0 to 19 are used up by J0 to J19 and the
    // last two names are left over.
    EXPECT_EQ(m.droppedBones, (std::set<std::string>{"J20", "J21"}));
    ASSERT_EQ(m.skeleton.boneInfoMap.size(), static_cast<std::size_t>(MAX_BONES));
    for (const auto& [name, info] : m.skeleton.boneInfoMap) {
        EXPECT_GE(info.id, 0) << name;
        EXPECT_LT(info.id, MAX_BONES) << name;
    }
    EXPECT_EQ(m.skeleton.boneInfoMap.count("J20"), 0u);
    const std::vector<int> ids = boneIds(m.meshes[0]);
    EXPECT_EQ(std::vector<int>(ids.begin() + 4, ids.begin() + 8), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(boneWeights(m.meshes[0])[4], 0.0f); // held only by a dropped bone: rest pose
    // Influences are counted before either limit applies, so the figure is 22 and not 4 or 20.
    EXPECT_EQ(m.meshes[0].mostInfluences, 22);
}

TEST_F(ImportTest, BonesPastTheLimitAreCountedOncePerNameAcrossMeshes) {
    const collada::Scene scene = fixtures::manyBonesInTwoMeshes(22);
    const ImportedModel m = load(fixtures::write(testDirectory(), "shared", scene));
    ASSERT_EQ(m.meshes.size(), 2u);
    // Both meshes hold the same two surplus names; a count per mesh would give 4.
    EXPECT_EQ(m.droppedBones.size(), 2u);
}

TEST_F(ImportTest, UnreadableFilesFailWithTheImportersText) {
    ImportedModel m;
    EXPECT_FALSE(m.load(testDirectory() + "/absent.dae"));
    EXPECT_NE(m.error, "");
    EXPECT_TRUE(m.meshes.empty());
}
} // namespace
