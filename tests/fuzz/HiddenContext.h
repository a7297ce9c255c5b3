// A hidden OpenGL 4.6 core context for fuzz targets whose readers build GL objects.
#pragma once

#include <glad/gl.h>

#include <GLFW/glfw3.h>
#include <cstdlib>

inline void ensureHiddenContext() {
    static GLFWwindow* handle = nullptr;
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
