/*
 * Checks the seabed's geometry: how a height map lifts the grid, what the height queries read from
 * it, and how the skirt carries it on past its border. The SeabedGrid fixture holds the positions
 * and normals that its tests share; a test fills an image, lifts the grid with it and then
 * queries. Object heights run from 0 to 10, and world heights lie 5 lower. Surface queries are
 * compared with an independent interpolation over the drawn triangles. SeabedSkirtOf extends the
 * fixture and builds its skirt from the lifted grid before each test.
 */
#include "data/BorderRings.h"
#include "data/DecodedImage.h"
#include "data/Primitives.h"
#include "data/Seabed.h"
#include "support/CaseNames.h"
#include "support/Files.h"
#include "support/ImageFiles.h"

#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {
// 200 cells need 201 vertices in a row. With cells one unit wide the grid spans -100 to 100, so
// vertex (row, col) lies at x = col - 100, z = row - 100.
constexpr int side = 201; // vertices per row of the scene's seabed

// The scene's seabed grid as the Land builds it, without the GL object around it.
class SeabedGrid : public ::testing::Test {
  protected:
    // GoogleTest makes a new fixture object for each test, so heights lifted in one test don't
    // reach the next.
    std::vector<float> positions = planeGridPositions(seabedCells, seabedCells, 1.0f);
    std::vector<float> normals;

    // Lifts the heights and leaves the normals empty, which is enough for tests that just query
    // heights. Use lift() before calling normalAt.
    void liftHeights(const DecodedImage& image) { liftGrid(positions, image); }
    float heightAt(float x, float z) const { return seabedHeightAt(positions, x, z); }

    // The y value as stored, without the shift of -5 that heightAt includes: a stored 10 is a
    // world height of 5.
    float objectHeight(int vertex) const { return positions[static_cast<std::size_t>(vertex * 3 + 1)]; }
    glm::vec3 normalAt(int row, int col) const {
        const std::size_t v = static_cast<std::size_t>((row * side + col) * 3);
        return {normals[v], normals[v + 1], normals[v + 2]};
    }

    void lift(const DecodedImage& image) {
        liftGrid(positions, image);
        // The normals come from differences between heights, so they must be computed after the
        // lift; taken earlier they would describe the flat grid.
        normals = gridNormals(positions, seabedCells, seabedCells);
    }
};

// A height map of the grid's size, every pixel `fill`, three bytes per pixel.
DecodedImage heightMap(unsigned char fill) {
    DecodedImage image;
    image.width = side;
    image.height = side;
    image.channels = 3;
    image.pixels.assign(static_cast<std::size_t>(side * side * 3), fill);
    return image;
}

// Writes the first of the pixel's three bytes, the one the height is read from. The other two keep
// the map's fill value.
void setPixel(DecodedImage& image, int row, int col, unsigned char value) {
    image.pixels[static_cast<std::size_t>((row * side + col) * 3)] = value;
}

TEST_F(SeabedGrid, BlackMapLiesFlatFiveBelowTheWater) {
    lift(heightMap(0));
    // The last point is far off the grid and must still read the flat height.
    for (const auto& p : {glm::vec2(0, 0), glm::vec2(-100, -100), glm::vec2(99.9f, 99.9f),
                          glm::vec2(-37.5f, 81.2f), glm::vec2(1e6f, -1e6f)})
        EXPECT_FLOAT_EQ(heightAt(p.x, p.y), -5.0f) << p.x << ", " << p.y;
    for (int k = 0; k < side * side; ++k)
        ASSERT_EQ(normalAt(k / side, k % side), glm::vec3(0.0f, 1.0f, 0.0f)) << "vertex " << k;
}

