#version 460 core
// Fish and sea grass read no texture: their colour, unlit.
layout(early_fragment_tests) in;

out vec4 frag_colour;

uniform vec3 colour;

void main() {
    frag_colour = vec4(colour, 1.0);
}
