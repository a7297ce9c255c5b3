#version 460 core
// Path overlay: the swimmer's curve as a line strip in world space.
layout(location = 0) in vec3 position;

uniform mat4 vp;

void main() {
    gl_ClipDistance[0] = 1.0;
    gl_Position = vp * vec4(position, 1.0);
}
