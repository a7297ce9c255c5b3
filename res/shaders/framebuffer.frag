#version 460 core
// The picture on the screen, made from the main pass's colour and depth.
// Above the water: distance fog that melts the far water and the end of the cloud layer into the sky.
// Under the water: colour absorbed with distance, murk, a blur that grows with depth, shadows of the
// shadow map, and light shafts marched from the eye through the shadow map towards the light.
// The decision is made per pixel from where its ray starts on the near plane, against the rippled water
// there, so a camera crossing the surface splits the screen along a waterline that follows the waves,
// drawn as a thin film of water on the lens, instead of switching all at once.
noperspective in vec3 ray;
noperspective in vec4 lightRay;
noperspective in float startHeight;
// One pixel's step of the view ray, of its image in the light's space and of the start height, across and
// up the screen (all three are linear across it, so one step serves everywhere).
flat in vec3 rayStepX;
flat in vec3 rayStepY;
flat in vec4 lightStepX;
flat in vec4 lightStepY;
flat in vec2 levelStep;
flat in vec4 eyeInLight;
flat in vec3 sunDir;
flat in float fogNormaliser;
flat in vec3 waterUp;
flat in vec3 waterDown;
flat in float eyeShade;
flat in vec3 beamSide;
flat in vec3 beamUp;
flat in vec2 beamPhases;
flat in mat3 worldToView;
flat in vec2 projectionScale;

out vec4 fragColour;

uniform sampler2D screenTex;
uniform sampler2D depthTex;
uniform sampler2D shadowDepthTex;
uniform sampler2D waterDepthTex; // a far-plane placeholder; nothing renders a separate water depth

uniform float under_water_viewing_distance;
uniform float l_near;
uniform float l_far;
uniform int volumetric_steps;
uniform vec3 cam_pos;
uniform vec3 light_pos;
uniform vec4 near_far;
uniform float b;
uniform float blur_max_depth;
uniform int blur_size;
uniform vec3 fog_colour;
uniform vec3 water_tint_shallow;
uniform float attenuation;
uniform float murk_exponent;
uniform float ct;

const float waterHeight = 0.0;
const float PI = 3.14159265;

// The side of the surface the whole picture shows, for a program built for one: 1 above the water, -1
// below it, 0 (unset) where the waterline may cross the picture. The program decides it from the camera
// (with a margin wider than the lens below) and builds this file with the value; built for one side,
// the shader leaves out the other side's shading, which a software rasteriser pays for at every pixel.
#ifndef VIEW_SIDE
#define VIEW_SIDE 0
#endif
const int pictureSide = VIEW_SIDE;


// The sun's broad glow and its disc: the cosine to the 12th and the 900th power, by repeated squaring,
// which gives the same powers for a dozen products instead of a logarithm and two exponentials.
vec3 sunGlow(vec3 dir, vec3 sunDir) {
    float c = max(dot(dir, sunDir), 0.0);
    float c4 = c * c;
    c4 *= c4;
    float c8 = c4 * c4;
    float c16 = c8 * c8;
    float c32 = c16 * c16;
    float c64 = c32 * c32;
    float c128 = c64 * c64;
    float c256 = c128 * c128;
    float c512 = c256 * c256;
    return vec3(1.0, 0.92, 0.75) * (c8 * c4 * 0.25 + c512 * c256 * c128 * c4 * 2.0);
}

// The zenith's share of the sky, the height of the direction to the 0.45th power. A square root eased
// up a little where it is small stays within 0.011 of the power, which takes a logarithm and an
// exponential.
float zenithShare(float up) {
    float root = sqrt(clamp(up, 0.0, 1.0));
    return root * (1.171 - 0.171 * root);
}

// Above the horizon the sky of the cloud layer; below it the haze over distant water, so the ocean seems
// to run on to the horizon after its plane has ended.
vec3 skyOrDistantSea(vec3 dir, vec3 sunDir) {
    vec3 zenith = vec3(0.2, 0.42, 0.78);
    vec3 distantSea = vec3(0.55, 0.63, 0.74);
    vec3 sky = mix(fog_colour, zenith, zenithShare(dir.y));
    sky = mix(sky, distantSea, smoothstep(0.0, -0.06, dir.y));
    return sky + sunGlow(dir, sunDir);
}

