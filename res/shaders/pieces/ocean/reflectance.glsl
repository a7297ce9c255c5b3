// How the water mirrors the light: its reflectance by the view's angle, softened near grazing, bright
// reflections broken into slivers by the ripples, and bright water rolled off below white. Needs the
// mirrored sky's piece (`swingFactor`).

// The reflection image stores light up to white; a sunlit cloud mirrored in it arrives as one flat white
// patch. Real water breaks such a bright image into slivers along the ripples, so where the mirrored
// light is bright the ripple slopes tilt parts of it away from the eye and parts towards it. The
// brightness comes in linearly, which the ripples' own pattern hides; a smoothstep costs a software
// rasteriser at every pixel.
vec3 sparkle(vec3 reflection, vec3 n) {
    float bright = clamp((dot(reflection, vec3(0.299, 0.587, 0.114)) - 0.82) * 6.25, 0.0, 1.0);
    float facing = clamp(0.5 + (n.x * 0.6 - n.z * 0.8) * 5.0, 0.0, 1.0);
    return reflection * (1.0 - bright * 0.3 * (1.0 - facing * facing));
}

// Bright water rolls off towards white instead of clipping: above a knee the brightest channel is eased
// towards just under full scale and the others are scaled with it, so the hue of a highlight stays and
// its ripples stay visible inside it.
vec3 rollOff(vec3 c) {
    const float knee = 0.72;
    const float ceiling = 0.96;
    float peak = max(max(c.r, c.g), c.b);
    if (peak <= knee) return c;
    float eased = knee + (ceiling - knee) * (1.0 - exp(-(peak - knee) / (ceiling - knee)));
    return c * (eased / peak);
}

// Water's reflectance by Schlick's rule for a refractive index of 1.33: 2 % of the light facing the eye,
// rising steeply only in the last thirty degrees before grazing, where the surface mirrors everything.
float waterFresnel(float cosView) {
    float m = 1.0 - cosView;
    float m2 = m * m;
    return 0.02 + 0.98 * m2 * m2 * m;
}

// The cosine of the view against the rippled surface, for the Fresnel mix. Near grazing the ripples may
// swing it only by a share of its flat value: a fixed swing would tip far facets towards the eye at
// random, letting the dark refraction through as a speckled line along the horizon where the water
// should mirror the sky. The swing's limit gives way linearly from 0.02 to 0.1 of elevation, where the
// two cosines hardly differ.
float grazingCosine(vec3 V, vec3 n) {
    float level = max(V.y, 0.0);
    float rippled = max(dot(V, n), 0.0);
    float swing = clamp((rippled - level) / max(level, 0.01), -1.0, 1.0);
    return mix(level * swingFactor(swing), rippled, clamp((level - 0.02) * 12.5, 0.0, 1.0));
}
