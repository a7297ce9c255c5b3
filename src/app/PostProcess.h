// The last draw of a frame: the main pass's image, with fog, tint, blur and light shafts, to the screen.
#pragma once

#include "data/WaterSide.h"
#include "render/SidePrograms.h"

#include <glm/glm.hpp>

class Scene;
struct FrameMatrices;

// The post-processing's shader pair.
constexpr const char* postProcessVertexPath = "res/shaders/framebuffer.vert";
constexpr const char* postProcessFragmentPath = "res/shaders/framebuffer.frag";

// The pair built for a picture wholly on either side of the water, the samplers set like the scene
// target's; none when `general`, the scene target's own program, did not link.
SidePrograms sidePostProcesses(const Shader& general);

// The post-processing settings and the frame's camera and light data, in the order the program expects
// them; everything but the clock "ct".
void writePostProcessSettings(const Shader& shader, const FrameMatrices& matrices,
                              const glm::vec3& lightPosition, const glm::vec4& nearFar);

// Draws the scene target's quad over the whole default framebuffer, cleared to red first so that any
// fragment the shader leaves out shows. The program is the one for the side of the water the picture shows:
// a side program of the scene's, or the scene target's own where the waterline may cross the picture. The
// shader finds its texels by the pixel's window position, so on a screen that is not 1920 x 1080 the quad
// goes to the scene's screen target at that size instead, and the picture is copied from there, filtered,
// into the screen's centred 16:9 rectangle with black bars.
void postProcessPass(Scene& scene, const FrameMatrices& matrices);
