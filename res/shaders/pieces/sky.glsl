// The sky of the cloud layer, the ocean's mirror and the post-processing, so the three meet without an
// edge: the zenith's blue over a horizon colour, and the sun on it.
#include "pieces/sun_glow.glsl"

// The zenith's share of the sky, the height of the direction to the 0.45th power. A square root eased
// up a little where it is small stays within 0.011 of the power, which takes a logarithm and an
// exponential.
float zenithShare(float up) {
    float root = sqrt(clamp(up, 0.0, 1.0));
    return root * (1.171 - 0.171 * root);
}

// The sky from a horizon colour up to the zenith's blue.
vec3 skyOver(vec3 horizon, float up) {
    vec3 zenith = vec3(0.2, 0.42, 0.78);
    return mix(horizon, zenith, zenithShare(up));
}

// The sky the post-processing fogs towards, with the sun on it.
vec3 skyColour(vec3 dir, vec3 sunDir) {
    vec3 sky = skyOver(vec3(0.8), dir.y);
    return sky + sunGlow(dir, sunDir);
}
