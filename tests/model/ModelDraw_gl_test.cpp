/*
 * Reads presets into a model, draws it and then asks GL what arrived in the shader programs. The
 * fixture builds a fresh two-mesh model with bones for each test, once the context is up. Values
 * flow from the model's fields through draw, or through setVec3 and setVec4, into the program of
 * each mesh, where the uniform helper reads them back. The clip plane is judged by its effect
 * instead, by counting the samples a draw produces.
 */
#include "model/Model.h"

#include "support/GlContext.h"
#include "support/ModelFixtures.h"

#include <glad/gl.h>

#define GLM_ENABLE_EXPERIMENTAL
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <optional>
#include <sstream>

namespace {

const char* const grassVertex = "res/shaders/sea_grass.vert";

// Reads a float uniform back from the mesh's program. N must cover the uniform's whole size,
// because GL writes as many floats as the uniform has: 3 for a vec3, 9 for a mat3, 16 for a mat4.
// A name that is not active in the program gives location -1, which fails the test but does not
// stop it.
template <int N> std::array<float, N> uniform(const Mesh& mesh, const std::string& name) {
    std::array<float, N> value{};
    const int location = glGetUniformLocation(mesh.shader.id, name.c_str());
    EXPECT_GE(location, 0) << name;
    glGetUniformfv(mesh.shader.id, location, value.data());
    return value;
}

class ModelDraw : public GlTest {
  protected:
    // Optional because the model needs a current GL context to build its shaders and buffers, and
    // that is ready only after GlTest::SetUp has run.
    std::optional<Model> made;

