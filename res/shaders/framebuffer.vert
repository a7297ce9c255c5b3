#version 460 core
// The screen quad of the post-processing. What the picture needs that is constant over the frame, or
// linear across the screen, is worked out here at the four corners instead of at every pixel; the
// rasteriser's interpolation of a linear term is exact, so the pixels see the same values.
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;

uniform mat4 iv;
uniform mat4 ip;
uniform mat4 lvp;
uniform vec3 cam_pos;
uniform vec3 light_pos;
#include "pieces/depth.glsl"
uniform float b;
uniform float max_fog_depth;
uniform vec3 water_tint_shallow;
uniform vec3 water_tint_deep;
uniform float water_tint_exponent;
uniform float water_tint_max_depth;
uniform float ct;
uniform sampler2D screenTex;

#include "pieces/water_level.glsl"
#include "pieces/swell.glsl"

// From the eye to the pixel's point one unit of view depth away, in the world and in the light's clip
// space: a point at view depth z is the eye plus z times these.
noperspective out vec3 ray;
noperspective out vec4 lightRay;
// The height where the pixel's ray leaves the near plane: which side of the surface the pixel sees.
noperspective out float startHeight;
// How much the three above change from one pixel to the next across and up the screen: the same
// everywhere, since they are linear across it.
flat out vec3 rayStepX;
flat out vec3 rayStepY;
flat out vec4 lightStepX;
flat out vec4 lightStepY;
flat out vec2 levelStep;

flat out vec4 eyeInLight;
flat out vec3 planes; // the view's planes for viewDepth (pieces/depth.glsl)
flat out vec3 sunDir;         // from the eye towards the light
flat out float fogNormaliser; // the fog reaches 1 at the maximum fog depth
flat out vec3 waterUp;        // the water's own colour looking up towards the surface ...
flat out vec3 waterDown;      // ... and looking down, for the eye's depth
flat out float eyeShade;      // the light left for the shafts at the eye's depth
flat out vec3 beamSide;       // a frame across the light's direction for the beams
flat out vec3 beamUp;
flat out vec2 beamPhases; // the drift of the two beam sines with the time and the eye's position
flat out mat3 worldToView;     // turns a world direction into the view's axes ...
flat out vec2 projectionScale; // ... and this scales its slopes into the screen's -1 ... 1
// The ocean's grid round the eye as its vertices carry the swell (their footprint there is one cell), so
// that the side each pixel sees comes from the surface as it is drawn, not as the waves would put it
// between the vertices: the heights of 3 x 3 corners one cell apart, from the rest point drawnPlace.xy,
// [column along x][row along z]; the rest point under the eye, drawnPlace.zw; and how the rest point
// moves with the world's x and z near the eye (the sway's inverse, linear across the small near plane).
flat out mat3 drawnHeights;
flat out vec4 drawnPlace;
flat out mat2 restPerWorld;
flat out float surfaceOverEye; // the surface's height over the eye: the eye's depth under a crest

vec3 rayThrough(vec2 ndc) {
    vec4 view = ip * vec4(ndc, -1.0, 1.0);
    return mat3(iv) * (view.xyz / -view.z);
}

void main() {
    ray = rayThrough(position);
    lightRay = lvp * vec4(ray, 0.0);
    vec2 pixel = 2.0 / vec2(textureSize(screenTex, 0)); // one pixel in clip coordinates
    rayStepX = rayThrough(position + vec2(pixel.x, 0.0)) - ray;
    rayStepY = rayThrough(position + vec2(0.0, pixel.y)) - ray;
    lightStepX = lvp * vec4(rayStepX, 0.0);
    lightStepY = lvp * vec4(rayStepY, 0.0);
    levelStep = vec2(rayStepX.y, rayStepY.y) * near_far.x;
    startHeight = cam_pos.y + ray.y * near_far.x;

    const float footprint = SEABED_CELL_SIZE;
    vec2 rest = cam_pos.xz;
    for (int i = 0; i < SWELL_INVERSION_STEPS; ++i)
        rest = cam_pos.xz - swellSway(rest, ct, footprint);
    vec2 sway = swellSway(rest, ct, footprint);
    const float nudge = 0.01;
    vec2 alongX = (swellSway(rest + vec2(nudge, 0.0), ct, footprint) - sway) / nudge;
    vec2 alongZ = (swellSway(rest + vec2(0.0, nudge), ct, footprint) - sway) / nudge;
    restPerWorld = inverse(mat2(vec2(1.0, 0.0) + alongX, vec2(0.0, 1.0) + alongZ));
    // Two cells either way hold every rest point within half a cell of the eye's.
    vec2 origin = (floor(rest / SEABED_CELL_SIZE - 0.5)) * SEABED_CELL_SIZE;
    drawnPlace = vec4(origin, rest);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            drawnHeights[i][j] = swellSurface(origin + vec2(i, j) * SEABED_CELL_SIZE, ct, footprint).position.y +
                                 waterHeight - swellWaterLevel;
    surfaceOverEye = swellSurface(rest, ct, footprint).position.y + waterHeight - swellWaterLevel;

    eyeInLight = lvp * vec4(cam_pos, 1.0);
    planes = depthPlanes();
    sunDir = normalize(light_pos - cam_pos);
    fogNormaliser = 1.0 / (1.0 - exp(-b * max_fog_depth));

    float eyeDepth = max(surfaceOverEye - cam_pos.y, 0.0);
    float tint = pow(clamp(eyeDepth / water_tint_max_depth, 0.0, 1.0), water_tint_exponent);
    waterUp = mix(water_tint_shallow, water_tint_deep, tint * 0.7) * 0.62;
    waterDown = water_tint_deep * mix(0.34, 0.22, tint);
    eyeShade = exp(-eyeDepth * 0.05);

    beamSide = normalize(cross(sunDir, abs(sunDir.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    beamUp = cross(beamSide, sunDir);
    float drift = dot(cam_pos.xz, vec2(0.045, -0.03));
    beamPhases = vec2(ct * 0.23 + drift, -ct * 0.37 + 1.7 - drift);

    worldToView = transpose(mat3(iv));
    projectionScale = vec2(1.0 / ip[0][0], 1.0 / ip[1][1]);

    gl_ClipDistance[0] = 1.0;
    gl_Position = vec4(position, 0.0, 1.0);
}
