#include "model/Model.h"

#include "support/GlContext.h"
#include "support/ModelFixtures.h"

#include <glad/gl.h>

#include <algorithm>
#include <assimp/Exporter.hpp>
#include <assimp/scene.h>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace {

std::string testDirectory() {
    return scratchDirectory(std::string("model_") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

Model load(const std::string& path) {
    return Model(path, fixtures::fishVertex, fixtures::fishFragment);
}

std::vector<int> boneIds(const Mesh& mesh) {
    std::vector<int> ids(mesh.positions.size() / 3 * 4);
    glGetNamedBufferSubData(mesh.boneIdBuffer, 0, static_cast<GLsizeiptr>(ids.size() * sizeof(int)),
                            ids.data());
    return ids;
}

std::vector<float> boneWeights(const Mesh& mesh) {
    std::vector<float> weights(mesh.positions.size() / 3 * 4);
    glGetNamedBufferSubData(mesh.boneWeightBuffer, 0, static_cast<GLsizeiptr>(weights.size() * sizeof(float)),
                            weights.data());
    return weights;
}

Light testLight() {
    return Light(1.0f, 2, fixtures::fishVertex, fixtures::fishFragment);
}

void expectNear(const glm::mat4& a, const glm::mat4& b, float tolerance = 1e-5f) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(a[c][r], b[c][r], tolerance) << "column " << c << " row " << r;
}

using ModelImport = GlTest;

TEST_F(ModelImport, OneMeshWithoutBones) {
    const Model m = load(fixtures::write(testDirectory(), "one", fixtures::oneMesh()));
    ASSERT_EQ(m.meshes.size(), 1u);
    EXPECT_FALSE(m.meshes[0].hasBones);
    EXPECT_TRUE(m.boneInfoMap.empty());
    EXPECT_FALSE(m.hasAnimation);
    EXPECT_EQ(m.materialColours, std::vector<glm::vec3>{glm::vec3(1, 0, 0)});
    EXPECT_EQ(m.meshes[0].colour, glm::vec3(1, 0, 0));
    EXPECT_EQ(m.meshes[0].indices, (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(m.meshes[0].normals, (std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(m.vertexShaderPath, fixtures::fishVertex);
    // Default placement, applied to the mesh.
    EXPECT_EQ(m.position, glm::vec3(0, 5, -30));
    EXPECT_EQ(m.meshes[0].model, glm::translate(glm::mat4(1.0f), {0, 5, -30}));
    EXPECT_EQ(m.waveParams, glm::vec4(6.0f, 0.1f, 0.1f, 0.0f));
    EXPECT_EQ(m.ticksPerSecond, 1000.0f);
}

TEST_F(ModelImport, TwoMeshesShareOneBoneIdAndTheFirstOffset) {
    const Model m = load(fixtures::write(testDirectory(), "shared", fixtures::sharedBone()));
    ASSERT_EQ(m.meshes.size(), 2u);
    EXPECT_EQ(m.meshes[0].colour, glm::vec3(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(m.meshes[1].colour, glm::vec3(0.9f, 0.8f, 0.1f));
    ASSERT_EQ(m.boneInfoMap.size(), 3u);
    EXPECT_EQ(m.boneInfoMap.at("Root").id, 0);
    EXPECT_EQ(m.boneInfoMap.at("Spine").id, 1);
    EXPECT_EQ(m.boneInfoMap.at("Tail").id, 2); // first met in the second mesh: the next id
    EXPECT_EQ(m.boneInfoMap.at("Spine").offset, glm::translate(glm::mat4(1.0f), {2, 0, 0}));
    EXPECT_EQ(m.boneInfoMap.at("Root").offset[3], glm::vec4(1, 0, 0, 1)); // translation in the fourth column

    EXPECT_EQ(boneIds(m.meshes[0]), (std::vector<int>{0, -1, -1, -1, 1, -1, -1, -1, 0, 1, -1, -1}));
    EXPECT_EQ(boneWeights(m.meshes[0]), (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0}));
    EXPECT_EQ(boneIds(m.meshes[1]), (std::vector<int>{1, -1, -1, -1, 2, -1, -1, -1, 2, -1, -1, -1}));

    // Node tree: parents by name, transforms converted with the translation in the fourth column.
    EXPECT_EQ(m.nodeHierarchy.at("Spine").parent, "Root");
    EXPECT_EQ(m.nodeHierarchy.at("Spine").transform, glm::translate(glm::mat4(1.0f), {0, 1, 0}));
    EXPECT_EQ(m.nodeHierarchy.at("Armature").parent, "scene");
    EXPECT_EQ(m.nodeHierarchy.at("scene").parent, "");
}

TEST_F(ModelImport, ReadsOnlyTheFirstOfTwoAnimations) {
    const Model m = load(fixtures::write(testDirectory(), "shared", fixtures::sharedBone()));
    EXPECT_TRUE(m.hasAnimation);
    EXPECT_EQ(m.ticksPerSecond, 1000.0f); // the importer counts Collada seconds in milliseconds
    EXPECT_EQ(m.duration, 3000.0f);
    EXPECT_EQ(m.channels.size(), 2u);
    EXPECT_EQ(m.channels.count("Root"), 0u); // animated only by the second animation
    const NodeChannel& spine = m.channels.at("Spine");
    EXPECT_EQ(spine.positionTimes, (std::vector<float>{0, 1000, 2000}));
    EXPECT_EQ(spine.positionKeys[1], glm::vec3(10, 0, 0));
    EXPECT_EQ(spine.rotationKeys.size(), 3u);
    EXPECT_EQ(spine.scaleKeys[2], glm::vec3(1, 1, 1));
}

TEST_F(ModelImport, KeepsTheFirstFourInfluencesOfAVertex) {
    const Model m = load(fixtures::write(testDirectory(), "five", fixtures::fiveInfluences()));
    const std::vector<int> ids = boneIds(m.meshes[0]);
    const std::vector<float> weights = boneWeights(m.meshes[0]);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 4), (std::vector<int>{0, 1, 2, 3}));
    // 0.1 + 0.2 + 0.3 + 0.4 already sums to 1; the dropped 0.5 plays no part.
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(weights[static_cast<std::size_t>(k)], 0.1f * static_cast<float>(k + 1), 1e-6f);
    EXPECT_EQ(m.boneInfoMap.size(), 5u);
}

TEST_F(ModelImport, FirstNodeOfARepeatedNameWinsAndSharedMeshesAreCopiedPerNode) {
    collada::Scene s = fixtures::oneMesh();
    s.materials.push_back({"Green", true, {0, 1, 0}});
    s.meshes.push_back(collada::triangle("Fin", 1));
    s.meshes[0].joints = {"Left", "Right"};
    s.meshes[0].influences = {{{0, 1.0f}}, {{1, 1.0f}}, {{1, 1.0f}}};
    collada::Node finA{"Fin", false, glm::translate(glm::mat4(1.0f), {1, 0, 0}), {1}, {}, true};
    collada::Node finB{"Fin", false, glm::translate(glm::mat4(1.0f), {2, 0, 0}), {1}, {}, true};
    collada::Node left{"Left", true, glm::mat4(1.0f), {}, {finA}};
    collada::Node right{"Right", true, glm::mat4(1.0f), {}, {finB}};
    s.roots = {{"Armature", false, glm::mat4(1.0f), {}, {left, right}},
               {"Body", false, glm::mat4(1.0f), {0}, {}}};
    const Model m = load(fixtures::write(testDirectory(), "repeat", s));

    EXPECT_EQ(m.nodeHierarchy.at("Fin").parent, "Left");
    EXPECT_EQ(m.nodeHierarchy.at("Fin").transform, glm::translate(glm::mat4(1.0f), {1, 0, 0}));
    // Depth-first pre-order: both Fin nodes (under Left, then Right) before Body.
    ASSERT_EQ(m.meshes.size(), 3u);
    EXPECT_EQ(m.meshes[0].colour, glm::vec3(0, 1, 0));
    EXPECT_EQ(m.meshes[1].colour, glm::vec3(0, 1, 0));
    EXPECT_EQ(m.meshes[2].colour, glm::vec3(1, 0, 0));
    EXPECT_NE(m.meshes[0].vao, m.meshes[1].vao);
}

TEST_F(ModelImport, MeshWithoutNormalsGetsFaceNormals) {
    collada::Scene s = fixtures::oneMesh();
    s.meshes[0].normals.clear();
    const Model m = load(fixtures::write(testDirectory(), "bare", s));
    EXPECT_EQ(m.meshes[0].normals, (std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
}

TEST_F(ModelImport, MoreThanTwentyBonesKeepsTheFirstTwentyAndSaysSo) {
    const std::string path = fixtures::write(testDirectory(), "many", fixtures::manyBones(22));
    ::testing::internal::CaptureStdout();
    Model m = load(path);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(path), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;

    ASSERT_EQ(m.boneInfoMap.size(), static_cast<std::size_t>(MAX_BONES));
    for (const auto& [name, info] : m.boneInfoMap) {
        EXPECT_GE(info.id, 0) << name;
        EXPECT_LT(info.id, MAX_BONES) << name;
    }
    EXPECT_EQ(m.boneInfoMap.count("J20"), 0u);
    const std::vector<int> ids = boneIds(m.meshes[0]);
    EXPECT_EQ(std::vector<int>(ids.begin() + 4, ids.begin() + 8), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(boneWeights(m.meshes[0])[4], 0.0f); // held only by a dropped bone: rest pose
    m.updateAnimation(1.0f);                      // must stay inside the twenty matrices
    m.draw(glm::mat4(1.0f), testLight(), 1.0f);
}

TEST_F(ModelImport, BonesPastTheLimitAreCountedOncePerNameAcrossMeshes) {
    collada::Scene scene = fixtures::manyBones(22);
    collada::Mesh second = scene.meshes[0];
    second.name = "Tri2";
    scene.meshes.push_back(second);
    scene.roots[1].meshes = {0, 1};
    const std::string path = fixtures::write(testDirectory(), "shared", scene);
    ::testing::internal::CaptureStdout();
    Model m = load(path);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(m.meshes.size(), 2u);
    EXPECT_EQ(out, path + ": 2 bones past the first 20 are ignored\n");
}

TEST_F(ModelImport, MissingFileReportsThePathAndThrowsTheImporterText) {
    const std::string path = testDirectory() + "/absent.dae";
    ::testing::internal::CaptureStdout();
    try {
        load(path);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()), "");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Failed to load " + path + "\n");
}

// The packaged importer checks its own indices and, without the program's guard, aborts the process on a
// failed check: here a skin whose weights name another skin's shorter weight list.
TEST_F(ModelImport, FileFailingTheImportersOwnChecksFailsToLoadInsteadOfAborting) {
    std::string text = collada::toText(fixtures::sharedBone());
    const std::string weights = "source=\"#skin0-w\"";
    ASSERT_NE(text.find(weights), std::string::npos);
    text.replace(text.find(weights), weights.size(), "source=\"#skin1-w\"");
    const std::string path = testDirectory() + "/crossed_weights.dae";
    writeFile(path, text);
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(load(path), std::runtime_error);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Failed to load " + path + "\n");
}

// A scene the Collada reader can't express (it always supplies a diffuse colour), saved in the importer's own
// binary format, which loads as written: a material without a diffuse colour, a mesh whose material index is
// past the material list, and a mesh without normals.
TEST_F(ModelImport, MissingDiffuseAndMaterialIndexOutOfRangeGiveBlack) {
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
        mesh->mVertices = new aiVector3D[3]{{0, 0, 0}, {1, 0, 0}, {0, 0, -1}};
        mesh->mNumFaces = 1;
        mesh->mFaces = new aiFace[1];
        mesh->mFaces[0].mNumIndices = 3;
        mesh->mFaces[0].mIndices = new unsigned int[3]{0, 1, 2};
        mesh->mMaterialIndex = i == 0 ? 0 : 7;
    }
    const std::string path = testDirectory() + "/odd.assbin";
    Assimp::Exporter exporter;
    ASSERT_EQ(exporter.Export(&scene, "assbin", path), aiReturn_SUCCESS) << exporter.GetErrorString();

    const Model m = load(path);
    ASSERT_EQ(m.meshes.size(), 2u);
    EXPECT_EQ(m.materialColours, std::vector<glm::vec3>{glm::vec3(0.0f)});
    EXPECT_EQ(m.meshes[0].colour, glm::vec3(0.0f));
    EXPECT_EQ(m.meshes[1].colour, glm::vec3(0.0f));
    EXPECT_EQ(m.meshes[0].normals, (std::vector<float>{0, 1, 0, 0, 1, 0, 0, 1, 0}));
}

// Malformed meshes straight into processMesh (the importer's own steps would trip over them first).
TEST_F(ModelImport, WeightsAndFacesPastTheVertexListAreSkipped) {
    Model m = load(fixtures::write(testDirectory(), "one", fixtures::oneMesh()));
    aiMesh mesh;
    mesh.mNumVertices = 3;
    mesh.mVertices = new aiVector3D[3]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.mNumFaces = 3;
    mesh.mFaces = new aiFace[3];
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
    mesh.mBones[0]->mWeights = new aiVertexWeight[2]{{1, 0.5f}, {3, 1.0f}};

    const Mesh result = m.processMesh(&mesh, nullptr);
    EXPECT_EQ(result.indices, (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(result.colour, glm::vec3(0.0f));
    EXPECT_EQ(boneIds(result), (std::vector<int>{-1, -1, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(boneWeights(result)[4], 1.0f);
}

using ModelPlacement = GlTest;

glm::mat4 rotationOf(float x, float y, float z) {
    // The matrix written out column by column: Ry(y) x Rx(x) x Rz(z).
    const float cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y), cz = std::cos(z),
                sz = std::sin(z);
    return glm::mat4(glm::vec4(cy * cz + sy * sx * sz, cx * sz, cy * sx * sz - sy * cz, 0),
                     glm::vec4(sy * sx * cz - cy * sz, cx * cz, sy * sz + cy * sx * cz, 0),
                     glm::vec4(sy * cx, -sx, cy * cx, 0), glm::vec4(0, 0, 0, 1));
}

TEST_F(ModelPlacement, RotationIsYawOfPitchOfRoll) {
    Model m = load(fixtures::write(testDirectory(), "shared", fixtures::sharedBone()));
    const glm::vec3 cases[] = {{0, 0, 0}, {0.3f, -1.1f, 2.0f}, {1.2f, 0.4f, -0.7f}};
    for (const glm::vec3& r : cases) {
        m.setRotation(r);
        for (const Mesh& mesh : m.meshes)
            expectNear(mesh.rotation, rotationOf(r.x, r.y, r.z));
    }
    EXPECT_EQ(m.rotation, glm::vec3(0.0f)); // setRotation leaves the field alone

    m.setRotation({0, glm::half_pi<float>(), 0});
    const glm::vec4 z = m.meshes[0].rotation * glm::vec4(0, 0, 1, 0);
    EXPECT_NEAR(glm::distance(z, glm::vec4(1, 0, 0, 0)), 0.0f, 1e-6f);
}

TEST_F(ModelPlacement, ModelMatrixIsTranslationRotationScaleInAnyOrderOfCalls) {
    Model m = load(fixtures::write(testDirectory(), "shared", fixtures::sharedBone()));
    const glm::vec3 p(3, -2, 7), s(2, 0.5f, 1), r(0.2f, 0.9f, -0.4f);
    m.setScale(s);
    m.setRotation(r);
    m.setPosition(p);
    const glm::mat4 expected =
        glm::translate(glm::mat4(1.0f), p) * rotationOf(r.x, r.y, r.z) * glm::scale(glm::mat4(1.0f), s);
    for (const Mesh& mesh : m.meshes) {
        expectNear(mesh.model, expected);
        EXPECT_EQ(mesh.position, p);
    }
    m.setPosition(p);
    m.setRotation(r);
    m.setScale(s);
    for (const Mesh& mesh : m.meshes)
        expectNear(mesh.model, expected);
    EXPECT_EQ(m.position, p);
    EXPECT_EQ(m.scale, s);
}

TEST_F(ModelPlacement, FaceDirectionBuildsTheMirroredBasis) {
    Model m = load(fixtures::write(testDirectory(), "one", fixtures::oneMesh()));
    m.faceDirection({0, 0, 1});
    EXPECT_EQ(m.meshes[0].rotation, glm::mat4(glm::vec4(-1, 0, 0, 0), glm::vec4(0, 1, 0, 0),
                                              glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1)));
    m.faceDirection({5, 0, 0}); // the length does not matter
    const glm::mat4 r = m.meshes[0].rotation;
    expectNear(r, glm::mat4(glm::vec4(0, 0, 1, 0), glm::vec4(0, 1, 0, 0), glm::vec4(1, 0, 0, 0),
                            glm::vec4(0, 0, 0, 1)));
    EXPECT_NEAR(glm::determinant(glm::mat3(r)), -1.0f, 1e-6f);
    expectNear(m.meshes[0].model, m.meshes[0].translation * r * m.meshes[0].scale);
    EXPECT_EQ(m.rotation, glm::vec3(0.0f));
}

TEST_F(ModelPlacement, FaceDirectionWithoutAUsableDirectionKeepsAFinitePose) {
    Model m = load(fixtures::write(testDirectory(), "one", fixtures::oneMesh()));
    m.faceDirection({1, 0, 0});
    const glm::mat4 before = m.meshes[0].rotation;
    m.faceDirection({0, 0, 0});
    EXPECT_EQ(m.meshes[0].rotation, before); // zero: the previous heading stays
    m.faceDirection({NAN, 0, 1});
    EXPECT_EQ(m.meshes[0].rotation, before);

    for (const glm::vec3& up : {glm::vec3(0, 2, 0), glm::vec3(0, -1, 0)}) {
        m.faceDirection({1, 0, 0});
        m.faceDirection(up);
        const glm::mat4 r = m.meshes[0].rotation;
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k)
                EXPECT_TRUE(std::isfinite(r[c][k]));
        EXPECT_NEAR(glm::distance(glm::vec3(r[2]), glm::normalize(up)), 0.0f, 1e-6f);
        EXPECT_NEAR(glm::distance(glm::vec3(r[0]), glm::vec3(before[0])), 0.0f, 1e-6f); // sideways axis kept
        EXPECT_NEAR(glm::determinant(glm::mat3(r)), -1.0f, 1e-5f);
    }
}

TEST_F(ModelPlacement, CopiesShareGlObjectsAndOutliveTheirSource) {
    const std::string path = fixtures::write(testDirectory(), "shared", fixtures::sharedBone());
    const Light light = testLight();
    Model* source = new Model(load(path));
    Model copy(*source);
    EXPECT_EQ(copy.meshes[1].vao, source->meshes[1].vao);
    EXPECT_EQ(copy.meshes[1].shader.id, source->meshes[1].shader.id);
    EXPECT_EQ(copy.meshes[1].boneWeightBuffer, source->meshes[1].boneWeightBuffer);
    EXPECT_EQ(copy.boneInfoMap.size(), 3u);
    delete source;
    copy.draw(glm::mat4(1.0f), light, 0.5f); // the debug callback fails the test on any GL error

    Model moved(std::move(copy));
    EXPECT_EQ(moved.meshes.size(), 2u);
    EXPECT_TRUE(copy.meshes.empty()); // NOLINT: moved-from is empty but valid
    moved.draw(glm::mat4(1.0f), light, 0.5f);
}

} // namespace
