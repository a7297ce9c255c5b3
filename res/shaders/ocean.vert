#version 460 core
// The water plane; waves live in the fragment shader, so the surface stays exactly at the clip height
// the reflection and refraction passes assume.
layout(location = 0) in vec3 position;

uniform mat4 vp;
uniform mat4 model;
uniform vec3 cam_pos;

struct Light {
    vec3 position;
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
};
uniform Light light;

out vec3 worldPos;
// Where the sun is seen from the eye, and from the eye mirrored in the water: the same for every pixel of
// the flat surface, so worked out once here instead of normalised at every pixel.
flat out vec3 sunDir;
flat out vec3 mirroredSunDir;

void main() {
    vec4 world = model * vec4(position, 1.0);
    worldPos = world.xyz;
    sunDir = normalize(light.position - cam_pos);
    vec3 mirroredEye = vec3(cam_pos.x, 2.0 * world.y - cam_pos.y, cam_pos.z);
    mirroredSunDir = normalize(light.position - mirroredEye);
    gl_Position = vp * world;
    gl_ClipDistance[0] = 1.0;
}
