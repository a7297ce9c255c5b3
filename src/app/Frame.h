// One frame of the program: tour start, input, camera, the render passes and the post-processing draw.
#pragma once

#include <glm/glm.hpp>

class Scene;

// The matrices and eye one frame renders with, taken after input and the tour update.
struct FrameMatrices {
    glm::mat4 viewProjection{1.0f};
    glm::mat4 inverseView{1.0f};
    glm::mat4 inverseProjection{1.0f};
    glm::mat4 reflectionViewProjection{1.0f};
    glm::mat4 lightSpaceMatrix{1.0f};
    glm::vec3 eye{0.0f};
};

extern bool tourStarted;

// Everything up to the picture on the default framebuffer, without presenting it.
void renderFrame(Scene& scene);
// A whole frame: render, then ImGui, swap, events and the close test.
void frame(Scene& scene);
