// The post-processing's shadow under the water: whether the light reaches a pixel's point, from the
// shadow map.

// The depth in the shadow map of a point `dist` from the light along its axis.
float lightDepth(float dist) {
    return ((l_far + l_near) - 2.0 * l_far * l_near / dist) / (l_far - l_near) * 0.5 + 0.5;
}

// Where a pixel's picture lies in the light's clip space, from its ray there and in the world (per unit
// along the view axis) and its depth. The sky has no depth: the water in front of it is taken 20 units out.
vec4 inLight(vec4 pixelLightRay, vec3 pixelRay, float depth) {
    return eyeInLight + pixelLightRay * (depth < 1.0 ? viewDepth(depth, planes) : 20.0 / length(pixelRay));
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
