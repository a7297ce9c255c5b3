// The seabed: a grid lifted by a grey-scale height map, sand and dirt shading, caustics, height queries.
#pragma once

#include "geometry/Light.h"
#include "geometry/Plane.h"
#include "geometry/Surround.h"
#include "render/Texture.h"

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
    // The seabed past its border, falling away into the deep (data/Seabed.h), drawn with every draw of
    // the grid so that no pass shows where the grid ends; left out where the pass's clip plane would clip
    // all of it away.
    Surround skirt;
    glm::vec4 clipPlane{0.0f}; // the last plane given to clipTo

    Land(int rows, int columns, float cellSize, const char* vertexPath, const char* fragmentPath);

    // The seabed's lift and normals (data/Seabed.h) on the plane's own positions.
    void liftHeights(const DecodedImage& heightMap);
    void computeNormals();

    // Writes "clip_plane" (world plane; the side where it is not negative is kept) and keeps it for the
    // draws that follow.
    void clipTo(const glm::vec4& plane);
    void draw(const glm::mat4& vp, Light light, float time);

    // World height of the seabed's lowest corner of the cell under (x, z), for standing objects on it.
    // Tied to the scene's 200 x 200 grid of unit cells placed seabedDepth below the water.
    float heightAt(float x, float z) const;
};
