/*
 * Finds a bone's bind-pose transform by walking from it up to the root.
 */
#include "assetgen/ModelData.h"

#include <glm/gtc/matrix_transform.hpp>

namespace assetgen {

glm::mat4 ModelData::bindGlobal(int bone) const {
    glm::mat4 m(1.0f);
    for (int b = bone; b >= 0; b = bones[static_cast<std::size_t>(b)].parent) {
        // Each parent is multiplied on the left, so it applies after its child.
        m = glm::translate(glm::mat4(1.0f), bones[static_cast<std::size_t>(b)].bindTranslation) * m;
    }
    return m;
}

} // namespace assetgen
