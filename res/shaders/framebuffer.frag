#version 460 core
// The picture on the screen, made from the main pass's colour and depth.
// Above the water: distance fog that melts the ends of the ocean and of the cloud layer into the sky.
// Under the water: colour absorbed with distance, murk, a blur that grows with depth, shadows of the
// shadow map, and light shafts marched from the eye through the shadow map towards the light.
// The decision is made per pixel from where its ray starts on the near plane, so a camera crossing the
// surface splits the screen along the real waterline instead of switching all at once.
in vec2 uv;

out vec4 fragColour;

uniform sampler2D screenTex;
uniform sampler2D depthTex;
uniform sampler2D shadowDepthTex;
uniform sampler2D waterDepthTex; // a far-plane placeholder; nothing renders a separate water depth

uniform mat4 iv;
uniform mat4 ip;
uniform mat4 lvp;
uniform float under_water_viewing_distance;
uniform float l_near;
uniform float l_far;
uniform int volumetric_steps;
uniform vec3 cam_pos;
uniform vec3 light_pos;
uniform vec4 near_far;
uniform float b;
uniform float max_fog_depth;
uniform float blur_max_depth;
uniform int blur_size;
uniform vec3 fog_colour;
uniform float water_tint_exponent;
uniform vec3 water_tint_shallow;
uniform vec3 water_tint_deep;
uniform float water_tint_max_depth;
uniform float attenuation;
uniform float murk_exponent;
uniform float ct;

const float waterHeight = 0.0;
const float PI = 3.14159265;

// Above the horizon the sky of the cloud layer; below it the haze over distant water, so the ocean seems
// to run on to the horizon after its plane has ended.
vec3 skyColour(vec3 dir, vec3 sunDir) {
    vec3 zenith = vec3(0.2, 0.42, 0.78);
    vec3 distantSea = vec3(0.55, 0.63, 0.74);
    vec3 sky = mix(fog_colour, zenith, pow(clamp(dir.y, 0.0, 1.0), 0.45));
    sky = mix(sky, distantSea, smoothstep(0.0, -0.06, dir.y));
    float sun = max(dot(dir, sunDir), 0.0);
    return sky + vec3(1.0, 0.92, 0.75) * (pow(sun, 12.0) * 0.25 + pow(sun, 900.0) * 2.0);
}

vec3 worldAt(vec2 texCoord, float depth) {
    vec4 view = ip * vec4(texCoord * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    return (iv * vec4(view.xyz / view.w, 1.0)).xyz;
}

// Per-pixel noise that decorrelates neighbouring pixels; it hides the banding of few march steps.
float pixelNoise(vec2 pixel) {
    return fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715))));
}

float lightDistance(float depth) {
    return 2.0 * l_near * l_far / (l_far + l_near - (depth * 2.0 - 1.0) * (l_far - l_near));
}

// 1 where the light reaches p, 0 where something in the shadow map is in front of it. Compared in
// linear distance with a small margin, so surfaces do not shadow themselves.
float lightReaches(vec4 lightClip) {
    vec3 p = lightClip.xyz / lightClip.w * 0.5 + 0.5;
    if (p.z >= 1.0) return 1.0;
    float blocker = texture(shadowDepthTex, p.xy).r;
    return lightDistance(p.z) <= lightDistance(blocker) + 0.15 ? 1.0 : 0.0;
}

float softShadow(vec3 p) {
    vec4 c = lvp * vec4(p, 1.0);
    vec2 texel = vec2(1.5 / 8192.0) * c.w;
    float sum = 0.0;
    sum += lightReaches(c + vec4(texel.x, texel.y, 0.0, 0.0));
    sum += lightReaches(c + vec4(-texel.x, texel.y, 0.0, 0.0));
    sum += lightReaches(c + vec4(texel.x, -texel.y, 0.0, 0.0));
    sum += lightReaches(c + vec4(-texel.x, -texel.y, 0.0, 0.0));
    return sum * 0.25;
}

// Brightness of the light that entered the water at q: the waves focus it into moving bands.
float surfaceFocus(vec2 q, float t) {
    float a = sin(q.x * 0.55 + t * 0.7 + 1.7 * sin(q.y * 0.23 + t * 0.31));
    float c = sin(q.y * 0.47 - t * 0.55 + 1.9 * sin(q.x * 0.19 - t * 0.27));
    float v = 0.5 + 0.25 * (a + c);
    return v * v * v * 1.6;
}

float henyeyGreenstein(float cosTheta, float g) {
    float g2 = g * g;
    return (1.0 - g2) / (4.0 * PI * pow(1.0 + g2 - 2.0 * g * cosTheta, 1.5));
}