// The same perspective depth the inverse projection would undo, as a distance along the view axis.
float viewDepth(float depth) {
    float n = near_far.x;
    float f = near_far.y;
    return 2.0 * n * f / (f + n - (depth * 2.0 - 1.0) * (f - n));
}

// A smooth wave of period 2 pi, within 0.0011 of the sine: two parabolas, refined once. For patterns
// that only need to undulate it is as good as the sine, and a software rasteriser's sine costs about
// twice as much.
float wave(float x) {
    float t = fract(x * 0.15915494 + 0.5) * 2.0 - 1.0; // x is pi t, one period as t runs over -1 ... 1
    float y = 4.0 * t * (1.0 - abs(t));
    return y + 0.225 * y * (abs(y) - 1.0);
}

// Per-pixel white noise: it offsets the few march steps so their banding turns into fine grain. A
// structured pattern (interleaved gradients, Bayer) would show as a hatch over the smooth water.
float pixelNoise(vec2 pixel) {
    vec3 p = fract(vec3(pixel.xyx) * 0.1031);
    p += dot(p, p.yzx + 33.33);
    return fract((p.x + p.y) * p.z);
}

// The depth in the shadow map of a point `dist` from the light along its axis.
float lightDepth(float dist) {
    return ((l_far + l_near) - 2.0 * l_far * l_near / dist) / (l_far - l_near) * 0.5 + 0.5;
}

// The waves focus the light into bands where it enters the water: two crossing wave trains. Along a view ray
// the entry point under the light moves linearly, so each train integrates in closed form and the
// glow they give the water swells smoothly with no march noise.
float waveIntegral(vec2 k, float phase, vec2 q0, vec2 dq, float len) {
    // (1 + sin x) / 2 with x = k.q0 + phase + (k.dq) u, integrated over u in [0, len]
    float a = dot(k, q0) + phase;
    float b = dot(k, dq);
    b = b < 0.0 ? min(b, -1e-3) : max(b, 1e-3);
    const float quarter = 0.5 * PI; // cos x is the wave a quarter period on
    return 0.5 * len + 0.5 * (wave(a + quarter) - wave(a + b * len + quarter)) / b;
}

float focusedLight(vec2 q0, vec2 dq, float len, float t) {
    return (waveIntegral(vec2(0.55, 0.12), t * 0.7, q0, dq, len) + waveIntegral(vec2(-0.21, 0.47), -t * 0.55, q0, dq, len)) * 0.5;
}

float henyeyGreenstein(float cosTheta, float g) {
    float g2 = g * g;
    float d = 1.0 + g2 - 2.0 * g * cosTheta;
    return (1.0 - g2) / (4.0 * PI * d * sqrt(d));
}

// The focused light gathered over a stretch of the ray from u0 on, faded by the water it crosses.
float shaftSegment(float u0, float segment, vec3 dir) {
    vec3 middle = cam_pos + dir * (u0 + 0.5 * segment);
    // Over one segment the light's direction hardly turns: treat it as parallel there.
    vec3 towardsLight = normalize(light_pos - middle);
    vec2 slant = towardsLight.xz / max(towardsLight.y, 0.05);
    vec3 start = cam_pos + dir * u0;
    vec2 q0 = start.xz + slant * (start.y - waterHeight);
    vec2 dq = dir.xz + slant * dir.y;
    float fade = exp(-(waterHeight - middle.y) * 0.1 - (u0 + 0.5 * segment) * 0.05);
    return focusedLight(q0, dq, segment, ct) * fade;
}

// The neighbour across a smoothed edge (see edgeAt): its picture and depth and the share of it this
// pixel takes. Under the water each side of the edge is seen through its own water before the two are
// blended, so a blade against distant murk blends into the murk, not into what lies in it.
struct Beside {
    vec3 colour;
    float depth;
    float share;
    float distance; // from the eye, along nearly this pixel's ray: the neighbour lies one pixel over
};

