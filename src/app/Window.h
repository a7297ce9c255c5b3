// The application's one window: GLFW window and OpenGL context, the loader, Dear ImGui, the clock.
#pragma once

#include <glm/vec3.hpp>
#include <string>

struct GLFWwindow;

class Window {
  public:
    float aspectRatio = 1.7777778f; // fixed setting, not derived from width and height
    float deltaTime = 0.0f;
    float elapsedTime = 0.0f;
    bool running = false;
    bool wireframe = false;
    bool vsync = true;
    int width = 1920;
    int height = 1080;
    std::string title = "Brinelore";
    float lastFrameTime = 0.0f;
    double cursorX = 0.0;
    double cursorY = 0.0;
    GLFWwindow* handle = nullptr;
    // The default framebuffer's size as the windowing library last reported it: a screen without a
    // 1920 x 1080 mode gives the full-screen window another size, and a minimised window on Windows 0 x 0.
    int framebufferWidth = 1920;
    int framebufferHeight = 1080;
    bool iconified = false;

    // 0 on success, 1 when the window or the loader can't be made; a failure leaves no window open.
    int init(bool fullscreen);
    // Reads the clock: elapsedTime, deltaTime and lastFrameTime. beginFrame starts with it.
    void tick();
    void beginFrame(const glm::vec3& clearColour);
    void processInput(void (*keyHandler)(GLFWwindow*), void (*mouseHandler)(double, double));
    void endFrame();
    // True when the default framebuffer, as last reported, has the picture's size (width x height): the
    // frame is then drawn straight to it, else scaled into a letterbox.
    bool framebufferFitsPicture() const;
    // True while there is nothing to show the picture on: the window is minimised or its framebuffer
    // has no pixels.
    bool hidden() const;
    // The end of a frame that shows nothing: events, waited for up to a tenth of a second, and the close
    // test, so that a minimised program neither spins nor sleeps through a close request.
    void idle();
    void shutdown();
};

// Application time runs at this fraction of real time.
constexpr float timeScale = 0.85f;

extern Window window;