vec3 aboveWater(vec3 colour, float depth, vec3 p, vec3 dir, float dist) {
    vec3 sunDir = normalize(light_pos - cam_pos);
    vec3 sky = skyColour(dir, sunDir);
    if (depth >= 1.0) return sky;
    // The haze lies low: rays up to the clouds cross less of it.
    float hazeDistance = dist * mix(1.0, 0.35, smoothstep(5.0, 45.0, p.y));
    float fog = clamp((1.0 - exp(-b * hazeDistance)) / (1.0 - exp(-b * max_fog_depth)), 0.0, 1.0);
    // The ocean and the seabed end at 100 units out; they are gone into the haze before that.
    float rim = smoothstep(55.0, 96.0, max(abs(p.x), abs(p.z))) * (1.0 - smoothstep(10.0, 30.0, p.y));
    return mix(colour, sky, max(fog * fog * (3.0 - 2.0 * fog), rim));
}

vec3 underWater(vec3 colour, float depth, vec3 p, vec3 dir, float dist) {
    float noise = pixelNoise(gl_FragCoord.xy);
    vec2 texel = 1.0 / vec2(textureSize(screenTex, 0));

    // Blur grows with distance: eight taps on a ring turned per pixel, so no pattern repeats.
    float radius = float(blur_size) * clamp(dist / blur_max_depth, 0.0, 1.0);
    if (radius > 0.5) {
        vec3 sum = colour;
        float angle = noise * 2.0 * PI;
        for (int i = 0; i < 8; ++i) {
            float a = angle + float(i) * (PI / 4.0);
            float r = radius * (i % 2 == 0 ? 1.0 : 0.55);
            sum += texture(screenTex, uv + vec2(cos(a), sin(a)) * r * texel).rgb;
        }
        colour = sum / 9.0;
    }

    if (depth < 1.0) colour *= mix(0.45, 1.0, softShadow(p));

    // The water's own colour: bright near the surface, deep blue further down.
    float eyeDepth = max(waterHeight - cam_pos.y, 0.0);
    float pointDepth = clamp(waterHeight - p.y, 0.0, 20.0);
    float tint = pow(clamp((eyeDepth + pointDepth) * 0.5 / water_tint_max_depth, 0.0, 1.0), water_tint_exponent);
    vec3 water = mix(water_tint_shallow, water_tint_deep, tint);
    vec3 murkColour = water * 0.42;

    // Red goes first, then green; past the viewing distance nothing is left but the water.
    vec3 transmittance = exp(-dist * attenuation * vec3(0.075, 0.03, 0.022));
    float reach = clamp(dist / under_water_viewing_distance, 0.0, 1.0);
    float murk = max(1.0 - exp(-dist * attenuation * 0.04), pow(reach, murk_exponent));
    colour = mix(colour * transmittance * mix(vec3(1.0), water, 0.35), murkColour, murk);

    // Light shafts, marched only as far as the murk lets anything be seen; a quarter of the requested
    // steps with a per-pixel offset look the same and cost a quarter.
    float marchLength = min(dist, under_water_viewing_distance);
    int steps = clamp(volumetric_steps / 4, 4, 64);
    vec4 startClip = lvp * vec4(cam_pos, 1.0);
    vec4 endClip = lvp * vec4(cam_pos + dir * marchLength, 1.0);
    float shafts = 0.0;
    for (int i = 0; i < steps; ++i) {
        float f = (float(i) + noise) / float(steps);
        vec3 s = cam_pos + dir * (marchLength * f);
        if (s.y > waterHeight) continue;
        vec3 toLight = light_pos - s;
        vec2 entry = s.xz + toLight.xz * ((waterHeight - s.y) / max(toLight.y, 1e-3));
        float fade = exp(-(waterHeight - s.y) * 0.1 - marchLength * f * 0.05);
        shafts += lightReaches(mix(startClip, endClip, f)) * surfaceFocus(entry, ct) * fade;
    }
    float phase = henyeyGreenstein(dot(dir, normalize(light_pos - cam_pos)), 0.55) * 4.0 * PI;
    colour += water_tint_shallow * shafts / float(steps) * marchLength * 0.018 * (0.5 + phase * 0.5);
    return colour;
}

void main() {
    vec3 colour = texture(screenTex, uv).rgb;
    float depth = texture(depthTex, uv).r;
    vec3 p = worldAt(uv, depth);
    vec3 start = worldAt(uv, 0.0);
    vec3 ray = p - cam_pos;
    float dist = length(ray);
    vec3 dir = ray / max(dist, 1e-6);
    vec3 result = start.y > waterHeight ? aboveWater(colour, depth, p, dir, dist) : underWater(colour, depth, p, dir, dist);
    fragColour = vec4(max(result, vec3(0.0)), 1.0);
}
