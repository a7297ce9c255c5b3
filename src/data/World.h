// The world's sizes and distances, and the relations between them that the scene relies on: the seabed,
// the free flight over it, the sea beyond it, the haze and the murk. The program, the shaders (as defines,
// see worldDefines) and the tests (a module the build writes) all take them from here.
#pragma once

#include <string>

// The surface of the water, in world height.
constexpr float waterLevel = 0.0f;

// The seabed: seabedCells x seabedCells cells of seabedCellSize, centred on the origin, its zero height
// seabedDepth below the water; a vertex whose map byte is 255 stands seabedLiftRange above that.
constexpr int seabedCells = 200;
constexpr float seabedCellSize = 1.0f;
constexpr float seabedHalfWidth = seabedCells * seabedCellSize / 2.0f;
constexpr float seabedDepth = 5.0f;
constexpr float seabedLiftRange = 10.0f;
// The seabed's skirt beyond the grid: how far it reaches past the border, and the depth its fall tends to.
constexpr float seabedSkirtReach = 160.0f;
constexpr float seabedSkirtFall = 120.0f;

// The free flight: the least height of the eye over the seabed as it is drawn, so the near plane never
// cuts into the sand; the highest it flies, so the cloud layer stays a sky overhead; and how far inside
// the seabed's edges it stays, in x and in z.
constexpr float seabedClearance = 0.5f;
constexpr float flightCeiling = 38.0f;
constexpr float borderMargin = 5.0f;
// The farthest the eye gets from the centre along an axis.
constexpr float flightHalfWidth = seabedHalfWidth - borderMargin;

// How far past the ocean's grid the water goes on.
constexpr float openSeaReach = 300.0f;
// The haze's full depth above the water ("max_fog_depth"): past it only the sky shows.
constexpr float maxFogDepth = 250.0f;
// How far the eye sees under the water ("under_water_viewing_distance"): past it only the water's own
// colour shows.
constexpr float underWaterViewingDistance = 45.0f;
// Under the water the seabed's shader drops the skirt's triangles whose corners all lie this far from the
// eye or further; the reach allows for the skirt's longest edge (tests/geometry/Land_gl_test.cpp holds the
// skirt to it), so no point of a dropped triangle lies nearer than the viewing distance.
constexpr float murkReach = 95.0f;

static_assert(flightHalfWidth > 0.0f, "the flight keeps inside the seabed");
static_assert(flightCeiling > waterLevel + seabedClearance, "the eye flies above the water too");
static_assert(openSeaReach + borderMargin >= maxFogDepth,
              "from any eye the haze covers the open sea fully before it ends");
static_assert(seabedHalfWidth + seabedSkirtReach >= flightHalfWidth + murkReach,
              "under the water the skirt reaches as far as the murk lets an eye at the border see");
static_assert(murkReach > underWaterViewingDistance, "the murk hides the skirt before it is dropped");
// The farthest point of the world from an eye: the open sea's end along an axis, from an eye at the far
// border. The camera's far plane must lie beyond it (src/camera/Camera.cpp holds it to that).
constexpr float worldFarthestAlongAxis = flightHalfWidth + seabedHalfWidth + openSeaReach;

// The figures the shaders use, as `#define` lines for the loader's splicing: "SEABED_HALF_WIDTH",
// "SEABED_DEPTH", "SEABED_LIFT_RANGE", "SEABED_CELL_SIZE" (the ocean's grid shares the seabed's cells),
// "MURK_REACH", each written so that it reads back as exactly the same float.
std::string worldDefines();
