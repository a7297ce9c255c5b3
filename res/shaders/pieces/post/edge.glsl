// The post-processing's smoothed edges: the share of its neighbour a pixel on a silhouette takes.
#include "pieces/depth.glsl"
#include "pieces/post/picture.glsl"

// Smoothed edges. The main pass draws one sample per pixel, so silhouettes come out as staircases. Where
// the pass reads the picture, a pixel on an edge takes a share of its neighbour across the edge (each
// side seen through its own water, see Beside): the share the edge would cover if it ran straight between
// the ends of the staircase's step, found by looking along the edge for where the pixel's side turns into
// the other. Brightness is the green channel, which carries most of it in this scene. Only edges where
// the depth jumps are smoothed: caustics, sand and clouds have sharp lines of their own that are not the
// rasteriser's steps, and the water's haze, blur and shafts are laid on after.
struct Edge {
    ivec2 neighbour;      // the texel of the neighbour across the edge, one pixel over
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

// `colour` and `depth` are the pixel's own; `wanted` is false where no edge is to be smoothed.
Edge edgeAt(ivec2 pixel, vec3 colour, float depth, bool wanted) {
    // The pixel lies on the picture, so one clamp of the pixel a step each way serves its four neighbours.
    ivec2 last = textureSize(screenTex, 0) - 1;
    ivec2 lower = max(pixel - 1, ivec2(0));
    ivec2 upper = min(pixel + 1, last);
    ivec2 abovePixel = ivec2(pixel.x, upper.y), belowPixel = ivec2(pixel.x, lower.y);
    ivec2 rightPixel = ivec2(upper.x, pixel.y), leftPixel = ivec2(lower.x, pixel.y);
    vec3 aboveColour = texelFetch(screenTex, abovePixel, 0).rgb;
    vec3 belowColour = texelFetch(screenTex, belowPixel, 0).rgb;
    vec3 rightColour = texelFetch(screenTex, rightPixel, 0).rgb;
    vec3 leftColour = texelFetch(screenTex, leftPixel, 0).rgb;
    float centre = colour.g;
    float above = aboveColour.g, below = belowColour.g, right = rightColour.g, left = leftColour.g;
    float brightest = max(max(max(above, below), max(left, right)), centre);
    float range = brightest - min(min(min(above, below), min(left, right)), centre);
    bool horizontal = abs(above + below - 2.0 * centre) >= abs(left + right - 2.0 * centre);
    float sideA = horizontal ? above : right;
    float sideB = horizontal ? below : left;
    bool towardsA = abs(sideA - centre) >= abs(sideB - centre);
    float other = towardsA ? sideA : sideB;
    vec3 neighbourColour = horizontal ? (towardsA ? aboveColour : belowColour) : (towardsA ? rightColour : leftColour);
    float middle = 0.5 * (centre + other);
    float threshold = 0.25 * abs(other - centre);

    // The depth image is the picture's size (the main pass draws both).
    ivec2 neighbour = horizontal ? (towardsA ? abovePixel : belowPixel) : (towardsA ? rightPixel : leftPixel);
    float neighbourDepth = texelFetch(depthTex, neighbour, 0).r;
    // viewDepth is n f over a denominator that shrinks as the depth grows and stays positive, so the ratio
    // of the two distances is the inverse ratio of their denominators: the comparison needs no division.
    float nearerBelow = planes.y - min(depth, neighbourDepth) * planes.z;
    float furtherBelow = planes.y - max(depth, neighbourDepth) * planes.z;
    bool jump = nearerBelow > furtherBelow * edgeDepthJump;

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
    return Edge(neighbour, edge ? share : 0.0, neighbourColour, neighbourDepth);
}
