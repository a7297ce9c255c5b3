#version 460 core
// The water's surface: the grid's and the open sea's vertices rest on the still water and are carried by the
// swell, its waves faded for the larger of the mesh's spacing and the pixel's size there, so that no crest
// is sampled too coarsely to show where it is. The reflection and refraction images stay those of the
// still water; the fragment shader bends their lookup by the displaced normal.
layout(location = 0) in vec3 position;

uniform mat4 vp;
uniform mat4 model;
uniform vec3 cam_pos;
uniform float ct;
uniform vec4 near_far; // the camera's near and far planes, aspect and vertical field of view
uniform sampler2D refractTex;
uniform sampler2D seabedTex;
uniform sampler2D foamTex;
uniform float foam_height;

struct Light {
    vec3 position;
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
};
uniform Light light;

#include "pieces/swell.glsl"
#include "pieces/seabed_height.glsl"
#include "pieces/ocean/foam.glsl"
uniform sampler2D normalTex;
uniform float normal_scaling;
uniform float normal_strength;
#include "pieces/ocean/glint.glsl"

out vec3 worldPos;
out vec2 restPos;     // where the water drawn here rests: the foam and ripples drift with it
// The slope and the sway's gradient (xx, xz, zz) of the waves the vertex carries: the fragment shader adds
// the short waves the mesh is too coarse for and builds the normal and the Jacobian from the sums.
out vec2 swellSlope;
out vec3 swellSqueeze;
// Terms that change slowly across the cells, worked out per vertex: the share of each of the swell's fine
// waves the fragments add (swellFineShare); the pixel's footprint on the foam map's finest level in
// texels over the 8 from which the map's read level has averaged the lace's walls into its cells (left
// unclamped, so that it is carried across the cells exactly); the water's depth over the seabed in foam
// heights, for the surf (the ocean's grid shares the seabed's cells, so read at the vertices and carried
// across the cells it is the seabed's own surface); and the phase of the surf's lines, in turns.
out float fineShare[swellFineSlots];
out float fineTurns[swellFineSlots]; // and their phases, linear in the rest point
out float laceBlurShare;
out float glintCovered; // how far the glint's lobe widens by its slope's turn across the pixel
// How much of the lace's contrast about the mean is given back at the level the footprint reads: slow
// across the cells like the footprint, so its logarithm is taken here instead of at every pixel.
out float laceGain;
// The foam map's mean (its last level, one texel): the same for every pixel, so read once per vertex, and
// fetched, since filtering one texel gives that texel.
flat out float laceMean;
out float depthShare;
out float surfTurns;
// Where the sun is seen from the eye, and from the eye mirrored in the still water: close enough to the
// same for every pixel that it is worked out once here instead of normalised at every pixel.
flat out vec3 sunDir;
flat out vec3 mirroredSunDir;
// Towards the light, which hangs so far above the water that the direction turns linearly across a cell;
// normalised here, it spares every pixel a normalisation.
out vec3 lightDir;

// The world size of a pixel on the water at `world`, as the fragments' derivatives of the rest position
// would measure it (the larger of its x and z extents over a step across and a step up the screen): the
// eye's spread at that distance across the view, stretched along it by the grazing angle.
float pixelFootprintAt(vec3 world, float spread) {
    vec3 toEye = cam_pos - world;
    float distanceToEye = length(toEye);
    vec2 along = abs(toEye.xz) / max(length(toEye.xz), 1e-6);
    float stretch = distanceToEye / max(abs(toEye.y), 0.02 * distanceToEye);
    vec2 extent = along.yx + along * stretch;
    return distanceToEye * spread * max(extent.x, extent.y);
}

void main() {
    vec4 rest = model * vec4(position, 1.0);
    restPos = rest.xz;
    float pixelSpread = 2.0 * tan(0.5 * near_far.w) / float(max(textureSize(refractTex, 0).y, 1));
    float footprint = max(swellMeshFootprint(rest.xz), distance(cam_pos, rest.xyz) * pixelSpread);
    SwellPoint p = swellSurfaceSums(rest.xz, ct, footprint, swellSlope, swellSqueeze);
    vec3 world = vec3(p.position.x, p.position.y + rest.y - swellWaterLevel, p.position.z);
    worldPos = world;

    float pixelFootprint = pixelFootprintAt(world, pixelSpread);
    for (int i = SWELL_FIRST_FINE_WAVE; i < SWELL_WAVES; ++i)
        fineShare[i - SWELL_FIRST_FINE_WAVE] = swellFineShare(i, pixelFootprint, footprint);
    for (int i = SWELL_FIRST_FINE_WAVE; i < SWELL_WAVES; ++i)
        fineTurns[i - SWELL_FIRST_FINE_WAVE] = swellFineTurns(i, rest.xz, ct);
    float laceTexels = pixelFootprint * foamTiling * float(textureSize(foamTex, 0).x);
    laceBlurShare = laceTexels * 0.125;
    glintCovered = glintCoveredAt(world, cam_pos, pixelSpread);
    laceGain = 1.0 + 0.05 * clamp(log2(max(laceTexels, 1.0)), 0.0, 5.0);
    laceMean = texelFetch(foamTex, ivec2(0), textureQueryLevels(foamTex) - 1).r;
    depthShare = (world.y - seabedHeightAt(seabedTex, world.xz)) / foam_height;
    surfTurns = surfLinesTurns(depthShare, rest.xz, ct);

    sunDir = normalize(light.position - cam_pos);
    lightDir = normalize(light.position - world);
    vec3 mirroredEye = vec3(cam_pos.x, 2.0 * rest.y - cam_pos.y, cam_pos.z);
    mirroredSunDir = normalize(light.position - mirroredEye);
    gl_Position = vp * vec4(world, 1.0);
    gl_ClipDistance[0] = 1.0;
}
