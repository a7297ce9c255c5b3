// Skinning: a vertex moved by up to four bones' influences, for the models that have bones.
const int MAX_BONES = 20;

uniform mat4 final_bone_matrices[MAX_BONES];
uniform int has_bones;

// `local` and `localNormal` moved by the vertex's bones (the stage's bone_ids and bone_weights), when the
// model has them.
void skin(inout vec4 local, inout vec3 localNormal) {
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
}
