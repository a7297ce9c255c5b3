#version 460 core
// The seabed: rippled sand on the rises, darker dirt in the hollows and on slopes, lit by the scene's
// light, with two drifting layers of caustics on everything under the water.
layout(early_fragment_tests) in;

in vec3 worldPos;
in vec3 worldNormal;
in float sandBase;
flat in float sandPerUp;
in vec3 lightThrough;
in float causticsFade;
in vec2 rippleUv;
in vec2 causticsUv1;
in vec2 causticsUv2;
in vec2 causticsUv2Red;
in float shoreSurface;
in float overWash;

out vec4 fragColour;

struct Light {
    vec3 position;
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
};

uniform Light light;
uniform vec3 sand_colour;
uniform vec3 dirt_colour;
uniform float normal_blend;
uniform sampler2D normal_tex;
uniform sampler2D caustics_tex;

#include "pieces/water_level.glsl"

// How much darker the water leaves the sand: soaked up to where the last wave washed (`overWash` is the
// height over that line, pieces/shore.glsl), damp a little above, dry past the highest the swell reaches.
float wetSand(vec3 p) {
    float soaked = 1.0 - smoothstep(-0.05, 0.1, overWash);
    float damp = 1.0 - smoothstep(waterHeight, waterHeight + swellHighest - swellWaterLevel + 0.6, p.y);
    return mix(1.0, 0.62, max(soaked, 0.45 * damp));
}

// How much of the water's focused light reaches the sand: under the swell's surface there (the
// vertices' `shoreSurface`, which is the still level away from the shore). The surface never leaves the
// swell's reach of the still level, so sand further above or below than the blend's width gets what the
// still level would give it.
float causticWater(vec3 point) {
    return smoothstep(0.05, -0.25, point.y - shoreSurface);
}

// Light of different colours bends differently through the waves, so each bright line of the second
// layer carries a fringe of its own: its red falls a little to one side of the line and leaves the line's
// other edge blue-green. The shift is a fraction of a line's width, so the fringe stays part of the line.
// caustics_split - 1 sets how far the colours part (land.vert), a line about 0.014 of a tile across.
vec3 causticsAt(vec2 uv1, vec2 uv2, vec2 uv2Red) {
    vec3 first = texture(caustics_tex, uv1).rgb;
    vec3 second = vec3(texture(caustics_tex, uv2Red).r, texture(caustics_tex, uv2).gb);
    return min(first, second);
}

void main() {
    // A height field's normals all point up, so their interpolation is never zero (land.vert).
    vec3 n = normalize(worldNormal);

    // Detail from the ripple map, in a frame that follows the terrain (x along +x, y along +z): the
    // tangent is +x with its share along n taken out, (1 - n.x², -n.x n.y, -n.x n.z), whose length is
    // sqrt(1 - n.x²) for a unit n, and the bitangent, tangent × n, is then (0, -n.z, n.y) over the same
    // length. The frame is orthonormal, so the bumped normal is as long as the map's texel.
    vec3 detail = texture(normal_tex, rippleUv).rgb * 2.0 - 1.0;
    float across = inversesqrt(max(1.0 - n.x * n.x, 1e-6));
    vec3 framed = vec3(detail.x * (1.0 - n.x * n.x), -detail.x * n.x * n.y - detail.y * n.z,
                       detail.y * n.y - detail.x * n.x * n.z) * across;
    float detailLength2 = dot(detail, detail);
    float detailInverse = inversesqrt(max(detailLength2, 1e-8));
    vec3 bumped = (framed + n * detail.z) * detailInverse;
    vec3 N = normalize(mix(n, bumped, normal_blend));

    // Sand gathers on the rises; slopes and hollows show the dirt beneath. A slow, bent wave breaks
    // the boundary up so it is not a contour line.
    // The blend's argument is the height and that wave less nine times the slope, 1 - n.y: land.vert works
    // out all but the pixel's own normal, as a fraction of the blend's width (the smoothstep written out).
    float sandShare = clamp(sandBase + n.y * sandPerUp, 0.0, 1.0);
    float sandiness = sandShare * sandShare * (3.0 - 2.0 * sandShare);
    vec3 albedo = mix(dirt_colour, sand_colour, sandiness);
    // The ripples' slope doubles as grain: crests catch a little more colour than troughs.
    albedo *= 0.9 + 0.2 * detail.z + 0.08 * detail.x;

    float underWater = smoothstep(0.05, -0.25, worldPos.y - waterHeight);
    albedo *= wetSand(worldPos);

    vec3 L = normalize(light.position - worldPos);
    vec3 V = normalize(vec3(0.0, 30.0, 0.0) - worldPos);
    float diffuse = max(dot(N, L), 0.0);
    // Light loses its red first on the way down.
    vec3 lit = albedo * (light.ambient + lightThrough * diffuse);
    // The 24th power by squaring: a few products instead of a logarithm and an exponential.
    float cosHalf = max(dot(N, normalize(L + V)), 0.0);
    float p2 = cosHalf * cosHalf;
    float p8 = p2 * p2 * p2 * p2;
    // Where the map is minified its levels average the ripples' normals and the mean comes out short:
    // the ripples the pixel cannot resolve are roughness (Toksvig), which widens the lobe into a sheen of
    // the same light (half the peak at the 8th power) instead of a sparkle of single texels. An 8-bit
    // texel of level 0 is up to 0.01 short by itself.
    // sharp = 1 / (1 + 24 s / m) = m / (m + 24 s), one division.
    float shortening = max(1.0 - detailLength2 * detailInverse - 0.01, 0.0);
    float kept = max(1.0 - shortening, 0.1);
    float sharp = kept / (kept + 24.0 * shortening);
    float shine = mix(p8 * 0.5, p8 * p8 * p8, sharp) * 0.08 * (1.0 - underWater);
    lit += light.specular * shine;

    // Two layers drifting in different directions (read where land.vert puts them); their minimum keeps
    // only the bright lines where both agree, which makes the pattern swim instead of slide.
    vec3 caustics = causticsAt(causticsUv1, causticsUv2, causticsUv2Red);
    float causticStrength = causticWater(worldPos) * (0.35 + 0.65 * diffuse) * causticsFade;
    lit += caustics * causticStrength * lightThrough;

    fragColour = vec4(lit, 1.0);
}
