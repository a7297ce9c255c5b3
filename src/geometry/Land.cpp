#include "geometry/Land.h"

#include <glad/gl.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {
constexpr float maxHeight = 10.0f;

// Fixed by the scene's grid: 201 vertices per row, centred on the origin, lowered by 5.
constexpr int verticesPerRow = 201;
constexpr float gridHalf = 100.0f;
constexpr float lastCellStart = 99.9f;
constexpr float depthBelowWater = 5.0f;

// Written so that NaN falls to the lower bound instead of reaching the integer conversion.
float clampToGrid(float v) {
    const float low = v >= -gridHalf ? v : -gridHalf;
    return low > lastCellStart ? lastCellStart : low;
}
} // namespace

Land::Land(int rows_, int columns_, float cellSize_, const char* vertexPath, const char* fragmentPath)
    : Plane(rows_, columns_, cellSize_, vertexPath, fragmentPath) {
    DecodedImage heightMap;
    if (decodeImage("res/textures/land/height.png", 3, heightMap)) {
        liftHeights(heightMap);
        computeNormals();
    } else {
        std::cout << "Failed to load land height map" << std::endl;
    }
    normalTexture = loadTexture("res/textures/land/normal.jpg", TextureFormat::RGB);
    if (normalTexture == 0) std::cout << "Failed to load land normal map" << std::endl;
    causticsTexture = loadTexture("res/textures/ocean/caustics.png", TextureFormat::RGB);
    if (causticsTexture == 0) std::cout << "Failed to load caustics texture" << std::endl;
    setupBuffers();
}

void Land::liftHeights(const DecodedImage& heightMap) {
    liftGrid(positions, heightMap);
}

void Land::computeNormals() {
    normals = gridNormals(positions, rows, columns);
}

void Land::draw(const glm::mat4& vp, Light light, float time) {
    glBindVertexArray(vao);
    glUseProgram(shader.id);
    shader.set("ct", time);
    shader.set("light.position", light.position);
    shader.set("light.ambient", light.ambient);
    shader.set("light.diffuse", light.diffuse);
    shader.set("light.specular", light.specular);
    shader.set("sand_colour", sandColour);
    shader.set("dirt_colour", dirtColour);
    shader.set("land_blend", landBlend);
    shader.set("land_scale", landScale);
    shader.set("normal_blend", normalBlend);
    shader.set("caustics_scale1", causticsScale1);
    shader.set("caustics_scale2", causticsScale2);
    shader.set("caustics_speed", causticsSpeed);
    shader.set("caustics_split", causticsSplit);
    shader.set("normal_tex", 0);
    shader.set("caustics_tex", 1);
    bindTexture(0, normalTexture);
    bindTexture(1, causticsTexture);
    Geometry::draw(vp);
}

float Land::heightAt(float x, float z) const {
    return seabedHeightAt(positions, x, z);
}

void liftGrid(std::vector<float>& positions, const DecodedImage& heightMap) {
    const std::size_t vertexCount = positions.size() / 3;
    const std::size_t stride = static_cast<std::size_t>(std::max(heightMap.channels, 1));
    for (std::size_t k = 0; k < vertexCount; ++k) {
        const std::size_t byte = k * stride;
        const float value =
            byte < heightMap.pixels.size() ? static_cast<float>(heightMap.pixels[byte]) : 0.0f;
        positions[3 * k + 1] = value / 255.0f * maxHeight;
    }
}

std::vector<float> gridNormals(const std::vector<float>& positions, int rows, int columns) {
    std::vector<float> normals;
    if (rows < 0 || columns < 0) return normals;
    const std::size_t vertexCount =
        (static_cast<std::size_t>(rows) + 1) * (static_cast<std::size_t>(columns) + 1);
    if (positions.size() / 3 < vertexCount) return normals;
    normals.reserve(3 * vertexCount);
    const auto at = [&positions, columns](int i, int j) {
        const std::size_t v = 3 * (static_cast<std::size_t>(i) * (static_cast<std::size_t>(columns) + 1) +
                                   static_cast<std::size_t>(j));
        return glm::vec3(positions[v], positions[v + 1], positions[v + 2]);
    };
    for (int i = 0; i <= rows; ++i) {
        for (int j = 0; j <= columns; ++j) {
            const glm::vec3 a = at(std::min(i + 1, rows), j) - at(std::max(i - 1, 0), j);
            const glm::vec3 b = at(i, std::min(j + 1, columns)) - at(i, std::max(j - 1, 0));
            const glm::vec3 n = glm::cross(a, b);
            // Only a grid without cells along one side has no difference to cross; it faces up.
            const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            const glm::vec3 unit = length > 0.0f ? n * (1.0f / length) : glm::vec3(0.0f, 1.0f, 0.0f);
            normals.insert(normals.end(), {unit.x, unit.y, unit.z});
        }
    }
    return normals;
}

float seabedHeightAt(const std::vector<float>& positions, float x, float z) {
    const int row = static_cast<int>(clampToGrid(z) + gridHalf);
    const int col = static_cast<int>(clampToGrid(x) + gridHalf);
    // A grid smaller than the scene's has no vertex at some of these indices; those read as height 0.
    const auto y = [&positions](int r, int c) {
        const std::size_t entry = 3 * static_cast<std::size_t>(r * verticesPerRow + c) + 1;
        return entry < positions.size() ? positions[entry] : 0.0f;
    };
    const float lowest =
        std::min(std::min(y(row, col), y(row, col + 1)), std::min(y(row + 1, col), y(row + 1, col + 1)));
    return lowest - depthBelowWater;
}
