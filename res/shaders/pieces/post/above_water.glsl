// The post-processing above the water: the haze that melts the far water and the cloud layer's end into
// the sky.
#include "pieces/sky.glsl"

// Above the horizon the sky of the cloud layer; below it the haze over distant water, so the ocean seems
// to run on to the horizon after its plane has ended.
vec3 skyOrDistantSea(vec3 dir, vec3 sunDir) {
    vec3 distantSea = vec3(0.55, 0.63, 0.74);
    vec3 sky = skyOver(fog_colour, dir.y);
    sky = mix(sky, distantSea, smoothstep(0.0, -0.06, dir.y));
    return sky + sunGlow(dir, sunDir);
}

// How much of the sky the haze lays over a point `p`, `dist` from the eye.
float hazeOver(vec3 p, float dist) {
    // The haze lies low: rays up to the clouds cross less of it.
    float hazeDistance = dist * mix(1.0, 0.35, smoothstep(5.0, 45.0, p.y));
    // The water and the seabed go on past the haze's full depth from every eye, so distance alone
    // decides, as it does in the air.
    float fog = clamp((1.0 - exp(-b * hazeDistance)) * fogNormaliser, 0.0, 1.0);
    return fog * fog * (3.0 - 2.0 * fog);
}

// Above the water the haze thickens slowly with distance, so the neighbour across an edge takes this
// pixel's haze; only the sky beside it differs.
vec3 aboveWater(Surface s, Beside beside) {
    vec3 sky = skyOrDistantSea(s.dir, sunDir);
    if (s.depth >= 1.0) return sky;
    vec3 near = mix(s.colour, beside.colour, beside.depth < 1.0 ? beside.share : 0.0);
    return mix(mix(near, sky, hazeOver(s.point, s.dist)), sky, beside.depth < 1.0 ? 0.0 : beside.share);
}
