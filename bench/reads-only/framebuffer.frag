#version 460 core
// The post-processing picture's texture reads and nothing else, at the places the full shader reads: the
// pixel's colour and depth, its four neighbours' colours and the depth of the one across an edge, the four
// blur taps, the underside mirror's colour and depth, and under the water the depths of the pixel's 2 x 2
// block (the shadow margin's slope) and the four texels of the shadow map around the view ray.
// Built for the side above the water, as the full shader is, it reads no shadow map; the program for both
// sides reads it at every pixel, at the texels under the eye where the pixel is above the water.
noperspective in vec4 lightRay;
noperspective in float startHeight;
flat in vec4 eyeInLight;

out vec4 fragColour;

uniform sampler2D screenTex;
uniform sampler2D depthTex;
uniform sampler2D shadowDepthTex;

#include "pieces/view_side.glsl"
#include "pieces/post/picture.glsl"

void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(depthTex, 0) - 1;
    bool under = VIEW_SIDE == 0 ? startHeight <= 0.0 : VIEW_SIDE < 0;
    vec3 sum = pictureNear(pixel);
    float depth = texelFetch(depthTex, pixel, 0).r;
    // The edge's neighbours; the one across the edge is taken to lie above.
    sum += pictureNear(pixel + ivec2(0, 1)) + pictureNear(pixel - ivec2(0, 1)) + pictureNear(pixel + ivec2(1, 0)) +
           pictureNear(pixel - ivec2(1, 0));
    depth += texelFetch(depthTex, min(pixel + ivec2(0, 1), last), 0).r;
    // The blur's taps are a few pixels out on a turned cross.
    sum += pictureNear(pixel + ivec2(3, 1)) + pictureNear(pixel - ivec2(3, 1)) + pictureNear(pixel + ivec2(-1, 2)) +
           pictureNear(pixel - ivec2(-1, 2));
    // Under the water the mirror reads the turned-down ray's pixel; above, the pixel's own.
    ivec2 mirrored = under ? ivec2(pixel.x, textureSize(screenTex, 0).y - 1 - pixel.y) : pixel;
    sum += pictureNear(mirrored) * texelFetch(depthTex, mirrored, 0).r;
#if VIEW_SIDE <= 0
    depth += dot(textureGather(depthTex, (vec2(min(pixel, last - 1)) + 1.0) / vec2(textureSize(depthTex, 0))), vec4(0.25));
    vec4 lightClip = under ? eyeInLight + lightRay * (depth * 20.0) : eyeInLight;
    vec2 shadowAt = clamp(lightClip.xy / lightClip.w * 0.5 + 0.5, 0.0, 0.999);
    sum += vec3(dot(textureGather(shadowDepthTex, shadowAt), vec4(0.05)));
#endif
    fragColour = vec4(sum * 0.05, 1.0);
}
