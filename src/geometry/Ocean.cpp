#include "geometry/Ocean.h"

#include "data/BorderRings.h"
#include "data/Report.h"
#include "data/Seabed.h"
#include "render/Texture.h"

#include <glad/gl.h>

Ocean::Ocean(int rows_, int columns_, float cellSize_, const char* vertexPath, const char* fragmentPath)
    : Plane(rows_, columns_, cellSize_, vertexPath, fragmentPath), sides(shader, vertexPath, fragmentPath) {
    waterHeight = waterLevel;
    openSea = Surround(::openSea(positions, rows, columns), {});
    dudvTexture = loadTexture("res/textures/ocean/dudv.png", TextureFormat::RGB);
    if (dudvTexture == 0) report(message::textureFailed("ocean dudv map"));
    normalTexture = loadTexture("res/textures/ocean/normal.png", TextureFormat::RGB);
    if (normalTexture == 0) report(message::textureFailed("ocean normal map"));
}

void Ocean::viewFrom(WaterSide side) {
    seenFrom = side;
}

const Shader& Ocean::program() const {
    return sides.forSide(seenFrom, shader);
}

void Ocean::draw(const glm::mat4& vp, Light light) {
    const Shader& drawn = program();
    glBindVertexArray(vao);
    glUseProgram(drawn.id);
    drawn.set("light.position", light.position);
    drawn.set("light.ambient", light.ambient);
    drawn.set("light.diffuse", light.diffuse);
    drawn.set("light.specular", light.specular);
    drawn.set("dudvTex", 3);
    drawn.set("normalTex", 4);
    bindTexture(3, dudvTexture);
    bindTexture(4, normalTexture);
    Geometry::draw(vp);
    openSea.draw(drawn);
}
