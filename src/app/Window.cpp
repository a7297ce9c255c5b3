#include "app/Window.h"

#ifdef _WIN32
// First, so that the GL and windowing headers take its calling convention instead of defining their own.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

#include "data/Report.h"
#include "render/GlDebug.h"

#include <glad/gl.h>

#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

Window window;

namespace {
Window& owner(GLFWwindow* handle) {
    return *static_cast<Window*>(glfwGetWindowUserPointer(handle));
}

// The size and the minimised state arrive as events, so a frame reads two fields instead of asking the
// windowing system.
void onFramebufferSize(GLFWwindow* handle, int width, int height) {
    owner(handle).framebufferWidth = width;
    owner(handle).framebufferHeight = height;
}

void onIconify(GLFWwindow* handle, int iconified) {
    owner(handle).iconified = iconified == GLFW_TRUE;
}

constexpr double idleWait = 0.1; // seconds a hidden frame waits for events

// The windowing library loads XInput as it starts (for joysticks, which the program does not read) and
// unloads it as it ends. Wine's XInput runs a thread of its own that, on a busy machine, can still be
// running then and faults once its code is gone, after the program has ended well. Pinned, the library
// stays loaded until the process ends, when its thread has stopped.
void keepXInputLoaded() {
#ifdef _WIN32
    HMODULE xinput = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, L"xinput1_4.dll", &xinput);
#endif
}

// The windowing library's description of its most recent error, which reading clears; empty when there
// was none. It is read right after a call that may fail, so no callback has to report every error of the run.
std::string lastLibraryError() {
    const char* description = nullptr;
    if (glfwGetError(&description) == GLFW_NO_ERROR || description == nullptr) return "";
    return description;
}

// What a person can do about a window or context that can't be made: the library's reason, when it gave
// one, and what the program needs.
void reportWhy(const std::string& reason) {
    if (!reason.empty()) report(message::windowSystemSaid(reason));
    report(message::openGlNeeded());
}
} // namespace

int Window::init(bool fullscreen) {
    // A failed initialisation shows up as a failed window creation. A library that could not start (no
    // display to connect to) fails every later call for the reason it gives here; one that started may
    // still have noted something on the way, which is no reason for what follows.
    const bool started = glfwInit() == GLFW_TRUE;
    keepXInputLoaded();
    std::string reason = lastLibraryError();
    if (started) reason.clear();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 6);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    // The tools' ordinary window is as large as the screen: with a title bar Windows (and a window manager)
    // shrinks it to fit, and the top rows of a capture would be read from outside it. A full-screen window
    // has no title bar either way.
    glfwWindowHint(GLFW_DECORATED, GLFW_FALSE);
    GLFWmonitor* monitor = fullscreen ? glfwGetPrimaryMonitor() : nullptr;

    handle = glfwCreateWindow(width, height, title.c_str(), monitor, nullptr);
    if (handle == nullptr) {
        if (reason.empty()) reason = lastLibraryError();
        report(message::windowNotCreated());
        reportWhy(reason);
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(handle);
    if (gladLoadGL(glfwGetProcAddress) == 0) {
        // A context that could not be made current, or had no functions to give.
        reason = lastLibraryError();
        report(message::glLoaderFailed());
        reportWhy(reason);
        glfwTerminate();
        handle = nullptr;
        return 1;
    }
    installGlDebugOutput();

    glfwSetWindowUserPointer(handle, this);
    glfwGetFramebufferSize(handle, &framebufferWidth, &framebufferHeight);
    iconified = glfwGetWindowAttrib(handle, GLFW_ICONIFIED) == GLFW_TRUE;
    glfwSetFramebufferSizeCallback(handle, onFramebufferSize);
    glfwSetWindowIconifyCallback(handle, onIconify);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui_ImplGlfw_InitForOpenGL(handle, true);
    ImGui_ImplOpenGL3_Init("#version 460 core");
    ImGui::StyleColorsDark();

    glViewport(0, 0, width, height);
    glfwSetInputMode(handle, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    // Keys are polled once per frame and a frame on a software renderer takes longer than a tap: a sticky
    // key stays pressed until that poll has seen it, so a press released between two polls still counts.
    glfwSetInputMode(handle, GLFW_STICKY_KEYS, GLFW_TRUE);
    running = true;
    return 0;
}

void Window::tick() {
    const float t = static_cast<float>(glfwGetTime()) * timeScale;
    elapsedTime = t;
    deltaTime = t - lastFrameTime;
    lastFrameTime = t;
}

void Window::beginFrame(const glm::vec3& clearColour) {
    tick();

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();

    glClearColor(clearColour.r, clearColour.g, clearColour.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glEnable(GL_CLIP_DISTANCE0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(5.0f);
    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
}

void Window::processInput(void (*keyHandler)(GLFWwindow*), void (*mouseHandler)(double, double)) {
    glfwGetCursorPos(handle, &cursorX, &cursorY);
    if (keyHandler != nullptr) keyHandler(handle);
    if (mouseHandler != nullptr) mouseHandler(cursorX, cursorY);
}

void Window::endFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(handle);
    glfwPollEvents();
    glfwSwapInterval(vsync ? 1 : 0);
    running = !glfwWindowShouldClose(handle);
}

bool Window::framebufferFitsPicture() const {
    return framebufferWidth == width && framebufferHeight == height;
}

bool Window::hidden() const {
    return iconified || framebufferWidth <= 0 || framebufferHeight <= 0;
}

void Window::idle() {
    glfwWaitEventsTimeout(idleWait);
    running = !glfwWindowShouldClose(handle);
}

void Window::shutdown() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    glfwTerminate();
}