TEST_F(SeabedGrid, FullByteLiftsItsVertexToTenThatIsFiveAboveTheWater) {
    DecodedImage image = heightMap(0);
    setPixel(image, 3, 7, 255);
    lift(image);
    // Row 3, column 7 is vertex 3 * 201 + 7 = 610. Its neighbour is checked too, so a lift that
    // spreads or slips by one vertex shows.
    EXPECT_FLOAT_EQ(objectHeight(3 * side + 7), 10.0f);
    EXPECT_FLOAT_EQ(objectHeight(3 * side + 8), 0.0f);

    lift(heightMap(255));
    EXPECT_FLOAT_EQ(heightAt(12.0f, -40.0f), 5.0f);
}

// Each case names the cell heightAt must read. One corner of that cell at a time is made the lowest
// point of the whole map; reading any other cell misses it for at least one of the four corners.
struct CellCase {
    const char* name;
    float x;
    float z;
    int row;
    int col;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // struct's raw bytes.
    friend void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }
};

// SeabedGrid already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class HeightAtCell : public SeabedGrid, public ::testing::WithParamInterface<CellCase> {};

TEST_P(HeightAtCell, ReturnsTheLowestCornerOfItsCell) {
    const CellCase c = GetParam();
    const int corners[4][2] = {
        {c.row, c.col}, {c.row, c.col + 1}, {c.row + 1, c.col}, {c.row + 1, c.col + 1}};
    for (int low = 0; low < 4; ++low) {
        // The background of 255 is higher than the cell's corners, which get 51 for the lowest and
        // 153 for the other three. Reading outside the cell can't yield the expected minimum.
        DecodedImage image = heightMap(255);
        for (int k = 0; k < 4; ++k)
            setPixel(image, corners[k][0], corners[k][1], static_cast<unsigned char>(k == low ? 51 : 153));
        // The same positions are lifted again in each round, so this relies on a lift replacing
        // the old heights; if it added to them the second round would fail.
        liftHeights(image);
        // 51 / 255 * 10 - 5 = -3, while a corner of 153 would give 1.
        EXPECT_FLOAT_EQ(heightAt(c.x, c.z), 51.0f / 255.0f * 10.0f - 5.0f) << "lowest corner " << low;
    }
}

// The cell is floor(z + 100), floor(x + 100), held within 0 to 199. For example (0.5, -0.5) gives
// row floor(99.5) = 99 and column 100.
INSTANTIATE_TEST_SUITE_P(Cells, HeightAtCell,
                         ::testing::Values(CellCase{"ClampedToTheGrid", -150.0f, 300.0f, 199,
                                                    0}, // clamped to (-100, 99.9)
                                                        // An exact vertex takes the cell to its +x/+z side.
                                           CellCase{"ExactVertexTakesTheCellBeyondIt", 0.0f, 0.0f, 100, 100},
                                           CellCase{"InsideACell", -50.0f, 20.0f, 120, 50},
                                           CellCase{"HalfACellEachWay", 0.5f, -0.5f, 99, 100},
                                           CellCase{"FarEdgeIsTheLastCell", 99.95f, 100.0f, 199, 199},
                                           CellCase{"NearCorner", -100.0f, -100.0f, 0, 0}),
                         caseName<CellCase>);

TEST_F(SeabedGrid, NotANumberIsReadAsTheGridsLowerEdge) {
    DecodedImage image = heightMap(255);
    // z = 0 selects row 100 and the lower edge of x is column 0, so this one black vertex is seen
    // only if the NaN is taken as x = -100.
    setPixel(image, 100, 0, 0);
    liftHeights(image);
    EXPECT_FLOAT_EQ(heightAt(std::numeric_limits<float>::quiet_NaN(), 0.0f), -5.0f);
}

