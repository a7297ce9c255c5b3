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

struct Light {
    vec3 position;
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
};
uniform Light light;

#include "pieces/swell.glsl"
#include "pieces/seabed_height.glsl"

out vec3 worldPos;
out vec2 restPos;     // where the water drawn here rests: the foam and ripples drift with it
// The slope and the sway's gradient (xx, xz, zz) of the waves the vertex carries: the fragment shader adds
// the short waves the mesh is too coarse for and builds the normal and the Jacobian from the sums.
out vec2 swellSlope;
out vec3 swellSqueeze;
out float meshFootprint;
// The seabed's height under the drawn water, for the surf: the ocean's grid shares the seabed's cells, so
// read at the vertices and carried across the cells it is the seabed's own surface, at a vertex's cost
// instead of a pixel's.
out float seabedBelow;
// Where the sun is seen from the eye, and from the eye mirrored in the still water: close enough to the
// same for every pixel that it is worked out once here instead of normalised at every pixel.
flat out vec3 sunDir;
flat out vec3 mirroredSunDir;

void main() {
    vec4 rest = model * vec4(position, 1.0);
    restPos = rest.xz;
    float pixelSpread = 2.0 * tan(0.5 * near_far.w) / float(max(textureSize(refractTex, 0).y, 1));
    float footprint = max(swellMeshFootprint(rest.xz), distance(cam_pos, rest.xyz) * pixelSpread);
    meshFootprint = footprint;
    SwellPoint p = swellSurfaceSums(rest.xz, ct, footprint, swellSlope, swellSqueeze);
    vec3 world = vec3(p.position.x, p.position.y + rest.y - swellWaterLevel, p.position.z);
    worldPos = world;
    seabedBelow = seabedHeightAt(seabedTex, world.xz);
    sunDir = normalize(light.position - cam_pos);
    vec3 mirroredEye = vec3(cam_pos.x, 2.0 * rest.y - cam_pos.y, cam_pos.z);
    mirroredSunDir = normalize(light.position - mirroredEye);
    gl_Position = vp * vec4(world, 1.0);
    gl_ClipDistance[0] = 1.0;
}
