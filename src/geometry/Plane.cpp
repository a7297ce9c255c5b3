#include "geometry/Plane.h"

Plane::Plane(int rows_, int columns_, float cellSize_, const char* vertexPath, const char* fragmentPath)
    : Geometry(vertexPath, fragmentPath), rows(rows_), columns(columns_), cellSize(cellSize_) {
    generate();
}

std::vector<float> Plane::gridPositions(int rows, int columns, float cellSize) {
    std::vector<float> grid;
    const float s = cellSize;
    for (int i = 0; i <= rows; ++i) {
        for (int j = 0; j <= columns; ++j) {
            grid.push_back(static_cast<float>(j) * s - static_cast<float>(columns) * s / 2.0f);
            grid.push_back(0.0f);
            grid.push_back(static_cast<float>(i) * s - static_cast<float>(rows) * s / 2.0f);
        }
    }
    return grid;
}

void Plane::generate() {
    const std::vector<float> grid = gridPositions(rows, columns, cellSize);
    positions.insert(positions.end(), grid.begin(), grid.end());
    const unsigned int w = static_cast<unsigned int>(columns) + 1;
    for (unsigned int i = 0; i < static_cast<unsigned int>(rows); ++i) {
        for (unsigned int j = 0; j < static_cast<unsigned int>(columns); ++j) {
            const unsigned int v = i * w + j;
            // Both counter-clockwise seen from above.
            indices.insert(indices.end(), {v, v + w, v + 1, v + 1, v + w, v + w + 1});
        }
    }
    setupBuffers();
}
