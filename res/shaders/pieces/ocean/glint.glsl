// The ocean's glint: the light mirrored into the eye by ripples finer than the long waves, spread into a
// sheen where a pixel covers more of them than it can resolve. Reads the ocean's normalTex, normal_scaling
// and normal_strength.

// The glint's own ripples: the normal map again at a twelfth of the size, drifting slowly, so the light
// breaks into small sparks instead of the wide patches the long waves would mirror, and a spark stays put
// from one frame to the next. Its slope, scaled as surfaceNormal scales the long waves', and the read's
// own mean normal. Its level comes from the read's own derivatives, so it must be called where every
// pixel of a quad runs the same code: a software rasteriser works out one level per quad for it, where
// explicit gradients cost a level per pixel.
const float glintTiling = 12.0;
float glintPerUnit() { // the glint's map coordinates per world unit
    return normal_scaling * 0.08 * glintTiling;
}

vec2 glintSlope(vec2 p, float t, out vec3 mean) {
    vec2 uv = p * glintPerUnit() + vec2(t * -0.2, t * 0.35);
    mean = texture(normalTex, uv).rgb * 2.0 - 1.0;
    return mean.xy / max(mean.z, 0.05) * normal_strength * 2.2;
}

// How far the glint's lobe widens by its slope's turn across a pixel at `world`, from none where the
// pixel covers 4 of the ripples' texels to all from 8 on: the pixel's world size there as derivatives of
// the world position measure it (the longer of a step across and a step up the screen), the eye's spread
// `spread` at that distance stretched along the view by the grazing angle. Slow across the cells, so the
// vertices work it out instead of every pixel taking derivatives and a logarithm.
float glintCoveredAt(vec3 world, vec3 eye, float spread) {
    vec3 toEye = eye - world;
    float distanceToEye = length(toEye);
    float stretch = distanceToEye / max(abs(toEye.y), 0.02 * distanceToEye);
    float texels = distanceToEye * spread * stretch * glintPerUnit() * float(textureSize(normalTex, 0).x);
    return clamp(log2(max(texels, 1.0)) - 2.0, 0.0, 1.0);
}

// The slope variance a filtered read of the map lost, from how much shorter than a unit its mean normal
// came out (Toksvig): 1/|mean| - 1 in the map's own slopes, scaled as the slopes are. An 8-bit texel of
// level 0 is up to 0.01 short by itself, which is not roughness.
float lostVariance(vec3 mean) {
    float strength = normal_strength * 2.2;
    float shortness = length(mean);
    return max(1.0 / max(shortness, 0.05) - 1.01, 0.0) * (strength * strength);
}

// The light's glint as a lobe in slope space: where the surface's slope matches the half vector's, the
// surface mirrors the light into the eye. The slopes are the mean over the pixel's footprint that the
// map's levels hold, and the ripples the footprint cannot resolve become roughness (`lost`): the variance
// those levels lost per read, and how far the slope turns across the pixel. Far off the glint so spreads
// into a sheen; its peak falls with its area, so the light is spread instead of lost and no single texel
// decides a glint.
float glint(vec2 longSlope, vec2 shortSlope, vec3 H, float lost) {
    const float roughness2 = 0.0002; // the facets' own slope variance: the sharpest spark
    float variance = roughness2 + lost;
    vec2 miss = H.xz / H.y - longSlope - shortSlope;
    float peak = roughness2 / variance;
    return exp2(-0.7213 * dot(miss, miss) / variance) * peak;
}
