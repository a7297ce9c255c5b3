// The Henyey-Greenstein phase function: how much light a cloud or the water scatters towards the eye.
#include "pieces/pi.glsl"

float henyeyGreenstein(float cosTheta, float g) {
    float g2 = g * g;
    float d = 1.0 + g2 - 2.0 * g * cosTheta;
    return (1.0 - g2) / (4.0 * PI * d * sqrt(d)); // d to the power 1.5 without a logarithm
}
