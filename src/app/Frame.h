// One frame of the program: tour start, input, camera, the render passes and the post-processing draw.
#pragma once

#include "data/WaterSide.h"

#include <glm/glm.hpp>
#include <vector>

class Camera;
class Ocean;
class Scene;

// The matrices and eye one frame renders with, taken after input and the tour update.
struct FrameMatrices {
    glm::mat4 viewProjection{1.0f};
    glm::mat4 inverseView{1.0f};
    glm::mat4 inverseProjection{1.0f};
    glm::mat4 reflectionViewProjection{1.0f};
    glm::mat4 lightSpaceMatrix{1.0f};
    glm::vec3 eye{0.0f};
    // The swell's height over the eye (as the grid near it is drawn), and the side of the surface the eye
    // sees it from: Both where the drawn surface may pass the eye or its near plane.
    float surfaceAtEye = 0.0f;
    WaterSide eyeSees = WaterSide::Both;
};

// Application seconds, counted from the windowing library's start (`Window::init`), before the tour starts.
constexpr float tourStartDelay = 3.0f;
extern bool tourStarted;

// The passes of a frame, in the order they run.
enum class Pass { Shadow, Refraction, Reflection, Main, PostProcess };
constexpr int passCount = 5;

// Watches the passes of every frame, for measurements. The program sets none.
class PassObserver {
  public:
    virtual void begin(Pass pass) = 0;
    virtual void end(Pass pass) = 0;

  protected:
    ~PassObserver() = default;
};
extern PassObserver* passObserver;

// Free flight's part of the frame, after the input and before the tour update: the camera moves by the step
// the keys wished for (`wishedStep`, app/Input.h), kept within the flight's bounds over `seabed`, the grid
// positions the scene's Land draws (data/FlightBounds.h). The wish is spent, so a frame whose input was
// not read moves nothing.
void flyCamera(const std::vector<float>& seabed);

// Everything up to the picture on the default framebuffer, without presenting it.
void renderFrame(Scene& scene);
// A whole frame: render, then ImGui, swap, events and the close test. While the window is hidden
// (minimised), only the clock, the tour, the camera and the sound move on, and the frame waits for events.
void frame(Scene& scene);

// The passes take their above-water branches only for an eye strictly above the surface, at the height
// `surfaceHeight` the swell gives it over the eye.
bool aboveWater(const glm::vec3& eye, float surfaceHeight);
// The swell's height over the eye's x and z at application time `time`, with the waves the grid carries
// near the eye.
float surfaceAt(const glm::vec3& eye, float time);
// View-projection of the camera mirrored about the water plane; the camera's pose is left as it was.
glm::mat4 reflectionViewProjection(Camera& camera, float aspectRatio, float waterHeight);
// Depth range of the light's projection; the post-processing reads the shadow map with it.
constexpr float lightNear = 25.0f;
constexpr float lightFar = 250.0f;

// Perspective from the light towards the eye, so the shadow map follows the camera.
glm::mat4 lightSpaceMatrix(const glm::vec3& lightPosition, const glm::vec3& eye);
// The frame's water settings, written on the ocean's program just before its draw.
void writeOceanSettings(Ocean& ocean, const glm::vec3& eye, const glm::vec4& nearFar, float time);
