/*
 * Gives GL tests one hidden window and context, made on first use and kept in a file-wide handle.
 * The fixture makes that context current in its constructor and again before the test body, then
 * resets the main bindings afterwards. Driver messages reach one callback, which fails the running
 * test or, while an ExpectGlErrors object lives, adds to a shared counter.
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

// A hidden window with a 4.6 core debug context, current, its GL errors reported to the running test.
GLFWwindow* hiddenWindow(int width, int height, int samples, const char* title) {
    // GLFW keeps hints from one window to the next, so each window starts from the defaults.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 6);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, samples);
    GLFWwindow* made = glfwCreateWindow(width, height, title, nullptr, nullptr);
    if (made == nullptr) return nullptr;
    glfwMakeContextCurrent(made);
    if (gladLoadGL(glfwGetProcAddress) == 0) return nullptr;
    glEnable(GL_DEBUG_OUTPUT);
    // Synchronous output runs the callback inside the GL call that caused the message, so a
    // failure lands in the test that made the call.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(onDebugMessage, nullptr);
    glViewport(0, 0, width, height);
    return made;
}
} // namespace

GLFWwindow* testWindow() {
    if (handle != nullptr) return handle;
    if (glfwInit() == GLFW_FALSE) return nullptr;
    handle = hiddenWindow(window.width, window.height, 0, "Brinelore tests");
    if (handle == nullptr) return nullptr;
    window.handle = handle;
    return handle;
}

GLFWwindow* otherHiddenWindow(int width, int height, int samples) {
    if (testWindow() == nullptr) return nullptr;
    return hiddenWindow(width, height, samples, "Brinelore tests, another screen");
}

// Null is passed over because ASSERT macros can't be used in a constructor; SetUp reports it.
GlTest::GlTest() {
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
// Goes back to -1, not to an earlier count, so these objects must not nest: the inner one's end
// would end the outer one's tolerance too.
ExpectGlErrors::~ExpectGlErrors() {
    tolerated = -1;
}
int ExpectGlErrors::count() const {
    return tolerated;
}
