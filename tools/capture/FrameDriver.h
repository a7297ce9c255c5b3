// Drives the program's own frame code at chosen application times, for the capture tool and the benchmark.
#pragma once

#include <string>
#include <vector>

class Scene;

// Just past the delay after which the first frame starts the tour.
constexpr float primingTime = 3.01f;

// Sets the clock that every reader in the program sees (the window's frame start, Dear ImGui) to `time`
// application seconds, where it stands until the next call. A time at or before the last one set is moved a
// fiftieth of a second past it: the clock only moves forward.
void setClock(float time);
// Renders the frame of application time `time` without presenting it.
void renderAt(Scene& scene, float time);
// The pictures read and the frames timed are the program's own frame only where the window's framebuffer
// has the picture's size: on another (the screen or its window manager made the window smaller) the frame
// scales the picture into a letterbox. True when the frame just rendered was drawn for a framebuffer of the
// picture's size and the framebuffer still has it; otherwise prints the line that says so.
bool framebufferHoldsPicture();
// Writes the unpresented picture of the default framebuffer as a PNG file.
bool writeBackBuffer(const std::string& path);
// Reads a comma-separated list of application times; false on an empty list or an item that is no number.
bool parseTimes(const std::string& list, std::vector<float>& times);
