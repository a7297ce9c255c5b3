#version 460 core
// The picture at the screen's size: its texture has one level and a linear filter, so each pixel reads
// the picture between the texels around its place.
in vec2 uv;

out vec4 fragColour;

uniform sampler2D picture;

void main() {
    fragColour = vec4(texture(picture, uv).rgb, 1.0);
}
