#version 460 core
// Sea grass: optional skinning, then a sway that grows with the height above the model's root, so the root
// stays planted. wave_params: x angular frequency (rad/s), y tip displacement per unit of blade height,
// z phase per world unit of x + z, w phase offset.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in ivec4 bone_ids;
layout(location = 3) in vec4 bone_weights;

uniform mat4 vp;
uniform mat4 model;
uniform mat3 tinv_model;
uniform vec4 wave_params;
uniform float ct;
uniform vec4 clip_plane; // all zeros keeps everything
// The eye, written once a frame: the same point every vertex would otherwise recover from "vp" by
// inverting a matrix. The shadow pass draws with the light's matrix, but keeps only depth.
uniform vec3 cam_pos;

#include "pieces/skinning.glsl"

out vec3 world_position;
out vec3 world_normal;
flat out vec3 eye_position;

void main() {
    vec4 local = vec4(position, 1.0);
    vec3 localNormal = normal;
    skin(local, localNormal);
    vec4 world = model * local;
    vec3 root = model[3].xyz;
    float height = max(world.y - root.y, 0.0);
    float phase = wave_params.x * ct + wave_params.z * (world.x + world.z) + wave_params.w;
    // Two crossed swings a little out of step keep the tips from moving on one straight line.
    vec2 sway = wave_params.y * height * vec2(sin(phase), 0.45 * sin(1.3 * phase + 1.7));
    world.xz += sway;
    // Bend rather than stretch: the tip sinks by about the square of its reach over twice its height.
    if (height > 1e-4) world.y -= min(dot(sway, sway) / (2.0 * height), 0.5 * height);

    world_position = world.xyz;
    world_normal = tinv_model * localNormal;
    eye_position = cam_pos;
    gl_ClipDistance[0] = dot(world, clip_plane);
    gl_Position = vp * world;
}
