/*
 * Checks how a skeleton and a time become one matrix per bone, and how those matrices move a
 * vertex. The fixture loads a small three-bone model for each test, which may then edit the
 * skeleton before calling updateAnimation; that call turns seconds into ticks, poses the bones and
 * stores the result for the comparisons. The interpolation tests at the end need no model and work
 * on a hand-made channel.
 */
#include "data/Pose.h"

#include "data/ImportedModel.h"
#include "support/Files.h"
#include "support/ModelFixtures.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

// The fixture's bones only shift and never turn, so an expected matrix is the sum of the shifts
// along the chain.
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
class Posing : public ::testing::Test {
  protected:
    ImportedModel imported;
    // Holds the result of the last updateAnimation, so a change to the skeleton shows here only
    // after another call.
    BoneMatrices pose;

    void SetUp() override {
        // The model is read again for every test, so edits to the skeleton don't reach the next
        // one. ASSERT ends the set-up if the load fails.
        ASSERT_TRUE(
            imported.load(fixtures::write(scratchDirectory("posing"), "shared", fixtures::sharedBone())));
    }
    Skeleton& skeleton() { return imported.skeleton; }
    // The model's pose at application seconds, as a Model's updateAnimation takes it.
    void updateAnimation(float seconds) { pose = poseBones(skeleton(), animationTicks(skeleton(), seconds)); }
    const glm::mat4& bone(const char* name) {
        // Goes from name to id to matrix, so the tests don't depend on the order in which ids were
        // given out; `at` throws for an unknown name.
        return pose[static_cast<std::size_t>(skeleton().boneInfoMap.at(name).id)];
    }
};

TEST_F(Posing, ChainsTheNodesBelowTheRootOntoTheOffset) {
    struct Case {
        float time;
        glm::mat4 root, spine, tail;
    };
    // At 0.5 s the clock is at tick 500. Spine's key value is x = 5, which with Root's z = 2 and
    // the offset x = 2 gives (7, 0, 2). The y is 0, not 1, because a node's keys replace its
    // static transform. Tail adds 5 * 500 / 3000 = 5/6 to its offset y of 3.
    const Case cases[] = {
        {0.0f, move(1, 0, 2), move(2, 0, 2), move(0, 3, 2)},
        {0.5f, move(1, 0, 2), move(7, 0, 2), move(5, 3 + 5.0f / 6.0f, 2)},
        {3.5f, move(1, 0, 2), move(7, 0, 2), move(5, 3 + 5.0f / 6.0f, 2)}, // loops every 3 s
        {2.5f, move(1, 0, 2), move(2, 0, 2),
         move(0, 3 + 25.0f / 6.0f, 2)}, // Spine's keys ended: last key holds
    };
    for (const Case& c : cases) {
        updateAnimation(c.time);
        expectNear(bone("Root"), c.root);
        expectNear(bone("Spine"), c.spine);
        expectNear(bone("Tail"), c.tail);
    }
}

TEST_F(Posing, WithoutAnimationBonesTakeTheStaticPoseAtAnyTime) {
    skeleton().channels.clear();
    skeleton().hasAnimation = false;
    for (float time : {0.0f, 1.7f, 99.0f}) {
        updateAnimation(time);
        // Static transforms add up down the chain: Tail gets its offset (0, 3, 0) plus (0, 0, 2),
        // (0, 1, 0) and (0, 0, -1), which is (0, 4, 1).
        expectNear(bone("Root"), move(1, 0, 2));
        expectNear(bone("Spine"), move(2, 1, 2));
        expectNear(bone("Tail"), move(0, 4, 1));
        // The three bones use ids 0 to 2; the other slots must hold the identity.
        for (int i = 3; i < MAX_BONES; ++i)
            EXPECT_EQ(pose[static_cast<std::size_t>(i)], glm::mat4(1.0f));
    }
}

TEST_F(Posing, TicksPerSecondAndDurationSetTheLoop) {
    skeleton().ticksPerSecond = 25.0f;
    skeleton().duration = 50.0f;
    NodeChannel spine; // position keys only: no rotation or scale keys at all
    spine.positionTimes = {0, 50};
    spine.positionKeys = {{0, 0, 0}, {50, 0, 0}};
    skeleton().channels["Spine"] = spine;
    updateAnimation(3.0f); // fmod(75, 50) = 25 ticks
    // Tick 25 lies halfway between the keys, so x is 25 plus the offset's 2. The missing rotation
    // and scale keys count as identity.
    expectNear(bone("Spine"), move(27, 0, 2));
}

TEST_F(Posing, RootBoneAndBoneWithoutNodeGetTheirOffsetAlone) {
    // "scene" is the root node, whose own transform is left out of the chain; "Ghost" names no
    // node at all. Ids 5 and 6 are not taken by the model's bones.
    skeleton().boneInfoMap["scene"] = {5, move(9, 9, 9)};
    skeleton().boneInfoMap["Ghost"] = {6, move(1, 2, 3)};
    updateAnimation(0.5f);
    EXPECT_EQ(pose[5], move(9, 9, 9));
    EXPECT_EQ(pose[6], move(1, 2, 3));
}

