#include "model/Fish.h"

#include "support/GlContext.h"
#include "support/ModelFixtures.h"
#include "support/SmallTarget.h"

#include <glad/gl.h>

#include <cmath>
#include <optional>
#include <sstream>

namespace {

class FishTest : public GlTest {
  protected:
    std::optional<Fish> made;
    std::optional<Light> light;

    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        made.emplace(fixtures::write(scratchDirectory("fish"), "shared", fixtures::sharedBone()));
        light.emplace(1.0f, 2, fixtures::fishVertex, fixtures::fishFragment);
    }
    Fish& fish() { return *made; }

    // Whether the fish put any triangle through the pipeline.
    bool drawn(float time) {
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        made->draw(glm::mat4(1.0f), *light, time);
        glEndQuery(GL_PRIMITIVES_GENERATED);
        GLuint count = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
        glDeleteQueries(1, &query);
        return count > 0;
    }
    glm::vec3 heading() const { return glm::vec3(made->body.meshes[0].rotation[2]); }
};

TEST_F(FishTest, SwimsOnceThroughItsWindow) {
    const glm::vec3 p0(0, -2, 0), p1(4, -2, 0), p2(4, -2, 4);
    fish().setPath(p0, p1, p2, 2.0f, 4.0f, 2.0f, 0.0f);
    EXPECT_EQ(fish().body.meshes[0].scale, glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)));
    EXPECT_FALSE(drawn(12.0f)); // never started
    fish().start(10.0f);

    EXPECT_FALSE(drawn(11.9f)); // still waiting out the delay
    EXPECT_TRUE(drawn(12.0f));  // e = delay: at p0, facing p1 - p0
    EXPECT_EQ(fish().body.position, p0);
    EXPECT_NEAR(glm::distance(heading(), glm::vec3(1, 0, 0)), 0.0f, 1e-6f);
    EXPECT_TRUE(drawn(14.0f));
    EXPECT_EQ(fish().body.position, bezierPoint(p0, p1, p2, 0.5f));
    EXPECT_TRUE(drawn(16.0f)); // end of the window: at p2, facing p2 - p1
    EXPECT_NEAR(glm::distance(fish().body.position, p2), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(heading(), glm::vec3(0, 0, 1)), 0.0f, 1e-6f);
    EXPECT_FALSE(drawn(16.01f)); // a moment later it is gone, for good
    EXPECT_FALSE(fish().swimming);
    EXPECT_FALSE(drawn(14.0f));

    fish().start(20.0f); // a restart swims again from the start
    EXPECT_TRUE(drawn(22.0f));
    EXPECT_EQ(fish().body.position, p0);
}

TEST_F(FishTest, RepeatedDrawsInOneFrameGiveOnePose) {
    fish().setPath({0, 0, 0}, {3, 1, 0}, {6, 0, 2}, 0.0f, 5.0f, 1.0f, 0.3f);
    fish().start(0.0f);
    ASSERT_TRUE(drawn(2.2f));
    const glm::mat4 model = fish().body.meshes[1].model;
    const glm::mat4 bone = fish().body.finalBoneMatrices[1];
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(drawn(2.2f));
        EXPECT_EQ(fish().body.meshes[1].model, model);
        EXPECT_EQ(fish().body.finalBoneMatrices[1], bone);
    }
}

TEST_F(FishTest, WobbleMovesOnlyHeightAndNotTheHeading) {
    const glm::vec3 p0(1, 2, 3), p1(5, 2, 3), p2(9, 2, 7);
    fish().setPath(p0, p1, p2, 1.0f, 4.0f, 1.0f, 0.5f);
    fish().start(0.0f);
    const float time = 2.0f;
    ASSERT_TRUE(drawn(time));
    const glm::vec3 onCurve = bezierPoint(p0, p1, p2, 0.25f);
    const float lift = 0.5f * std::sin(4.0f * time + p0.x + p1.y + p2.z);
    EXPECT_NEAR(glm::distance(fish().body.position, onCurve + glm::vec3(0, lift, 0)), 0.0f, 1e-5f);
    const glm::vec3 d = glm::normalize(bezierDerivative(p0, p1, p2, 0.25f));
    EXPECT_NEAR(glm::distance(heading(), d), 0.0f, 1e-6f);
}

