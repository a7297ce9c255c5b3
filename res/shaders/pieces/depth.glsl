// A depth buffer's value as a distance along the view axis, for every program that reads a depth image.
uniform vec4 near_far; // the camera's near and far planes

// The same perspective depth the inverse projection would undo, as a distance along the view axis.
float viewDepth(float depth) {
    float n = near_far.x;
    float f = near_far.y;
    return 2.0 * n * f / (f + n - (depth * 2.0 - 1.0) * (f - n));
}
