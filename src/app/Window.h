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

    // 0 on success, 1 when the window or the loader can't be made; a failure leaves no window open.
    int init(bool fullscreen);
    void beginFrame(const glm::vec3& clearColour);
    void processInput(void (*keyHandler)(GLFWwindow*), void (*mouseHandler)(double, double));
    void endFrame();
    void shutdown();
};

// Application time runs at this fraction of real time.
constexpr float timeScale = 0.85f;

extern Window window;
