// Which side of the water a whole picture shows, found from the camera alone, so the post-processing can
// draw it with a program that leaves out the side it cannot see.
#pragma once

#include <glm/glm.hpp>

enum class ScreenSide { Both, AboveWater, BelowWater };

// The post-processing's waterline (the lens of water and the ripples drawn along it) lies within this many
// pixels of the still water level on the near plane; the picture counts as one side only where the level
// is further than that from every pixel. The shader's own bound is 35 (its largest ripple, 24 pixels, the
// lens's width, 9, and 2 of smoothing).
constexpr float waterlineBandPixels = 48.0f;

// The side the picture of `pictureSize` pixels shows, from the same near-plane heights the post-processing
// computes per pixel: each pixel's ray leaves the near plane at the eye's height plus the ray's rise over
// the near distance. Both when the still level is within the waterline band of any pixel, or the matrices
// give no finite answer.
ScreenSide screenSide(const glm::mat4& inverseView, const glm::mat4& inverseProjection, const glm::vec3& eye,
                      float nearDistance, const glm::vec2& pictureSize, float waterHeight);
