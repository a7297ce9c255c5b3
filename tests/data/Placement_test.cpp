/*
 * Checks the rotation matrices that orient an object, built either from three angles or from a
 * direction to face. Results are compared with matrices written out by hand, and with the previous
 * matrix where the direction alone can't decide the pose.
 */
#include "data/Placement.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

namespace {
void expectNear(const glm::mat4& a, const glm::mat4& b, float tolerance = 1e-5f) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(a[c][r], b[c][r], tolerance) << "column " << c << " row " << r;
}

glm::mat4 rotationOf(float x, float y, float z) {
    // The matrix written out column by column: Ry(y) x Rx(x) x Rz(z).
    const float cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y), cz = std::cos(z),
                sz = std::sin(z);
    // Each vec4 is a column, as glm stores matrices, so the lines read as the transpose of the
    // usual notation.
    return glm::mat4(glm::vec4(cy * cz + sy * sx * sz, cx * sz, cy * sx * sz - sy * cz, 0),
                     glm::vec4(sy * sx * cz - cy * sz, cx * cz, sy * sz + cy * sx * cz, 0),
                     glm::vec4(sy * cx, -sx, cy * cx, 0), glm::vec4(0, 0, 0, 1));
}

TEST(Placement, RotationIsYawOfPitchOfRoll) {
    const glm::vec3 cases[] = {{0, 0, 0}, {0.3f, -1.1f, 2.0f}, {1.2f, 0.4f, -0.7f}};
    for (const glm::vec3& r : cases)
        expectNear(eulerRotation(r), rotationOf(r.x, r.y, r.z));
    // Fixes the sign of the yaw: a quarter turn about y takes +z to +x.
    const glm::vec4 z = eulerRotation({0, glm::half_pi<float>(), 0}) * glm::vec4(0, 0, 1, 0);
    EXPECT_NEAR(glm::distance(z, glm::vec4(1, 0, 0, 0)), 0.0f, 1e-6f);
}

TEST(Placement, FacingBuildsTheMirroredBasis) {
    // The third column is the direction and the first is direction x up: (0, 0, 1) x (0, 1, 0) =
    // (-1, 0, 0). That order gives the determinant of -1 expected below.
    EXPECT_EQ(facingRotation({0, 0, 1}, glm::mat4(1.0f)),
              glm::mat4(glm::vec4(-1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0),
                        glm::vec4(0, 0, 0, 1)));
    const glm::mat4 r = facingRotation({5, 0, 0}, glm::mat4(1.0f)); // the length does not matter
    expectNear(r, glm::mat4(glm::vec4(0, 0, 1, 0), glm::vec4(0, 1, 0, 0), glm::vec4(1, 0, 0, 0),
                            glm::vec4(0, 0, 0, 1)));
    EXPECT_NEAR(glm::determinant(glm::mat3(r)), -1.0f, 1e-6f);
}

TEST(Placement, FacingWithoutAUsableDirectionKeepsAFinitePose) {
    const glm::mat4 before = facingRotation({1, 0, 0}, glm::mat4(1.0f));
    EXPECT_EQ(facingRotation({0, 0, 0}, before), before); // zero: the previous heading stays
    EXPECT_EQ(facingRotation({NAN, 0, 1}, before), before);

    // A direction along the y axis has no cross product with up, so the sideways axis has to come
    // from the previous matrix.
    for (const glm::vec3& up : {glm::vec3(0, 2, 0), glm::vec3(0, -1, 0)}) {
        const glm::mat4 r = facingRotation(up, before);
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k)
                EXPECT_TRUE(std::isfinite(r[c][k]));
        EXPECT_NEAR(glm::distance(glm::vec3(r[2]), glm::normalize(up)), 0.0f, 1e-6f);
        EXPECT_NEAR(glm::distance(glm::vec3(r[0]), glm::vec3(before[0])), 0.0f, 1e-6f); // sideways axis kept
        EXPECT_NEAR(glm::determinant(glm::mat3(r)), -1.0f, 1e-5f);
    }
}
} // namespace