TEST_F(SeabedGrid, RampNormalsLeanAwayFromTheRise) {
    const float rise = 10.0f / 255.0f; // one grey level per column or row
    DecodedImage alongX = heightMap(0);
    DecodedImage alongZ = heightMap(0);
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col) {
            // Columns and rows run from 0 to 200, so they fit in a byte without wrapping and the
            // ramp has no break.
            setPixel(alongX, row, col, static_cast<unsigned char>(col));
            setPixel(alongZ, row, col, static_cast<unsigned char>(row));
        }
    // On a surface y = h(x, z) the normal points along (-dh/dx, 1, -dh/dz). One grey level per
    // unit cell makes the slope equal to rise.
    const glm::vec3 expectX = glm::normalize(glm::vec3(-rise, 1.0f, 0.0f));
    const glm::vec3 expectZ = glm::normalize(glm::vec3(0.0f, 1.0f, -rise));
    // Interior and border vertices (one-sided differences) of a ramp of 0..200 grey levels.
    const int probes[][2] = {{100, 100}, {0, 0}, {200, 200}, {0, 200}, {57, 3}};
    lift(alongX);
    for (const auto& p : probes) {
        const glm::vec3 n = normalAt(p[0], p[1]);
        EXPECT_NEAR(n.x, expectX.x, 1e-6f);
        EXPECT_NEAR(n.y, expectX.y, 1e-6f);
        EXPECT_NEAR(n.z, expectX.z, 1e-6f);
    }
    lift(alongZ);
    for (const auto& p : probes) {
        const glm::vec3 n = normalAt(p[0], p[1]);
        EXPECT_NEAR(n.x, expectZ.x, 1e-6f);
        EXPECT_NEAR(n.y, expectZ.y, 1e-6f);
        EXPECT_NEAR(n.z, expectZ.z, 1e-6f);
    }
}

TEST_F(SeabedGrid, ShortMapLiftsWhatItHoldsAndLeavesTheRestAtZero) {
    DecodedImage image;
    image.width = 10;
    image.height = 10;
    image.channels = 3;
    // 300 bytes are 100 pixels, applied in vertex order: vertices 0 to 99 are lifted, all in the
    // grid's first row, and vertex 100 is the first left at zero.
    image.pixels.assign(300, 255);
    lift(image);
    EXPECT_FLOAT_EQ(objectHeight(99), 10.0f);
    EXPECT_FLOAT_EQ(objectHeight(100), 0.0f);
    EXPECT_FLOAT_EQ(objectHeight(side * side - 1), 0.0f);
    // The step from 10 to 0 at the end of the data must still give finite normals.
    for (float v : normals)
        ASSERT_TRUE(std::isfinite(v));
}

TEST_F(SeabedGrid, OneChannelFileIsReadAsGreyWithoutRunningPastIt) {
    // One byte per pixel in the file: read as three-byte pixels it would hold a third of the vertices.
    const std::string path = scratchDirectory("land_grey") + "/height.png";
    std::vector<unsigned char> grey(static_cast<std::size_t>(side * side), 0);
    grey[5] = 255;
    // The very last pixel is set so that the end of the file is checked too: 102 / 255 * 10 = 4.
    grey[static_cast<std::size_t>(side * side - 1)] = 102;
    ASSERT_FALSE(writePng(path, side, side, 1, grey).empty());
    DecodedImage image;
    // Asks for three channels although the file has one, so the decoder expands each grey byte to
    // a three-byte pixel, the layout used by the other maps here.
    ASSERT_TRUE(decodeImage(path.c_str(), 3, image));
    lift(image);
    EXPECT_FLOAT_EQ(objectHeight(5), 10.0f);
    EXPECT_FLOAT_EQ(objectHeight(6), 0.0f);
    EXPECT_FLOAT_EQ(objectHeight(side * side - 1), 4.0f);
}

TEST_F(SeabedGrid, ShortGridsGetNoNormals) {
    // Fewer vertices than the grid has, or a negative size: no normals rather than a read past the list.
    positions.resize(positions.size() - 3);
    EXPECT_TRUE(gridNormals(positions, seabedCells, seabedCells).empty());
    EXPECT_TRUE(gridNormals(positions, -2, 5).empty());
}

