// The capture tool's frames at set times on a machine that stalls the process at the worst moment: after
// the window has read the clock and before Dear ImGui reads it. ImGui refuses a frame whose clock did not
// move forward from its own last read ("Need a positive DeltaTime!") and stops the program.
//
// This program links the capture tool's frame driver, and with it the clock it sets; it also replaces the
// windowing library's framebuffer-size query (-Wl,--wrap), which ImGui's frame start calls just before
// reading the clock, with one that can stall first.
#include "FrameDriver.h"

#include "app/Window.h"
#include "support/GlContext.h"

#include <GLFW/glfw3.h>
#include <chrono>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>
#include <thread>

namespace {
std::chrono::milliseconds nextStall{0}; // taken by the next frame start of ImGui, then cleared
int stalls = 0;
} // namespace

extern "C" {
void __real_glfwGetFramebufferSize(GLFWwindow* handle, int* width, int* height);
void __wrap_glfwGetFramebufferSize(GLFWwindow* handle, int* width, int* height) {
    if (nextStall.count() > 0) {
        std::this_thread::sleep_for(nextStall);
        nextStall = std::chrono::milliseconds(0);
        ++stalls;
    }
    __real_glfwGetFramebufferSize(handle, width, height);
}
}

namespace {
class CaptureFrames : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        ImGui::CreateContext();
        ImGui_ImplGlfw_InitForOpenGL(testWindow(), false);
        ImGui_ImplOpenGL3_Init("#version 460 core");
    }
    void TearDown() override {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplGlfw_Shutdown();
        ImGui::DestroyContext();
        GlTest::TearDown();
    }
    // One frame as renderFrame reads the clock (the window's frame start), ended as the tool ends it.
    static void frameAt(float time, std::chrono::milliseconds stall) {
        nextStall = stall;
        setClock(time);
        window.beginFrame(glm::vec3(0.0f));
        window.endFrame();
    }
};

TEST_F(CaptureFrames, StallBeforeImGuiReadsTheClockNeitherStopsNorMovesThem) {
    // renderAt's two frames at each time, the first stalled five times longer than the step between
    // them. The step is what the driver adds to a time at or before the last; stalls longer than it
    // went past it before.
    const std::chrono::milliseconds stall(100);
    for (const float time : {5.0f, 9.0f}) {
        frameAt(time, stall);
        // The window read the time asked for: the pictures do not depend on the machine's load.
        EXPECT_NEAR(window.elapsedTime, time, 1e-4f);
        EXPECT_GT(ImGui::GetIO().DeltaTime, 0.0f);
        frameAt(time, std::chrono::milliseconds(0));
        EXPECT_GT(ImGui::GetIO().DeltaTime, 0.0f);
        EXPECT_GT(window.elapsedTime, time);
    }
    EXPECT_EQ(stalls, 2) << "ImGui's frame start no longer asks for the framebuffer size: no stall came";
}
} // namespace
