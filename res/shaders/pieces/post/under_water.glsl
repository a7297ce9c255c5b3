// The post-processing under the water: the blur, the shadow, the water in front of the picture, the
// underside's mirror and the light shafts.
#include "pieces/phase.glsl"
#include "pieces/post/light_shafts.glsl"
#include "pieces/post/shadow.glsl"

// Per-pixel white noise: it offsets the few march steps so their banding turns into fine grain. A
// structured pattern (interleaved gradients, Bayer) would show as a hatch over the smooth water.
float pixelNoise(vec2 pixel) {
    vec3 p = fract(vec3(pixel.xyx) * 0.1031);
    p += dot(p, p.yzx + 33.33);
    return fract((p.x + p.y) * p.z);
}

// The water's own colour: the light field of the water around the eye, brightest looking up towards the
// surface and darkest looking down, deepening with the eye's depth. It depends on the ray alone, not on
// what the ray hits, so everything far enough away fades into one seamless colour.
vec3 waterLight(vec3 dir) {
    return mix(waterDown, waterUp, smoothstep(-0.35, 0.8, dir.y));
}

// Red goes first, then green; past the viewing distance nothing is left but the water.
vec3 throughWater(vec3 colour, vec3 dir, float dist) {
    // The four decays are powers of one: one exponential and a few products instead of four exponentials.
    float e1 = exp(-dist * attenuation * 0.005);
    float e2 = e1 * e1;
    float e3 = e2 * e1;
    float e4 = e2 * e2;
    float e8 = e4 * e4;
    vec3 transmittance = vec3(e8 * e2, e4, e3); // exp(-dist * attenuation * (0.05, 0.02, 0.015))
    float reach = clamp(dist / under_water_viewing_distance, 0.0, 1.0);
    float murk = max(1.0 - e8, smoothstep(0.0, 1.0, pow(reach, murk_exponent * 0.5)));
    return mix(colour * transmittance * mix(vec3(1.0), water_tint_shallow, 0.3), waterLight(dir), murk);
}

// What the underside of the surface mirrors for an eye just below it: the water along the direction
// turned down, read from the picture itself where that direction is on the screen (the mirrored eye is
// almost the eye), and the water's own colour where it is not.
struct Mirrored {
    vec3 picture;   // the picture's colour along the turned-down ray, before the water in front of it
    float distance; // how far that ray runs before it meets something
    float onScreen; // how much of the mirror the picture supplies; the water's own colour fills the rest
};

Mirrored mirroredWater(vec3 dir, bool wanted) {
    vec3 down = vec3(dir.x, -dir.y, dir.z);
    vec3 view = worldToView * down;
    vec2 at = view.xy * projectionScale / max(-view.z, 1e-4) * 0.5 + 0.5;
    vec2 inside = smoothstep(vec2(0.0), vec2(0.2), at) * smoothstep(vec2(0.0), vec2(0.2), 1.0 - at);
    float onScreen = view.z < 0.0 && wanted ? inside.x * inside.y : 0.0;
    // Where nothing is mirrored the reads go to this pixel's own texels, which are already at hand: a
    // software rasteriser runs this for every pixel, and reads scattered over the picture are slow.
    ivec2 pixel = onScreen > 0.0 ? ivec2(at * vec2(textureSize(screenTex, 0))) : ivec2(gl_FragCoord.xy);
    float depth = texelFetch(depthTex, pixel, 0).r;
    float dist = depth < 1.0 ? viewDepth(depth, planes) * length(ray + rayStepX * (float(pixel.x) + 0.5 - gl_FragCoord.x) + rayStepY * (float(pixel.y) + 0.5 - gl_FragCoord.y)) : 1e4;
    return Mirrored(texelFetch(screenTex, pixel, 0).rgb, dist, onScreen);
}

