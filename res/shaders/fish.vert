#version 460 core
// Skinned model: up to four bone influences per vertex, lit in fish.frag.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in ivec4 bone_ids;
layout(location = 3) in vec4 bone_weights;

const int MAX_BONES = 20;

uniform mat4 vp;
uniform mat4 model;
uniform mat3 tinv_model;
uniform mat4 final_bone_matrices[MAX_BONES];
uniform int has_bones;
// World plane whose non-negative side is kept; all zeros (the default) keeps everything.
uniform vec4 clip_plane;

out vec3 world_position;
out vec3 world_normal;
flat out vec3 eye_position;

// The eye of a perspective view-projection: the one point whose clip x, y and w are all zero.
vec3 eyeOf(mat4 m) {
    mat3 xyw = mat3(vec3(m[0][0], m[0][1], m[0][3]), vec3(m[1][0], m[1][1], m[1][3]), vec3(m[2][0], m[2][1], m[2][3]));
    return inverse(xyw) * -vec3(m[3][0], m[3][1], m[3][3]);
}

void main() {
    vec4 local = vec4(position, 1.0);
    vec3 localNormal = normal;
    if (has_bones == 1) {
        vec4 skinned = vec4(0.0);
        vec3 skinnedNormal = vec3(0.0);
        float total = 0.0;
        for (int k = 0; k < 4; ++k) {
            int id = bone_ids[k];
            if (id < 0 || id >= MAX_BONES) continue;
            skinned += bone_weights[k] * (final_bone_matrices[id] * local);
            skinnedNormal += bone_weights[k] * (mat3(final_bone_matrices[id]) * localNormal);
            total += bone_weights[k];
        }
        // A vertex no usable bone holds stays in its rest pose.
        if (total > 0.0) {
            local = skinned / total;
            localNormal = skinnedNormal;
        }
    }
    vec4 world = model * local;
    world_position = world.xyz;
    world_normal = tinv_model * localNormal;
    eye_position = eyeOf(vp);
    gl_ClipDistance[0] = dot(world, clip_plane);
    gl_Position = vp * world;
}
