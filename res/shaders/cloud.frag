#version 460 core
// The sky and its clouds, painted on one square high over the water. Two drifting scales of the noise
// make the cloud shapes, one look towards the light their self-shadow, and a Henyey-Greenstein phase
// the bright lining when looking towards the light. The clouds thin out well before the square's edge,
// so only sky remains where the square ends.
layout(early_fragment_tests) in;

in vec3 worldPos;
in vec3 localPos;

out vec4 fragColour;

struct Light {
    vec3 position;
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
};

uniform Light light;
uniform vec3 cam_pos;
uniform float cloud_scale;
uniform float hg_g;
uniform float cloud_speed;
uniform float ct;
uniform sampler2D cloudTex;

#include "pieces/sky.glsl"
#include "pieces/phase.glsl"

vec2 windAt() { return vec2(1.0, 0.35) * ct * cloud_speed; }

// The broad shapes alone: what shades a cloud from the light a few units on, where the fine octave's
// detail would not show through the blur of the self-shadow (and one read fewer on every sky pixel).
float broadDensity(vec2 p) {
    float broad = texture(cloudTex, p * cloud_scale * 0.22 + windAt() * 0.2).r;
    return clamp(broad * 1.25 - 0.18, 0.0, 1.0);
}

float density(vec2 p) {
    float broad = texture(cloudTex, p * cloud_scale * 0.22 + windAt() * 0.2).r;
    float fine = texture(cloudTex, p * cloud_scale + windAt()).r;
    return clamp(broad * 1.25 - 0.18 + (fine - 0.5) * 0.45, 0.0, 1.0);
}

void main() {
    vec3 dir = normalize(worldPos - cam_pos);
    vec3 sunDir = normalize(light.position - cam_pos);
    vec3 sky = skyColour(dir, sunDir);

    vec2 p = worldPos.xz;
    float d = density(p);
    // How much cloud lies between this point and the light: one look a few units towards it.
    vec2 towardsLight = normalize(light.position.xz - p + vec2(1e-3)) * 8.0;
    float transmittance = exp(-(d + broadDensity(p + towardsLight)) * 1.35);

    float cosTheta = dot(dir, normalize(light.position - worldPos));
    float phase = henyeyGreenstein(cosTheta, hg_g) * 0.6 + henyeyGreenstein(cosTheta, 0.2) * 2.0;
    vec3 base = mix(vec3(0.52, 0.56, 0.63), vec3(0.97, 0.97, 0.98), transmittance);
    vec3 lit = base * (light.ambient * 1.2 + light.diffuse * 0.85) +
               light.diffuse * phase * (0.35 + 0.65 * transmittance) * (1.0 - d * 0.6);

    // Far out the clouds thin to nothing; the edge of the square is pure sky.
    float radius = length(localPos.xz);
    float reach = 1.0 - smoothstep(170.0, 320.0, radius);
    float coverage = smoothstep(0.12, 0.6, d) * reach;
    fragColour = vec4(mix(sky, lit, coverage), 1.0);
}