TEST_F(SeabedGrid, CornersAreTheCellsWorldHeightsAndTheQueryTheirLowest) {
    DecodedImage image = heightMap(0);
    // Vertex (120, 50) is the cell's own corner for x = -50, z = 20, and (121, 51) is the one
    // diagonally opposite. The two between them stay at -5, which is also the minimum the query
    // returns.
    setPixel(image, 120, 50, 255);
    setPixel(image, 121, 51, 51);
    lift(image);
    const std::array<float, 4> corners = seabedCellCorners(positions, -50.0f, 20.0f);
    EXPECT_EQ(corners, (std::array<float, 4>{5.0f, -5.0f, -5.0f, seabedLift(51) - 5.0f}));
    EXPECT_FLOAT_EQ(heightAt(-50.0f, 20.0f), -5.0f);
}

// The seabed as the Land draws it: the grid's own triangles, interpolated across the one under (x, z).
float drawnHeight(const ShapeArrays& grid, const std::vector<float>& lifted, float x, float z) {
    // The minimum keeps x = 100 in the last cell, where the cast alone would give column 200, one
    // past the end.
    const int col = std::min(static_cast<int>(x + 100.0f), seabedCells - 1);
    const int row = std::min(static_cast<int>(z + 100.0f), seabedCells - 1);
    // A cell owns six consecutive indices, two triangles of three.
    const std::size_t first = static_cast<std::size_t>((row * seabedCells + col) * 6);
    const auto corner = [&](std::size_t k) {
        const std::size_t v = 3 * static_cast<std::size_t>(grid.indices[first + k]);
        return glm::vec3(lifted[v], lifted[v + 1], lifted[v + 2]);
    };
    for (std::size_t t = 0; t < 6; t += 3) {
        const glm::vec3 a = corner(t), b = corner(t + 1), c = corner(t + 2);
        // Twice the triangle's signed area seen from above. The weights divide by it, so its sign
        // cancels and either winding order works.
        const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        const float wb = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / area;
        const float wc = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / area;
        const float wa = 1.0f - wb - wc;
        // A point on an edge can come out slightly negative through rounding, so a small margin
        // keeps both triangles from rejecting it. The final -5 turns the object height into a
        // world height.
        if (wa >= -1e-5f && wb >= -1e-5f && wc >= -1e-5f) return wa * a.y + wb * b.y + wc * c.y - 5.0f;
    }
    // The function returns a float, so it records a non-fatal failure instead of using a fatal
    // assertion.
    ADD_FAILURE() << "no triangle of the cell holds " << x << ", " << z;
    return 0.0f;
}

// A map with no two neighbouring vertices alike, so that reading a wrong corner or triangle shows.
DecodedImage unevenMap() {
    DecodedImage image = heightMap(0);
    // Values stay within 0 to 250. Next to each other in a row they differ by 97 modulo 251, and
    // from one row to the next by 201 * 97 + 31, which is 201 modulo 251, so neither step gives an
    // equal value.
    for (int k = 0; k < side * side; ++k)
        setPixel(image, k / side, k % side, static_cast<unsigned char>((k * 97 + (k / side) * 31) % 251));
    return image;
}

struct SurfaceCase {
    const char* name;
    float x;
    float z;
    friend void PrintTo(const SurfaceCase& c, std::ostream* os) { *os << c.name; }
};

class SurfaceAt : public SeabedGrid, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(SurfaceAt, IsTheHeightOfTheDrawnTriangleThere) {
    const SurfaceCase c = GetParam();
    liftHeights(unevenMap());
    // Supplies the triangle indices; the heights come from the lifted positions, whose vertex
    // order must match this grid's.
    const ShapeArrays grid = planeGrid(seabedCells, seabedCells, 1.0f);
    EXPECT_NEAR(seabedSurfaceAt(positions, c.x, c.z), drawnHeight(grid, positions, c.x, c.z), 1e-5f);
}

