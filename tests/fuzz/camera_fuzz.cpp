// Feeds arbitrary bytes to the camera tour reader and plays the tour: no crash, no NaN pose, and a finite
// view for every pose whose position a view can express.
#include "camera/AnimatedCamera.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {
bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        if (!finite(glm::vec3(m[c])) || !std::isfinite(m[c][3])) return false;
    return true;
}

// The view's translation is the position in the camera's axes: sums of three products with unit components,
// which overflow only for positions near the largest float, far beyond any scene.
bool viewable(const glm::vec3& position) {
    constexpr float limit = 1e37f;
    return std::fabs(position.x) < limit && std::fabs(position.y) < limit && std::fabs(position.z) < limit;
}

void check(const AnimatedCamera& cam) {
    if (!finite(cam.front) || !finite(cam.right) || !finite(cam.up)) std::abort();
    if (viewable(cam.position) && !finite(cam.getViewMatrix())) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AnimatedCamera cam(glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f),
                       glm::vec3(0.0f, 0.0f, -1.0f));
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    cam.readKeyframes(in);
    check(cam);
    cam.start(0.0f);
    for (float t = -1.0f; t < 200.0f && cam.playing; t += 0.37f) {
        cam.update(t);
        check(cam);
    }
    return 0;
}
