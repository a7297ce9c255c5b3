// The camera with its scripted tour: keyframes from "res/presets/camera.txt" played by linear interpolation.
#pragma once

#include "camera/Camera.h"

#include <istream>
#include <vector>

struct CameraKeyframe {
    glm::vec3 position;
    glm::vec3 front;
};

class AnimatedCamera : public Camera {
  public:
    float tourStartTime = 0.0f;
    bool playing = false;
    std::vector<CameraKeyframe> keyframes;
    std::vector<float> keyframeTimes; // seconds after the tour start, parallel to keyframes

    AnimatedCamera(glm::vec3 position, glm::vec3 up, glm::vec3 front);

    // Mirrors the front about the horizontal plane; yaw and pitch stay, so two calls restore the pose.
    void invertPitch() override;

    void loadKeyframes();
    // Reads the tour from any stream in the keyframe file's format; returns the number of keyframes kept.
    // `unreadable`, when given, tells whether the reading stopped at an unreadable value.
    std::size_t readKeyframes(std::istream& in, bool* unreadable = nullptr);
    void start(float time);
    void update(float time);

  private:
    // Points the camera along a front taken from the tour. A zero front or one parallel to the world's up
    // has no defined right vector, so the previous orientation is kept where it would become undefined.
    void orient(const glm::vec3& newFront);
    void placeAt(const CameraKeyframe& keyframe);
};

// The one camera of the program.
extern AnimatedCamera camera;
