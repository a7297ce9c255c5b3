// The seabed's height under a world (x, z), read from its height map (one texel per vertex of the grid,
// the vertex at x = -SEABED_HALF_WIDTH first) as the seabed lifts its grid; past the grid its border's.
float seabedHeightAt(sampler2D heights, vec2 world) {
    vec2 texels = vec2(textureSize(heights, 0));
    vec2 uv = (world / SEABED_CELL_SIZE + SEABED_HALF_WIDTH / SEABED_CELL_SIZE + 0.5) / texels;
    uv = clamp(uv, 0.5 / texels, 1.0 - 0.5 / texels);
    return textureLod(heights, uv, 0.0).r * SEABED_LIFT_RANGE - SEABED_DEPTH;
}
