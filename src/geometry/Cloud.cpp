/*
 * Builds a one-cell plane with a noise texture and draws it in two steps: draw sends the inverse
 * model matrix, light and time, then Geometry::draw adds colour, vp and model and issues the
 * triangles. A failed texture load is reported and construction goes on.
 */
#include "geometry/Cloud.h"

#include "data/Report.h"
#include "render/Texture.h"

#include <glad/gl.h>

namespace {
constexpr float edge = 700.0f;
}

Cloud::Cloud() : Plane(1, 1, edge, "res/shaders/cloud.vert", "res/shaders/cloud.frag") {
    noiseTexture = loadTexture("res/textures/clouds.png", TextureFormat::RED);
    if (noiseTexture == 0) report(message::textureFailed("cloud noise texture"));
}

void Cloud::draw(const glm::mat4& vp, Light light, float time) {
    glBindVertexArray(vao);
    glUseProgram(shader.id);
    shader.set("inv_model", glm::inverse(model));
    shader.set("light.position", light.position);
    shader.set("light.ambient", light.ambient);
    shader.set("light.diffuse", light.diffuse);
    shader.set("light.specular", light.specular);
    shader.set("ct", time);
    shader.set("cloudTex", 0);
    bindTexture(0, noiseTexture);
    Geometry::draw(vp);
}
