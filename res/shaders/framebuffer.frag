#version 460 core
in vec2 uv;
out vec4 fragColour;
uniform sampler2D screenTex;
void main() { fragColour = vec4(texture(screenTex, uv).rgb, 1.0); }