// The picture one pixel shades and the ray to what it shows.
struct Surface {
    ivec2 pixel;     // the texel whose picture is shaded (the lens and the edge may pick a neighbour's)
    vec3 colour;     // its picture ...
    float depth;     // ... and depth
    float along;     // its distance along the view axis
    vec3 point;      // where it lies in the world
    vec3 dir;        // the direction from the eye towards it
    float dist;      // its distance from the eye
    vec3 ray;        // the pixel's ray, per unit along the view axis ...
    float rayLength; // ... and its length
    vec4 lightRay;   // that ray in the light's clip space; zero above the water, where no light ray is needed
};

// How much of the sky the haze lays over a point `p`, `dist` from the eye.
float hazeOver(vec3 p, float dist) {
    // The haze lies low: rays up to the clouds cross less of it.
    float hazeDistance = dist * mix(1.0, 0.35, smoothstep(5.0, 45.0, p.y));
    // The water and the seabed go on past the haze's full depth from every eye, so distance alone
    // decides, as it does in the air.
    float fog = clamp((1.0 - exp(-b * hazeDistance)) * fogNormaliser, 0.0, 1.0);
    return fog * fog * (3.0 - 2.0 * fog);
}

// Above the water the haze thickens slowly with distance, so the neighbour across an edge takes this
// pixel's haze; only the sky beside it differs.
vec3 aboveWater(Surface s, Beside beside) {
    vec3 sky = skyOrDistantSea(s.dir, sunDir);
    if (s.depth >= 1.0) return sky;
    vec3 near = mix(s.colour, beside.colour, beside.depth < 1.0 ? beside.share : 0.0);
    return mix(mix(near, sky, hazeOver(s.point, s.dist)), sky, beside.depth < 1.0 ? 0.0 : beside.share);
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
    float dist = depth < 1.0 ? viewDepth(depth) * length(ray + rayStepX * (float(pixel.x) + 0.5 - gl_FragCoord.x) + rayStepY * (float(pixel.y) + 0.5 - gl_FragCoord.y)) : 1e4;
    return Mirrored(texelFetch(screenTex, pixel, 0).rgb, dist, onScreen);
}

// Where a pixel's picture lies in the light's clip space, from its ray there and in the world (per unit
// along the view axis) and its depth. The sky has no depth: the water in front of it is taken 20 units out.
vec4 inLight(vec4 pixelLightRay, vec3 pixelRay, float depth) {
    return eyeInLight + pixelLightRay * (depth < 1.0 ? viewDepth(depth) : 20.0 / length(pixelRay));
}

// The same for the picture `by` pixels from the surface's, whose depth is `depth`.
vec4 inLightBeside(Surface s, vec2 by, float depth) {
    return inLight(s.lightRay + lightStepX * by.x + lightStepY * by.y, s.ray + rayStepX * by.x + rayStepY * by.y, depth);
}

