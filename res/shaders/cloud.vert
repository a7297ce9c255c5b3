#version 460 core
layout(location = 0) in vec3 position;

uniform mat4 vp;
uniform mat4 model;
uniform mat4 inv_model;

out vec3 worldPos;
out vec3 localPos;

void main() {
    vec4 world = model * vec4(position, 1.0);
    worldPos = world.xyz;
    localPos = (inv_model * world).xyz;
    gl_ClipDistance[0] = 1.0;
    gl_Position = vp * world;
}
