// The sea's waves: one table of Gerstner waves, evaluated here and, from the text `swellGlsl` writes, by the
// shaders (res/shaders/pieces/swell.glsl), so the program and the pictures agree on where the surface is.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

// Deep water: a wave of wavenumber k turns at omega = sqrt(g k), in application time (the shaders' "ct").
constexpr float swellGravity = 9.81f;

struct SwellWave {
    float heading;    // radians from +x towards +z, the way the crests travel
    float wavelength; // world units
    float amplitude;  // crest over the mean level
    float chop;       // the horizontal sway over the amplitude: above 1 the crests sharpen and troughs widen
    float phase;      // radians at the origin at time 0

    glm::vec2 direction() const;
    float wavenumber() const;       // 2 pi / wavelength
    float angularFrequency() const; // sqrt(g k)
    float speed() const;            // of the crests: omega / k = sqrt(g / k)
    // How much the wave squeezes the surface together under its crest (chop * amplitude * k); the table's
    // sum stays below 1, so the surface never folds over itself.
    float steepness() const;
};

constexpr int swellWaveCount = 7;
// A gentle breeze's sea, the crests travelling within 60 degrees either side of the wind's heading.
extern const std::array<SwellWave, swellWaveCount> swellWaves;
constexpr float swellWindHeading = 0.6f;

// A wave is kept whole while its wavelength spans at least swellFadeFull footprints (the world size of one
// pixel there, or of the mesh's cells where the vertices sample it) and is gone below swellFadeGone, so no
// crest is sampled too coarsely to show where it is.
constexpr float swellFadeFull = 6.0f;
constexpr float swellFadeGone = 3.0f;
// The share of a wave's amplitude kept for a footprint; a footprint that is not positive keeps it all.
float swellFade(float wavelength, float footprint);

// The ocean's mesh samples the swell at its vertices: the grid's cells are seabedCellSize across, and
// beyond its border the open sea's rings step out by a cell plus 1 / swellRingStretch of the way already
// gone, so the mesh's footprint grows from the grid's without a step at the border until the longest wave
// has faded out of the geometry at swellRingReach. Past it the water is flat and one ring reaches on.
constexpr float swellRingStretch = 6.0f;
float swellMeshFootprint(glm::vec2 rest);
// The first wave of the table (which runs from the longest to the shortest) that the grid's cells fade
// below swellGridKeeps of its height, that is the first the fragments add back: the mesh carries the ones
// before it all but whole (a software rasteriser pays for every wave the fragments add, at every pixel).
constexpr float swellGridKeeps = 0.99f;
int swellFirstFineWave();
// How far past the grid's border the tessellated rings reach: where the mesh's footprint fades the
// longest wave away.
float swellRingReach();
// The rings' distances past the border, for BorderRings: from the first step out to swellRingReach.
std::vector<float> swellRingDistances();

// Whitecaps stand where the surface is squeezed most, that is where the Jacobian of the horizontal
// displacement falls: foam starts below 1 - swellFoamStart (about 5 % of the sea) and is full below
// 1 - swellFoamFull (about 0.5 %), scattered as a gentle breeze scatters them.
constexpr float swellFoamStart = 0.17f;
constexpr float swellFoamFull = 0.25f;
float swellFoam(float jacobian);

// The surface point that rests at (x, z) on the still water, at `time`, with the waves faded for
// `footprint`.
struct SwellPoint {
    glm::vec3 position; // displaced; its mean over the sea is waterLevel
    glm::vec3 normal;   // unit, upwards
    float jacobian;     // area of the displaced surface over the rested one: 1 still, towards 0 at a fold
};
SwellPoint swellSurface(glm::vec2 rest, float time, float footprint = 0.0f);

// The iterations that find the rest point under a world (x, z), the fixed point of rest = world - sway(rest):
// each shrinks the error at least by the table's summed steepness (0.37), so four leave under 1e-4 of height.
constexpr int swellInversionSteps = 4;
// The height of the displaced surface over the world's (x, z).
float swellHeightAt(glm::vec2 world, float time, float footprint = 0.0f, int steps = swellInversionSteps);

// The highest and the lowest the surface can reach: bounds for anything that must know which side of the
// water a point is on without evaluating the waves.
float swellHighest();
float swellLowest();

// The wave table and the constants above as GLSL declarations, for a shader that includes the swell piece.
std::string swellGlsl();
