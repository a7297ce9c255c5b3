// Vertex positions and triangle lists of the primitive shapes: the flat grid, the cube and the sphere.
#pragma once

#include <vector>

// Positions (3 floats per vertex) and counter-clockwise triangles seen from outside.
struct ShapeArrays {
    std::vector<float> positions;
    std::vector<unsigned int> indices;
};

// A grid of square cells in the x-z plane, centred on the origin, facing +y; vertex (i, j) at index
// i * (columns + 1) + j, with i counting cells along z.
ShapeArrays planeGrid(int rows, int columns, float cellSize);
// The grid's positions alone.
std::vector<float> planeGridPositions(int rows, int columns, float cellSize);

// The surface of a cube of edge `size` centred on the origin, each face a grid of subdivisions^2 cells
// sharing its edge vertices: side rings from the top down, the interior points of the top and bottom faces,
// then side, top and bottom triangles. Empty for fewer than one subdivision.
ShapeArrays cubeSurface(float size, int subdivisions);
// Distinct surface vertices of such a cube, 6n^2 + 2.
int cubeVertexCount(int subdivisions);
// The edge of the cube whose corners lie on a sphere of that radius.
float cubeEdgeForSphere(float radius);
// Pushes every point out (or in) to the radius; a point at the centre stays there.
void projectOntoSphere(std::vector<float>& positions, float radius);
