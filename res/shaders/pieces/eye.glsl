// Where the eye of a view-projection is, for a vertex stage that has the matrix and not the eye.

// The eye of a perspective view-projection: the one point whose clip x, y and w are all zero.
vec3 eyeOf(mat4 m) {
    mat3 xyw = mat3(vec3(m[0][0], m[0][1], m[0][3]), vec3(m[1][0], m[1][1], m[1][3]), vec3(m[2][0], m[2][1], m[2][3]));
    return inverse(xyw) * -vec3(m[3][0], m[3][1], m[3][3]);
}
