#version 460 core
// The picture on the screen, made from the main pass's colour and depth.
// Above the water: distance fog that melts the far water and the end of the cloud layer into the sky.
// Under the water: colour absorbed with distance, murk, a blur that grows with depth, shadows of the
// shadow map, and light shafts marched from the eye through the shadow map towards the light.
// The decision is made per pixel from where its ray starts on the near plane, against the water as the
// ocean's grid draws it there, swell and ripples, so a camera at the surface splits the screen along a
// waterline that rides the waves,
// drawn as a thin film of water on the lens, instead of switching all at once. Each of these is a piece of
// its own (pieces/post/); this file declares what they read and puts them together.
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
flat in vec3 planes;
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
flat in mat3 drawnHeights;
flat in vec4 drawnPlace;
flat in mat2 restPerWorld;
flat in float surfaceOverEye;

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
uniform float b;
uniform float blur_max_depth;
uniform int blur_size;
uniform vec3 fog_colour;
uniform vec3 water_tint_shallow;
uniform float attenuation;
uniform float murk_exponent;
uniform float ct;

// The side of the surface the whole picture shows, for a program built for one: 1 above the water, -1
// below it, 0 (unset) where the waterline may cross the picture. The program decides it from the camera
// (with a margin wider than the lens below) and builds this file with the value; built for one side,
// the shader leaves out the other side's shading, which a software rasteriser pays for at every pixel.
#include "pieces/view_side.glsl"
const int pictureSide = VIEW_SIDE;

#include "pieces/pi.glsl"
#include "pieces/water_level.glsl"
#include "pieces/post/surface.glsl"
#include "pieces/post/above_water.glsl"
#include "pieces/post/under_water.glsl"
#include "pieces/post/lens.glsl"
#include "pieces/post/edge.glsl"

// What a pixel shades once its edge is known: its own picture, with the neighbour across the edge beside
// it. Where the pixel shows the empty background (the sky, the open water) and its neighbour a surface,
// that surface is shaded and the background is the share beside it.
struct Shaded {
    ivec2 pixel; // the texel whose picture is shaded
    vec3 colour;
    float depth;
    Beside beside;
};

Shaded acrossEdge(ivec2 pixel, vec3 colour, float depth, Edge edge) {
    if (depth >= 1.0 && edge.neighbourDepth < 1.0 && edge.share > 0.0)
        return Shaded(edge.neighbour, edge.neighbourColour, edge.neighbourDepth,
                      Beside(colour, depth, 1.0 - edge.share, 0.0));
    return Shaded(pixel, colour, depth, Beside(edge.neighbourColour, edge.neighbourDepth, edge.share, 0.0));
}

// The shading, on the side of the surface the pixel sees.
vec3 shade(Shaded shaded, bool under) {
    Surface surface = surfaceAt(shaded.pixel, shaded.colour, shaded.depth, under);
    Beside beside = shaded.beside;
    beside.distance = surface.rayLength * viewDepth(beside.depth, planes);
    if (!under) return aboveWater(surface, beside);
    return underWater(surface, beside);
}

void main() {
    // Where the picture is read.
    Lens lens = lensAt();
    ivec2 pixel = pixelAt(lens.offset);
    vec3 colour = texelFetch(screenTex, pixel, 0).rgb;
    float depth = texelFetch(depthTex, pixel, 0).r;
    // The edge.
    Edge edge = edgeAt(pixel, colour, depth, lens.edgesSmooth);
    // The side and the shading.
    vec3 result = shade(acrossEdge(pixel, colour, depth, edge), lens.under) * (1.0 - lens.film);
    fragColour = vec4(max(result, vec3(0.0)), 1.0);
}
