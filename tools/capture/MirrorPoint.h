// Where the light's mirror image on calm water lies, in the world and on the picture: the point a glint
// gathers around, for the captures that look at it.
#pragma once

#include <glm/glm.hpp>

#include <optional>

// The point of the water plane at height `level` that mirrors `light` towards `eye`; none unless both lie
// above the water.
std::optional<glm::vec3> mirrorPoint(const glm::vec3& eye, const glm::vec3& light, float level);

// The pixel (x right, y down from the top left corner) a world point falls on through `viewProjection` on a
// picture of `width` x `height`; none for a point at or behind the eye. It may lie outside the picture.
std::optional<glm::vec2> pixelOf(const glm::vec3& point, const glm::mat4& viewProjection, int width,
                                 int height);
