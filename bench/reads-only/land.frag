#version 460 core
// The seabed's texture reads and nothing else: the ripple map and the caustics' three reads.
layout(early_fragment_tests) in;

in vec2 rippleUv;
in vec2 causticsUv1;
in vec2 causticsUv2;
in vec2 causticsUv2Red;

out vec4 fragColour;

uniform sampler2D normal_tex;
uniform sampler2D caustics_tex;

void main() {
    vec3 detail = texture(normal_tex, rippleUv).rgb;
    vec3 second = vec3(texture(caustics_tex, causticsUv2Red).r, texture(caustics_tex, causticsUv2).gb);
    fragColour = vec4(detail * 0.5 + min(texture(caustics_tex, causticsUv1).rgb, second), 1.0);
}
