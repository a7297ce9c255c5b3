#include "camera/AnimatedCamera.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>

AnimatedCamera camera(glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f),
                      glm::vec3(0.0f, 0.0f, -1.0f));

namespace {
constexpr float degenerateLength = 1e-6f;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

AnimatedCamera::AnimatedCamera(glm::vec3 position_, glm::vec3 up_, glm::vec3 front_)
    : Camera(position_, up_, front_) {}

void AnimatedCamera::invertPitch() {
    orient(glm::vec3(front.x, -front.y, front.z));
}

void AnimatedCamera::orient(const glm::vec3& newFront) {
    if (!finite(newFront) || glm::length(newFront) < degenerateLength) return;
    // A front of huge components would overflow the squares inside the lengths and leave right and up NaN.
    const glm::vec3 direction = scaledToUnitMax(newFront);
    const glm::vec3 side = glm::cross(direction, worldUp);
    front = newFront;
    if (glm::length(side) >= degenerateLength * glm::length(direction)) right = glm::normalize(side);
    up = glm::normalize(glm::cross(right, direction));
}

void AnimatedCamera::placeAt(const CameraKeyframe& keyframe) {
    if (finite(keyframe.position)) position = keyframe.position;
    orient(keyframe.front);
}

void AnimatedCamera::loadKeyframes() {
    std::ifstream file("res/presets/camera.txt");
    const std::size_t count = readKeyframes(file);
    std::cout << "loaded " << count << " values" << std::endl;
}

std::size_t AnimatedCamera::readKeyframes(std::istream& in) {
    std::vector<CameraKeyframe>().swap(keyframes);
    std::vector<float>().swap(keyframeTimes);

    long long announced = 0;
    if (!(in >> announced) || announced < 0) return 0;
    // Only complete records are kept: a file shorter than its count ends the list where the data ends.
    for (long long k = 0; k < announced; ++k) {
        CameraKeyframe keyframe;
        float time = 0.0f;
        if (!(in >> keyframe.position.x >> keyframe.position.y >> keyframe.position.z >> keyframe.front.x >>
              keyframe.front.y >> keyframe.front.z >> time))
            break;
        keyframes.push_back(keyframe);
        keyframeTimes.push_back(time);
        if (k == 0) placeAt(keyframe);
    }
    return keyframes.size();
}

void AnimatedCamera::start(float time) {
    if (playing) return;
    if (keyframes.size() >= 2) {
        tourStartTime = time;
        playing = true;
    } else if (keyframes.size() == 1) {
        placeAt(keyframes[0]);
    }
}

void AnimatedCamera::update(float time) {
    if (!playing) return;
    const float t = time - tourStartTime;
    if (t > keyframeTimes.back()) {
        playing = false;
        tourStartTime = 0.0f;
        return;
    }

    std::size_t k = 0;
    while (k < keyframeTimes.size() && keyframeTimes[k] <= t)
        ++k;
    const std::size_t i = k == keyframeTimes.size() ? keyframeTimes.size() - 2 : (k == 0 ? 0 : k - 1);
    const std::size_t j = i + 1;

    // A segment of zero or negative length is crossed at once rather than divided by.
    const float span = keyframeTimes[j] - keyframeTimes[i];
    const float s = span > 0.0f ? (t - keyframeTimes[i]) / span : 1.0f;
    const glm::vec3 newPosition = keyframes[i].position * (1.0f - s) + keyframes[j].position * s;
    if (finite(newPosition)) position = newPosition;
    orient(keyframes[i].front * (1.0f - s) + keyframes[j].front * s);
}
