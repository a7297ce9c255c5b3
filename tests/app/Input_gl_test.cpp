#include "app/Frame.h"
#include "app/Input.h"
#include "app/Window.h"
#include "camera/AnimatedCamera.h"
#include "data/FlightBounds.h"
#include "data/Primitives.h"
#include "support/GlContext.h"

#include <GLFW/glfw3.h>
#include <imgui.h>
#include <set>

namespace {
std::set<int> heldKeys;
// Passed as a plain function, so the held keys have to live outside the fixture.
bool fakePressed(GLFWwindow*, int key) {
    return heldKeys.count(key) > 0;
}

class InputTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        if (ImGui::GetCurrentContext() == nullptr) ImGui::CreateContext();
        saved = camera;
        camera = AnimatedCamera(glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0, 1, 0), glm::vec3(0, 0, -1));
        window.deltaTime = 0.5f;
        mouseLook = false;
        lastX = lastY = 0.0f;
        heldKeys.clear();
        wishedStep = glm::vec3(0.0f);
        glfwSetWindowShouldClose(testWindow(), GLFW_FALSE);
    }
    void TearDown() override {
        camera = saved;
        wishedStep = glm::vec3(0.0f);
        glfwSetWindowShouldClose(testWindow(), GLFW_FALSE);
        GlTest::TearDown();
    }
    // One frame's input with `keys` held and the frame's flight over `seabed` after it.
    void hold(std::set<int> keys, const std::vector<float>& seabed = flatSeabed) {
        heldKeys = std::move(keys);
        applyKeys(testWindow(), fakePressed);
        flyCamera(seabed);
    }
    static const std::vector<float> flatSeabed; // none: the seabed lies flat at its depth
    AnimatedCamera saved{glm::vec3(0.0f), glm::vec3(0, 1, 0), glm::vec3(0, 0, -1)};
};
const std::vector<float> InputTest::flatSeabed;
} // namespace

