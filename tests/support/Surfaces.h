// Checks on triangle lists of the primitive shapes, for the shapes' data and the drawables built from it.
#pragma once

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

namespace surfaces {

inline glm::vec3 vertex(const std::vector<float>& positions, unsigned int index) {
    return {positions[3 * index], positions[3 * index + 1], positions[3 * index + 2]};
}

// Checks that the triangles form one closed surface around the origin, wound counter-clockwise seen
// from outside: every directed edge occurs once and its reverse once, and every face normal points away
// from the centre.
inline void expectClosedOutward(const std::vector<float>& positions,
                                const std::vector<unsigned int>& indices) {
    ASSERT_EQ(indices.size() % 3, 0u);
    std::map<std::pair<unsigned int, unsigned int>, int> directed;
    int inward = 0;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const unsigned int v[3] = {indices[t], indices[t + 1], indices[t + 2]};
        for (int k = 0; k < 3; ++k) {
            ASSERT_LT(v[k], positions.size() / 3);
            ++directed[{v[k], v[(k + 1) % 3]}];
        }
        const glm::vec3 a = vertex(positions, v[0]), b = vertex(positions, v[1]), c = vertex(positions, v[2]);
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0);
    int unpaired = 0;
    for (const auto& [edge, count] : directed)
        if (count != 1 || directed.count({edge.second, edge.first}) == 0) ++unpaired;
    EXPECT_EQ(unpaired, 0);
    // Every undirected edge is used by exactly two triangles.
    EXPECT_EQ(directed.size(), indices.size());
}

} // namespace surfaces
