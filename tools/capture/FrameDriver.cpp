#include "FrameDriver.h"

#include "app/Frame.h"
#include "app/Window.h"

#include <glad/gl.h>

#include <GLFW/glfw3.h>
#include <algorithm>
#include <iostream>
#include <sstream>
#include <stb_image_write.h>
#include <stdexcept>
#include <vector>

namespace {
// The windowing library's clock as every reader in this program sees it, in its seconds. It stands still
// between the times setClock sets, so the window's read and Dear ImGui's in one frame read the same value
// however long the machine keeps the process waiting between the two.
double drivenSeconds = 0.0;
} // namespace

// The driver's library links with -Wl,--wrap=glfwGetTime: every call of the program's own code (the
// window's frame start) and of ImGui's back end reaches this clock instead of the running one.
extern "C" double __wrap_glfwGetTime() {
    return drivenSeconds;
}

// ImGui refuses a frame whose clock did not move forward from its own last read, which is the time set for
// the frame before: a time at or before that one is moved a fiftieth of a second past it.
void setClock(float time) {
    drivenSeconds = std::max(static_cast<double>(time / timeScale), drivenSeconds + 0.02);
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

// The frame chose where to draw by the size the last events reported; the read sees the size there is now.
bool framebufferHoldsPicture() {
    int width = window.framebufferWidth;
    int height = window.framebufferHeight;
    if (window.framebufferFitsPicture()) {
        glfwGetFramebufferSize(window.handle, &width, &height);
        if (width == window.width && height == window.height) return true;
    }
    std::cout << "The window's framebuffer is " << width << " x " << height << ", not the picture's "
              << window.width << " x " << window.height << ": run on a screen of at least " << window.width
              << " x " << window.height << " that leaves the window its size" << std::endl;
    return false;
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
