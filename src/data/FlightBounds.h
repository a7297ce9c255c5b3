// Where free flight may take the eye: over the seabed, under the clouds and over the seabed's square.
#pragma once

#include "data/World.h"

#include <glm/glm.hpp>
#include <vector>

// The clearance over the seabed, the ceiling and the margin inside the seabed's edges are the world's
// (data/World.h).

// The movement keys held in one frame, each opposite pair summed: +1, 0 or -1 along the front (W, S), the
// right (D, A) and the world's up (Space, Left Shift).
struct FlightKeys {
    int forward = 0;
    int sideways = 0;
    int rise = 0;
};

// The frame's whole step for those keys, `distance` along each held direction. Opposite keys cancel
// exactly, whatever the length of the front.
glm::vec3 flightStep(const FlightKeys& keys, const glm::vec3& front, const glm::vec3& right,
                     const glm::vec3& worldUp, float distance);

// Where a step takes the eye from `from`, over the seabed given as its grid positions (data/Seabed.h). At a
// bound the part of the step that goes into it is dropped and the rest kept: the borders and the ceiling
// stop their own axis, and over the seabed the eye keeps its way across and rises with the sand. An eye
// already past a bound (a tour may leave it there) is not moved back, and never gets further past it. A
// step's overflowing or undefined parts are dropped, so a finite eye stays finite; an eye that is not
// finite is left where it is.
glm::vec3 boundedFlight(const std::vector<float>& seabed, const glm::vec3& from, const glm::vec3& step);
