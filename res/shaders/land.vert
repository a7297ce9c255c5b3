#version 460 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;

uniform mat4 vp;
uniform mat4 model;
uniform vec4 clip_plane; // world plane; the side where it is not negative is kept

out vec3 worldPos;
out vec3 worldNormal;

void main() {
    vec4 world = model * vec4(position, 1.0);
    worldPos = world.xyz;
    worldNormal = mat3(model) * normal;
    gl_ClipDistance[0] = dot(clip_plane, world);
    gl_Position = vp * world;
}
