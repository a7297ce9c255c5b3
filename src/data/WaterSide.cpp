#include "data/WaterSide.h"

#include "data/Swell.h"
#include "data/World.h"

#include <algorithm>
#include <cmath>

namespace {
// The view ray through a point of the screen (-1 ... 1 both ways), scaled to one unit of view depth.
glm::vec3 rayThrough(const glm::mat4& inverseView, const glm::mat4& inverseProjection, glm::vec2 ndc) {
    const glm::vec4 view = inverseProjection * glm::vec4(ndc, -1.0f, 1.0f);
    return glm::mat3(inverseView) * (glm::vec3(view) / -view.z);
}
} // namespace

WaterSide pictureSide(const glm::mat4& inverseView, const glm::mat4& inverseProjection, const glm::vec3& eye,
                      float nearDistance, const glm::vec2& pictureSize, float waterHeight) {
    if (!(pictureSize.x >= 1.0f && pictureSize.y >= 1.0f)) return WaterSide::Both;
    // How far the ray through a point of the screen rises from the eye to where it leaves the near plane.
    const auto rise = [&](glm::vec2 ndc) {
        return rayThrough(inverseView, inverseProjection, ndc).y * nearDistance;
    };
    // That height is linear across the screen, so its corners hold its least and greatest.
    float lowest = INFINITY;
    float highest = -INFINITY;
    for (const glm::vec2& corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
        const float height = eye.y - waterHeight + rise(corner);
        if (!std::isfinite(height)) return WaterSide::Both;
        lowest = std::min(lowest, height);
        highest = std::max(highest, height);
    }
    const float middle = rise(glm::vec2(0.0f));
    const glm::vec2 perPixel(rise(glm::vec2(2.0f / pictureSize.x, 0.0f)) - middle,
                             rise(glm::vec2(0.0f, 2.0f / pictureSize.y)) - middle);
    const float band = waterlineBandPixels * glm::length(perPixel);
    if (!std::isfinite(band)) return WaterSide::Both;
    if (lowest > swellHighest() - waterLevel + band) return WaterSide::Above;
    if (highest < swellLowest() - waterLevel - band) return WaterSide::Below;
    return WaterSide::Both;
}

float nearPlaneReach(const glm::vec4& nearFar) {
    const float halfHeight = std::tan(nearFar.w / 2.0f);
    const float reach =
        nearFar.x * std::sqrt(1.0f + halfHeight * halfHeight * (1.0f + nearFar.z * nearFar.z));
    return std::isfinite(reach) ? reach : INFINITY;
}

namespace {
// The steepest the surface can rise: over the near plane it may climb this much per unit away from the eye.
float steepestSlope() {
    float slope = 0.0f;
    for (const SwellWave& w : swellWaves)
        slope += w.amplitude * w.wavenumber();
    return slope;
}
} // namespace

WaterSide eyeSide(float eyeHeight, float surfaceHeight, float nearReach) {
    const float tie = nearReach * (1.0f + steepestSlope()) + swellDrawnBand;
    if (eyeHeight > surfaceHeight + tie) return WaterSide::Above;
    if (eyeHeight < surfaceHeight - tie) return WaterSide::Below;
    return WaterSide::Both;
}

std::string sideDefines(WaterSide side) {
    if (side == WaterSide::Above) return "#define VIEW_SIDE 1\n";
    if (side == WaterSide::Below) return "#define VIEW_SIDE -1\n";
    return std::string();
}
