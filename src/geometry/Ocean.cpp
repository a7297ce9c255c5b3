/*
 * Builds the water grid, loads its two maps and draws it with the light. A map that fails to load
 * is reported and construction goes on.
 */
#include "geometry/Ocean.h"

#include "data/Report.h"
#include "data/Seabed.h"
#include "render/Texture.h"

#include <glad/gl.h>

Ocean::Ocean(int rows_, int columns_, float cellSize_, const char* vertexPath, const char* fragmentPath)
    : Plane(rows_, columns_, cellSize_, vertexPath, fragmentPath) {
    // Records the level only; the grid's model matrix is not moved here.
    waterHeight = waterLevel;
    dudvTexture = loadTexture("res/textures/ocean/dudv.png", TextureFormat::RGB);
    if (dudvTexture == 0) report(message::textureFailed("ocean dudv map"));
    normalTexture = loadTexture("res/textures/ocean/normal.png", TextureFormat::RGB);
    if (normalTexture == 0) report(message::textureFailed("ocean normal map"));
}

void Ocean::draw(const glm::mat4& vp, Light light) {
    glBindVertexArray(vao);
    glUseProgram(shader.id);
    shader.set("light.position", light.position);
    shader.set("light.ambient", light.ambient);
    shader.set("light.diffuse", light.diffuse);
    shader.set("light.specular", light.specular);
    // Units 3 and 4 leave the images the frame has bound to units 0 to 2 in place.
    shader.set("dudvTex", 3);
    shader.set("normalTex", 4);
    bindTexture(3, dudvTexture);
    bindTexture(4, normalTexture);
    Geometry::draw(vp);
}