TEST_F(InputTest, MovementKeysMoveByTenUnitsPerSecondAndOppositesCancel) {
    struct Case {
        std::set<int> keys;
        glm::vec3 offset;
    };
    const Case cases[] = {
        {{GLFW_KEY_W}, {0, 0, -5}},
        {{GLFW_KEY_S}, {0, 0, 5}},
        {{GLFW_KEY_A}, {-5, 0, 0}},
        {{GLFW_KEY_D}, {5, 0, 0}},
        {{GLFW_KEY_SPACE}, {0, 5, 0}},
        {{GLFW_KEY_LEFT_SHIFT}, {0, -5, 0}},
        {{GLFW_KEY_W, GLFW_KEY_S}, {0, 0, 0}},
        {{GLFW_KEY_A, GLFW_KEY_D}, {0, 0, 0}},
        {{GLFW_KEY_SPACE, GLFW_KEY_LEFT_SHIFT}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Each call moves the camera from where it stands, so without this reset offsets would add
        // up across cases.
        camera.position = glm::vec3(0.0f, 10.0f, 0.0f);
        hold(c.keys);
        const glm::vec3 moved = camera.position - glm::vec3(0.0f, 10.0f, 0.0f);
        EXPECT_NEAR(glm::distance(moved, c.offset), 0.0f, 1e-5f) << "keys held: " << c.keys.size();
    }
}

// Summed first, then bounded: at the border W and S held together still cancel, where bounding each key's
// step on its own would let S carry the eye back from it.
TEST_F(InputTest, HeldKeysAreSummedAndThenKeptWithinTheFlightsBounds) {
    camera.yaw = 0.0f; // looking along +x
    camera.updateVectors();
    const glm::vec3 atBorder(95.0f, 10.0f, 0.0f);
    camera.position = atBorder;
    hold({GLFW_KEY_W, GLFW_KEY_S});
    EXPECT_EQ(camera.position, atBorder);
    hold({GLFW_KEY_W});
    EXPECT_EQ(camera.position, atBorder);
    hold({GLFW_KEY_W, GLFW_KEY_D}); // the part into the border is dropped, the slide along it kept
    EXPECT_NEAR(glm::distance(camera.position, atBorder + glm::vec3(0, 0, 5)), 0.0f, 1e-5f);

    // The seabed the frame flies over: raised to 5 above the water, the clearance stops the eye 5.5 up.
    std::vector<float> raised = planeGridPositions(200, 200, 1.0f);
    for (std::size_t k = 1; k < raised.size(); k += 3)
        raised[k] = 10.0f;
    camera.position = glm::vec3(0.0f, 7.0f, 0.0f);
    hold({GLFW_KEY_LEFT_SHIFT}, raised);
    EXPECT_NEAR(camera.position.y, 5.0f + seabedClearance, 1e-5f);
    // Without one the seabed lies flat at its depth.
    for (int frame = 0; frame < 4; ++frame)
        hold({GLFW_KEY_LEFT_SHIFT});
    EXPECT_NEAR(camera.position.y, -5.0f + seabedClearance, 1e-5f);
    for (int frame = 0; frame < 12; ++frame)
        hold({GLFW_KEY_SPACE});
    EXPECT_EQ(camera.position.y, flightCeiling);
}

// The key handler only records the wish; the frame's flight moves the camera by it once, along the axes the
// camera had when the keys were read, though the mouse turns it in between.
TEST_F(InputTest, KeysWishAStepThatTheFrameFliesOnce) {
    const glm::vec3 start = camera.position; // looking along -z
    heldKeys = {GLFW_KEY_W};
    applyKeys(testWindow(), fakePressed);
    EXPECT_EQ(camera.position, start) << "the handler moved the camera itself";
    mouseLook = true;
    processMouse(0.0, 0.0);
    processMouse(900.0, 0.0); // a quarter turn, to look along +x
    ASSERT_NEAR(camera.front.x, 1.0f, 1e-3f);
    flyCamera(flatSeabed);
    EXPECT_NEAR(glm::distance(camera.position, start + glm::vec3(0, 0, -5)), 0.0f, 1e-5f);
    flyCamera(flatSeabed);
    EXPECT_NEAR(glm::distance(camera.position, start + glm::vec3(0, 0, -5)), 0.0f, 1e-5f)
        << "a frame without input flew the last wish again";
}

TEST_F(InputTest, CaptureKeysAndEscape) {
    hold({GLFW_KEY_C});
    EXPECT_TRUE(mouseLook);
    EXPECT_EQ(glfwGetInputMode(testWindow(), GLFW_CURSOR), GLFW_CURSOR_DISABLED);

    hold({GLFW_KEY_C, GLFW_KEY_V}); // C is applied first, so V wins
    EXPECT_FALSE(mouseLook);
    EXPECT_EQ(glfwGetInputMode(testWindow(), GLFW_CURSOR), GLFW_CURSOR_NORMAL);

    EXPECT_FALSE(glfwWindowShouldClose(testWindow()));
    hold({GLFW_KEY_ESCAPE});
    EXPECT_TRUE(glfwWindowShouldClose(testWindow()));
}

TEST_F(InputTest, MouseTurnsOnlyWithMouseLookAndWithoutAJump) {
    processMouse(100.0, 50.0); // tracked but not applied
    EXPECT_FLOAT_EQ(camera.yaw, -90.0f);
    EXPECT_FLOAT_EQ(lastX, 100.0f);

    mouseLook = true;
    // 10 right and 10 up at 0.1 degrees per unit give one degree each; an untracked first call
    // would have turned yaw by 11.
    processMouse(110.0, 40.0); // only the motion since the previous call turns
    EXPECT_FLOAT_EQ(camera.yaw, -89.0f);
    EXPECT_FLOAT_EQ(camera.pitch, 1.0f);
}

TEST_F(InputTest, PitchIsClampedToEightyNineDegrees) {
    mouseLook = true;
    processMouse(0.0, -5000.0);
    EXPECT_FLOAT_EQ(camera.pitch, 89.0f);
    // The 10000 units down ask for -1000 degrees from 89, so the lower limit is what stops it.
    processMouse(0.0, 5000.0);
    EXPECT_FLOAT_EQ(camera.pitch, -89.0f);
}
