// The sea's waves, as data/Swell.cpp evaluates them: it needs the declarations `swellGlsl` writes (the wave
// table and its constants) before it, and `time` is the application time (the "ct" uniform). Each function
// here is its C++ namesake's, term for term, so a shader's surface lies where the program's does.

#include "pieces/wave.glsl"

// The share of a wave's amplitude kept for a footprint (the world size of a pixel, or of the mesh's cells,
// there); a footprint that is not positive keeps it all.
float swellFade(float wavelength, float footprint) {
    if (!(footprint > 0.0)) return 1.0;
    return smoothstep(swellFadeGone, swellFadeFull, wavelength / footprint);
}

float swellMeshFootprint(vec2 rest) {
    float beyond = max(abs(rest.x), abs(rest.y)) - swellHalfWidth;
    return swellCellSize * (1.0 + max(beyond, 0.0) / swellRingStretch);
}

float swellFoam(float jacobian) {
    return smoothstep(swellFoamStart, swellFoamFull, 1.0 - jacobian);
}

struct SwellPoint {
    vec3 position; // displaced; its mean over the sea is the water level
    vec3 normal;   // unit, upwards
    float jacobian; // area of the displaced surface over the rested one: 1 still, towards 0 at a fold
};

float swellTheta(int i, vec2 rest, float time) {
    return swellWavenumber[i] * dot(swellDirection[i], rest) - swellAngularFrequency[i] * time + swellPhase[i];
}

// The horizontal sway of the point resting at `rest`: all the height's inversion needs.
vec2 swellSway(vec2 rest, float time, float footprint) {
    vec2 sway = vec2(0.0);
    for (int i = 0; i < SWELL_WAVES; ++i) {
        float h = swellFade(swellWavelength[i], footprint) * swellAmplitude[i] * swellChop[i];
        sway -= h * sin(swellTheta(i, rest, time)) * swellDirection[i];
    }
    return sway;
}

// swellSurface, handing out its sums as well: the slope and the sway's gradient (xx, xz, zz), which the
// ocean's fragments add their finer waves to.
SwellPoint swellSurfaceSums(vec2 rest, float time, float footprint, out vec2 slopeSum, out vec3 squeezeSum) {
    vec2 sway = vec2(0.0);
    float height = 0.0;
    float lift = 0.0;
    float xx = 0.0;
    float xz = 0.0;
    float zz = 0.0;
    vec2 slope = vec2(0.0);
    for (int i = 0; i < SWELL_WAVES; ++i) {
        float fade = swellFade(swellWavelength[i], footprint);
        vec2 d = swellDirection[i];
        float k = swellWavenumber[i];
        float theta = swellTheta(i, rest, time);
        float c = cos(theta);
        float s = sin(theta);
        float a = fade * swellAmplitude[i];
        float h = a * swellChop[i];
        sway -= h * s * d;
        height += a * c;
        slope += a * k * s * d;
        xx += h * k * d.x * d.x * c;
        xz += h * k * d.x * d.y * c;
        zz += h * k * d.y * d.y * c;
        // The squeezed crests and spread troughs would hold the mean under the water level.
        lift += 0.5 * fade * fade * swellAmplitude[i] * swellAmplitude[i] * swellChop[i] * k;
    }
    slopeSum = slope;
    squeezeSum = vec3(xx, xz, zz);
    SwellPoint p;
    p.position = vec3(rest.x + sway.x, swellWaterLevel + lift + height, rest.y + sway.y);
    p.jacobian = (1.0 - xx) * (1.0 - zz) - xz * xz;
    p.normal = normalize(vec3(slope.x * (1.0 - zz) + slope.y * xz, p.jacobian, slope.y * (1.0 - xx) + slope.x * xz));
    return p;
}

SwellPoint swellSurface(vec2 rest, float time, float footprint) {
    vec2 slope;
    vec3 squeeze;
    return swellSurfaceSums(rest, time, footprint, slope, squeeze);
}

// The height of the displaced surface over the world's (x, z): the rest point under it is the fixed point
// of rest = world - sway(rest).
float swellHeightAt(vec2 world, float time, float footprint) {
    vec2 rest = world;
    for (int i = 0; i < SWELL_INVERSION_STEPS; ++i)
        rest = world - swellSway(rest, time, footprint);
    return swellSurface(rest, time, footprint).position.y;
}

// The waves from SWELL_FIRST_FINE_WAVE on are too short for the mesh to carry whole: the vertices carry the
// share their own footprint keeps and the fragments add the rest, as far as the pixel resolves it (a
// software rasteriser runs every wave of the fragments' loop for every pixel, resolved or not).
const int swellFineWaves = SWELL_WAVES - SWELL_FIRST_FINE_WAVE;
const int swellFineSlots = max(swellFineWaves, 1);

// The slope amplitude (amplitude times wavenumber) of fine wave `i` that a pixel's footprint keeps beyond
// what a coarser footprint `kept` already has. Smooth over the cells, so worked out per vertex.
float swellFineShare(int i, float footprint, float kept) {
    float fade = swellFade(swellWavelength[i], footprint) - swellFade(swellWavelength[i], kept);
    return max(fade, 0.0) * swellAmplitude[i] * swellWavenumber[i];
}

// The phase of fine wave `i` at `rest`, in turns from half a period on, as waveOfTurns takes it: linear in
// the rest point, so worked out per vertex and carried across the cells exactly.
float swellFineTurns(int i, vec2 rest, float time) {
    return swellTheta(i, rest, time) * 0.15915494 + 0.5;
}

// Adds the fine waves' slope and sway's gradient (xx, xz, zz), each wave by its share, at the phases
// `turns` (swellFineTurns).
void swellFineGradient(float turns[swellFineSlots], float share[swellFineSlots], inout vec2 slope, inout vec3 squeeze) {
    for (int i = SWELL_FIRST_FINE_WAVE; i < SWELL_WAVES; ++i) {
        float a = share[i - SWELL_FIRST_FINE_WAVE];
        float u = turns[i - SWELL_FIRST_FINE_WAVE];
        vec2 d = swellDirection[i];
        // The two-parabola wave in place of the sine and cosine: these
        // short waves only shade, and a software rasteriser pays for each library sine at every pixel.
        slope += a * waveOfTurns(u) * d;
        squeeze += a * swellChop[i] * waveOfTurns(u + 0.25) * vec3(d.x * d.x, d.x * d.y, d.y * d.y);
    }
}

// The Jacobian of the surface from the sums of its slope and its sway's gradient (xx, xz, zz).
float swellJacobianOf(vec3 squeeze) {
    return (1.0 - squeeze.x) * (1.0 - squeeze.z) - squeeze.y * squeeze.y;
}

// The surface's tilt from the same sums: its upward normal's x and z over its y, so the normal is
// normalize(vec3(tilt.x, 1, tilt.y)), and tilts add where slopes do (the tangents of swellSurface).
vec2 swellTiltOf(vec2 slope, vec3 squeeze, float jacobian) {
    return vec2(slope.x * (1.0 - squeeze.z) + slope.y * squeeze.y, slope.y * (1.0 - squeeze.x) + slope.x * squeeze.y) /
           jacobian;
}
