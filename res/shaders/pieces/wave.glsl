// The cheap smooth wave that stands in for the sine wherever a pattern only needs to undulate.

// A smooth wave of period 2 pi, within 0.0011 of the sine: two parabolas, refined once. For patterns
// that only need to undulate it is as good as the sine, and a software rasteriser's sine costs about
// twice as much.
float wave(float x) {
    float t = fract(x * 0.15915494 + 0.5) * 2.0 - 1.0; // x is pi t, one period as t runs over -1 ... 1
    float y = 4.0 * t * (1.0 - abs(t));
    return y + 0.225 * y * (abs(y) - 1.0);
}
