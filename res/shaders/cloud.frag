#version 460 core
// The sky and its clouds, painted on one square high over the water. Two drifting scales of the noise
// make the cloud shapes, one look towards the light their self-shadow, and a Henyey-Greenstein phase
// the bright lining when looking towards the light. The clouds thin out well before the square's edge,
// so only sky remains where the square ends.
layout(early_fragment_tests) in;

in vec3 fromEye;
in vec3 towardsLight;
in vec2 acrossSquare;
in vec2 broadUv;
in vec2 fineUv;
flat in vec3 sunDir;
flat in vec3 cloudLight;
flat in vec3 liningPhase;
flat in float lookScale;

out vec4 fragColour;

struct Light {
    vec3 position;
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
};

uniform Light light;
uniform sampler2D cloudTex;

#include "pieces/sky.glsl"
#include "pieces/phase.glsl"

// The broad shapes alone, `shift` (in their texture's coordinates) from the pixel's point: what shades a
// cloud from the light a few units on, where the fine octave's detail would not show through the blur of
// the self-shadow (and one read fewer on every sky pixel).
float broadDensity(vec2 shift) {
    float broad = texture(cloudTex, broadUv + shift).r;
    return clamp(broad * 1.25 - 0.18, 0.0, 1.0);
}

// Both scales at the pixel's point (cloud.vert puts the reads).
float density() {
    float broad = texture(cloudTex, broadUv).r;
    float fine = texture(cloudTex, fineUv).r;
    return clamp(broad * 1.25 - 0.18 + (fine - 0.5) * 0.45, 0.0, 1.0);
}

void main() {
    vec3 dir = normalize(fromEye);
    vec3 sky = skyColour(dir, sunDir);

    float d = density();
    // How much cloud lies between this point and the light: one look a few units towards it.
    vec2 lookTowardsLight = normalize(towardsLight.xz) * lookScale;
    float transmittance = exp(-(d + broadDensity(lookTowardsLight)) * 1.35);

    float cosTheta = dot(dir, normalize(towardsLight));
    // The lining's phase from the terms cloud.vert works out once (pieces/phase.glsl's function).
    float lining = liningPhase.x - liningPhase.y * cosTheta;
    float phase = liningPhase.z / (lining * sqrt(lining)) * 0.6 + henyeyGreenstein(cosTheta, 0.2) * 2.0;
    vec3 base = mix(vec3(0.52, 0.56, 0.63), vec3(0.97, 0.97, 0.98), transmittance);
    vec3 lit = base * cloudLight +
               light.diffuse * phase * (0.35 + 0.65 * transmittance) * (1.0 - d * 0.6);

    // Far out the clouds thin to nothing; the edge of the square is pure sky.
    float radius = length(acrossSquare);
    float reach = 1.0 - smoothstep(170.0, 320.0, radius);
    float coverage = smoothstep(0.12, 0.6, d) * reach;
    fragColour = vec4(mix(sky, lit, coverage), 1.0);
}