// NearTriangle lies (0.2, 0.3) into its cell and FarTriangle (0.8, 0.7), which puts them on
// opposite sides of the split whichever diagonal it follows. The remaining points sit on lines,
// vertices or the outer edge, where picking a cell is most delicate.
INSTANTIATE_TEST_SUITE_P(
    Points, SurfaceAt,
    ::testing::Values(SurfaceCase{"NearTriangle", -49.8f, 20.3f}, SurfaceCase{"FarTriangle", -49.2f, 20.7f},
                      SurfaceCase{"OnTheDiagonal", 12.25f, -7.75f}, SurfaceCase{"AtAVertex", 3.0f, 4.0f},
                      SurfaceCase{"OnAnEdgeAlongX", 7.5f, -31.0f},
                      SurfaceCase{"OnAnEdgeAlongZ", -64.0f, 55.5f},
                      SurfaceCase{"NearCorner", -100.0f, -100.0f}, SurfaceCase{"FarCorner", 100.0f, 100.0f},
                      SurfaceCase{"FarEdgeMidCell", 100.0f, -0.4f}),
    caseName<SurfaceCase>);

TEST_F(SeabedGrid, SurfaceRunsOnWithoutAStepAndNeverUnderTheLowestCorner) {
    liftHeights(unevenMap());
    // The steepest the map can be: 250 grey levels over one cell, across a cell's diagonal at most twice.
    const float steepest = 2.0f * seabedLift(250);
    const float stride = 0.01f;
    float previous = seabedSurfaceAt(positions, -20.0f, -3.3f);
    // 600 steps of 0.01 lead from (-20, -3.3) to (-14, 0.9), slanting across cell borders and
    // diagonals.
    for (int i = 1; i <= 600; ++i) {
        const float x = -20.0f + static_cast<float>(i) * stride;
        const float z = -3.3f + static_cast<float>(i) * stride * 0.7f;
        const float h = seabedSurfaceAt(positions, x, z);
        // A step covers 0.01 in x and 0.007 in z, about 1.22 strides in length, so the factor 1.3
        // leaves a little room; 1e-4 absorbs rounding.
        ASSERT_LE(std::fabs(h - previous), steepest * stride * 1.3f + 1e-4f) << "at " << x << ", " << z;
        // Interpolating within a triangle can't go below its lowest corner, and heightAt gives the
        // lowest of the cell's four.
        ASSERT_GE(h, heightAt(x, z) - 1e-5f) << "at " << x << ", " << z;
        previous = h;
    }
}

TEST_F(SeabedGrid, SurfaceOffTheGridOrNotANumberIsReadAtTheNearestEdge) {
    liftHeights(unevenMap());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(seabedSurfaceAt(positions, nan, 0.0f), seabedSurfaceAt(positions, -100.0f, 0.0f));
    // Values of this size don't fit an int, so the coordinates have to be clamped before they are
    // turned into a cell index.
    EXPECT_FLOAT_EQ(seabedSurfaceAt(positions, 1e30f, -1e30f), seabedSurfaceAt(positions, 100.0f, -100.0f));
    EXPECT_FLOAT_EQ(seabedSurfaceAt(positions, 250.0f, 12.5f), seabedSurfaceAt(positions, 100.0f, 12.5f));
    // Without positions the query answers as for a flat grid at object height 0.
    EXPECT_FLOAT_EQ(seabedSurfaceAt(std::vector<float>(), 3.0f, 4.0f), -5.0f);
}
} // namespace

namespace {
// The seabed's skirt round the scene's grid lifted by a height map with relief.
class SeabedSkirtOf : public SeabedGrid {
  protected:
    SeabedSkirt skirt;
    // The grid's outline has 4 * 200 = 800 vertices, with no corner counted twice. Each ring of
    // the skirt has as many.
    std::size_t border = 800;

