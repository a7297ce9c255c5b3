#version 460 core
// The cloud layer's texture reads and nothing else: the broad and the fine noise, at the point and a few
// units towards the light.
layout(early_fragment_tests) in;

in vec3 worldPos;

out vec4 fragColour;

struct Light {
    vec3 position;
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
};

uniform Light light;
uniform float cloud_scale;
uniform float cloud_speed;
uniform float ct;
uniform sampler2D cloudTex;

float density(vec2 p) {
    vec2 wind = vec2(1.0, 0.35) * ct * cloud_speed;
    return texture(cloudTex, p * cloud_scale * 0.22 + wind * 0.2).r + texture(cloudTex, p * cloud_scale + wind).r;
}

void main() {
    vec2 p = worldPos.xz;
    vec2 towardsLight = (light.position.xz - p) * 0.05;
    fragColour = vec4(vec3(density(p) + density(p + towardsLight)), 1.0);
}
