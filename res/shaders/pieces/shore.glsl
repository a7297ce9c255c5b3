// How far from the mean level the swell's crests and troughs reach at most, the mean's lift included: the
// band round the water line where the seabed asks where the surface is.
float swellReach() {
    float reach = 0.0;
    for (int i = 0; i < SWELL_WAVES; ++i)
        reach += swellAmplitude[i] * (1.0 + 0.5 * swellAmplitude[i] * swellChop[i] * swellWavenumber[i]);
    return reach;
}