    // The skirt is built from both positions and normals, so the lift has to come first.
    void SetUp() override {
        DecodedImage map = heightMap(0);
        // Steps over whole pixels and writes the first byte. The values run from 20 to 48, so
        // object heights vary between about 0.8 and 1.9.
        for (std::size_t k = 0; k < map.pixels.size(); k += 3)
            map.pixels[k] = static_cast<unsigned char>(20 + (k / 3 * 37) % 29);
        lift(map);
        skirt = seabedSkirt(positions, normals, seabedCells, seabedCells);
    }
    // Rings are stored one after another, so vertex k of a ring starts at float 3 * (ring * 800 +
    // k). It serves positions and normals alike.
    glm::vec3 at(std::size_t ring, std::size_t k, const std::vector<float>& v) const {
        const std::size_t e = 3 * (ring * border + k);
        return {v[e], v[e + 1], v[e + 2]};
    }
    std::size_t rings() const { return skirt.shape.positions.size() / 3 / border; }
};

// Where the skirt meets the grid it has the grid's positions and normals, so the shading runs on.
TEST_F(SeabedSkirtOf, MeetsTheGridWithItsBorderPositionsAndNormals) {
    ASSERT_GT(rings(), 2u);
    ASSERT_EQ(skirt.normals.size(), skirt.shape.positions.size());
    const std::vector<unsigned int> edge = gridBorder(seabedCells, seabedCells);
    for (std::size_t k = 0; k < border; ++k) {
        // Ring 0 must follow the order of gridBorder, since vertex k of the skirt is compared with
        // border vertex edge[k].
        const std::size_t v = 3 * edge[k];
        EXPECT_EQ(at(0, k, skirt.shape.positions),
                  glm::vec3(positions[v], positions[v + 1], positions[v + 2]));
        EXPECT_EQ(at(0, k, skirt.normals), glm::vec3(normals[v], normals[v + 1], normals[v + 2]));
    }
}

// It stays level past the border further than the murk lets an eye at the border see, then falls away
// into the deep, and the fall's edge wanders along the border instead of running straight.
TEST_F(SeabedSkirtOf, StaysLevelPastTheMurkThenFallsAwayAlongAWanderingEdge) {
    // Starting values beyond any expected distance, so that the first fall found replaces both.
    float nearestFall = 1e9f, furthestFall = 0.0f;
    for (std::size_t k = 0; k < border; ++k) {
        const glm::vec3 start = at(0, k, skirt.shape.positions);
        for (std::size_t r = 1; r < rings(); ++r) {
            const glm::vec3 p = at(r, k, skirt.shape.positions);
            // Distance past the border measured on squares: a point on the grid's edge gives 0,
            // corners included.
            const float out = std::max(std::abs(p.x), std::abs(p.z)) - 100.0f;
            EXPECT_LT(p.y, start.y + 1.0f) << r << " " << k;
            // Two units below the border counts as the start of the fall. The loop stops there, so
            // the distance is that of the first ring to drop so far.
            if (start.y - p.y > 2.0f) {
                nearestFall = std::min(nearestFall, out);
                furthestFall = std::max(furthestFall, out);
                break;
            }
        }
        const glm::vec3 last = at(rings() - 1, k, skirt.shape.positions);
        // The outermost ring is a square, which is why the larger of the two coordinates is
        // compared.
        EXPECT_FLOAT_EQ(std::max(std::abs(last.x), std::abs(last.z)), 100.0f + seabedSkirtReach);
        EXPECT_LT(last.y, start.y - seabedSkirtFall * 0.75f) << k;
    }
    EXPECT_GT(nearestFall, underWaterViewingDistance);
    // A straight edge would make the nearest and furthest fall nearly equal; the spread shows that
    // it wanders.
    EXPECT_GT(furthestFall - nearestFall, 10.0f);
}

TEST_F(SeabedSkirtOf, HasUnitNormalsFacingUp) {
    for (std::size_t v = 0; v < skirt.normals.size(); v += 3) {
        const glm::vec3 n(skirt.normals[v], skirt.normals[v + 1], skirt.normals[v + 2]);
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f) << v / 3;
        EXPECT_GT(n.y, 0.0f) << v / 3;
    }
}

TEST_F(SeabedSkirtOf, HasNoNormalsWhenTheGridHasNone) {
    const SeabedSkirt flat =
        seabedSkirt(planeGridPositions(seabedCells, seabedCells, 1.0f), {}, seabedCells, seabedCells);
    // The shape doesn't depend on the normals and is still built without them.
    EXPECT_FALSE(flat.shape.indices.empty());
    EXPECT_TRUE(flat.normals.empty());
}
} // namespace