// 1 where the light reaches the surface's point, 0 where something in the shadow map is in front of it.
// Near the eye one texel of the map covers tens of pixels, so a single texel draws its steps along every
// shadow's edge: the four texels around the point are each compared and weighted by how near the point
// lies (percentage-closer filtering), which turns the steps into a ramp one texel wide. A surface that
// recedes from the light across those texels would shadow itself there, so the margin grows with how fast
// the light's distance changes from texel to texel on it, found from the points of the next pixel across
// and the next up (or the one before, at the picture's last column or row): the same point function taken
// at each, on the main pass's depth there, as the edge search reads its neighbours. No derivative is
// taken, so it holds wherever the pixels of a 2 x 2 group shade different things. A surface facing the
// light keeps a small margin, so a shadow stays attached to what casts it.
float lightReaches(Surface s) {
    vec4 lightClip = inLight(s.lightRay, s.ray, s.depth);
    vec3 p = lightClip.xyz / lightClip.w * 0.5 + 0.5;
    if (p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThanEqual(p.xy, vec2(1.0)))) return 1.0;
    vec2 size = vec2(textureSize(shadowDepthTex, 0));
    vec2 texel = p.xy * size;
    // The light's projection is a perspective one: its clip w is the distance along its axis.
    float dist = lightClip.w;
    // The neighbours are the pixel's partners in a 2 x 2 block, whose depths one gather reads: the block
    // reaches up and to the right of the pixel, or back at the picture's last column or row.
    ivec2 last = textureSize(depthTex, 0) - 1;
    bvec2 back = greaterThanEqual(s.pixel, last);
    ivec2 block = max(s.pixel - ivec2(back), ivec2(0));
    vec4 depths = textureGather(depthTex, (vec2(block) + 1.0) / vec2(textureSize(depthTex, 0)));
    // Gathered as (0, 1), (1, 1), (1, 0), (0, 0) of the block: the partner across, then the one up.
    float depthX = back.y ? (back.x ? depths.x : depths.y) : (back.x ? depths.w : depths.z);
    float depthY = back.x ? (back.y ? depths.z : depths.y) : (back.y ? depths.w : depths.x);
    vec2 toward = mix(vec2(1.0), vec2(-1.0), vec2(back));
    vec4 besideX = inLightBeside(s, vec2(toward.x, 0.0), depthX);
    vec4 besideY = inLightBeside(s, vec2(0.0, toward.y), depthY);
    // The texel steps to the two neighbours, each without a division of its own: from one pixel to the
    // next the light's w changes by a thousandth or less, so both take this pixel's scale.
    vec2 scale = 0.5 * size / (dist * dist);
    vec2 acrossX = (besideX.xy * dist - lightClip.xy * besideX.w) * scale * toward.x;
    vec2 acrossY = (besideY.xy * dist - lightClip.xy * besideY.w) * scale * toward.y;
    vec2 distStep = vec2(besideX.w - dist, besideY.w - dist) * toward;
    // The distance's change per texel: the change per pixel turned through the inverse of the texel step.
    vec2 perTexel = vec2(acrossY.y * distStep.x - acrossX.y * distStep.y, acrossX.x * distStep.y - acrossY.x * distStep.x);
    float turn = abs(acrossX.x * acrossY.y - acrossX.y * acrossY.x);
    // Capped: across a silhouette the neighbouring pixel lies on another surface, and edge-on to the light
    // the step has no inverse.
    float margin = 0.03 + min((abs(perTexel.x) + abs(perTexel.y)) / max(turn, 1e-6), 0.6);
    // The four texels are those whose centres surround the point; the gather is asked for them at the
    // corner they share, where no rounding of the coordinate can pick another four, and the weights are
    // the point's place between the same four centres.
    vec2 corner = floor(texel - 0.5);
    vec2 f = texel - 0.5 - corner;
    vec4 gathered = textureGather(shadowDepthTex, (corner + 1.0) / size);
    // Compared in depth: one conversion of the point instead of one per texel.
    vec4 reached = vec4(greaterThanEqual(gathered, vec4(lightDepth(dist - margin))));
    vec2 rows = mix(reached.wx, reached.zy, f.x); // the lower and the upper pair, across
    return mix(rows.x, rows.y, f.y);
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
    float eyeDepth = max(waterHeight - cam_pos.y, 0.0);
    float surfaceDistance = s.dir.y > 1e-5 ? (waterHeight - cam_pos.y) / s.dir.y : 1e30;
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
    if (s.dir.y > 1e-4) marchLength = min(marchLength, (waterHeight - cam_pos.y) / s.dir.y);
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

// The water's height where the lens meets it, above the still level. Two motions: the swell of the
// ocean's drifting ripple field, taken where the lens is in the world so it moves as the ocean does; and
// short ripples running along the lens, taken in the lens's own coordinate, so that the camera's speed
// through the water cannot sweep them past faster than they travel (which would flicker).
const vec2 rippleDrift = vec2(0.775, 0.425); // how fast the ocean's normal map drifts, units per second
const float waterlineReach = 0.001;           // the largest height the sum below reaches