TEST_F(Posing, DegenerateTimingGivesAFinitePose) {
    skeleton().channels["Tail"].positionTimes = {0, 0}; // two keys at one time
    struct Case {
        float duration, ticksPerSecond;
    };
    // A loop length of zero or NaN can't be used in a remainder, and a rate of zero stops the
    // clock. All four cases must fall back to tick 0.
    for (const Case c :
         {Case{0.0f, 1000.0f}, Case{-5.0f, 1000.0f}, Case{NAN, 1000.0f}, Case{3000.0f, 0.0f}}) {
        skeleton().duration = c.duration;
        skeleton().ticksPerSecond = c.ticksPerSecond;
        updateAnimation(1.25f);
        for (const glm::mat4& m : pose)
            for (int i = 0; i < 16; ++i)
                EXPECT_TRUE(std::isfinite(m[i / 4][i % 4])) << c.duration << " " << c.ticksPerSecond;
        expectNear(bone("Spine"), move(2, 0, 2)); // the pose at tick 0
    }
}

TEST_F(Posing, IdsOutsideTheMatrixArrayAreNeverWritten) {
    // MAX_BONES is one past the last slot, and -1 would become a huge index once cast to
    // std::size_t. The matrix move(4, 4, 4) occurs nowhere else, so finding it would mean a stray
    // write.
    skeleton().boneInfoMap["Stray"] = {MAX_BONES, move(4, 4, 4)};
    skeleton().boneInfoMap["Negative"] = {-1, move(4, 4, 4)};
    updateAnimation(0.5f);
    for (const glm::mat4& m : pose)
        EXPECT_NE(m, move(4, 4, 4));
}

TEST_F(Posing, BindPoseIgnoresTheChannelsAndSkinningBlendsTheBones) {
    updateAnimation(0.5f);
    const BoneMatrices bind = bindPose(skeleton());
    // Makes sure the channels do change this bone; otherwise the equality below would prove
    // nothing.
    EXPECT_NE(bind[1], pose[1]);
    skeleton().channels.clear();
    updateAnimation(0.5f);
    // hasAnimation is still set here: a node without a channel falls back to its static transform,
    // which is just the bind pose.
    EXPECT_EQ(bind, pose);

    Vertex v;
    v.position = {1, 0, 0};
    EXPECT_EQ(skinnedPosition(v, bind), v.position); // no influences: where it stands
    v.boneIds[0] = 0;
    v.boneIds[1] = 1;
    // The weights add up to 4, so each counts 2 / 4 = 0.5.
    v.weights[0] = v.weights[1] = 2.0f; // normalised to a half each
    const glm::vec3 expected =
        0.5f * glm::vec3(bind[0] * glm::vec4(1, 0, 0, 1)) + 0.5f * glm::vec3(bind[1] * glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(skinnedPosition(v, bind), expected);
}
TEST(Interpolation, BlendsPositionAndScaleLinearly) {
    NodeChannel c;
    c.positionTimes = {0, 10};
    c.positionKeys = {{0, 0, 0}, {10, 0, 0}};
    c.scaleTimes = {0, 10};
    c.scaleKeys = {{1, 1, 1}, {3, 5, 1}};
    // 2.5 is a quarter of the way from 0 to 10; the scale at 5 is halfway, (1 + 3) / 2 = 2 and (1
    // + 5) / 2 = 3.
    EXPECT_EQ(interpolatePosition(2.5f, c), glm::translate(glm::mat4(1.0f), {2.5f, 0, 0}));
    EXPECT_EQ(interpolateScale(5.0f, c), glm::scale(glm::mat4(1.0f), {2, 3, 1}));
    // Past the last key the last key holds.
    EXPECT_EQ(interpolatePosition(10.0f, c), glm::translate(glm::mat4(1.0f), {10, 0, 0}));
}

TEST(Interpolation, UsesASingleKeyAtEveryTimeAndNoKeysAsIdentity) {
    NodeChannel c;
    c.positionTimes = {4};
    c.positionKeys = {{1, 2, 3}};
    c.rotationTimes = {4};
    c.rotationKeys = {glm::angleAxis(0.5f, glm::vec3(0, 0, 1))};
    // The times lie before, on and after the only key at 4, so there is no second key to blend
    // with.
    for (float t : {-3.0f, 0.0f, 4.0f, 100.0f}) {
        EXPECT_EQ(interpolatePosition(t, c), glm::translate(glm::mat4(1.0f), {1, 2, 3}));
        EXPECT_EQ(interpolateRotation(t, c), glm::mat4_cast(c.rotationKeys[0]));
        EXPECT_EQ(interpolateScale(t, c), glm::mat4(1.0f)); // no scale keys
    }
}

TEST(Interpolation, RotationOfTheBlendedQuaternion) {
    NodeChannel c;
    c.rotationTimes = {0, 10};
    c.rotationKeys = {glm::quat(1, 0, 0, 0), glm::angleAxis(1.0f, glm::vec3(0, 1, 0))};
    const glm::mat4 m = interpolateRotation(5.0f, c);
    // Halfway from no turn to 1 radian about y is 0.5 radian about the same axis.
    const glm::mat4 expected = glm::mat4_cast(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(m[i][j], expected[i][j], 1e-6f);
}
} // namespace
