// Feeds arbitrary bytes to the camera tour reader and plays the tour: no crash, no NaN pose.
#include "camera/AnimatedCamera.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {
bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AnimatedCamera cam(glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    cam.readKeyframes(in);
    cam.start(0.0f);
    for (float t = -1.0f; t < 200.0f && cam.playing; t += 0.37f) {
        cam.update(t);
        if (!finite(cam.front) || !finite(cam.right) || !finite(cam.up)) std::abort();
    }
    return 0;
}
