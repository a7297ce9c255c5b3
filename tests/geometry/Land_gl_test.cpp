#include "geometry/Land.h"
#include "support/GlContext.h"
#include "support/UniformReader.h"

#include <cmath>
#include <limits>
#include <stb_image_write.h>

namespace {
constexpr int side = 201; // vertices per row of the scene's seabed

// A height map of the grid's size, every pixel `fill`, three bytes per pixel.
DecodedImage heightMap(unsigned char fill) {
    DecodedImage image;
    image.width = side;
    image.height = side;
    image.channels = 3;
    image.pixels.assign(static_cast<std::size_t>(side * side * 3), fill);
    return image;
}

void setPixel(DecodedImage& image, int row, int col, unsigned char value) {
    image.pixels[static_cast<std::size_t>((row * side + col) * 3)] = value;
}

float objectHeight(const Land& land, int vertex) {
    return land.positions[static_cast<std::size_t>(vertex * 3 + 1)];
}

glm::vec3 normalAt(const Land& land, int row, int col) {
    const std::size_t v = static_cast<std::size_t>((row * side + col) * 3);
    return {land.normals[v], land.normals[v + 1], land.normals[v + 2]};
}

class LandTest : public GlTest {
  protected:
    Land land{200, 200, 1.0f, waterFixtureVertex().c_str(), waterFixtureFragment().c_str()};