float waterlineHeight(vec3 start) {
    vec3 right = transpose(worldToView)[0];
    float along = dot(start - cam_pos, right);
    float heading = sign(dot(rippleDrift, right.xz) + 1e-4);
    vec2 drifted = start.xz - rippleDrift * ct;
    float swell = 0.0005 * wave(dot(drifted, vec2(1.1, 0.6)));
    float ripples = 0.0003 * wave(along * 134.0 - heading * ct * 9.0) + 0.0002 * wave(along * 217.0 + heading * ct * 13.0 + 1.3);
    return waterHeight + swell + ripples;
}

ivec2 pixelAt(vec2 offset) {
    return clamp(ivec2(floor(gl_FragCoord.xy + offset)), ivec2(0), textureSize(screenTex, 0) - 1);
}

// The main pass's picture `offset` pixels from this one. One texel, unblended: the sky is painted here,
// not there, so a blend across the horizon would pull black into the water's edge.
vec3 pictureAt(vec2 offset) {
    return texelFetch(screenTex, pixelAt(offset), 0).rgb;
}

// The picture `offset` pixels from this one, `colour` and `depth` what it shows there, and the ray to it.
// `under` says which side of the surface it is seen from.
Surface surfaceAt(vec2 offset, vec3 colour, float depth, bool under) {
    ivec2 pixel = pixelAt(offset);
    vec2 step = vec2(pixel) + 0.5 - gl_FragCoord.xy;
    vec3 pixelRay = ray + rayStepX * step.x + rayStepY * step.y;
    float along = viewDepth(depth);
    float rayLength = length(pixelRay);
    // Above the water no light ray is needed, and every such pixel looks up the one shadow texel under the
    // eye: a software rasteriser runs the water's side for every pixel, and there a read that stays in
    // its cache costs a fraction of one scattered over the large shadow map.
    vec4 pixelLightRay = under ? lightRay + lightStepX * step.x + lightStepY * step.y : vec4(0.0);
    return Surface(pixel, colour, depth, along, cam_pos + pixelRay * along, pixelRay / rayLength, rayLength * along,
                   pixelRay, rayLength, pixelLightRay);
}

// Smoothed edges. The main pass draws one sample per pixel, so silhouettes come out as staircases. Where
// the pass reads the picture, a pixel on an edge takes a share of its neighbour across the edge (each
// side seen through its own water, see Beside): the share the edge would cover if it ran straight between
// the ends of the staircase's step, found by looking along the edge for where the pixel's side turns into
// the other. Brightness is the green channel, which carries most of it in this scene. Only edges where
// the depth jumps are smoothed: caustics, sand and clouds have sharp lines of their own that are not the
// rasteriser's steps, and the water's haze, blur and shafts are laid on after.
struct Edge {
    ivec2 across;         // one pixel towards the neighbour across the edge
    float share;          // how much of that neighbour's picture the pixel takes, 0 ... 0.75
    vec3 neighbourColour; // the neighbour's picture ...
    float neighbourDepth; // ... and depth
};

const float edgeContrast = 0.125;   // the least brightness range, of the brightest, that is an edge ...
const float edgeContrastLow = 0.05; // ... and the least in dark places
const float edgeDepthJump = 1.02;   // the least ratio of the two sides' distances that is a silhouette
const float edgeSubpixel = 0.75;    // how far a pixel standing out of its surroundings is pulled in
// Where the search along the edge, one pixel each way, assumes an end it has not found. A software
// rasteriser pays for every read on every pixel, edge or not, so the search is short; longer steps keep
// their middle sharp and get ramps at their ends.
const float edgeReach = 3.0;

vec3 pictureNear(ivec2 pixel) {
    return texelFetch(screenTex, clamp(pixel, ivec2(0), textureSize(screenTex, 0) - 1), 0).rgb;
}

