// The seabed's shape: a designed height field, its 201 x 201 height map, and the scene's own height query
// on the quantised map.
#pragma once

#include "assetgen/Image.h"
#include "data/Seabed.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSeabedVertices = seabedCells + 1; // per side; x and z run from -100 to 100 in unit steps

// World height of the designed seabed at (x, z), before quantisation.
double designedSeabedHeight(double x, double z);

// The quantised seabed as the scene sees it.
class SeabedMap {
  public:
    SeabedMap();                                         // from the design
    explicit SeabedMap(std::vector<std::uint8_t> bytes); // 201 x 201 first bytes of the height map

    // The scene's query: the lowest corner of the cell under (x, z), clamped to the grid.
    float heightAt(float x, float z) const;
    // The highest corner of the cell under (x, z): what a swimmer must stay above.
    float ceilingAt(float x, float z) const;

    Image image() const; // RGB, grey

    std::vector<std::uint8_t> bytes;

  private:
    std::vector<float> grid; // the scene's seabed positions, lifted by the bytes
    void lift();
};

// The seabed as a height map file holds it (the first byte of each pixel); flat at 0 where the file can't
// be read.
SeabedMap readSeabedMap(const std::string& path);

} // namespace assetgen
