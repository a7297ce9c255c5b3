// The light the waves focus into the water, gathered along a view ray in closed form.
#include "pieces/pi.glsl"
#include "pieces/water_level.glsl"
#include "pieces/wave.glsl"

// The waves focus the light into bands where it enters the water: two crossing wave trains. Along a view ray
// the entry point under the light moves linearly, so each train integrates in closed form and the
// glow they give the water swells smoothly with no march noise.
float waveIntegral(vec2 k, float phase, vec2 q0, vec2 dq, float len) {
    // (1 + sin x) / 2 with x = k.q0 + phase + (k.dq) u, integrated over u in [0, len]
    float a = dot(k, q0) + phase;
    float b = dot(k, dq);
    b = b < 0.0 ? min(b, -1e-3) : max(b, 1e-3);
    const float quarter = 0.5 * PI; // cos x is the wave a quarter period on
    return 0.5 * len + 0.5 * (wave(a + quarter) - wave(a + b * len + quarter)) / b;
}

float focusedLight(vec2 q0, vec2 dq, float len, float t) {
    return (waveIntegral(vec2(0.55, 0.12), t * 0.7, q0, dq, len) + waveIntegral(vec2(-0.21, 0.47), -t * 0.55, q0, dq, len)) * 0.5;
}

// The focused light gathered over a stretch of the ray from u0 on, faded by the water it crosses.
float shaftSegment(float u0, float segment, vec3 dir) {
    vec3 middle = cam_pos + dir * (u0 + 0.5 * segment);
    // Over one segment the light's direction hardly turns: treat it as parallel there.
    vec3 towardsLight = normalize(light_pos - middle);
    vec2 slant = towardsLight.xz / max(towardsLight.y, 0.05);
    vec3 start = cam_pos + dir * u0;
    vec2 q0 = start.xz + slant * (start.y - waterHeight);
    vec2 dq = dir.xz + slant * dir.y;
    float fade = exp(-(waterHeight - middle.y) * 0.1 - (u0 + 0.5 * segment) * 0.05);
    return focusedLight(q0, dq, segment, ct) * fade;
}
