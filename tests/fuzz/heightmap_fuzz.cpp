// Feeds arbitrary bytes to the seabed's height-map path: decode, lift the scene's grid, normals and height
// queries. Heights stay within 0 ... 10, normals are unit length, queries are finite.
#include "data/DecodedImage.h"
#include "data/Primitives.h"
#include "data/Seabed.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
// 200 cells need 201 vertices per row, spaced 1 apart.
constexpr int cells = 200;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DecodedImage map;
    if (!decodeImageFromMemory(data, size, 3, map)) return 0;
    // The sizes are widened before multiplying, since a product of two ints could overflow.
    if (map.pixels.size() != static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height) * 3)
        std::abort();

    // The flat grid is built once and copied for each input, because liftGrid changes the heights
    // in place.
    static const std::vector<float> flat = planeGridPositions(cells, cells, 1.0f);
    std::vector<float> positions = flat;
    liftGrid(positions, map);
    // Heights are the second of each three floats. Negating the accepted range makes NaN abort
    // too, as it fails both comparisons.
    for (std::size_t k = 1; k < positions.size(); k += 3)
        if (!(positions[k] >= 0.0f && positions[k] <= 10.0f)) std::abort();

    const std::vector<float> normals = gridNormals(positions, cells, cells);
    // gridNormals returns an empty list for a grid that is too short, which this catches.
    if (normals.size() != positions.size()) std::abort();
    for (std::size_t v = 0; v < normals.size(); v += 3) {
        const float length = std::sqrt(normals[v] * normals[v] + normals[v + 1] * normals[v + 1] +
                                       normals[v + 2] * normals[v + 2]);
        if (!(std::fabs(length - 1.0f) < 1e-3f)) std::abort();
    }

    const float probes[] = {-1e9f, -150.0f, -100.0f, -0.5f, 0.0f, 42.7f, 99.9f, 100.0f, 1e9f, NAN, INFINITY};
    for (float x : probes)
        for (float z : probes) {
            const float h = seabedHeightAt(positions, x, z);
            // A query takes 5 off the grid's 0 to 10, even for probes outside the grid, NaN or
            // infinity.
            if (!(h >= -5.0f && h <= 5.0f)) std::abort();
        }
    return 0;
}
