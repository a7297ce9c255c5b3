#include "assetgen/Seabed.h"

#include "assetgen/Noise.h"
#include "data/Primitives.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

double gauss(double d, double sigma) {
    return std::exp(-(d * d) / (sigma * sigma));
}

} // namespace

double designedSeabedHeight(double x, double z) {
    // A basin about 4.2 below the water with broad dunes and long, low ripples.
    const double u = (x + 100.0) / 25.0;
    const double v = (z + 100.0) / 25.0;
    double h = -4.2 + 0.32 * periodicFbm(u, v, 8, 3, 5U, 0.45);
    h += 0.07 * std::sin(0.55 * x + 0.22 * z + 2.0 * periodicNoise(u * 2.0, v * 2.0, 16, 7U));

    // Sandbar: a curved ridge to the west whose crest comes to just below the surface.
    const double ridgeX = -63.0 + 7.0 * std::sin(z / 28.0);
    const double along = smoothstep(-85.0, -45.0, z) * (1.0 - smoothstep(35.0, 75.0, z));
    const double crest = -0.3 - 0.25 * periodicNoise(v * 1.5, 0.5, 12, 9U);
    h += (crest - h) * gauss(x - ridgeX, 9.0) * along;

    // Knolls beside the tour's underwater stretch give the view some relief without blocking it.
    struct Knoll {
        double x, z, sigma, crest;
    };
    const Knoll knolls[] = {{12.0, -4.0, 4.0, -2.7},   {-12.0, -13.0, 3.5, -2.9}, {-26.0, -43.0, 5.0, -2.4},
                            {-53.0, -22.0, 4.5, -1.9}, {9.0, 26.0, 5.0, -1.6},    {-30.0, 2.0, 4.0, -2.8}};
    for (const Knoll& k : knolls)
        h += (k.crest - h) * gauss(std::hypot(x - k.x, z - k.z), k.sigma);

    // A small island to the south-east, well away from the tour.
    const double r = std::hypot(x - 58.0, z + 52.0);
    h += (2.2 - h) * gauss(r, 10.0);

    // Shallows rise gently towards the northern and eastern edges of the scene.
    h += 1.2 * smoothstep(70.0, 100.0, x) + 1.0 * smoothstep(80.0, 100.0, -z);
    return h;
}

SeabedMap::SeabedMap() : bytes(static_cast<std::size_t>(kSeabedVertices) * kSeabedVertices) {
    for (int row = 0; row < kSeabedVertices; ++row) {
        for (int col = 0; col < kSeabedVertices; ++col) {
            const double h = designedSeabedHeight(col - 100.0, row - 100.0);
            bytes[static_cast<std::size_t>(row) * kSeabedVertices + col] =
                toByte((h + seabedDepth) / seabedLiftRange);
        }
    }
    lift();
}

SeabedMap::SeabedMap(std::vector<std::uint8_t> firstBytes) : bytes(std::move(firstBytes)) {
    bytes.resize(static_cast<std::size_t>(kSeabedVertices) * kSeabedVertices, 0);
    lift();
}

void SeabedMap::lift() {
    DecodedImage map;
    map.width = map.height = kSeabedVertices;
    map.channels = 1;
    map.pixels.assign(bytes.begin(), bytes.end());
    grid = planeGridPositions(seabedCells, seabedCells, 1.0f);
    liftGrid(grid, map);
}

float SeabedMap::heightAt(float x, float z) const {
    return seabedHeightAt(grid, x, z);
}

float SeabedMap::ceilingAt(float x, float z) const {
    const std::array<float, 4> corners = seabedCellCorners(grid, x, z);
    return *std::max_element(corners.begin(), corners.end());
}

SeabedMap readSeabedMap(const std::string& path) {
    DecodedImage map;
    decodeImage(path.c_str(), 1, map);
    return SeabedMap(map.pixels);
}

Image SeabedMap::image() const {
    Image img(kSeabedVertices, kSeabedVertices, 3);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        img.pixels[3 * k] = img.pixels[3 * k + 1] = img.pixels[3 * k + 2] = bytes[k];
    }
    return img;
}

} // namespace assetgen
