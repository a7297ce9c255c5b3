// The cheap smooth wave that stands in for the sine wherever a pattern only needs to undulate.

// A smooth wave of period 2 pi, within 0.0011 of the sine: two parabolas, refined once. For patterns
// that only need to undulate it is as good as the sine, and a software rasteriser's sine costs about
// twice as much.
// The same wave of a phase in turns from half a period on (x / 2 pi + 0.5), for a phase worked out ahead.
float waveOfTurns(float turns) {
    float t = fract(turns) * 2.0 - 1.0; // one period as t runs over -1 ... 1
    float y = 4.0 * t * (1.0 - abs(t));
    return y + 0.225 * y * (abs(y) - 1.0);
}

float wave(float x) {
    return waveOfTurns(x * 0.15915494 + 0.5);
}
