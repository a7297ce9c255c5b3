#version 460 core
// The water surface's texture reads and nothing else: the seabed's depth under the pixel, the two chained
// du/dv reads, the normal map for the ripples and again for the glint's finer ones, the refraction and
// the reflection image.
layout(early_fragment_tests) in;

in vec3 worldPos;

out vec4 fragColour;

uniform float ct;
uniform float wavespeed;
uniform float normal_scaling;
uniform float dudv_tiling;
uniform float dudv_strength;
uniform sampler2D reflectTex;
uniform sampler2D refractTex;
uniform sampler2D depthTex;
uniform sampler2D dudvTex;
uniform sampler2D normalTex;

void main() {
    float t = ct * wavespeed;
    vec2 ndc = gl_FragCoord.xy / vec2(textureSize(refractTex, 0));
    float floorDepth = texelFetch(depthTex, ivec2(gl_FragCoord.xy), 0).r;
    vec2 base = worldPos.xz * dudv_tiling * 0.1;
    vec2 wander = (texture(dudvTex, vec2(base.x + t, base.y)).rg * 2.0 - 1.0) * 0.1;
    vec2 dudv = texture(dudvTex, base + vec2(wander.x, wander.y + t)).rg;
    vec2 distortion = (dudv * 2.0 - 1.0) * dudv_strength;
    vec3 normal = texture(normalTex, (worldPos.xz + wander * 8.0) * normal_scaling * 0.08 + t * vec2(0.31, 0.17)).rgb;
    vec3 glintNormal = texture(normalTex, worldPos.xz * (normal_scaling * 0.96) + t * vec2(-0.2, 0.35)).rgb;
    vec3 refraction = texture(refractTex, clamp(ndc + distortion, 0.001, 0.999)).rgb;
    vec3 reflection = texture(reflectTex, clamp(vec2(ndc.x, 1.0 - ndc.y) + distortion, 0.001, 0.999)).rgb;
    fragColour = vec4(refraction + reflection * 0.5 + (normal + glintNormal) * 0.1 + floorDepth * 0.01, 1.0);
}
