/*
 * Drives the key and mouse handling with made-up input and checks the global camera, mouse-look
 * flag, cursor mode and close flag it changes. Keys go through a replaceable query function that
 * looks them up in a set, while mouse positions are passed in directly. Since that state is
 * global, the fixture resets it before each test and puts the camera back afterwards.
 */
#include "app/Input.h"
#include "app/Window.h"
#include "camera/AnimatedCamera.h"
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
        // Half a second per call: at 10 units per second one key moves the camera 5 units.
        window.deltaTime = 0.5f;
        mouseLook = false;
        lastX = lastY = 0.0f;
        heldKeys.clear();
        glfwSetWindowShouldClose(testWindow(), GLFW_FALSE);
    }
    void TearDown() override {
        camera = saved;
        glfwSetWindowShouldClose(testWindow(), GLFW_FALSE);
        GlTest::TearDown();
    }
    // Replaces the held set rather than adding to it, then applies one frame of input.
    void hold(std::set<int> keys) {
        heldKeys = std::move(keys);
        applyKeys(testWindow(), fakePressed);
    }
    AnimatedCamera saved{glm::vec3(0.0f), glm::vec3(0, 1, 0), glm::vec3(0, 0, -1)};
};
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
