#version 460 core
// The light sphere: object-space positions lie on the unit sphere, so they double as normals.
layout(location = 0) in vec3 position;

uniform mat4 vp;
uniform mat4 model;

out vec3 normal;
out vec3 viewRay;

void main() {
    vec4 world = model * vec4(position, 1.0);
    vec4 clip = vp * world;
    // Unproject this vertex's screen point onto the near plane: the ray from there to the vertex is the
    // viewing direction, for any projection, without needing the camera position.
    vec4 nearPoint = inverse(vp) * vec4(clip.xy / clip.w, -1.0, 1.0);
    viewRay = world.xyz - nearPoint.xyz / nearPoint.w;
    normal = position;
    gl_ClipDistance[0] = 1.0; // clip distance 0 is on for every draw; the light is never clipped
    gl_Position = clip;
}