    void lift(const DecodedImage& image) {
        land.liftHeights(image);
        land.computeNormals();
    }
};

TEST_F(LandTest, BlackMapLiesFlatFiveBelowTheWater) {
    lift(heightMap(0));
    for (const auto& p : {glm::vec2(0, 0), glm::vec2(-100, -100), glm::vec2(99.9f, 99.9f),
                          glm::vec2(-37.5f, 81.2f), glm::vec2(1e6f, -1e6f)})
        EXPECT_FLOAT_EQ(land.heightAt(p.x, p.y), -5.0f) << p.x << ", " << p.y;
    for (int k = 0; k < side * side; ++k)
        ASSERT_EQ(normalAt(land, k / side, k % side), glm::vec3(0.0f, 1.0f, 0.0f)) << "vertex " << k;
}

TEST_F(LandTest, FullByteLiftsItsVertexToTenThatIsFiveAboveTheWater) {
    DecodedImage image = heightMap(0);
    setPixel(image, 3, 7, 255);
    lift(image);
    EXPECT_FLOAT_EQ(objectHeight(land, 3 * side + 7), 10.0f);
    EXPECT_FLOAT_EQ(objectHeight(land, 3 * side + 8), 0.0f);

    lift(heightMap(255));
    EXPECT_FLOAT_EQ(land.heightAt(12.0f, -40.0f), 5.0f);
}

// Each case names the cell heightAt must read. One corner of that cell at a time is made the lowest
// point of the whole map; reading any other cell misses it for at least one of the four corners.
struct CellCase {
    float x;
    float z;
    int row;
    int col;
};

class HeightAtCell : public LandTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(HeightAtCell, ReturnsTheLowestCornerOfItsCell) {
    const CellCase c = GetParam();
    const int corners[4][2] = {
        {c.row, c.col}, {c.row, c.col + 1}, {c.row + 1, c.col}, {c.row + 1, c.col + 1}};
    for (int low = 0; low < 4; ++low) {
        DecodedImage image = heightMap(255);
        for (int k = 0; k < 4; ++k)
            setPixel(image, corners[k][0], corners[k][1], static_cast<unsigned char>(k == low ? 51 : 153));
        land.liftHeights(image);
        EXPECT_FLOAT_EQ(land.heightAt(c.x, c.z), 51.0f / 255.0f * 10.0f - 5.0f) << "lowest corner " << low;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, HeightAtCell,
    ::testing::Values(CellCase{-150.0f, 300.0f, 199, 0}, // clamped to (-100, 99.9)
                      CellCase{0.0f, 0.0f, 100, 100},    // an exact vertex takes the cell to its +x/+z side
                      CellCase{-50.0f, 20.0f, 120, 50}, CellCase{0.5f, -0.5f, 99, 100},
                      CellCase{99.95f, 100.0f, 199, 199}, // the last cell, not past the grid
                      CellCase{-100.0f, -100.0f, 0, 0}));

TEST_F(LandTest, NotANumberIsReadAsTheGridsLowerEdge) {
    DecodedImage image = heightMap(255);
    setPixel(image, 100, 0, 0);
    land.liftHeights(image);
    EXPECT_FLOAT_EQ(land.heightAt(std::numeric_limits<float>::quiet_NaN(), 0.0f), -5.0f);
}

TEST_F(LandTest, RampNormalsLeanAwayFromTheRise) {
    const float rise = 10.0f / 255.0f; // one grey level per column or row
    DecodedImage alongX = heightMap(0);
    DecodedImage alongZ = heightMap(0);
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col) {
            setPixel(alongX, row, col, static_cast<unsigned char>(col));
            setPixel(alongZ, row, col, static_cast<unsigned char>(row));
        }
    const glm::vec3 expectX = glm::normalize(glm::vec3(-rise, 1.0f, 0.0f));
    const glm::vec3 expectZ = glm::normalize(glm::vec3(0.0f, 1.0f, -rise));
    // Interior and border vertices (one-sided differences) of a ramp of 0..200 grey levels.
    const int probes[][2] = {{100, 100}, {0, 0}, {200, 200}, {0, 200}, {57, 3}};
    lift(alongX);
    for (const auto& p : probes) {
        const glm::vec3 n = normalAt(land, p[0], p[1]);
        EXPECT_NEAR(n.x, expectX.x, 1e-6f);
        EXPECT_NEAR(n.y, expectX.y, 1e-6f);
        EXPECT_NEAR(n.z, expectX.z, 1e-6f);
    }
    lift(alongZ);
    for (const auto& p : probes) {
        const glm::vec3 n = normalAt(land, p[0], p[1]);
        EXPECT_NEAR(n.x, expectZ.x, 1e-6f);
        EXPECT_NEAR(n.y, expectZ.y, 1e-6f);
        EXPECT_NEAR(n.z, expectZ.z, 1e-6f);
    }
}

TEST_F(LandTest, ShortMapLiftsWhatItHoldsAndLeavesTheRestAtZero) {
    DecodedImage image;
    image.width = 10;
    image.height = 10;
    image.channels = 3;
    image.pixels.assign(300, 255);
    lift(image);
    EXPECT_FLOAT_EQ(objectHeight(land, 99), 10.0f);
    EXPECT_FLOAT_EQ(objectHeight(land, 100), 0.0f);
    EXPECT_FLOAT_EQ(objectHeight(land, side * side - 1), 0.0f);
    for (float v : land.normals)
        ASSERT_TRUE(std::isfinite(v));
}

TEST_F(LandTest, OneChannelFileIsReadAsGreyWithoutRunningPastIt) {
    // One byte per pixel in the file: read as three-byte pixels it would hold a third of the vertices.
    const std::string path = scratchDirectory("land_grey") + "/height.png";
    std::vector<unsigned char> grey(static_cast<std::size_t>(side * side), 0);
    grey[5] = 255;
    grey[static_cast<std::size_t>(side * side - 1)] = 102;
    ASSERT_NE(stbi_write_png(path.c_str(), side, side, 1, grey.data(), side), 0);
    DecodedImage image;
    ASSERT_TRUE(decodeImage(path.c_str(), 3, image));
    lift(image);
    EXPECT_FLOAT_EQ(objectHeight(land, 5), 10.0f);
    EXPECT_FLOAT_EQ(objectHeight(land, 6), 0.0f);
    EXPECT_FLOAT_EQ(objectHeight(land, side * side - 1), 4.0f);
}

TEST_F(LandTest, DrawWritesItsSettingsLightAndSamplers) {
    Light light(1.0f, 2, "res/shaders/sphere.vert", "res/shaders/sphere.frag");
    light.setPosition(glm::vec3(0.0f, 60.0f, 75.0f));
    land.setPosition(glm::vec3(0.0f, -5.0f, 0.0f));
    land.setVec4("clip_plane", glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    land.draw(glm::mat4(2.0f), light, 12.5f);
    const unsigned int id = land.shader.id;
    EXPECT_EQ(uniformVec4(id, "clip_plane"), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f))
        << "the frame's plane survives";
    EXPECT_FLOAT_EQ(uniformFloat(id, "ct"), 12.5f);
    EXPECT_EQ(uniformVec3(id, "light.position"), glm::vec3(0.0f, 60.0f, 75.0f));
    EXPECT_EQ(uniformVec3(id, "light.ambient"), light.ambient);
    EXPECT_EQ(uniformVec3(id, "light.diffuse"), light.diffuse);
    EXPECT_EQ(uniformVec3(id, "light.specular"), light.specular);
    EXPECT_EQ(uniformVec3(id, "sand_colour"), glm::vec3(0.62f, 0.55f, 0.28f));
    EXPECT_EQ(uniformVec3(id, "dirt_colour"), glm::vec3(0.52f, 0.45f, 0.28f));
    EXPECT_EQ(uniformVec2(id, "land_blend"), glm::vec2(-1.0f, 1.0f));
    EXPECT_FLOAT_EQ(uniformFloat(id, "land_scale"), 5.0f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "normal_blend"), 0.6f);
    EXPECT_EQ(uniformVec4(id, "caustics_scale1"), glm::vec4(0.3f, 0.3f, 0.0f, 0.0f));
    EXPECT_EQ(uniformVec4(id, "caustics_scale2"), glm::vec4(0.41f, 0.55f, 0.2f, 0.4f));
    EXPECT_EQ(uniformVec4(id, "caustics_speed"), glm::vec4(0.1f, 0.1f, -0.2f, -0.1f));
    EXPECT_FLOAT_EQ(uniformFloat(id, "caustics_split"), 1.001f);
    EXPECT_EQ(uniformInt(id, "normal_tex"), 0);
    EXPECT_EQ(uniformInt(id, "caustics_tex"), 1);
    EXPECT_EQ(uniformVec3(id, "colour"), glm::vec3(0.0f));
    EXPECT_EQ(uniformMat4(id, "vp"), glm::mat4(2.0f));
    EXPECT_EQ(uniformMat4(id, "model")[3], glm::vec4(0.0f, -5.0f, 0.0f, 1.0f));
}
} // namespace

TEST_F(LandTest, BareGridArithmeticMatchesTheSeabedAndRefusesShortGrids) {
    DecodedImage image = heightMap(40);
    setPixel(image, 100, 100, 200);
    lift(image);
    std::vector<float> grid = Plane::gridPositions(200, 200, 1.0f);
    ASSERT_EQ(grid.size(), land.positions.size());
    liftGrid(grid, image);
    EXPECT_EQ(grid, land.positions);
    EXPECT_EQ(gridNormals(grid, 200, 200), land.normals);
    for (const auto& p : {glm::vec2(0, 0), glm::vec2(-0.5f, 0.5f), glm::vec2(1e6f, -1e6f)})
        EXPECT_EQ(seabedHeightAt(grid, p.x, p.y), land.heightAt(p.x, p.y));
    // Fewer vertices than the grid has, or a negative size: no normals rather than a read past the list.
    grid.resize(grid.size() - 3);
    EXPECT_TRUE(gridNormals(grid, 200, 200).empty());
    EXPECT_TRUE(gridNormals(grid, -2, 5).empty());
}
