// The seabed: a grid lifted by a grey-scale height map, sand and dirt shading, caustics, height queries.
#pragma once

#include "geometry/Light.h"
#include "geometry/Plane.h"
#include "render/Texture.h"

#include <vector>

class Land : public Plane {
  public:
    glm::vec3 sandColour{0.62f, 0.55f, 0.28f};
    glm::vec3 dirtColour{0.52f, 0.45f, 0.28f};
    glm::vec2 landBlend{-1.0f, 1.0f};
    float normalBlend = 0.6f;
    float landScale = 5.0f;
    glm::vec4 causticsScale1{0.3f, 0.3f, 0.0f, 0.0f};
    glm::vec4 causticsScale2{0.41f, 0.55f, 0.2f, 0.4f};
    glm::vec4 causticsSpeed{0.1f, 0.1f, -0.2f, -0.1f};
    float causticsSplit = 1.001f;     // not 1: the channels of the caustics drift apart slightly
    unsigned int normalTexture = 0;   // sampler "normal_tex", unit 0
    unsigned int causticsTexture = 0; // sampler "caustics_tex", unit 1

    Land(int rows, int columns, float cellSize, const char* vertexPath, const char* fragmentPath);

    // Lifts vertex k to (first byte of pixel k) / 255 x 10, one 3-byte pixel per vertex in vertex order.
    // Vertices past the end of a short map stay at height 0.
    void liftHeights(const DecodedImage& heightMap);
    // Per-vertex normals of the lifted grid from central differences (one-sided at the border).
    void computeNormals();

    void draw(const glm::mat4& vp, Light light, float time);

    // World height of the seabed's lowest corner of the cell under (x, z), for standing objects on it.
    // Tied to the scene's 200 x 200 grid of unit cells placed 5 below the water.
    float heightAt(float x, float z) const;
};

// The seabed's arithmetic on bare grid positions (3 floats per vertex, vertex (i, j) at i * (columns + 1) +
// j), which is what the members above run; usable without a GL context.
void liftGrid(std::vector<float>& positions, const DecodedImage& heightMap);
// Empty when the positions hold fewer vertices than a rows x columns grid has.
std::vector<float> gridNormals(const std::vector<float>& positions, int rows, int columns);
float seabedHeightAt(const std::vector<float>& positions, float x, float z);