// Under the water: the blur, the shadow, the water in front of the picture, its mirror under the surface
// and the light shafts, for the picture `s` with `beside` the neighbour across an edge.
vec3 underWater(Surface s, Beside beside) {
    vec3 colour = s.colour;
    float noise = pixelNoise(vec2(s.pixel) + 0.5);

    // Blur grows with distance: four taps on a cross turned per pixel, so no pattern repeats. Each tap
    // reads one texel: the turned cross already smooths, and a filtered read costs four on a software
    // rasteriser, which runs this for every pixel whichever side of the surface it shows.
    float radius = float(blur_size) * clamp(s.dist / blur_max_depth, 0.0, 1.0);
    // The sine from the cosine: the same direction for one trigonometric function instead of two.
    float turnCos = wave(noise * 2.0 * PI + 0.5 * PI);
    float turnSin = sqrt(max(1.0 - turnCos * turnCos, 0.0)) * (noise < 0.5 ? 1.0 : -1.0);
    vec2 axis = vec2(turnCos, turnSin) * radius;
    vec2 across = vec2(-axis.y, axis.x) * 0.6;
    ivec2 last = textureSize(screenTex, 0) - 1;
    colour = (colour * 2.0 + texelFetch(screenTex, clamp(s.pixel + ivec2(axis), ivec2(0), last), 0).rgb +
              texelFetch(screenTex, clamp(s.pixel - ivec2(axis), ivec2(0), last), 0).rgb +
              texelFetch(screenTex, clamp(s.pixel + ivec2(across), ivec2(0), last), 0).rgb +
              texelFetch(screenTex, clamp(s.pixel - ivec2(across), ivec2(0), last), 0).rgb) / 6.0;

    // One read of the shadow map serves the surface seen here and the water in front of it: a fish
    // shading the sand also shades the column of water above that sand.
    float lit = lightReaches(s);
    float shadow = mix(0.45, 1.0, lit);
    if (s.depth < 1.0) colour *= shadow;

    // Just under the surface, the underside outside Snell's window mirrors the water beneath it so
    // closely that the join at the horizon would show: there the ray, turned back down, runs on through
    // the water. Deeper down the surface near the horizon is far enough for the murk to hide the join,
    // and the ocean's own shaded mirror stays as it is.
    float eyeDepth = max(surfaceOverEye - cam_pos.y, 0.0);
    float surfaceDistance = s.dir.y > 1e-5 ? (surfaceOverEye - cam_pos.y) / s.dir.y : 1e30;
    float mirror = s.depth < 1.0 && s.dist >= surfaceDistance * 0.98 ? 1.0 - smoothstep(0.45, 0.62, s.dir.y) : 0.0;
    mirror *= 1.0 - smoothstep(0.08, 0.4, eyeDepth);
    Mirrored mirrored = mirroredWater(s.dir, mirror > 0.0);
    // The water in front of the picture and of its mirrored part is taken in one pass: the two differ
    // only in the colour, direction and distance handed over, blended by the mirror's weight.
    vec3 down = vec3(s.dir.x, -s.dir.y, s.dir.z);
    float picked = mirror * mirrored.onScreen;
    colour = throughWater(mix(colour, mirrored.picture, picked), mix(s.dir, down, picked), mix(s.dist, mirrored.distance, picked));
    colour = mix(colour, waterLight(down), mirror - picked);
    colour = mix(colour, throughWater(beside.colour * (beside.depth < 1.0 ? shadow : 1.0), s.dir, beside.distance), beside.share);
    float mirrorReach = mix(under_water_viewing_distance, min(mirrored.distance, under_water_viewing_distance), mirrored.onScreen);

    // Light shafts along the ray as far as the murk lets anything be seen and no further than the
    // surface. The focused light integrates exactly along the whole ray in one piece, with the light's
    // direction taken at the ray's middle, so no step count refines it; asking for none switches the
    // shafts off. One piece rather than a loop of pieces: a software rasteriser runs a loop's body under
    // a mask at least once and keeps its values in memory, which made the loop cost more than the rest
    // of this shader, while a GPU runs the straight code as fast. The shadow read above stands for the
    // whole ray.
    if (volumetric_steps <= 0) return colour;
    float marchLength = min(mix(s.dist, beside.distance, beside.share), under_water_viewing_distance);
    if (s.dir.y > 1e-4) marchLength = min(marchLength, (surfaceOverEye - cam_pos.y) / s.dir.y);
    // Where the surface mirrors, the light is gathered along the mirrored ray on its way down instead,
    // where the bands fade with depth as they do just below the horizon. One integral, along a ray that
    // turns over smoothly with the mirror's weight, so the window's rim shows no edge.
    float gatherLength = mix(max(marchLength, 0.0), mirrorReach, mirror);
    vec3 gatherDir = normalize(mix(s.dir, vec3(s.dir.x, -s.dir.y, s.dir.z), mirror));
    float shafts = shaftSegment(0.0, gatherLength, gatherDir);
    // Averaged along the ray the bands wash out; what stays is how much focused light the ray gathers,
    // a slow swell of the in-scattered glow.
    float reachLit = max(marchLength, 1e-3);
    float focus = shafts / max(gatherLength, 1e-3) / 0.5 * mix(0.3, 1.0, lit);
    // The mirrored ray gathers its focused light on the way down, where the bands fade with depth.
    float phase = henyeyGreenstein(dot(s.dir, sunDir), 0.55) * 4.0 * PI;

    // The shafts themselves: parallel beams from the surface towards the light, seen in perspective as
    // streaks fanning out from the light's vanishing point (and converging again opposite it). Across
    // the beams only the angle around the light's direction matters, so two sines of that angle with
    // whole-number frequencies (seamless all round) draw them, drifting with the time and the eye's
    // position. Analytic and smooth: no march noise and no extra texture read.
    vec2 beamPlane = vec2(dot(s.dir, beamSide), dot(s.dir, beamUp));
    float aside = length(beamPlane);
    // A diamond angle, cheaper than the arc tangent and as good for drawing seamless beams: it runs
    // once round in 0 ... 4 as the true angle does in 0 ... 2 pi, only a little unevenly.
    float diamond = beamPlane.y >= 0.0 ? 1.0 - beamPlane.x / (abs(beamPlane.x) + beamPlane.y + 1e-6)
                                       : 3.0 + beamPlane.x / (abs(beamPlane.x) - beamPlane.y + 1e-6);
    float angle = diamond * (0.5 * PI);
    float beams = 0.6 * wave(angle * 9.0 + beamPhases.x) + 0.4 * wave(angle * 19.0 + beamPhases.y);
    beams = 0.5 + 0.5 * beams;
    beams *= beams * beams;
    // At the vanishing point the beams shrink into one bright glow, where high frequencies would alias.
    beams = mix(0.3, beams, smoothstep(0.04, 0.45, aside));
    // The murk hides the far end of a beam: the water that counts is an exponentially weighted length.
    // The mirrored ray goes on through the water below, gathering the glow as far as the murk allows.
    float beamLength = (1.0 - exp(-mix(reachLit, mirrorReach, mirror) * 0.07)) / 0.07;
    float shade = mix(0.35, 1.0, lit) * eyeShade;
    float glow = beamLength * (0.35 + phase * 0.65) * shade;
    colour += water_tint_shallow * glow * (0.006 * focus + 0.024 * beams);
    return colour;
}
