// Rings of triangles around a grid's border, for surfaces that go on past a grid: the water beyond the
// ocean's grid and the seabed's skirt.
#pragma once

#include "data/Primitives.h"
#include "data/World.h"

#include <vector>

// The grid's border vertices once round, vertex (i, j) of a rows x columns grid at i * (columns + 1) + j,
// starting at (0, 0). Empty for a grid without cells along a side.
std::vector<unsigned int> gridBorder(int rows, int columns);

// Rings around the border of a grid of those positions (3 floats per vertex, the grid centred on the
// origin in x and z). Ring 0 is the border's own vertices, at the grid's positions exactly, so the rings
// meet the grid without a T-junction; ring r (1 ... n) lies distances[r - 1] further out, each border
// vertex moved out from the centre so that the grid's sides move out by that distance and its corners
// along the diagonals, at the border vertex's height. Consecutive rings are joined by two triangles per
// border edge, counter-clockwise seen from above; the distances are expected to grow. Ring r's vertex k
// is entry r * border + k, with border the size of gridBorder.
ShapeArrays borderRings(const std::vector<float>& grid, int rows, int columns,
                        const std::vector<float>& distances);

// The water beyond the ocean's grid: rings as close as the swell's mesh footprint asks for
// (swellRingDistances) out to where the swell has faded from the geometry, then one ring out to
// openSeaReach (data/World.h), whose long triangles stay exact on the flat water.
ShapeArrays openSea(const std::vector<float>& grid, int rows, int columns);
