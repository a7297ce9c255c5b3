// A hidden OpenGL 4.6 core context for fuzz targets whose readers build GL objects.
#pragma once

#include <glad/gl.h>

#include <GLFW/glfw3.h>
#include <cstdlib>

inline GLFWwindow*& hiddenContextHandle() {
    static GLFWwindow* handle = nullptr;
    return handle;
}

inline void ensureHiddenContext() {
    GLFWwindow*& handle = hiddenContextHandle();
    if (handle != nullptr) return;
    if (glfwInit() == GLFW_FALSE) std::abort();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 6);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    handle = glfwCreateWindow(64, 64, "fuzz", nullptr, nullptr);
    if (handle == nullptr) std::abort();
    glfwMakeContextCurrent(handle);
    if (gladLoadGL(glfwGetProcAddress) == 0) std::abort();
}

// The program never deletes GL objects; a target that builds many gives them back by starting a new context
// every `inputs` calls.
inline void renewHiddenContextEvery(int inputs) {
    static int count = 0;
    if (++count % inputs != 0 || hiddenContextHandle() == nullptr) return;
    glfwDestroyWindow(hiddenContextHandle());
    hiddenContextHandle() = nullptr;
    ensureHiddenContext();
}