// `colour` and `depth` are the pixel's own; `wanted` is false where no edge is to be smoothed.
Edge edgeAt(ivec2 pixel, vec3 colour, float depth, bool wanted) {
    vec3 aboveColour = pictureNear(pixel + ivec2(0, 1));
    vec3 belowColour = pictureNear(pixel - ivec2(0, 1));
    vec3 rightColour = pictureNear(pixel + ivec2(1, 0));
    vec3 leftColour = pictureNear(pixel - ivec2(1, 0));
    float centre = colour.g;
    float above = aboveColour.g, below = belowColour.g, right = rightColour.g, left = leftColour.g;
    float brightest = max(max(max(above, below), max(left, right)), centre);
    float range = brightest - min(min(min(above, below), min(left, right)), centre);
    bool horizontal = abs(above + below - 2.0 * centre) >= abs(left + right - 2.0 * centre);
    float sideA = horizontal ? above : right;
    float sideB = horizontal ? below : left;
    bool towardsA = abs(sideA - centre) >= abs(sideB - centre);
    float other = towardsA ? sideA : sideB;
    ivec2 across = horizontal ? ivec2(0, towardsA ? 1 : -1) : ivec2(towardsA ? 1 : -1, 0);
    vec3 neighbourColour = horizontal ? (towardsA ? aboveColour : belowColour) : (towardsA ? rightColour : leftColour);
    float middle = 0.5 * (centre + other);
    float threshold = 0.25 * abs(other - centre);

    ivec2 neighbour = clamp(pixel + across, ivec2(0), textureSize(depthTex, 0) - 1);
    float neighbourDepth = texelFetch(depthTex, neighbour, 0).r;
    bool jump = viewDepth(max(depth, neighbourDepth)) > viewDepth(min(depth, neighbourDepth)) * edgeDepthJump;

    // One pixel each way along the edge, on this side of it: the step ends there where this side turns
    // into the other (the other side turning is seen from there).
    float aheadEnd = 0.5 * ((horizontal ? right : above) + other) - middle;
    float behindEnd = 0.5 * ((horizontal ? left : below) + other) - middle;
    vec2 ahead = vec2(abs(aheadEnd) >= threshold ? 1.0 : edgeReach, aheadEnd);
    vec2 behind = vec2(abs(behindEnd) >= threshold ? 1.0 : edgeReach, behindEnd);
    // The step's nearer end decides, if there the brightness turns the way that puts this pixel on the
    // far side of the straight edge.
    vec2 nearer = ahead.x < behind.x ? ahead : behind;
    bool outside = (nearer.y < 0.0) != (centre - middle < 0.0);
    float spanShare = outside ? 0.5 - nearer.x / (ahead.x + behind.x) : 0.0;

    // A pixel unlike all its neighbours (a blade thinner than a pixel) is pulled towards them.
    float stand = clamp(abs(0.25 * (above + below + left + right) - centre) / max(range, 1e-4), 0.0, 1.0);
    stand = stand * stand * (3.0 - 2.0 * stand);
    float share = max(spanShare, stand * stand * edgeSubpixel);
    bool edge = wanted && jump && range >= max(edgeContrastLow, brightest * edgeContrast);
    return Edge(across, edge ? share : 0.0, neighbourColour, neighbourDepth);
}

// Within a few pixels of the waterline the screen is water on a lens: a film that bends the picture on
// each side away from the line and darkens a little where it is thickest. Pushing each side's picture
// away from the line also keeps it clear of the still level, where the scene's own passes split the
// picture, so each side only ever shows what lies on its side of the water.
const float lensWidth = 9.0; // pixels beyond the still level that the film covers

// Where a pixel `reach` pixels from the line on one side reads the picture, in pixels from the line; `keepClear`
// is how far that side must stay from the line of the still level.
float lensRead(float reach, float keepClear) {
    float band = keepClear + lensWidth;
    return reach >= band ? reach : keepClear + reach * (lensWidth / band);
}

// The ripples' height on the screen is bounded so that a near plane lying almost flat on the water, where
// a millimetre spans many pixels, does not stretch the lens over the whole picture. With the lens's width
// and two pixels more it stays inside the band the program keeps between the still level and a picture
// it draws as one side only (48 pixels, waterlineBandPixels).
const float largestRipple = 24.0; // pixels

