#include "assetgen/ModelData.h"

#include <glm/gtc/matrix_transform.hpp>

namespace assetgen {

glm::mat4 ModelData::bindGlobal(int bone) const {
    glm::mat4 m(1.0f);
    for (int b = bone; b >= 0; b = bones[static_cast<std::size_t>(b)].parent) {
        m = glm::translate(glm::mat4(1.0f), bones[static_cast<std::size_t>(b)].bindTranslation) * m;
    }
    return m;
}

void computeSmoothNormals(ModelPart& part) {
    std::vector<glm::vec3> sum(part.positions.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const glm::vec3& a = part.positions[part.indices[i]];
        const glm::vec3& b = part.positions[part.indices[i + 1]];
        const glm::vec3& c = part.positions[part.indices[i + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k)
            sum[part.indices[i + k]] += n;
    }
    for (std::size_t v = 0; v < sum.size(); ++v) {
        const float len = glm::length(sum[v]);
        part.normals[v] = len > 1e-12f ? sum[v] / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

} // namespace assetgen
