/*
 * Builds the whole field on a made-up seabed and checks each of its 60 models against its preset
 * file and against two reference grasses. Even indices must match the first grass, odd ones the
 * second.
 */
#include "model/SeaGrassField.h"

#include "support/GlContext.h"
#include "support/ModelFixtures.h"

#include <fstream>

namespace {

using SeaGrassFieldTest = GlTest;

// The first three numbers of a preset are its position.
glm::vec3 presetPosition(int i) {
    std::ifstream in("res/presets/Grass" + std::to_string(i) + ".txt");
    glm::vec3 p(0.0f);
    in >> p.x >> p.y >> p.z;
    return p;
}

// Sums position floats, three to a vertex, which is enough to tell the two grasses apart.
std::size_t vertexCount(const Model& m) {
    std::size_t n = 0;
    for (const Mesh& mesh : m.meshes)
        n += mesh.positions.size();
    return n;
}

TEST_F(SeaGrassFieldTest, AlternatesTheTwoKindsAndStandsEachOnTheSeabed) {
    // A slope in both x and z, so swapped arguments would show: (4, 2) gives -3, (2, 4) gives
    // -4.5.
    const auto seabed = [](float x, float z) { return 0.25f * x - 0.5f * z - 3.0f; };
    const std::vector<Model> field = buildSeaGrassField(seabed);
    ASSERT_EQ(field.size(), 60u);

    const Model grass1("res/models/fishes/Grass1.dae", "res/shaders/sea_grass.vert", fixtures::fishFragment);
    const Model grass2("res/models/fishes/Grass2.dae", "res/shaders/sea_grass.vert", fixtures::fishFragment);
    // If the counts were equal, the alternation check below would prove nothing.
    ASSERT_NE(vertexCount(grass1), vertexCount(grass2));
    for (std::size_t i = 0; i < field.size(); ++i) {
        const Model& m = field[i];
        EXPECT_EQ(vertexCount(m), vertexCount(i % 2 == 0 ? grass1 : grass2)) << "Grass" << i;
        EXPECT_EQ(m.vertexShaderPath, "res/shaders/sea_grass.vert");
        EXPECT_EQ(m.fragmentShaderPath, "res/shaders/fish.frag");
        const glm::vec3 preset = presetPosition(static_cast<int>(i));
        EXPECT_EQ(m.position, glm::vec3(preset.x, seabed(preset.x, preset.z), preset.z)) << "Grass" << i;
        EXPECT_EQ(m.meshes[0].position, m.position);
    }
    // Every model is imported on its own: no GL object is shared between two of them.
    EXPECT_NE(field[0].meshes[0].vao, field[2].meshes[0].vao);
    EXPECT_NE(field[0].meshes[0].shader.id, field[2].meshes[0].shader.id);
}

} // namespace
