// The seabed: a grid lifted by a grey-scale height map, sand and dirt shading, caustics, height queries.
#pragma once

#include "geometry/Light.h"
#include "geometry/Plane.h"
#include "geometry/Surround.h"
#include "render/Texture.h"

// The passes the seabed is drawn in. Only the main pass draws what the eye sees directly, so only there does
// the seabed's program leave out what the finished picture cannot show (res/shaders/land.vert).
enum class SeabedPass { Refraction, Reflection, Main };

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
    // The pass the draws are for and the part of the seabed it wants: the world plane whose side where it
    // is not negative is kept, (0, 0, 0, 0) keeping everything. Every draw sends both ("clip_plane",
    // "main_pass") and leaves out the skirt by the same plane, so the picture and the skirt's omission
    // follow the one value.
    SeabedPass pass = SeabedPass::Main;
    glm::vec4 clipPlane{0.0f};

    Land(int rows, int columns, float cellSize, const char* vertexPath, const char* fragmentPath);

    // The seabed's lift and normals (data/Seabed.h) on the plane's own positions.
    void liftHeights(const DecodedImage& heightMap);
    void computeNormals();

    // Sets the pass and its plane for the draws that follow.
    void clipTo(SeabedPass pass, const glm::vec4& plane);
    void draw(const glm::mat4& vp, Light light, float time);

    // World height of the seabed's lowest corner of the cell under (x, z), for standing objects on it.
    // Tied to the scene's 200 x 200 grid of unit cells placed seabedDepth below the water.
    float heightAt(float x, float z) const;
};
