#version 460 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;

uniform mat4 vp;
uniform mat4 model;
uniform vec4 clip_plane; // world plane; the side where it is not negative is kept
uniform int main_pass;   // 1 in the main pass, which draws what the eye sees directly; 0 in the images

out vec3 worldPos;
out vec3 worldNormal;
// Terms that change slowly over the seabed, worked out per vertex: across a cell of the one-unit grid
// they are as good as linear, so the interpolated value is the one the pixel would have computed.
// Where the sand gives way to dirt, before the pixel's slope takes its share (see land.frag): the height
// and a slow, bent wave that breaks the boundary up, as a fraction of the blend's width past its start.
out float sandBase;
flat out float sandPerUp; // what the normal's height adds to it
// The scene's light left after the water above the point, losing its red first: where the point is
// within the waterline's blend the water above it is a quarter unit at most, which takes 4 % of the red.
out vec3 lightThrough;
out float causticsFade; // the caustics' strength as it fades with depth
// Where the ripple map and the two caustics layers are read. Each is linear in the position and the
// vertices' slow shifts, so the interpolated value is exactly the one the pixel would have computed, for
// none of the pixel's divisions and products.
out vec2 rippleUv;
out vec2 causticsUv1;
out vec2 causticsUv2;
out vec2 causticsUv2Red; // the second layer's red, a fringe's width aside
// The swell's surface over the point, as the ocean's grid carries it, where the shore meets the waves:
// linear enough across a cell of the one-unit grid for the caustics (the still level elsewhere).
out float shoreSurface;
out float overWash; // the point's height over the line the last wave washed up the beach

uniform float ct;
struct Light {
    vec3 position;
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
};
uniform Light light;
uniform float land_scale;
uniform vec4 caustics_scale1;
uniform vec4 caustics_scale2;
uniform vec4 caustics_speed;
uniform float caustics_split;
uniform vec2 land_blend;

#include "pieces/water_level.glsl"
#include "pieces/swell.glsl"
#include "pieces/shore.glsl"
#include "pieces/wave.glsl"

#include "pieces/eye.glsl"

void main() {
    vec4 world = model * vec4(position, 1.0);
    worldPos = world.xyz;
    // Without a height map the grid has no normals and the attribute reads as zero: such a grid faces up.
    worldNormal = dot(normal, normal) > 1e-6 ? mat3(model) * normal : vec3(0.0, 1.0, 0.0);
    gl_ClipDistance[0] = dot(clip_plane, world);
    // The slow waves here take the two-parabola wave for the sine: they only need to undulate, and it
    // moves the sand's boundary and the textures' shifts by about a thousandth of a unit.
    float patches = 0.5 * wave(world.x * 0.11 + 2.0 * wave(world.z * 0.07 + world.x * 0.03));
    float blendWidth = land_blend.y - land_blend.x;
    sandBase = ((world.y + 4.0) * 1.2 + patches * 2.5 - 9.0 - land_blend.x) / blendWidth;
    sandPerUp = 9.0 / blendWidth;
    float depth = max(waterHeight - world.y, 0.0);
    float underWater = smoothstep(0.05, -0.25, world.y - waterHeight);
    lightThrough = light.diffuse * mix(vec3(1.0), exp(-depth * vec3(0.16, 0.06, 0.045)), underWater);
    causticsFade = exp(-depth * 0.08) * 2.2;
    // Wider than the pixels' band, so every corner of a triangle that reaches it carries the surface. The
    // height of the point resting over the vertex stands in for the height over it: the sway moves it by
    // a tenth of a unit at most, where the surface climbs a hundredth, well inside the caustics' blend.
    bool shore = abs(world.y - waterHeight) < swellReach() + 1.0;
    shoreSurface = shore ? shoreSwellHeight(world.xz, ct) + waterHeight - swellWaterLevel : waterHeight;
    overWash = world.y - washLine(world.xz, ct);
    // Slow shifts of where the textures are read, one per caustics layer (the first also moves the
    // ripples): the tiles of a texture then never line up again at a whole number of tiles, and seen from
    // above the seabed shows no grid.
    vec2 p = world.xz;
    vec4 tileShift = vec4(wave(dot(p, vec2(0.27, 0.11)) + 1.7), wave(dot(p, vec2(-0.09, 0.23)) + 0.4),
                          wave(dot(p, vec2(0.19, -0.21)) + 2.9), wave(dot(p, vec2(0.13, 0.29)) + 5.1)) * 1.1;
    rippleUv = (p + tileShift.xy) / land_scale;
    // Two layers drifting in different directions (see land.frag). The texture holds eight cells a tile;
    // at these scales a cell is about a unit across. The second layer is also turned against the first,
    // so the two tilings share no period.
    const mat2 turn = mat2(0.8253, 0.5646, -0.5646, 0.8253);
    causticsUv1 = (p + tileShift.xy) * 0.4 * caustics_scale1.xy + caustics_scale1.zw + caustics_speed.xy * ct;
    causticsUv2 = turn * ((p + tileShift.zw) * 0.4) * caustics_scale2.xy + caustics_scale2.zw + caustics_speed.zw * ct;
    causticsUv2Red = causticsUv2 + (caustics_split - 1.0) * vec2(3.2, 2.1);
    // The main pass seen from above the water: the seabed deeper than half a unit lies
    // under opaque water that is drawn over it, so its triangles are dropped before they are shaded. Not
    // while the near plane may dip into the water, a crest's or a trough's reach away from the mean:
    // there the seabed shows below the waterline.
    float nearPlaneReach = 0.25 + swellReach();
    bool mainPass = main_pass != 0;
    vec3 eye = eyeOf(vp);
    bool covered = mainPass && eye.y > nearPlaneReach && world.y < -0.5;
    // Under the water nothing past the post-processing's viewing distance shows but the water itself, so
    // the skirt's triangles whose corners all lie beyond the reach are dropped too; the reach allows for
    // the skirt's longest edge, so no point of a dropped triangle lies nearer than the viewing distance
    // (data/World.h, whose figures the loader defines). The grid itself is always drawn, as it always was.
    const float gridHalf = SEABED_HALF_WIDTH; // the seabed's square
    const float murkReach = MURK_REACH;
    bool pastGrid = max(abs(world.x), abs(world.z)) > gridHalf + 0.5;
    bool murked = mainPass && eye.y < waterHeight - nearPlaneReach && pastGrid && dot(world.xyz - eye, world.xyz - eye) > murkReach * murkReach;
    gl_CullDistance[0] = covered || murked ? -1.0 : 1.0;
    gl_Position = vp * world;
}
