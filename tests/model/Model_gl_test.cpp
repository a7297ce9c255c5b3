/*
 * Loads models from files written by the fixtures and checks what reaches GL and what the model
 * keeps. The import tests read the bone buffers back from the GPU, count the bones kept under the
 * limit and capture stdout for the messages. The placement tests move, turn and scale a model and
 * compare the matrix each mesh ends up with. The last one copies, deletes and moves models, then
 * draws the survivors to show that the shared GL objects are still alive.
 */
#include "model/Model.h"

#include "data/Placement.h"

#include "support/GlContext.h"
#include "support/ModelFixtures.h"

#include <glad/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace {

// The running test's name goes into the directory name, so tests that write a file of the same
// name, such as "shared", do not overwrite each other's.
std::string testDirectory() {
    return scratchDirectory(std::string("model_") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

Model load(const std::string& path) {
    return Model(path, fixtures::fishVertex, fixtures::fishFragment);
}

// Reads the ids from the GL buffer, so the upload itself is tested. Positions are a flat x, y, z
// list and each vertex has four bone slots: 9 floats are 3 vertices and give 12 ids.
std::vector<int> boneIds(const Mesh& mesh) {
    std::vector<int> ids(mesh.positions.size() / 3 * 4);
    glGetNamedBufferSubData(mesh.boneIdBuffer, 0, static_cast<GLsizeiptr>(ids.size() * sizeof(int)),
                            ids.data());
    return ids;
}

// Laid out like boneIds: the weight at an index belongs to the id at the same index.
std::vector<float> boneWeights(const Mesh& mesh) {
    std::vector<float> weights(mesh.positions.size() / 3 * 4);
    glGetNamedBufferSubData(mesh.boneWeightBuffer, 0, static_cast<GLsizeiptr>(weights.size() * sizeof(float)),
                            weights.data());
    return weights;
}

Light testLight() {
    return Light(1.0f, 2, fixtures::fishVertex, fixtures::fishFragment);
}

// glm indexes a matrix by column first, then row. The tolerance absorbs the rounding of products
// built along different paths.
void expectNear(const glm::mat4& a, const glm::mat4& b, float tolerance = 1e-5f) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(a[c][r], b[c][r], tolerance) << "column " << c << " row " << r;
}

using ModelImport = GlTest;

// The import's rules are the data core's (tests/data/ImportedModel_test.cpp); here the model uploads what
// it imported and takes its default placement.
TEST_F(ModelImport, UploadsEveryImportedMeshWithItsColourAndBones) {
    const Model m = load(fixtures::write(testDirectory(), "shared", fixtures::sharedBone()));
    ASSERT_EQ(m.meshes.size(), 2u);
    EXPECT_TRUE(m.meshes[0].hasBones);
    EXPECT_EQ(m.meshes[0].colour, glm::vec3(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(m.meshes[1].colour, glm::vec3(0.9f, 0.8f, 0.1f));
    EXPECT_EQ(m.boneInfoMap.size(), 3u);
    EXPECT_EQ(m.channels.size(), 2u);
    // Three vertices with four slots each, where -1 marks an unused slot. The third vertex hangs
    // on bones 0 and 1, with half the weight on each.
    EXPECT_EQ(boneIds(m.meshes[0]), (std::vector<int>{0, -1, -1, -1, 1, -1, -1, -1, 0, 1, -1, -1}));
    EXPECT_EQ(boneWeights(m.meshes[0]), (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0}));
    EXPECT_EQ(m.vertexShaderPath, fixtures::fishVertex);
    // Default placement, applied to the meshes.
    EXPECT_EQ(m.position, glm::vec3(0, 5, -30));
    EXPECT_EQ(m.meshes[0].model, glm::translate(glm::mat4(1.0f), {0, 5, -30}));
    EXPECT_EQ(m.waveParams, glm::vec4(6.0f, 0.1f, 0.1f, 0.0f));
    EXPECT_NE(m.meshes[0].vao, m.meshes[1].vao);
}

TEST_F(ModelImport, MeshWithoutBonesUploadsNoBoneAttributes) {
    const Model m = load(fixtures::write(testDirectory(), "one", fixtures::oneMesh()));
    ASSERT_EQ(m.meshes.size(), 1u);
    EXPECT_FALSE(m.meshes[0].hasBones);
    // GL never hands out buffer name 0, so 0 means that no buffer was created.
    EXPECT_EQ(m.meshes[0].boneIdBuffer, 0u);
    EXPECT_EQ(m.meshes[0].colour, glm::vec3(1, 0, 0));
    EXPECT_EQ(m.meshes[0].indices, (std::vector<unsigned int>{0, 1, 2}));
}

TEST_F(ModelImport, MoreThanTwentyBonesKeepsTheFirstTwentyAndSaysSo) {
    const std::string path = fixtures::write(testDirectory(), "many", fixtures::manyBones(22));
    ::testing::internal::CaptureStdout();
    Model m = load(path);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(path), std::string::npos) << out;
    // One newline means a single line for the whole import, not one for each bone left out.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;

    ASSERT_EQ(m.boneInfoMap.size(), static_cast<std::size_t>(MAX_BONES));
    m.updateAnimation(1.0f); // must stay inside the twenty matrices
    m.draw(glm::mat4(1.0f), testLight(), 1.0f);
}

TEST_F(ModelImport, BonesPastTheLimitAreCountedOncePerNameAcrossMeshes) {
    const collada::Scene scene = fixtures::manyBonesInTwoMeshes(22);
    const std::string path = fixtures::write(testDirectory(), "shared", scene);
    ::testing::internal::CaptureStdout();
    Model m = load(path);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(m.meshes.size(), 2u);
    // Of 22 names the first 20 are kept, which leaves 2. A bone that turns up again in the second
    // mesh must not raise that number.
    EXPECT_EQ(out, path + ": 2 bones past the first 20 are ignored\n");
}

TEST_F(ModelImport, MissingFileReportsThePathAndThrowsTheImporterText) {
    const std::string path = testDirectory() + "/absent.dae";
    ::testing::internal::CaptureStdout();
    // A try block instead of EXPECT_THROW, because the exception's text is checked too. The
    // capture is collected after it, on either path.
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
    // replace throws when given npos as its position, so the text has to be found before it is
    // edited.
    ASSERT_NE(text.find(weights), std::string::npos);
    text.replace(text.find(weights), weights.size(), "source=\"#skin1-w\"");
    const std::string path = testDirectory() + "/crossed_weights.dae";
    writeFile(path, text);
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(load(path), std::runtime_error);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Failed to load " + path + "\n");
}

using ModelPlacement = GlTest;

// The turns themselves are the data core's (tests/data/Placement_test.cpp); the model gives them to every
// mesh and recomposes.
TEST_F(ModelPlacement, ModelMatrixIsTranslationRotationScaleInAnyOrderOfCalls) {
    Model m = load(fixtures::write(testDirectory(), "shared", fixtures::sharedBone()));
    const glm::vec3 p(3, -2, 7), s(2, 0.5f, 1), r(0.2f, 0.9f, -0.4f);
    m.setScale(s);
    m.setRotation(r);
    m.setPosition(p);
    // Read from the right: a vertex is scaled first, then turned, then moved. Any other order
    // would let the scale or the turn act on the position as well.
    const glm::mat4 expected =
        glm::translate(glm::mat4(1.0f), p) * eulerRotation(r) * glm::scale(glm::mat4(1.0f), s);
    for (const Mesh& mesh : m.meshes) {
        expectNear(mesh.model, expected);
        EXPECT_EQ(mesh.position, p);
    }
    // The same values again in the opposite order. The model must hold the three parts separately
    // and rebuild the matrix from them; multiplying onto the old matrix would apply each part
    // twice.
    m.setPosition(p);
    m.setRotation(r);
    m.setScale(s);
    for (const Mesh& mesh : m.meshes)
        expectNear(mesh.model, expected);
    EXPECT_EQ(m.position, p);
    EXPECT_EQ(m.scale, s);
    EXPECT_EQ(m.rotation, glm::vec3(0.0f)); // the turns leave the field alone

    // The length of the direction must not matter: (5, 0, 0) has to turn the meshes exactly as the
    // unit vector (1, 0, 0) does. The new facing also replaces the earlier turn r, which no longer
    // appears in the expected matrix.
    m.faceDirection({5, 0, 0});
    const glm::mat4 facing = facingRotation({1, 0, 0}, glm::mat4(1.0f));
    for (const Mesh& mesh : m.meshes) {
        expectNear(mesh.rotation, facing);
        expectNear(mesh.model, glm::translate(glm::mat4(1.0f), p) * facing * glm::scale(glm::mat4(1.0f), s));
    }
    EXPECT_EQ(m.rotation, glm::vec3(0.0f));
}

TEST_F(ModelPlacement, CopiesShareGlObjectsAndOutliveTheirSource) {
    const std::string path = fixtures::write(testDirectory(), "shared", fixtures::sharedBone());
    const Light light = testLight();
    // On the heap, so that the source can be destroyed while its copy lives on.
    Model* source = new Model(load(path));
    Model copy(*source);
    EXPECT_EQ(copy.meshes[1].vao, source->meshes[1].vao);
    EXPECT_EQ(copy.meshes[1].shader.id, source->meshes[1].shader.id);
    EXPECT_EQ(copy.meshes[1].boneWeightBuffer, source->meshes[1].boneWeightBuffer);
    EXPECT_EQ(copy.boneInfoMap.size(), 3u);
    // The copy uses the same GL names, so they must stay valid until their last owner is gone. If
    // the source deleted them here, the next draw would use dead objects.
    delete source;
    copy.draw(glm::mat4(1.0f), light, 0.5f); // the debug callback fails the test on any GL error

    Model moved(std::move(copy));
    EXPECT_EQ(moved.meshes.size(), 2u);
    EXPECT_TRUE(copy.meshes.empty()); // NOLINT: moved-from is empty but valid
    // Drawing after the move shows that the GL objects were handed over and not released on the
    // way.
    moved.draw(glm::mat4(1.0f), light, 0.5f);
}

} // namespace
