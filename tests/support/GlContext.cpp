/*
 * Creates one hidden OpenGL window on first use and shares it among the GL tests, turning driver
 * errors into test failures. The debug callback and ExpectGlErrors work through one counter: -1
 * means an error fails the test, zero or more means it is only counted. Because the context is
 * shared, TearDown unbinds the framebuffer, vertex array and program and restores the viewport.
 */
#include "support/GlContext.h"

#include "app/Window.h"

#include <glad/gl.h>

#include <GLFW/glfw3.h>

namespace {
GLFWwindow* handle = nullptr;
int tolerated = -1; // -1: errors fail the test; otherwise the number of errors seen

void GLAD_API_PTR onDebugMessage(GLenum, GLenum type, GLuint, GLenum severity, GLsizei, const GLchar* message,
                                 const void*) {
    if (type != GL_DEBUG_TYPE_ERROR && severity != GL_DEBUG_SEVERITY_HIGH) return;
    if (tolerated >= 0) {
        ++tolerated;
        return;
    }
    ADD_FAILURE() << "OpenGL error: " << message;
}
} // namespace

GLFWwindow* testWindow() {
    if (handle != nullptr) return handle;
    if (glfwInit() == GLFW_FALSE) return nullptr;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 6);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    handle = glfwCreateWindow(window.width, window.height, "Brinelore tests", nullptr, nullptr);
    if (handle == nullptr) return nullptr;
    glfwMakeContextCurrent(handle);
    if (gladLoadGL(glfwGetProcAddress) == 0) return nullptr;
    glEnable(GL_DEBUG_OUTPUT);
    // Synchronous output runs the callback inside the GL call that caused it, so the failure lands
    // on the running test and the counter is up to date at once.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(onDebugMessage, nullptr);
    glViewport(0, 0, window.width, window.height);
    window.handle = handle;
    return handle;
}

GlTest::GlTest() {
    // The ASSERT macros of GoogleTest can't be used in a constructor, so a missing context is
    // reported later by SetUp.
    if (testWindow() != nullptr) glfwMakeContextCurrent(handle);
}

void GlTest::SetUp() {
    ASSERT_NE(testWindow(), nullptr) << "no OpenGL 4.6 core context on the test display";
    glfwMakeContextCurrent(handle);
}

void GlTest::TearDown() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glViewport(0, 0, window.width, window.height);
}

ExpectGlErrors::ExpectGlErrors() {
    tolerated = 0;
}
// Resets to -1 rather than to the previous value, so two of these must not overlap: the inner
// one's end would turn errors back into failures.
ExpectGlErrors::~ExpectGlErrors() {
    tolerated = -1;
}
int ExpectGlErrors::count() const {
    return tolerated;
}
