#version 460 core
// The water plane; waves live in the fragment shader, so the surface stays exactly at the clip height
// the reflection and refraction passes assume.
layout(location = 0) in vec3 position;

uniform mat4 vp;
uniform mat4 model;

out vec3 worldPos;

void main() {
    vec4 world = model * vec4(position, 1.0);
    worldPos = world.xyz;
    gl_Position = vp * world;
    gl_ClipDistance[0] = 1.0;
}
