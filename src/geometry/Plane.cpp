/*
 * Generates a flat grid in the constructor and uploads it at once, so a derived class that edits
 * positions afterwards must call setupBuffers again.
 */
#include "geometry/Plane.h"

#include "data/Primitives.h"

Plane::Plane(int rows_, int columns_, float cellSize_, const char* vertexPath, const char* fragmentPath)
    : Geometry(vertexPath, fragmentPath), rows(rows_), columns(columns_), cellSize(cellSize_) {
    generate();
}

std::vector<float> Plane::gridPositions(int rows, int columns, float cellSize) {
    return planeGridPositions(rows, columns, cellSize);
}

void Plane::generate() {
    const ShapeArrays grid = planeGrid(rows, columns, cellSize);
    // Appends, so both arrays must be empty beforehand for the indices to match their vertices.
    positions.insert(positions.end(), grid.positions.begin(), grid.positions.end());
    indices.insert(indices.end(), grid.indices.begin(), grid.indices.end());
    setupBuffers();
}
