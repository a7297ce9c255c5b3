// Polled keyboard and mouse input that flies the global camera.
#pragma once

struct GLFWwindow;

// Mouse look turns the camera only after C is pressed; the cursor is captured from the start.
extern bool mouseLook;
extern float lastX;
extern float lastY;

void processKeys(GLFWwindow* handle);
// The key table of processKeys with the key state read through `isPressed`, so it can be driven without a
// keyboard.
void applyKeys(GLFWwindow* handle, bool (*isPressed)(GLFWwindow* handle, int key));
void processMouse(double x, double y);
