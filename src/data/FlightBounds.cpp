#include "data/FlightBounds.h"

#include "data/Seabed.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float borderReach = flightHalfWidth;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Where a coordinate moves to within [low, high] widened to hold where it starts; an infinite step ends
// at the limit, an undefined one leaves the coordinate alone.
float boundedAxis(float from, float step, float low, float high) {
    if (std::isnan(step)) return from;
    return std::clamp(from + step, std::min(low, from), std::max(high, from));
}

// The lowest the eye may be over (x, z).
float floorAt(const std::vector<float>& seabed, float x, float z) {
    return seabedSurfaceAt(seabed, x, z) + seabedClearance;
}
} // namespace

glm::vec3 flightStep(const FlightKeys& keys, const glm::vec3& front, const glm::vec3& right,
                     const glm::vec3& worldUp, float distance) {
    glm::vec3 step(0.0f);
    if (keys.forward != 0) step += front * (static_cast<float>(keys.forward) * distance);
    if (keys.sideways != 0) step += right * (static_cast<float>(keys.sideways) * distance);
    if (keys.rise != 0) step += worldUp * (static_cast<float>(keys.rise) * distance);
    return step;
}

glm::vec3 boundedFlight(const std::vector<float>& seabed, const glm::vec3& from, const glm::vec3& step) {
    if (!finite(from) || step == glm::vec3(0.0f)) return from;
    glm::vec3 to;
    to.x = boundedAxis(from.x, step.x, -borderReach, borderReach);
    to.z = boundedAxis(from.z, step.z, -borderReach, borderReach);
    // An eye over the floor stays on or over it; one a tour left under it comes no deeper under it.
    const float under = std::max(floorAt(seabed, from.x, from.z) - from.y, 0.0f);
    const float floor = floorAt(seabed, to.x, to.z) - under;
    const float ceiling = std::max(flightCeiling, from.y);
    const float y = std::isnan(step.y) ? from.y : from.y + step.y;
    to.y = std::min(std::max(y, floor), ceiling);
    return to;
}
