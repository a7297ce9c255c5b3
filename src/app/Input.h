// Polled keyboard and mouse input that flies the global camera.
#pragma once

#include <glm/glm.hpp>

struct GLFWwindow;

// Mouse look turns the camera only after C is pressed; the cursor is captured from the start.
extern bool mouseLook;
extern float lastX;
extern float lastY;
// The wish to move that the key handler leaves for the frame: the movement keys held, summed into the
// frame's step (data/FlightBounds.h) along the camera's axes as they stood when the keys were read, before
// the mouse turns it. The frame keeps it within the flight's bounds over the seabed it owns, moves the
// camera by it and spends it (flyCamera, app/Frame.h).
extern glm::vec3 wishedStep;

void processKeys(GLFWwindow* handle);
// The key table of processKeys with the key state read through `isPressed`, so it can be driven without a
// keyboard. The movement keys move nothing themselves: they record `wishedStep`.
void applyKeys(GLFWwindow* handle, bool (*isPressed)(GLFWwindow* handle, int key));
void processMouse(double x, double y);
