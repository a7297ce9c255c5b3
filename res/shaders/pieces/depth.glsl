// A depth buffer's value as a distance along the view axis, for every program that reads a depth image.
uniform vec4 near_far; // the camera's near and far planes

// The same perspective depth the inverse projection would undo, as a distance along the view axis.
float viewDepth(float depth) {
    float n = near_far.x;
    float f = near_far.y;
    return 2.0 * n * f / (f + n - (depth * 2.0 - 1.0) * (f - n));
}

// The same distance from the planes' terms worked out once for the frame, (n f, f, f - n) (depthPlanes):
// f + n - (2 depth - 1)(f - n) is twice f - depth (f - n), so the distance is n f / (f - depth (f - n)).
vec3 depthPlanes() { return vec3(near_far.x * near_far.y, near_far.y, near_far.y - near_far.x); }

float viewDepth(float depth, vec3 planes) {
    return planes.x / (planes.y - depth * planes.z);
}
