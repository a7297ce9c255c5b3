// The sky the water mirrors beyond its images: where the reflection image's cloud layer ends, and the
// elevation a rippled patch's mirrored ray keeps.

// The reflection and refraction images hold the cloud layer, which ends 350 units out; along rays that
// leave it the image is empty. Towards its end the layer shows little but this same sky, so the sky is
// blended in over the outer stretch and the end of the layer never shows. A linear blend: between two
// images of nearly the same sky the picture cannot tell its shape, and a software rasteriser pays for a
// smoothstep at every pixel.
const float cloudHeight = 50.0;
float beyondClouds(vec3 from, vec3 dir) {
    if (dir.y < 1e-4) return 1.0;
    vec2 hit = from.xz + dir.xz * ((cloudHeight - from.y) / dir.y);
    return clamp((max(abs(hit.x), abs(hit.y)) - 200.0) * (1.0 / 146.0), 0.0, 1.0);
}

// The factor a ripple's swing (-1 to 1) scales a flat elevation by, 2 to the 0.7 swing (0.62 to 1.62): a
// cubic within 0.08 % of the power, for which a software rasteriser pays an exponential at every pixel.
float swingFactor(float swing) {
    return 1.0 + swing * (0.4852 + swing * (0.12 + swing * 0.0193));
}

// The sky a rippled patch of water mirrors, for the stretch the reflection image does not reach. The
// ripples swing the mirrored ray's elevation by a share of itself, never by a fixed angle: a ray that
// would dip below the horizon meets the next wave and sees the low sky again, so at grazing angles the
// picture runs smoothly on to the horizon instead of collapsing into one flat horizon colour. The
// sideways swing is kept, which breaks the sun's path into glints.
// The ray is mirrored about the half-way normal between the flat one and the unit `n`, up + n, whose
// squared length is 2 (1 + n.y): reflect() about its direction without normalising it.
vec3 rippledSky(vec3 mirrored, vec3 V, vec3 n) {
    vec3 halfway = n + vec3(0.0, 1.0, 0.0);
    vec3 rippled = halfway * (dot(V, halfway) / (1.0 + n.y)) - V;
    float elevation = max(mirrored.y, 0.0);
    float swing = clamp((rippled.y - elevation) / max(elevation, 0.02), -1.0, 1.0);
    return normalize(vec3(rippled.x, elevation * swingFactor(swing), rippled.z));
}
