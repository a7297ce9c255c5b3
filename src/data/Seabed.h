// The seabed's rules on bare grid positions: the lift by the height map, the normals and the height queries.
// Positions hold 3 floats per vertex, vertex (i, j) of a rows x columns grid at i * (columns + 1) + j.
#pragma once

#include "data/DecodedImage.h"
#include "data/Primitives.h"
#include "data/World.h"

#include <array>
#include <vector>

// The scene's seabed and the water's level are the world's (data/World.h).

// A vertex's lift for its byte of the height map.
float seabedLift(unsigned char byte);
// Lifts vertex k to seabedLift(first byte of pixel k), one pixel per vertex in vertex order. Vertices past
// the end of a short map stay at height 0.
void liftGrid(std::vector<float>& positions, const DecodedImage& heightMap);
// Per-vertex normals of the lifted grid from central differences (one-sided at the border). Empty when the
// positions hold fewer vertices than a rows x columns grid has.
std::vector<float> gridNormals(const std::vector<float>& positions, int rows, int columns);

// World heights of the four corners of the scene grid's cell under (x, z), clamped to the grid (NaN counts
// as the lower edge). A grid smaller than the scene's reads 0 where it has no vertex.
std::array<float, 4> seabedCellCorners(const std::vector<float>& positions, float x, float z);
// The lowest of those corners: where an object stood on the seabed rests.
float seabedHeightAt(const std::vector<float>& positions, float x, float z);
// World height of the seabed as it is drawn under (x, z): interpolated across the one of the cell's two
// triangles that holds the point, so it runs on without a step from cell to cell. Clamped to the grid as
// the corners are.
float seabedSurfaceAt(const std::vector<float>& positions, float x, float z);

// The seabed beyond its grid: rings round the border (data/BorderRings.h) that carry the border's slope on
// and then fall away into the deep, the edge of the fall wandering along the border so that no straight
// line marks it. Ring 0 keeps the grid's border vertices and, when the grid has normals, their normals, so
// the shading runs on across the join. Normals are empty when the grid's are.
struct SeabedSkirt {
    ShapeArrays shape;
    std::vector<float> normals;
};
// The skirt reaches seabedSkirtReach past the border and its fall tends to seabedSkirtFall (data/World.h),
// most of it reached there.
SeabedSkirt seabedSkirt(const std::vector<float>& grid, const std::vector<float>& normals, int rows,
                        int columns);
