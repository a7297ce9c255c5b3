// The ocean's glint: the light mirrored into the eye by ripples finer than the long waves, widened
// where a pixel covers more of them than it can resolve. Reads the ocean's normalTex, normal_scaling
// and normal_strength.

// The glint's own ripples: the normal map again at a twelfth of the size, drifting slowly, so the light
// breaks into small sparks instead of the wide patches the long waves would mirror, and a spark stays put
// from one frame to the next. Its slope, scaled as surfaceNormal scales the long waves'.
const float glintTiling = 12.0;
vec2 glintSlope(vec2 p, float t) {
    vec2 uv = p * (normal_scaling * 0.08 * glintTiling) + vec2(t * -0.2, t * 0.35);
    vec3 a = texture(normalTex, uv).rgb * 2.0 - 1.0;
    return a.xy / a.z * normal_strength * 2.2;
}

// The light's glint as a lobe in slope space: where the surface's slope matches the half vector's, the
// surface mirrors the light into the eye. The textures have no mip levels, so a pixel whose footprint
// covers many ripples sees one sample of them that jumps as they drift by. Over its footprint the pixel's
// mean slope tends to the level surface's and the ripples it cannot resolve become roughness, the variance
// a mip chain would have kept, per axis. The one sample misses the footprint's mean by about as much
// again, so the lost variance widens the lobe twice over; its peak falls with its area, so the light is
// spread instead of lost and no single texel decides a glint. footprint2 is the footprint's squared size
// in the glint ripples' texels along x and z; the long waves' texels are glintTiling times larger.
float glint(vec2 longSlope, vec2 shortSlope, vec3 H, vec2 footprint2) {
    // The map's slope variance along x and z at the slopes' scale, and the squared footprint, in texels,
    // over which the mean slope falls to half: the long waves carry most of the slope, and the fine chop
    // below 8 texels holds only 4 % of it.
    float strength = normal_strength * 2.2;
    vec2 slopeVariance = vec2(0.057, 0.039) * (strength * strength);
    const float halfTexels2 = 4000.0;
    const float roughness2 = 0.0002; // the facets' own slope variance: the sharpest spark
    vec2 resolvedShort = halfTexels2 / (halfTexels2 + footprint2);
    vec2 resolvedLong = halfTexels2 / (halfTexels2 + footprint2 * (1.0 / (glintTiling * glintTiling)));
    vec2 lost = 2.0 - resolvedShort * resolvedShort - resolvedLong * resolvedLong;
    vec2 variance = roughness2 + slopeVariance * (2.0 * lost);
    vec2 miss = H.xz / H.y - longSlope * resolvedLong - shortSlope * resolvedShort;
    float peak = roughness2 * inversesqrt(variance.x * variance.y);
    return exp2(-0.7213 * dot(miss * miss, 1.0 / variance)) * peak;
}
