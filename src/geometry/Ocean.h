// The water surface: a grid resting at the water height, lifted by the swell and shaded by its shaders.
#pragma once

#include "data/WaterSide.h"
#include "geometry/Light.h"
#include "geometry/Plane.h"
#include "geometry/Surround.h"
#include "render/SidePrograms.h"

class Ocean : public Plane {
  public:
    float waterHeight = 0.0f;     // the frame mirrors the camera about it and builds its clip planes from it
    unsigned int dudvTexture = 0; // du/dv distortion map, unit 3
    unsigned int normalTexture = 0; // normal map, unit 4
    unsigned int foamTexture = 0;   // foam map, unit 5; without it the sea draws without foam
    unsigned int seabedTexture = 0; // the seabed's height map, unit 6, for the surf's depth over the sand
    Surround openSea;               // the water beyond the grid, out to where the haze has covered it
    // `shader` built again for an eye above and for one below the surface. Every pixel of the flat
    // surface is seen from the eye's side, so the program for that side draws the same picture for less.
    SidePrograms sides;
    // The side the settings and the draw go to, set by viewFrom; Both (`shader` itself) until then.
    WaterSide seenFrom = WaterSide::Both;

    Ocean(int rows, int columns, float cellSize, const char* vertexPath, const char* fragmentPath);

    // Picks the program for the side of the surface the eye sees it from (`eyeSide`), for the writes and
    // the draw that follow; `shader` itself for Both.
    void viewFrom(WaterSide side);
    const Shader& program() const override;

    // Sends the light and binds the foam's, the seabed's and the ripples' maps; every other setting is
    // written by the frame beforehand, together with the reflection, refraction and depth images on units 0,
    // 1 and 2. Draws the grid, then the open sea with the program that drew it and the settings it was left
    // with, so the two surfaces shade as one.
    void draw(const glm::mat4& vp, Light light);
};
