// The sun in the sky: its broad glow and its disc, for every program that paints the sky.

// The sun's broad glow and its disc: the cosine to the 12th and the 900th power, by repeated squaring,
// which gives the same powers for a dozen products instead of a logarithm and two exponentials.
vec3 sunGlow(vec3 dir, vec3 sunDir) {
    float c = max(dot(dir, sunDir), 0.0);
    float c4 = c * c;
    c4 *= c4;
    float c8 = c4 * c4;
    float c16 = c8 * c8;
    float c32 = c16 * c16;
    float c64 = c32 * c32;
    float c128 = c64 * c64;
    float c256 = c128 * c128;
    float c512 = c256 * c256;
    return vec3(1.0, 0.92, 0.75) * (c8 * c4 * 0.25 + c512 * c256 * c128 * c4 * 2.0);
}
