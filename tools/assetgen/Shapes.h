// Building blocks for the models: lofted bodies, double-sided strips, spheres.
#pragma once

#include "assetgen/ModelData.h"

#include <functional>
#include <vector>

namespace assetgen {

// Adds a triangle, wound so that its face normal agrees with the vertex normals.
void addTriangleFacing(ModelPart& part, unsigned a, unsigned b, unsigned c);

// A thin sheet between two polylines (base[k] to tip[k]) seen from both sides: each side has its own
// vertices, pushed half a `thickness` out along its normal.
void addStrip(ModelPart& part, const std::vector<glm::vec3>& base, const std::vector<glm::vec3>& tip,
              float thickness, int rows = 1);

void addSphere(ModelPart& part, const glm::vec3& centre, const glm::vec3& radii, int slices, int stacks);

// Cross-section of a body along its length: u from 0 (tail end) to 1 (snout), sizes in lengths.
struct Station {
    float u;
    float halfWidth;
    float halfHeight;
    float centreY;
};

// Smooth interpolation of the stations at u (monotone cubic between neighbours).
Station sampleStations(const std::vector<Station>& stations, float u);

// A closed body of elliptic rings, z from -length/2 (u = 0) to +length/2 (u = 1). Faces whose ring
// angle lies below `bellyLine` (sine of the angle) go to `belly`, the rest to `body`.
void addLoftedBody(ModelPart& body, ModelPart& belly, const std::vector<Station>& stations, float length,
                   int rings, int segments, float bellyLine);

} // namespace assetgen
