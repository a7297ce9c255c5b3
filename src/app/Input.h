// Polled keyboard and mouse input that flies the global camera.
#pragma once

#include <vector>

struct GLFWwindow;

// Mouse look turns the camera only after C is pressed; the cursor is captured from the start.
extern bool mouseLook;
extern float lastX;
extern float lastY;
// The seabed free flight stays over: the grid positions the scene's Land draws (data/Seabed.h). The key
// handler is a plain function, so the frame lends it the scene's for its input step; without one the
// seabed lies flat at its depth.
extern const std::vector<float>* flightSeabed;

void processKeys(GLFWwindow* handle);
// The key table of processKeys with the key state read through `isPressed`, so it can be driven without a
// keyboard. The movement keys' steps are summed and the sum kept within the flight's bounds
// (data/FlightBounds.h).
void applyKeys(GLFWwindow* handle, bool (*isPressed)(GLFWwindow* handle, int key));
void processMouse(double x, double y);
