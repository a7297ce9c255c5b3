#version 460 core
layout(location = 0) in vec3 position;

uniform mat4 vp;
uniform mat4 model;
uniform mat4 inv_model;

struct Light {
    vec3 position;
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
};

uniform Light light;
uniform vec3 cam_pos;
uniform float cloud_scale;
uniform float cloud_speed;
uniform float ct;
uniform float hg_g;

#include "pieces/pi.glsl"

// From the eye to the point and from the point to the light, and the point across the square: linear in
// the position, so interpolated exactly.
out vec3 fromEye;
out vec3 towardsLight;
out vec2 acrossSquare;
// Where the two scales of the noise are read: linear in the position, so the interpolated value is exactly
// the pixel's own.
out vec2 broadUv;
out vec2 fineUv;
// The same for every pixel: the direction from the eye to the light, and the light that reaches a cloud.
flat out vec3 sunDir;
flat out vec3 cloudLight;
// The Henyey-Greenstein phase's terms for the lining's g (pieces/phase.glsl): 1 + g², 2g, (1 - g²) / 4π.
flat out vec3 liningPhase;
flat out float lookScale; // eight units towards the light, in the broad scale's texture coordinates

void main() {
    vec4 world = model * vec4(position, 1.0);
    fromEye = world.xyz - cam_pos;
    // A thousandth aside across the square, so the look towards the light has a direction even under it.
    towardsLight = light.position - world.xyz + vec3(1e-3, 0.0, 1e-3);
    acrossSquare = (inv_model * world).xz;
    vec2 wind = vec2(1.0, 0.35) * ct * cloud_speed;
    broadUv = world.xz * cloud_scale * 0.22 + wind * 0.2;
    fineUv = world.xz * cloud_scale + wind;
    sunDir = normalize(light.position - cam_pos);
    lookScale = 8.0 * cloud_scale * 0.22;
    cloudLight = light.ambient * 1.2 + light.diffuse * 0.85;
    liningPhase = vec3(1.0 + hg_g * hg_g, 2.0 * hg_g, (1.0 - hg_g * hg_g) / (4.0 * PI));
    gl_ClipDistance[0] = 1.0;
    gl_Position = vp * world;
}
