#version 460 core
// The cloud layer's texture reads and nothing else: the broad and the fine noise at the point, and the
// broad noise a few units towards the light.
layout(early_fragment_tests) in;

in vec3 towardsLight;
in vec2 broadUv;
in vec2 fineUv;
flat in float lookScale;

out vec4 fragColour;

uniform sampler2D cloudTex;

void main() {
    vec2 lookTowardsLight = normalize(towardsLight.xz) * lookScale;
    float here = texture(cloudTex, broadUv).r + texture(cloudTex, fineUv).r;
    fragColour = vec4(vec3(here + texture(cloudTex, broadUv + lookTowardsLight).r), 1.0);
}
