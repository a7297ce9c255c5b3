#version 460 core
out vec4 frag_colour;

void main() {
    frag_colour = vec4(1.0, 0.85, 0.2, 1.0);
}
