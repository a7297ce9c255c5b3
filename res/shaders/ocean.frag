#version 460 core
// The water surface, carried by the swell (ocean.vert). From above: the reflection and the refracted seabed, rippled by a drifting du/dv
// map, mixed by water's Fresnel reflectance, darkened with depth, softened and foamed where the seabed
// comes up to it, with the light's glint on top as sparks on finer ripples; bright water rolls off below
// white. From below: the sky through Snell's window, and beyond it the total internal reflection of the
// water itself. Whitecaps stand where the swell squeezes its crests together, and surf runs up the beach.
layout(early_fragment_tests) in;

in vec3 worldPos;
in vec2 restPos;
in vec2 swellSlope;
in vec3 swellSqueeze;
in float laceBlurShare; // the footprint in the foam map's texels, over 8
flat in float laceMean; // the foam map's mean, its last level
in float glintCovered;   // how far the glint widens by its slope's turn, from ocean.vert
in float laceGain;      // the lace's contrast given back about the mean at that footprint
in float depthShare;
in float surfTurns;
flat in vec3 sunDir;
flat in vec3 mirroredSunDir;
in vec3 lightDir;

out vec4 fragColour;

struct Light {
    vec3 position;
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
};

uniform Light light;
uniform float ct;
uniform float wavespeed;
uniform vec3 deep_colour;
uniform float deep_scale;
uniform float normal_scaling;
uniform float normal_strength;
uniform vec3 cam_pos;
uniform float ocean_mix;
uniform float fresnel_strength;
uniform float dudv_tiling;
uniform float dudv_strength;
uniform float foam_height;
uniform vec3 foam_colour;
uniform vec3 colour;
uniform sampler2D reflectTex;
uniform sampler2D refractTex;
uniform sampler2D depthTex;
uniform sampler2D dudvTex;
uniform sampler2D normalTex;
uniform sampler2D foamTex;
uniform float foam_cover; // 1 with the foam map, 0 without it: the sea then draws without foam

#include "pieces/sky.glsl"
#include "pieces/depth.glsl"
#include "pieces/wave.glsl"
#include "pieces/swell.glsl"
#include "pieces/ocean/foam.glsl"

in float fineShare[swellFineSlots]; // the fine waves' shares and phases, from ocean.vert
in float fineTurns[swellFineSlots];

// One normal-map read, taken along the chained du/dv offset so the ripples wander with the distortion:
// the ripples' tilt, their normal's x and z over its y. The map's lower levels hold the mean of the
// normals beneath, never normalised; `mean` is that read.
vec2 rippleTilt(vec2 p, float t, out vec3 mean) {
    vec2 uv = p * normal_scaling * 0.08;
    mean = texture(normalTex, uv + vec2(t * 0.31, t * 0.17)).rgb * 2.0 - 1.0;
    return mean.xy / max(mean.z, 0.05) * normal_strength * 2.2;
}

#include "pieces/ocean/mirrored_sky.glsl"
#include "pieces/ocean/reflectance.glsl"
#include "pieces/ocean/glint.glsl"

// The side of the surface the eye is on, for a program built for one: 1 above, -1 below, 0 (unset) where
// the eye is too close to the surface to tell. Every pixel of the flat surface is seen from the eye's
// side, so a program built for one side leaves out the other's shading, which a software rasteriser would
// pay for at every pixel.
#include "pieces/view_side.glsl"
const int eyeSide = VIEW_SIDE;

