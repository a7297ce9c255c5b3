#include "geometry/Ocean.h"

#include "render/Texture.h"

#include <glad/gl.h>

#include <iostream>

Ocean::Ocean(int rows_, int columns_, float cellSize_, const char* vertexPath, const char* fragmentPath)
    : Plane(rows_, columns_, cellSize_, vertexPath, fragmentPath) {
    waterHeight = 0.0f;
    dudvTexture = loadTexture("res/textures/ocean/dudv.png", TextureFormat::RGB);
    if (dudvTexture == 0) std::cout << "Failed to load ocean dudv map" << std::endl;
    normalTexture = loadTexture("res/textures/ocean/normal.png", TextureFormat::RGB);
    if (normalTexture == 0) std::cout << "Failed to load ocean normal map" << std::endl;
}

void Ocean::draw(const glm::mat4& vp, Light light) {
    glBindVertexArray(vao);
    glUseProgram(shader.id);
    shader.set("light.position", light.position);
    shader.set("light.ambient", light.ambient);
    shader.set("light.diffuse", light.diffuse);
    shader.set("light.specular", light.specular);
    shader.set("dudvTex", 3);
    shader.set("normalTex", 4);
    bindTexture(3, dudvTexture);
    bindTexture(4, normalTexture);
    Geometry::draw(vp);
}
