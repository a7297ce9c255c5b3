#version 460 core
// The finished picture onto a screen that is not its size: the scene target's quad, drawn into the
// letterbox's rectangle.
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;

out vec2 uv;

void main() {
    uv = texCoord;
    // Clip distance 0 is on for the whole frame; nothing of the quad is to be clipped.
    gl_ClipDistance[0] = 1.0;
    gl_Position = vec4(position, 0.0, 1.0);
}
