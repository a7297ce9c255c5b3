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
