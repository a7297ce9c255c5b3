#include "model/Model.h"

#include "support/GlContext.h"
#include "support/ModelFixtures.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>

namespace {

glm::mat4 move(float x, float y, float z) {
    return glm::translate(glm::mat4(1.0f), {x, y, z});
}

void expectNear(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
}

// The bone chain scene > Armature > Root (0, 0, 2) > Spine (0, 1, 0) > Tail (0, 0, -1); offsets Root (1, 0,
// 0), Spine (2, 0, 0), Tail (0, 3, 0); Spine keyed 0 -> 10 -> 0 in x at 0, 1000, 2000 ticks, Tail 0 -> 5 in y
// over 3000 ticks, 1000 ticks a second.
class ModelAnimation : public GlTest {
  protected:
    std::optional<Model> made;

    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        made.emplace(fixtures::write(scratchDirectory("model_animation"), "shared", fixtures::sharedBone()),
                     fixtures::fishVertex, fixtures::fishFragment);
    }
    Model& model() { return *made; }
    const glm::mat4& bone(const char* name) {
        return model().finalBoneMatrices[model().boneInfoMap.at(name).id];
    }
};

TEST_F(ModelAnimation, ChainsTheNodesBelowTheRootOntoTheOffset) {
    struct Case {
        float time;
        glm::mat4 root, spine, tail;
    };
    const Case cases[] = {
        {0.0f, move(1, 0, 2), move(2, 0, 2), move(0, 3, 2)},
        {0.5f, move(1, 0, 2), move(7, 0, 2), move(5, 3 + 5.0f / 6.0f, 2)},
        {3.5f, move(1, 0, 2), move(7, 0, 2), move(5, 3 + 5.0f / 6.0f, 2)}, // loops every 3 s
        {2.5f, move(1, 0, 2), move(2, 0, 2),
         move(0, 3 + 25.0f / 6.0f, 2)}, // Spine's keys ended: last key holds
    };
    for (const Case& c : cases) {
        model().updateAnimation(c.time);
        expectNear(bone("Root"), c.root);
        expectNear(bone("Spine"), c.spine);
        expectNear(bone("Tail"), c.tail);
    }
}

TEST_F(ModelAnimation, WithoutAnimationBonesTakeTheStaticPoseAtAnyTime) {
    model().channels.clear();
    model().hasAnimation = false;
    for (float time : {0.0f, 1.7f, 99.0f}) {
        model().updateAnimation(time);
        expectNear(bone("Root"), move(1, 0, 2));
        expectNear(bone("Spine"), move(2, 1, 2));
        expectNear(bone("Tail"), move(0, 4, 1));
        for (int i = 3; i < MAX_BONES; ++i)
            EXPECT_EQ(model().finalBoneMatrices[i], glm::mat4(1.0f));
    }
}

TEST_F(ModelAnimation, TicksPerSecondAndDurationSetTheLoop) {
    model().ticksPerSecond = 25.0f;
    model().duration = 50.0f;
    NodeChannel spine; // position keys only: no rotation or scale keys at all
    spine.positionTimes = {0, 50};
    spine.positionKeys = {{0, 0, 0}, {50, 0, 0}};
    model().channels["Spine"] = spine;
    model().updateAnimation(3.0f); // fmod(75, 50) = 25 ticks
    expectNear(bone("Spine"), move(27, 0, 2));
}

TEST_F(ModelAnimation, RootBoneAndBoneWithoutNodeGetTheirOffsetAlone) {
    model().boneInfoMap["scene"] = {5, move(9, 9, 9)};
    model().boneInfoMap["Ghost"] = {6, move(1, 2, 3)};
    model().updateAnimation(0.5f);
    EXPECT_EQ(model().finalBoneMatrices[5], move(9, 9, 9));
    EXPECT_EQ(model().finalBoneMatrices[6], move(1, 2, 3));
}

TEST_F(ModelAnimation, DegenerateTimingGivesAFinitePose) {
    model().channels["Tail"].positionTimes = {0, 0}; // two keys at one time
    struct Case {
        float duration, ticksPerSecond;
    };
    for (const Case c :
         {Case{0.0f, 1000.0f}, Case{-5.0f, 1000.0f}, Case{NAN, 1000.0f}, Case{3000.0f, 0.0f}}) {
        model().duration = c.duration;
        model().ticksPerSecond = c.ticksPerSecond;
        model().updateAnimation(1.25f);
        for (const glm::mat4& m : model().finalBoneMatrices)
            for (int i = 0; i < 16; ++i)
                EXPECT_TRUE(std::isfinite(m[i / 4][i % 4])) << c.duration << " " << c.ticksPerSecond;
        expectNear(bone("Spine"), move(2, 0, 2)); // the pose at tick 0
    }
}

TEST_F(ModelAnimation, IdsOutsideTheMatrixArrayAreNeverWritten) {
    model().boneInfoMap["Stray"] = {MAX_BONES, move(4, 4, 4)};
    model().boneInfoMap["Negative"] = {-1, move(4, 4, 4)};
    model().updateAnimation(0.5f);
    for (const glm::mat4& m : model().finalBoneMatrices)
        EXPECT_NE(m, move(4, 4, 4));
}

TEST_F(ModelAnimation, ModelWithoutBonesKeepsTwentyIdentities) {
    Model plain(fixtures::write(scratchDirectory("model_animation_plain"), "one", fixtures::oneMesh()),
                fixtures::fishVertex, fixtures::fishFragment);
    plain.finalBoneMatrices[4] = move(1, 1, 1);
    plain.updateAnimation(2.0f);
    for (const glm::mat4& m : plain.finalBoneMatrices)
        EXPECT_EQ(m, glm::mat4(1.0f));
}

} // namespace
