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

// The side the whole picture of `pictureSize` pixels shows, from the same near-plane heights the
// post-processing computes per pixel: each pixel's ray leaves the near plane at the eye's height plus the
// ray's rise over the near distance. Both when the still level is within the waterline band of any pixel,
// or the matrices give no finite answer.
WaterSide pictureSide(const glm::mat4& inverseView, const glm::mat4& inverseProjection, const glm::vec3& eye,
                      float nearDistance, const glm::vec2& pictureSize, float waterHeight);

// The side of the flat water surface the eye is on, from which every pixel of the surface is seen. Both
// within a millimetre of it, where the surface's interpolated height may fall either side of the eye's.
WaterSide eyeSide(float eyeHeight, float waterHeight);

// The lines that build a shader for one side: VIEW_SIDE 1 above, -1 below; none for Both.
std::string sideDefines(WaterSide side);
