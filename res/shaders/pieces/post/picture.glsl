// The main pass's picture as the post-processing reads it: one texel, clamped to the picture, unblended:
// the sky is painted here, not there, so a blend across the horizon would pull black into the water's edge.

// The texel `offset` pixels from this one.
ivec2 pixelAt(vec2 offset) {
    return clamp(ivec2(floor(gl_FragCoord.xy + offset)), ivec2(0), textureSize(screenTex, 0) - 1);
}

// The picture at a texel, clamped to the picture's edge.
vec3 pictureNear(ivec2 pixel) {
    return texelFetch(screenTex, clamp(pixel, ivec2(0), textureSize(screenTex, 0) - 1), 0).rgb;
}
