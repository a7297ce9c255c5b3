#include "FrameDriver.h"

#include "app/Frame.h"
#include "app/Window.h"

#include <glad/gl.h>

#include <GLFW/glfw3.h>
#include <algorithm>
#include <imgui_impl_opengl3.h>
#include <sstream>
#include <stb_image_write.h>
#include <stdexcept>
#include <vector>

// ImGui refuses a frame whose clock did not move forward from the one before, which it read right after
// the window did; so a time at or before that one is nudged a fiftieth of a second past it. On its first
// frame ImGui builds its programs between the two reads, which on a busy machine can take longer than
// that nudge: they are built before the first frame instead.
void setClock(float time) {
    static bool imguiPrepared = false;
    if (!imguiPrepared) imguiPrepared = ImGui_ImplOpenGL3_CreateDeviceObjects();
    const double previousFrame = static_cast<double>(window.elapsedTime / timeScale);
    const double real = std::max(static_cast<double>(time / timeScale), previousFrame + 0.02);
    glfwSetTime(real);
}

// The frame reads the clock in beginFrame, but the tour and the tour start use the value the previous
// frame left; two frames at the same time put the camera and the water at that time together.
void renderAt(Scene& scene, float time) {
    for (int k = 0; k < 2; ++k) {
        setClock(time);
        renderFrame(scene);
        if (k == 0) window.endFrame();
    }
}

bool writeBackBuffer(const std::string& path) {
    const int w = window.width;
    const int h = window.height;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom-up; PNG rows top-down.
    return stbi_write_png(path.c_str(), w, h, 3, pixels.data() + static_cast<std::size_t>(w) * (h - 1) * 3,
                          -w * 3) != 0;
}

bool parseTimes(const std::string& list, std::vector<float>& times) {
    times.clear();
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        try {
            times.push_back(std::stof(item));
        } catch (const std::exception&) {
            return false;
        }
    }
    return !times.empty();
}
