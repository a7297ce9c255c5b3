// The last draw of a frame: the main pass's image, with fog, tint, blur and light shafts, to the screen.
#pragma once

#include <glm/glm.hpp>

class Scene;
class Shader;
struct FrameMatrices;

// The post-processing settings and the frame's camera and light data, in the order the program expects
// them; everything but the clock "ct".
void writePostProcessSettings(const Shader& shader, const FrameMatrices& matrices,
                              const glm::vec3& lightPosition, const glm::vec4& nearFar);

// Draws the scene target's quad over the whole default framebuffer, cleared to red first so that any
// fragment the shader leaves out shows.
void postProcessPass(Scene& scene, const FrameMatrices& matrices);