void main() {
    float t = ct * wavespeed;
    vec3 toEye = cam_pos - worldPos;
    float eyeDistance = length(toEye);
    vec3 V = toEye / eyeDistance;
    // On the swell a far crest can stand higher than an eye that still sees its top, so the side a
    // fragment is seen from is the face the eye sees, not the heights.
    bool fromBelow = eyeSide == 0 ? !gl_FrontFacing : eyeSide < 0;
    // The foam map at the level the footprint asks for: a finer level would pick one bubble of many per
    // pixel, and far caps would re-draw themselves as the eye moves. The lower levels pull the bubbles
    // towards the map's mean (its last level), past which the caps' threshold lets fewer through, so the
    // contrast about it is given back as the level climbs. Its gradients are taken here, where every pixel
    // of a quad runs the same code.
    vec2 laceUv = restPos * foamTiling;
    vec2 laceDx = dFdx(laceUv);
    vec2 laceDy = dFdy(laceUv);
    // The swell's short waves the mesh is too coarse to carry, as far as the pixel resolves them.
    vec2 slopeSum = swellSlope;
    vec3 squeezeSum = swellSqueeze;
    swellFineGradient(fineTurns, fineShare, slopeSum, squeezeSum);
    float jacobian = swellJacobianOf(squeezeSum);
    vec2 swellTilt = swellTiltOf(slopeSum, squeezeSum, jacobian);
    vec3 swellN = normalize(vec3(swellTilt.x, 1.0, swellTilt.y));

    // The images are the screen's size: the pixel's own texel of the depth, and the pixel's place in
    // the images from its window position rather than a perspective division of an interpolated one.
    vec2 ndc = gl_FragCoord.xy / vec2(textureSize(refractTex, 0));
    float surfaceDepth = viewDepth(gl_FragCoord.z);
    float floorDepth = viewDepth(texelFetch(depthTex, ivec2(gl_FragCoord.xy), 0).r);
    float waterDepth = max(floorDepth - surfaceDepth, 0.0);

    // Two du/dv lookups chained, so the ripples wander rather than scroll.
    vec2 base = worldPos.xz * dudv_tiling * 0.1;
    vec2 wander = (texture(dudvTex, vec2(base.x + t, base.y)).rg * 2.0 - 1.0) * 0.1;
    vec2 rippled = base + vec2(wander.x, wander.y + t);
    vec2 dudv = texture(dudvTex, rippled).rg;
    vec2 distortion = (dudv * 2.0 - 1.0) * dudv_strength;
    // Far away and where the seabed meets the surface the image must not be pulled apart.
    distortion *= clamp(waterDepth * 0.5, 0.0, 1.0) * clamp(12.0 / eyeDistance, 0.15, 1.0);

    // The normal map's ripples ride on the swell's slopes.
    vec3 longMean;
    vec2 tilt = rippleTilt(restPos + wander * 8.0, t, longMean) + swellTilt;
    vec3 n = normalize(vec3(tilt.x, 1.0, tilt.y));
    // The images are those of the still water: the swell's tilt bends their lookup as the ripples do.
    distortion += swellN.xz * (0.06 * clamp(waterDepth, 0.0, 1.0) * clamp(12.0 / eyeDistance, 0.15, 1.0));
    vec3 L = lightDir;

    // Each side of the surface sees the refraction image, the sky and the end of the cloud layer along
    // rays of its own. A pixel sees one side only, so the rays are chosen first and each is looked up
    // once: a software rasteriser runs both sides of a branch for every pixel, and a GPU saves the same
    // reads where a group of pixels straddles the waterline.
    float cosBelow = max(dot(V, -n), 0.0);
    // Towards the edge of Snell's window the whole sky down to the horizon is squeezed into a thin band,
    // so the ripples pull the image about harder there.
    float squeeze = 1.0 + 2.5 * (1.0 - smoothstep(0.7, 0.95, cosBelow));
    vec2 refractBelow = ndc + (distortion * 2.0 + n.xz * 0.18) * squeeze;
    vec3 refraction = texture(refractTex, clamp(fromBelow ? refractBelow : ndc + distortion, 0.001, 0.999)).rgb;

    // From below, the sky along the bent ray, which runs down to the pale horizon as it nears the
    // critical angle. From above, the sky in the rippled mirror.
    vec3 skyward = refract(-V, -n, 1.33);
    skyward = dot(skyward, skyward) > 0.0 ? skyward : vec3(0.0, 0.01, 0.0) - V * vec3(1.0, 0.0, 1.0);
    skyward.y = max(skyward.y, 0.0);
    vec3 skyRipple = rippledSky(reflect(-V, vec3(0.0, 1.0, 0.0)), V, n);
    vec3 sky = skyColour(fromBelow ? normalize(skyward) : skyRipple, fromBelow ? sunDir : mirroredSunDir);
    float beyond = beyondClouds(worldPos, fromBelow ? -V : reflect(-V, vec3(0.0, 1.0, 0.0)));

    // The glint's ripples, and the mirrored slope's turn across a pixel that covers 4 to 8 or more of their
    // texels (glintCovered): a lobe narrower than that sparkles as the eye moves, so it widens into the
    // pixel's sheen.
    vec3 shortMean;
    vec2 shortSlope = glintSlope(worldPos.xz, t, shortMean);
    // The mirrored slope is the tilt the normal was built from (its x and z over its y).
    vec2 slopeDx = dFdx(tilt + shortSlope), slopeDy = dFdy(tilt + shortSlope);
    float slopeTurn = 2.0 * glintCovered * (dot(slopeDx, slopeDx) + dot(slopeDy, slopeDy));
    if (fromBelow) {
        // Snell's window: inside the critical angle light gets through, outside the surface is a mirror
        // of the dim water below. The rippled normal makes its edge wobble.
        float cosView = cosBelow;
        float window = smoothstep(0.64, 0.74, cosView);
        vec3 through = mix(refraction, sky, beyond);
        // The slopes also gather and spread the light they let through: the ripples show as a faint
        // bright-dark pattern over the sky, calmed with distance where the normal map is squeezed into
        // fewer pixels than it has texels and would only add grain.
        float calm = clamp(10.0 / eyeDistance, 0.0, 1.0);
        float slopeShade = (clamp(0.5 + (n.x * 0.6 - n.z * 0.8) * 4.0, 0.0, 1.0) - 0.5) * calm;
        through *= 1.0 + 0.28 * slopeShade;
        float grazing = 1.0 - cosView;
        float grazing2 = grazing * grazing;
        float enter = 1.0 - grazing2 * grazing2 * grazing;
        // What the mirror shows is the water's own blue just below the horizon, the colour the murk
        // turns everything into, so the surface melts into it with distance. Near the window it mirrors
        // the lit water just under the surface, a little greener and brighter, and the ripples shade it.
        vec3 lightSum = light.ambient + light.diffuse;
        vec3 internal = vec3(0.04, 0.17, 0.28) * lightSum;
        internal = mix(internal, vec3(0.07, 0.27, 0.34) * lightSum, smoothstep(0.35, 0.64, cosView));
        internal *= 1.0 + 0.3 * slopeShade;
        vec3 colourBelow = mix(internal, through * enter + internal * (1.0 - enter), window);
        // A bright rim where the window's edge scatters light, shimmering as the ripples and the time move
        // the glints along it.
        float rim = smoothstep(0.6, 0.66, cosView) * (1.0 - smoothstep(0.67, 0.74, cosView));
        float shimmer = 0.55 + 0.45 * wave(ct * 2.3 + (dudv.x - dudv.y) * 6.0 + dot(worldPos.xz, vec2(0.9, 0.6)));
        colourBelow += vec3(0.5, 0.72, 0.76) * rim * (0.3 + 0.6 * shimmer * shimmer);
        fragColour = vec4(colourBelow, 1.0);
        return;
    }
    vec2 reflectUv = clamp(vec2(ndc.x, 1.0 - ndc.y) + distortion, 0.001, 0.999);
    vec3 reflection = mix(texture(reflectTex, reflectUv).rgb, sky, beyond);

    // The seabed fades through turquoise into the deep colour with the length of water in front of it.
    float turbidity = 1.0 - exp(-waterDepth / deep_scale);
    vec3 shallowTint = vec3(0.55, 0.88, 0.85);
    refraction *= mix(vec3(1.0), shallowTint, clamp(waterDepth * 0.25, 0.0, 1.0));
    refraction = mix(refraction, deep_colour * (light.ambient * 2.0 + light.diffuse * 0.6), turbidity);

    reflection = sparkle(reflection, n);

    // The Fresnel term sees the ripples' tilt at fresnel_strength of its size: the normal map's slopes
    // are drawn steep for the refraction's distortion, and the reflectance, which climbs steeply near
    // grazing, would turn them into a speckle of bright and dark facets.
    float cosView = grazingCosine(V, normalize(mix(vec3(0.0, 1.0, 0.0), n, fresnel_strength)));
    float reflectance = waterFresnel(cosView);
    vec3 water = mix(refraction, reflection, reflectance);
    water = mix(colour * (light.ambient + light.diffuse * 0.4), water, ocean_mix);

    // The glint takes the half vector's slope alone, which its length does not change.
    vec3 H = L + V;
    float lost = lostVariance(longMean) + lostVariance(shortMean) + slopeTurn;
    float glitter = glint(tilt, shortSlope, H, lost) * 5.0;

    float edgeFade = clamp(waterDepth / 0.35, 0.0, 1.0);
    vec3 sparks = light.specular * glitter * edgeFade;
    vec3 result = water + sparks;
    // Most of the sea carries no foam: a GPU skips the foam map's read and the foam's shading there.
    if (foam_cover > 0.0 && (depthShare < surfReach || whitecapPossible(jacobian))) {
        float lace = clamp(laceMean + (textureGrad(foamTex, laceUv, laceDx, laceDy).r - laceMean) * laceGain, 0.0, 1.0);
        float laceBlur = clamp(laceBlurShare, 0.0, 1.0);
        // The longest wave runs close to the wind: its heading tells a crest's breaking front from its back.
        float front = clamp(0.5 + 12.0 * dot(slopeSum, swellDirection[0]), 0.0, 1.0);
        float foam = foam_cover * max(whitecap(jacobian, lace, front, laceBlur),
                                      surf(depthShare, worldPos.y - swellWaterLevel, surfTurns, lace));
        result = mix(water + sparks * (1.0 - foam), foamShade(foam_colour, light.ambient, light.diffuse, L, swellN, lace), foam);
    }
    fragColour = vec4(rollOff(result), edgeFade);
}
