// The seabed's shape: a designed height field, its 201 x 201 height map and the scene's height query.
#pragma once

#include "assetgen/Image.h"

#include <array>
#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSeabedVertices = 201;  // per side; x and z run from -100 to 100 in unit steps
constexpr double kSeabedBase = -5.0;  // world height of a zero byte
constexpr double kSeabedRange = 10.0; // world height span of the bytes 0 .. 255

// World height of the designed seabed at (x, z), before quantisation.
double designedSeabedHeight(double x, double z);

// The quantised seabed as the scene sees it.
class SeabedMap {
  public:
    SeabedMap();                                         // from the design
    explicit SeabedMap(std::vector<std::uint8_t> bytes); // 201 x 201 first bytes of the height map

    // World height of the vertex in row `row` (z = row - 100) and column `col` (x = col - 100).
    double vertexHeight(int row, int col) const;
    // The scene's query: the lowest corner of the cell under (x, z), clamped to the grid.
    double heightAt(double x, double z) const;
    // The highest corner of the cell under (x, z): what a swimmer must stay above.
    double ceilingAt(double x, double z) const;

    Image image() const; // RGB, grey

    std::vector<std::uint8_t> bytes;
};

} // namespace assetgen
