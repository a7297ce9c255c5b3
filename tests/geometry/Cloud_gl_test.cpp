/*
 * Checks the cloud's square as plain arrays, then draws once and reads the uniforms back from its
 * GL program. The second test separates what the draw must write itself from what was set earlier
 * and has to come through unchanged.
 */
#include "geometry/Cloud.h"
#include "support/GlContext.h"
#include "support/UniformReader.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {
TEST_F(GlTest, CloudIsOneSquareOfEdgeSevenHundred) {
    Cloud cloud;
    EXPECT_EQ(cloud.positions, (std::vector<float>{-350, 0, -350, 350, 0, -350, -350, 0, 350, 350, 0, 350}));
    EXPECT_EQ(cloud.indices.size(), 6u);
}

TEST_F(GlTest, CloudDrawSendsInverseModelLightTimeAndSampler) {
    Cloud cloud;
    cloud.setPosition(glm::vec3(0.0f, 50.0f, 0.0f));
    Light light(1.0f, 2, "res/shaders/sphere.vert", "res/shaders/sphere.frag");
    light.setPosition(glm::vec3(0.0f, 60.0f, 75.0f));
    // Set before the draw on purpose: uniforms stay in the program, so the value read back
    // afterwards shows the draw did not overwrite it.
    cloud.setVec3("cam_pos", glm::vec3(1.0f, 2.0f, 3.0f));
    cloud.draw(glm::mat4(1.0f), light, 7.0f);

    const unsigned int id = cloud.shader.id;
    // The model only moves the cloud up by 50, so its inverse moves down by 50.
    EXPECT_EQ(uniformMat4(id, "inv_model"), glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -50.0f, 0.0f)));
    EXPECT_EQ(uniformVec3(id, "light.position"), glm::vec3(0.0f, 60.0f, 75.0f));
    EXPECT_EQ(uniformVec3(id, "light.specular"), light.specular);
    EXPECT_FLOAT_EQ(uniformFloat(id, "ct"), 7.0f);
    EXPECT_EQ(uniformInt(id, "cloudTex"), 0);
    EXPECT_EQ(uniformVec3(id, "cam_pos"), glm::vec3(1.0f, 2.0f, 3.0f)) << "the frame's eye survives the draw";
    EXPECT_EQ(uniformMat4(id, "model"), glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 50.0f, 0.0f)));
}
} // namespace