    void SetUp() override {
        GlTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked here before a model is built.
        if (HasFatalFailure()) return;
        made.emplace(fixtures::write(scratchDirectory("model_draw"), "shared", fixtures::sharedBone()),
                     grassVertex, fixtures::fishFragment);
    }
    Model& model() { return *made; }
};

TEST_F(ModelDraw, MissingPresetKeepsTheDefaults) {
    model().loadPreset("NoSuchPresetForTheTests");
    EXPECT_EQ(model().position, glm::vec3(0, 5, -30));
    EXPECT_EQ(model().scale, glm::vec3(1));
    EXPECT_EQ(model().rotation, glm::vec3(0));
    EXPECT_EQ(model().waveParams, glm::vec4(6.0f, 0.1f, 0.1f, 0.0f));
    EXPECT_EQ(model().meshes[0].model, glm::translate(glm::mat4(1.0f), {0, 5, -30}));
}

TEST_F(ModelDraw, ShortPresetKeepsTheFieldsItDoesNotReach) {
    // Seven numbers fill the position, the scale and the x angle. The stream then ends, so the
    // other two angles stay 0 and the wave parameters keep their defaults.
    std::istringstream in("1 2 3  4 5 6  0.25");
    model().readPreset(in);
    EXPECT_EQ(model().position, glm::vec3(1, 2, 3));
    EXPECT_EQ(model().scale, glm::vec3(4, 5, 6));
    EXPECT_EQ(model().rotation, glm::vec3(0.25f, 0, 0));
    EXPECT_EQ(model().waveParams, glm::vec4(6.0f, 0.1f, 0.1f, 0.0f));
    // yawPitchRoll takes the turn about y first, then x, then z, so the x angle 0.25 is its second
    // argument.
    const glm::mat4 expected = glm::translate(glm::mat4(1.0f), {1, 2, 3}) *
                               glm::yawPitchRoll(0.0f, 0.25f, 0.0f) * glm::scale(glm::mat4(1.0f), {4, 5, 6});
    EXPECT_EQ(model().meshes[1].model, expected);
}

TEST_F(ModelDraw, FullPresetSetsTransformAndWaveParameters) {
    std::istringstream in("-5.9 -4.3 3.2\n0.45 0.47 0.47\n-0.04 3.5 0.05\n1.47 0.08 0.358 3.405\n");
    model().readPreset(in);
    EXPECT_EQ(model().rotation, glm::vec3(-0.04f, 3.5f, 0.05f)); // the angles as read
    EXPECT_EQ(model().meshes[0].rotation, glm::yawPitchRoll(3.5f, -0.04f, 0.05f));
    EXPECT_EQ(model().waveParams, glm::vec4(1.47f, 0.08f, 0.358f, 3.405f));
}

TEST_F(ModelDraw, WritesEveryModelUniformIntoEveryMesh) {
    Light light(1.0f, 2, fixtures::fishVertex, fixtures::fishFragment);
    light.setPosition({0, 60, 75});
    light.ambient = {0.1f, 0.2f, 0.3f};
    light.diffuse = {0.4f, 0.5f, 0.6f};
    light.specular = {0.7f, 0.8f, 0.9f};
    model().waveParams = {1, 2, 3, 4};
    model().setScale(glm::vec3(2.0f));
    model().setRotation({0.3f, 1.0f, -0.2f});
    model().draw(glm::mat4(1.0f), light, 0.5f);

    for (const Mesh& mesh : model().meshes) {
        EXPECT_EQ(uniform<3>(mesh, "light.position"), (std::array<float, 3>{0, 60, 75}));
        EXPECT_EQ(uniform<3>(mesh, "light.ambient"), (std::array<float, 3>{0.1f, 0.2f, 0.3f}));
        EXPECT_EQ(uniform<3>(mesh, "light.diffuse"), (std::array<float, 3>{0.4f, 0.5f, 0.6f}));
        EXPECT_EQ(uniform<3>(mesh, "light.specular"), (std::array<float, 3>{0.7f, 0.8f, 0.9f}));
        EXPECT_EQ(uniform<4>(mesh, "wave_params"), (std::array<float, 4>{1, 2, 3, 4}));
        EXPECT_EQ(uniform<1>(mesh, "ct")[0], 0.5f);
        int hasBones = -1;
        // Read as an integer, since the uniform helper above handles floats.
        glGetUniformiv(mesh.shader.id, glGetUniformLocation(mesh.shader.id, "has_bones"), &hasBones);
        EXPECT_EQ(hasBones, 1);
        // Uniform scale k and rotation R: the normal matrix is R / k.
        const std::array<float, 9> normalMatrix = uniform<9>(mesh, "tinv_model");
        // A rotation is its own inverse transpose, so just the scale of 2 is inverted, to a half.
        // The comparison has a tolerance because computing the inverse rounds.
        const glm::mat3 expected = glm::mat3(glm::yawPitchRoll(1.0f, 0.3f, -0.2f)) / 2.0f;
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(normalMatrix[static_cast<std::size_t>(i)], glm::value_ptr(expected)[i], 1e-6f);
        for (int i = 0; i < MAX_BONES; ++i) {
            const std::array<float, 16> bone =
                uniform<16>(mesh, "final_bone_matrices[" + std::to_string(i) + "]");
            EXPECT_EQ(glm::make_mat4(bone.data()), model().finalBoneMatrices[i]) << i;
        }
    }
    EXPECT_EQ(model().finalBoneMatrices[model().boneInfoMap.at("Spine").id],
              glm::translate(glm::mat4(1.0f), {7, 0, 2})); // the draw animated for its own time
}

TEST_F(ModelDraw, ModelScaledToNothingGetsAFiniteNormalMatrix) {
    Light light(1.0f, 2, fixtures::fishVertex, fixtures::fishFragment);
    // With one axis at zero the model matrix has determinant 0, and a plain inverse would divide
    // by it and fill the normal matrix with infinities or NaNs.
    model().setScale(glm::vec3(0.0f, 1.0f, 1.0f)); // a preset with a zero scale
    model().draw(glm::mat4(1.0f), light, 0.5f);
    for (const Mesh& mesh : model().meshes)
        for (const float value : uniform<9>(mesh, "tinv_model"))
            EXPECT_TRUE(std::isfinite(value));
}

TEST_F(ModelDraw, MeshesWithoutBonesStillReceiveTheBoneMatrices) {
    Model plain(fixtures::write(scratchDirectory("model_draw_plain"), "one", fixtures::oneMesh()),
                grassVertex, fixtures::fishFragment);
    plain.draw(glm::mat4(1.0f), Light(1.0f, 2, fixtures::fishVertex, fixtures::fishFragment), 1.0f);
    int hasBones = -1;
    const Mesh& mesh = plain.meshes[0];
    glGetUniformiv(mesh.shader.id, glGetUniformLocation(mesh.shader.id, "has_bones"), &hasBones);
    EXPECT_EQ(hasBones, 0);
    // Index 19 is the last of the twenty matrices, so reaching it shows that the whole array was
    // sent even though has_bones is 0.
    EXPECT_EQ(glm::make_mat4(uniform<16>(mesh, "final_bone_matrices[19]").data()), glm::mat4(1.0f));
}

TEST_F(ModelDraw, SetVec3ReachesEveryMesh) {
    model().setVec3("cam_pos", {1, 2, 3});
    model().setVec3("light.ambient", {4, 5, 6});
    for (const Mesh& mesh : model().meshes)
        EXPECT_EQ(uniform<3>(mesh, "light.ambient"), (std::array<float, 3>{4, 5, 6}));
}

TEST_F(ModelDraw, ClipPlaneKeepsOnlyItsNonNegativeSide) {
    model().setPosition({0, 5, 0});
    // Shrunk into clip space, bones and all.
    const glm::mat4 vp = glm::scale(glm::mat4(1.0f), glm::vec3(0.05f));
    // GL ignores the clip distances a vertex shader writes until the matching plane is enabled.
    glEnable(GL_CLIP_DISTANCE0);
    const Light light(1.0f, 2, fixtures::fishVertex, fixtures::fishFragment);
    struct Case {
        glm::vec4 plane;
        bool visible;
    };
    // Take a point at y = 5. The zero plane gives 0, which is kept; y - 1 gives 4, also kept; -y -
    // 10 gives -15, which is cut away.
    const Case cases[] = {{glm::vec4(0.0f), true}, {{0, 1, 0, -1}, true}, {{0, -1, 0, -10}, false}};
    for (const Case& c : cases) {
        model().setVec4("clip_plane", c.plane);
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_SAMPLES_PASSED, query);
        model().draw(vp, light, 0.0f);
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint samples = 0;
        // Asking for the result waits until the GPU has finished the draw, so no polling is
        // needed.
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
        glDeleteQueries(1, &query);
        EXPECT_EQ(samples > 0, c.visible) << c.plane.y;
    }
    // The enable is context state and would outlast this test's draws.
    glDisable(GL_CLIP_DISTANCE0);
}

} // namespace
