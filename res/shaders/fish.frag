#version 460 core
// Lit model colour with a soft underwater look: a cool rim and a blue-green tint that deepens below y = 0.
struct Light {
    vec3 position;
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
};

uniform Light light;
uniform vec3 colour;

layout(early_fragment_tests) in;

in vec3 world_position;
in vec3 world_normal;
flat in vec3 eye_position;

out vec4 frag_colour;

const vec3 waterTint = vec3(0.55, 0.85, 0.9);
const vec3 rimColour = vec3(0.25, 0.55, 0.6);

// The vector scaled to unit length, or the fallback where it is too short to have a direction. The
// squared length against the squared limit: the same test as the length, without its square root.
vec3 directionOr(vec3 v, vec3 fallback) {
    float lengthSquared = dot(v, v);
    return lengthSquared > 1e-10 ? v * inversesqrt(lengthSquared) : fallback;
}

void main() {
    vec3 v = directionOr(eye_position - world_position, vec3(0.0, 1.0, 0.0));
    vec3 n = directionOr(world_normal, v);
    // Thin blades and fins are seen from both sides.
    if (dot(n, v) < 0.0) n = -n;
    vec3 l = directionOr(light.position - world_position, vec3(0.0, 1.0, 0.0));

    float diffuse = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    // The 32nd power by squaring: five products instead of a logarithm and an exponential.
    float specular = max(dot(n, h), 0.0);
    specular *= specular;
    specular *= specular;
    specular *= specular;
    specular *= specular;
    specular *= specular * 0.4;
    vec3 lit = colour * (light.ambient + light.diffuse * diffuse) + light.specular * specular;

    float edge = 1.0 - max(dot(n, v), 0.0);
    float rim = edge * edge * edge;
    float depth = clamp(-world_position.y / 12.0, 0.0, 1.0);
    lit = mix(lit, lit * waterTint, depth * 0.6) + rimColour * rim * (0.15 + 0.2 * depth);
    frag_colour = vec4(lit, 1.0);
}