// Where a pixel reads the picture: its own texel, or within the waterline's band the lens's.
struct Lens {
    vec2 offset;      // from the pixel to where its picture is read
    bool under;       // whether the pixel sees the water's side of the surface
    float film;       // how much the film of water on the lens dims the pixel
    bool edgesSmooth; // off on the lens, whose picture is pushed apart at the waterline
};

// Where this pixel's ray leaves the near plane, against the rippled water there: the side of the surface
// this pixel sees. Distances are in pixels across the line. Only the offset and the side are chosen per
// case; the shading itself runs once, since a software rasteriser runs both sides of a branch for every
// pixel.
Lens lensAt() {
    float perPixel = max(length(levelStep), 1e-9);
    float stillLevel = (startHeight - waterHeight) / perPixel;
    float rippleScale = min(1.0, largestRipple * perPixel / waterlineReach);
    float band = waterlineReach * rippleScale / perPixel + lensWidth + 2.0;
    Lens lens = Lens(vec2(0.0), pictureSide == 0 ? stillLevel <= 0.0 : pictureSide < 0, 0.0,
                     pictureSide != 0 || abs(stillLevel) >= band);
    if (pictureSide == 0 && abs(stillLevel) < band) {
        vec3 start = cam_pos + ray * near_far.x;
        float reach = stillLevel - (waterlineHeight(start) - waterHeight) * rippleScale / perPixel;
        vec2 towardsAir = levelStep / perPixel;
        // Each side reads its picture from beyond both the rippled line and the still level.
        float clearAbove = max(reach - stillLevel, 0.0) + 1.5;
        float clearBelow = max(stillLevel - reach, 0.0) + 1.5;
        lens.under = reach <= 0.0;
        lens.offset = lens.under ? -towardsAir * (lensRead(-reach, clearBelow) + reach)
                                 : towardsAir * (lensRead(reach, clearAbove) - reach);
        // Thickest at the line, the film dims the light a little: one band, centred, soft on both sides,
        // which also smooths the steps of the line from pixel to pixel.
        lens.film = 0.3 * exp(-reach * reach / 5.0);
    }
    return lens;
}

// What a pixel shades once its edge is known: its own picture, with the neighbour across the edge beside
// it. Where the pixel shows the empty background (the sky, the open water) and its neighbour a surface,
// that surface is shaded and the background is the share beside it.
struct Shaded {
    vec2 offset; // where the shaded picture is read, from the pixel
    vec3 colour;
    float depth;
    Beside beside;
};

Shaded acrossEdge(vec2 offset, vec3 colour, float depth, Edge edge) {
    if (depth >= 1.0 && edge.neighbourDepth < 1.0 && edge.share > 0.0)
        return Shaded(offset + vec2(edge.across), edge.neighbourColour, edge.neighbourDepth,
                      Beside(colour, depth, 1.0 - edge.share, 0.0));
    return Shaded(offset, colour, depth, Beside(edge.neighbourColour, edge.neighbourDepth, edge.share, 0.0));
}

// The shading, on the side of the surface the pixel sees.
vec3 shade(Shaded shaded, bool under) {
    Surface surface = surfaceAt(shaded.offset, shaded.colour, shaded.depth, under);
    Beside beside = shaded.beside;
    beside.distance = surface.rayLength * viewDepth(beside.depth);
    if (!under) return aboveWater(surface, beside);
    return underWater(surface, beside);
}

void main() {
    // Where the picture is read.
    Lens lens = lensAt();
    ivec2 pixel = pixelAt(lens.offset);
    vec3 colour = pictureAt(lens.offset);
    float depth = texelFetch(depthTex, pixel, 0).r;
    // The edge.
    Edge edge = edgeAt(pixel, colour, depth, lens.edgesSmooth);
    // The side and the shading.
    vec3 result = shade(acrossEdge(lens.offset, colour, depth, edge), lens.under) * (1.0 - lens.film);
    fragColour = vec4(max(result, vec3(0.0)), 1.0);
}
