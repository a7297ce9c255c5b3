// The post-processing's view of one pixel: where it reads the main pass's picture, what that picture shows
// and the ray to it, and the neighbour across a smoothed edge.
#include "pieces/depth.glsl"
#include "pieces/post/picture.glsl"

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

// The picture at the texel `pixel`, `colour` and `depth` what it shows there, and the ray to it. `under`
// says which side of the surface it is seen from.
Surface surfaceAt(ivec2 pixel, vec3 colour, float depth, bool under) {
    vec2 step = vec2(pixel) + 0.5 - gl_FragCoord.xy;
    vec3 pixelRay = ray + rayStepX * step.x + rayStepY * step.y;
    float along = viewDepth(depth, planes);
    // One inverse square root for the length and the direction, instead of a root and three divisions.
    float rayLength2 = dot(pixelRay, pixelRay);
    float inverseLength = inversesqrt(rayLength2);
    float rayLength = rayLength2 * inverseLength;
    // Above the water no light ray is needed, and every such pixel looks up the one shadow texel under the
    // eye: a software rasteriser runs the water's side for every pixel, and there a read that stays in
    // its cache costs a fraction of one scattered over the large shadow map.
    vec4 pixelLightRay = under ? lightRay + lightStepX * step.x + lightStepY * step.y : vec4(0.0);
    return Surface(pixel, colour, depth, along, cam_pos + pixelRay * along, pixelRay * inverseLength, rayLength * along,
                   pixelRay, rayLength, pixelLightRay);
}
