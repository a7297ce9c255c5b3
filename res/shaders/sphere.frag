#version 460 core
// Emissive light: a white-hot core facing the viewer that cools to the light's own colour at the rim.
layout(early_fragment_tests) in;

in vec3 normal;
in vec3 viewRay;

uniform vec3 colour;

out vec4 fragColour;

void main() {
    float facing = abs(dot(normalize(normal), normalize(-viewRay)));
    vec3 core = mix(colour, vec3(1.0), 0.7) * 1.6;
    vec3 rim = colour * 0.75;
    fragColour = vec4(mix(rim, core, smoothstep(0.3, 0.95, facing)), 1.0);
}
