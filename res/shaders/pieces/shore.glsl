// The shore's reach of the swell. Needs the water level's and the swell's pieces before it.

// How far from the mean level the swell's crests and troughs reach at most, the mean's lift included: the
// band round the water line where the seabed asks where the surface is.
float swellReach() {
    float reach = 0.0;
    for (int i = 0; i < SWELL_WAVES; ++i)
        reach += swellAmplitude[i] * (1.0 + 0.5 * swellAmplitude[i] * swellChop[i] * swellWavenumber[i]);
    return reach;
}

// The height up the beach that the last wave washed, over the world's (x, z): it rises and falls with the
// longest of the swell's waves, from a little over the still level to the highest the swell reaches. One
// cheap wave instead of the swell's sum: the sand only needs the wash's rhythm, and so slow a wave is as
// good as linear across a cell of the one-unit grid.
float washLine(vec2 p, float time) {
    float rise = swellHighest - swellWaterLevel;
    float theta = swellWavenumber[0] * dot(swellDirection[0], p) - swellAngularFrequency[0] * time + swellPhase[0];
    return waterHeight + rise * (0.35 + 0.65 * wave(theta));
}

// The swell's height over the point resting at (x, z), as the ocean's grid carries it (its footprint one
// cell): swellSurface's height with the two-parabola wave for the cosine. The caustics' blend is three
// tenths of a unit wide and the wave within 0.0011 of the cosine, so the sum is off by a fraction of a
// thousandth where the seabed's vertices pay for a library cosine per wave in every pass.
float shoreSwellHeight(vec2 rest, float time) {
    float height = swellWaterLevel;
    for (int i = 0; i < SWELL_WAVES; ++i) {
        float a = swellFade(swellWavelength[i], SEABED_CELL_SIZE) * swellAmplitude[i];
        height += a * wave(swellTheta(i, rest, time) + 1.5707963) +
                  0.5 * a * a * swellChop[i] * swellWavenumber[i];
    }
    return height;
}
