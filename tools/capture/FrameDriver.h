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
// Writes the unpresented picture of the default framebuffer as a PNG file.
bool writeBackBuffer(const std::string& path);
// Reads a comma-separated list of application times; false on an empty list or an item that is no number.
bool parseTimes(const std::string& list, std::vector<float>& times);
