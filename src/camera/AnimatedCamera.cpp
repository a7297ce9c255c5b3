/*
 * Plays a scripted camera tour by blending linearly between timed poses. Loading fills two
 * parallel lists, poses and times, and shows the first pose; start records the clock, and each
 * update while playing turns the time since then into a segment and a fraction. Tour poses turn
 * the camera through orient, which keeps its basis vectors defined and leaves yaw and pitch alone.
 */
#include "camera/AnimatedCamera.h"

#include "data/PresetFiles.h"
#include "data/Report.h"

#include <algorithm>
#include <cmath>
#include <fstream>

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
    // Right depends only on front's x and z, so mirroring changes just front and up: (0, -0.6,
    // 0.8) becomes (0, 0.6, 0.8).
    orient(glm::vec3(front.x, -front.y, front.z));
}

void AnimatedCamera::orient(const glm::vec3& newFront) {
    if (!finite(newFront) || glm::length(newFront) < degenerateLength) return;
    // A front of huge components would overflow the squares inside the lengths and leave right and up NaN.
    const glm::vec3 direction = scaledToUnitMax(newFront);
    const glm::vec3 side = glm::cross(direction, worldUp);
    front = newFront;
    // The threshold scales with the direction's length. For a vertical front the old right stays,
    // and up is still built perpendicular to it.
    if (glm::length(side) >= degenerateLength * glm::length(direction)) right = glm::normalize(side);
    up = glm::normalize(glm::cross(right, direction));
}

void AnimatedCamera::placeAt(const CameraKeyframe& keyframe) {
    if (finite(keyframe.position)) position = keyframe.position;
    orient(keyframe.front);
}

void AnimatedCamera::loadKeyframes() {
    const std::string path = "res/presets/camera.txt";
    std::ifstream file(path);
    bool unreadable = false;
    const std::size_t count = readKeyframes(file, &unreadable);
    if (unreadable) report(message::unreadableValue(path));
    report(message::tourLoaded(count));
}

std::size_t AnimatedCamera::readKeyframes(std::istream& in, bool* unreadable) {
    std::vector<CameraKeyframe>().swap(keyframes);
    std::vector<float>().swap(keyframeTimes);
    for (const TourKey& key : readTour(in, nullptr, unreadable)) {
        keyframes.push_back({key.position, key.front});
        keyframeTimes.push_back(key.time);
    }
    if (!keyframes.empty()) placeAt(keyframes[0]);
    return keyframes.size();
}

void AnimatedCamera::start(float time) {
    if (playing) return;
    // Playing needs two keys, since update also reads the key after segment.from; a single key is
    // just a fixed pose.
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
    // Past the last key the camera keeps the pose of the previous update.
    if (t > keyframeTimes.back()) {
        playing = false;
        tourStartTime = 0.0f;
        return;
    }

    const TourSegment segment = tourSegmentAt(keyframeTimes, t);
    const CameraKeyframe& from = keyframes[segment.from];
    const CameraKeyframe& to = keyframes[segment.from + 1];
    const float s = segment.s;
    const glm::vec3 newPosition = from.position * (1.0f - s) + to.position * s;
    if (finite(newPosition)) position = newPosition;
    orient(from.front * (1.0f - s) + to.front * s);
}
