#include "app/Input.h"

#include "app/Window.h"
#include "camera/AnimatedCamera.h"
#include "data/FlightBounds.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <imgui.h>

bool mouseLook = false;
float lastX = 0.0f;
float lastY = 0.0f;
glm::vec3 wishedStep(0.0f);

namespace {
bool pressed(GLFWwindow* handle, int key) {
    return glfwGetKey(handle, key) == GLFW_PRESS;
}
} // namespace

void processKeys(GLFWwindow* handle) {
    applyKeys(handle, pressed);
}

// Every test is made, in this order, every frame: opposite keys cancel and C then V leaves the cursor free.
void applyKeys(GLFWwindow* handle, bool (*isPressed)(GLFWwindow*, int)) {
    const auto pressed = isPressed;
    const float v = camera.movementSpeed * window.deltaTime;
    if (pressed(handle, GLFW_KEY_ESCAPE)) glfwSetWindowShouldClose(handle, GLFW_TRUE);
    if (pressed(handle, GLFW_KEY_C)) {
        glfwSetInputMode(handle, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
        mouseLook = true;
    }
    if (pressed(handle, GLFW_KEY_V)) {
        glfwSetInputMode(handle, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
        mouseLook = false;
    }
    FlightKeys keys;
    if (pressed(handle, GLFW_KEY_W)) ++keys.forward;
    if (pressed(handle, GLFW_KEY_S)) --keys.forward;
    if (pressed(handle, GLFW_KEY_A)) --keys.sideways;
    if (pressed(handle, GLFW_KEY_D)) ++keys.sideways;
    if (pressed(handle, GLFW_KEY_SPACE)) ++keys.rise;
    if (pressed(handle, GLFW_KEY_LEFT_SHIFT)) --keys.rise;
    // The bounds judge the frame's whole step, so keys that cancel stay cancelled at a bound too.
    wishedStep = flightStep(keys, camera.front, camera.right, camera.worldUp, v);
}

void processMouse(double x, double y) {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    if (!mouseLook && ImGui::GetIO().WantCaptureMouse) return;

    const float dx = fx - lastX;
    const float dy = lastY - fy; // screen y grows downwards
    lastX = fx;
    lastY = fy;
    // Without mouse look the last position keeps tracking, so switching it on causes no jump.
    if (!mouseLook) return;

    camera.yaw += dx * camera.mouseSensitivity;
    camera.pitch = std::clamp(camera.pitch + dy * camera.mouseSensitivity, -89.0f, 89.0f);
    camera.updateVectors();
}