TEST_F(FishTest, DegeneratePathsKeepAFinitePose) {
    struct Case {
        glm::vec3 p0, p1, p2;
        float duration;
        glm::vec3 position;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 2.0f, {1, 1, 1}}, // the curve stands still
        {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, 0.0f, {4, 0, 0}}, // a window of no length shows the end point
    };
    for (const Case& c : cases) {
        fish().body.faceDirection({0, 0, 1});
        fish().setPath(c.p0, c.p1, c.p2, 1.0f, c.duration, 1.0f, 0.0f);
        fish().start(0.0f);
        ASSERT_TRUE(drawn(1.0f));
        EXPECT_EQ(fish().body.position, c.position);
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                EXPECT_TRUE(std::isfinite(fish().body.meshes[0].model[col][row]));
    }
    EXPECT_NEAR(glm::distance(heading(), glm::vec3(1, 0, 0)), 0.0f, 1e-6f);
}

TEST_F(FishTest, PathOverlayDrawsOnlyWhenShown) {
    // An arch across a small target, in clip space (the matrix is the identity): the overlay's line strip
    // lights the pixels along it, the rest of the target stays clear.
    fish().setPath({-0.8f, -0.6f, 0.0f}, {0.0f, 1.4f, 0.0f}, {0.8f, -0.6f, 0.0f}, 0.0f, 1.0f, 1.0f, 0.0f);
    SmallTarget target(32, 32);
    auto litPixels = [&] {
        target.bind();
        glEnable(GL_CLIP_DISTANCE0); // on for every draw of a frame
        fish().drawPath(glm::mat4(1.0f));
        glDisable(GL_CLIP_DISTANCE0);
        int lit = 0;
        const std::vector<unsigned char> pixels = target.readRgba();
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            lit += pixels[i] != 0 ? 1 : 0;
        return lit;
    };
    EXPECT_EQ(litPixels(), 0) << "hidden, before it was ever shown";
    EXPECT_EQ(fish().pathVao, 0u);
    fish().showPath = true;
    // The arch crosses about 26 columns of the 32 and rises over half the height: a drawn line lights at
    // least one pixel per column it crosses.
    EXPECT_GE(litPixels(), 24) << "shown";
    fish().showPath = false;
    EXPECT_EQ(litPixels(), 0) << "hidden again, with its line strip built";
}

using FishList = GlTest;

TEST_F(FishList, BuildsOneFishPerCompleteRecord) {
    std::istringstream in("3\n"
                          "1 2 3  4 5 6  7 8 9  10 11 1.5 Sardine 0.25\n"
                          "-1 -2 -3  0 0 0  1 1 1  2 3 2 Tang 0\n"
                          "5 5 5  6 6 6  7 7\n");
    const std::vector<Fish> list = readFishList(in);
    ASSERT_EQ(list.size(), 2u);
    const Fish& first = list[0];
    EXPECT_EQ(first.p0, glm::vec3(1, 2, 3));
    EXPECT_EQ(first.p1, glm::vec3(4, 5, 6));
    EXPECT_EQ(first.p2, glm::vec3(7, 8, 9));
    EXPECT_EQ(first.swimDelay, 10.0f);
    EXPECT_EQ(first.swimDuration, 11.0f);
    EXPECT_EQ(first.wobbleAmplitude, 0.25f);
    EXPECT_EQ(first.body.scale, glm::vec3(1.5f));
    EXPECT_FALSE(first.swimming);
    EXPECT_EQ(list[1].body.scale, glm::vec3(2.0f));
    EXPECT_NE(list[0].body.meshes[0].vao, list[1].body.meshes[0].vao);
}

} // namespace
