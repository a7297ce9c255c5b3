// The ocean's foam: whitecaps where the swell squeezes its crests together and surf where the water runs
// out over the island's beach, both textured by the foam map (bubble lace and wind streaks) read at the
// water's rest point, so the foam rides on the water. Needs the swell piece and `wave`.

// The foam map's repeats per world unit: its larger bubbles come out a third of a unit across.
const float foamTiling = 0.3;

// How much of a pixel the whitecaps cover, from the surface's Jacobian there, the side of the crest and the
// foam map (its lace and streaks). A breeze's caps are sparse and lacy: only the most squeezed crests foam,
// and there the lace's bright walls come first, its filled cells only where the squeeze is hardest, with the
// water showing between the bubbles and through the foam itself. The breaking front (`front` 1, where the
// surface falls away downwind) is the densest; the foam left behind on the back (0) thins into the
// brightest streaks, so a cap softens and fades as the crest that made it passes. `blur` (0 to 1) is how
// far the map's read level has averaged the walls into the cells, which lowers their brightness.
// The squeeze past which a crest starts to foam (the Jacobian's shortfall beyond swellFoamStart).
const float whitecapEarly = 0.085;

bool whitecapPossible(float jacobian) {
    return 1.0 - jacobian + whitecapEarly > swellFoamStart;
}

float whitecap(float jacobian, float lace, float front, float blur) {
    float density = swellFoam(jacobian - whitecapEarly) * (0.5 + 0.5 * front);
    float threshold = 0.8 + 0.1 * blur - 0.35 * density;
    return min(density * 2.0, 0.95) * clamp((lace - threshold) * 5.0, 0.0, 1.0);
}

// Surf: foam lines that the waves push up the beach and draw back, where the water over the seabed (its
// depth along the vertical over the foam's height) runs out. `lift` is the swell's height over the mean
// level: a crest carries the wash higher and a trough draws it back, and the lines themselves run
// shorewards as the waves come in.
// Past this depth share (the outer lines' reach) the surf is nowhere.
const float surfReach = 2.4; // the wash, however high a crest carries it, stays inside

// Where the surf's lines stand, as the phase of their wave in turns (as waveOfTurns takes it): they run
// shorewards with the time, and a slow wave along the shore bends them. Slow across the cells, so worked
// out per vertex.
float surfLinesTurns(float depthShare, vec2 rest, float time) {
    return (depthShare * 7.0 + time * 1.7 + 0.6 * wave(dot(rest, vec2(0.23, 0.17)))) * 0.15915494 + 0.5;
}

float surf(float depthShare, float lift, float linesTurns, float lace) {
    // Linear ramps: a software rasteriser pays for each smoothstep at every pixel of the sea.
    float reach = 0.45 + 2.0 * lift;
    float wash = clamp((reach + 0.05 - depthShare) * 3.3, 0.0, 1.0);
    float lines = 0.5 + 0.5 * waveOfTurns(linesTurns);
    float zone = clamp(surfReach - depthShare, 0.0, 1.0);
    float body = max(wash, zone * clamp((lines - 0.25) * 2.2, 0.0, 1.0));
    return body * clamp((lace + 0.35 * wash - 0.15) * 2.5, 0.0, 1.0);
}

// Foam is lit like a rough white surface: bright where it faces the sun, a little blue in the shade of its
// bubbles. `tint` is the surf's old lilac, kept a little in the bubbles' shadows.
vec3 foamShade(vec3 tint, vec3 ambient, vec3 diffuse, vec3 L, vec3 n, float lace) {
    float lit = 0.55 + 0.45 * max(dot(n, L), 0.0);
    vec3 white = mix(vec3(0.66, 0.72, 0.80), vec3(0.97, 0.98, 1.0), lace);
    vec3 shade = mix(tint * 1.3, white, 0.6 + 0.4 * lace);
    return shade * (ambient + diffuse * lit) * 1.15;
}
