#version 460 core
// The seabed's texture reads and nothing else: the ripple map and the caustics' three reads.
layout(early_fragment_tests) in;

in vec3 worldPos;

out vec4 fragColour;

uniform float ct;
uniform float land_scale;
uniform vec4 caustics_scale1;
uniform vec4 caustics_scale2;
uniform vec4 caustics_speed;
uniform float caustics_split;
uniform sampler2D normal_tex;
uniform sampler2D caustics_tex;

void main() {
    vec3 detail = texture(normal_tex, worldPos.xz / land_scale).rgb;
    vec2 causticsPos = worldPos.xz * 0.4;
    vec2 uv1 = causticsPos * caustics_scale1.xy + caustics_scale1.zw + caustics_speed.xy * ct;
    vec2 uv2 = causticsPos * caustics_scale2.xy + caustics_scale2.zw + caustics_speed.zw * ct;
    vec3 second = vec3(texture(caustics_tex, uv2 * caustics_split).r, texture(caustics_tex, uv2).gb);
    fragColour = vec4(detail * 0.5 + min(texture(caustics_tex, uv1).rgb, second), 1.0);
}
