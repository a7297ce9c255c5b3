// Which side of the water a program's pixels are all seen from, found from the camera alone, so the
// post-processing and the ocean can draw with a program built for that side that leaves out the other.
#pragma once

#include <glm/glm.hpp>

#include <string>

enum class WaterSide { Both, Above, Below };

// The post-processing's waterline (the lens of water and the ripples drawn along it) lies within this many
// pixels of the still water level on the near plane; the picture counts as one side only where the level
// is further than that from every pixel. The shader's own bound is 35 (its largest ripple, 24 pixels, the
// lens's width, 9, and 2 of smoothing).
constexpr float waterlineBandPixels = 48.0f;

// The ocean's grid is drawn through the swell's points at its vertices (footprint: one cell), so between
// them it lies off the exact surface; by at most about 0.01, and this band is held wider than that.
constexpr float swellDrawnBand = 0.015f;
// The footprint the grid's vertices carry the swell with near the eye, for the height at the eye.
constexpr float swellEyeFootprint = 1.0f;

// The side the whole picture of `pictureSize` pixels shows, from the same near-plane heights the
// post-processing computes per pixel: each pixel's ray leaves the near plane at the eye's height plus the
// ray's rise over the near distance. The surface there may stand anywhere between the swell's lowest and
// highest, so Both when that range, widened by the waterline band, reaches any pixel, or the matrices give
// no finite answer. `waterHeight` is the mean level the swell rides on.
WaterSide pictureSide(const glm::mat4& inverseView, const glm::mat4& inverseProjection, const glm::vec3& eye,
                      float nearDistance, const glm::vec2& pictureSize, float waterHeight);

// How far the near plane reaches from the eye at most, from the camera's "near_far" (near, far, aspect,
// vertical field of view): a pixel's ray may start that much above or below the eye.
float nearPlaneReach(const glm::vec4& nearFar);

// The side of the water surface the eye is on, from which every pixel of the surface is seen, against the
// surface's height over the eye's x and z (`swellHeightAt` with `swellEyeFootprint`). Both where the drawn
// surface may pass the eye or the near plane: within `nearReach` (and the most the surface can climb over
// it) plus `swellDrawnBand` of that height.
WaterSide eyeSide(float eyeHeight, float surfaceHeight, float nearReach);

// The lines that build a shader for one side: VIEW_SIDE 1 above, -1 below; none for Both.
std::string sideDefines(WaterSide side);
