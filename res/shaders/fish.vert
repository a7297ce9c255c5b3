#version 460 core
// Skinned model: up to four bone influences per vertex, lit in fish.frag.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in ivec4 bone_ids;
layout(location = 3) in vec4 bone_weights;

uniform mat4 vp;
uniform mat4 model;
uniform mat3 tinv_model;
// World plane whose non-negative side is kept; all zeros (the default) keeps everything.
uniform vec4 clip_plane;

#include "pieces/skinning.glsl"

out vec3 world_position;
out vec3 world_normal;
flat out vec3 eye_position;

#include "pieces/eye.glsl"

void main() {
    vec4 local = vec4(position, 1.0);
    vec3 localNormal = normal;
    skin(local, localNormal);
    vec4 world = model * local;
    world_position = world.xyz;
    world_normal = tinv_model * localNormal;
    eye_position = eyeOf(vp);
    gl_ClipDistance[0] = dot(world, clip_plane);
    gl_Position = vp * world;
}
