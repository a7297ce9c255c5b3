/*
 * Runs the bone animation of real models in a GL context and compares the matrices it leaves in
 * finalBoneMatrices with those poseBones computes for the same skeleton, or with identities where
 * there are no bones.
 */
#include "model/Model.h"

#include "data/Pose.h"
#include "support/GlContext.h"
#include "support/ModelFixtures.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

glm::mat4 move(float x, float y, float z) {
    return glm::translate(glm::mat4(1.0f), {x, y, z});
}

using ModelAnimation = GlTest;

// The posing rules are the data core's (tests/data/Pose_test.cpp); the model keeps its pose in its matrices.
TEST_F(ModelAnimation, UpdateWritesThePoseOfItsSkeletonAtTheApplicationTime) {
    Model model(fixtures::write(scratchDirectory("model_animation"), "shared", fixtures::sharedBone()),
                fixtures::fishVertex, fixtures::fishFragment);
    model.updateAnimation(0.5f);
    const BoneMatrices expected = poseBones(model, 500.0f); // 1000 ticks a second
    for (int i = 0; i < MAX_BONES; ++i)
        EXPECT_EQ(model.finalBoneMatrices[i], expected[static_cast<std::size_t>(i)]) << "bone " << i;
    // Without this the loop would also pass if the update and poseBones both left identities.
    EXPECT_NE(model.finalBoneMatrices[1], glm::mat4(1.0f));
}

TEST_F(ModelAnimation, ModelWithoutBonesKeepsTwentyIdentities) {
    Model plain(fixtures::write(scratchDirectory("model_animation_plain"), "one", fixtures::oneMesh()),
                fixtures::fishVertex, fixtures::fishFragment);
    // A stale matrix is planted first, so the update has to rewrite the slot; the initial
    // identities alone would prove nothing.
    plain.finalBoneMatrices[4] = move(1, 1, 1);
    plain.updateAnimation(2.0f);
    for (const glm::mat4& m : plain.finalBoneMatrices)
        EXPECT_EQ(m, glm::mat4(1.0f));
}

} // namespace
