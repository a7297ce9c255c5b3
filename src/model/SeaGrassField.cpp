/*
 * Builds the sea-grass models in two passes: the first imports alternating meshes, the second
 * applies each preset and drops the model onto the seabed.
 */
#include "model/SeaGrassField.h"

namespace {
const char* const grassVertexShader = "res/shaders/sea_grass.vert";
const char* const grassFragmentShader = "res/shaders/fish.frag";
} // namespace

std::vector<Model> buildSeaGrassField(const HeightQuery& heightAt) {
    std::vector<Model> field;
    field.reserve(seaGrassCount);
    // seaGrassCount must stay even: 60 gives 30 pairs, indices 0 to 59, but 61 would still give 60
    // models and the next loop would index past the end.
    for (int pair = 0; pair < seaGrassCount / 2; ++pair) {
        Model a("res/models/fishes/Grass1.dae", grassVertexShader, grassFragmentShader);
        Model b("res/models/fishes/Grass2.dae", grassVertexShader, grassFragmentShader);
        field.push_back(a);
        field.push_back(b);
    }
    for (int i = 0; i < seaGrassCount; ++i) {
        Model& grass = field[static_cast<std::size_t>(i)];
        grass.loadPreset("Grass" + std::to_string(i));
        glm::vec3 p = grass.position;
        p.y = heightAt(p.x, p.z); // the preset's own height is discarded
        grass.setPosition(p);
    }
    return field;
}
