/*
 * Builds small Collada scenes for model import, from a single plain triangle to long joint chains,
 * and writes them out as .dae files. The meshes start from collada::triangle(), and a fixture
 * skins one by filling in joints, influences and, where they matter, inverse binds. Meshes,
 * materials and joints are referred to by position in their lists, so reordering a list means
 * changing the numbers that point into it.
 */
#include "support/ModelFixtures.h"

#include "support/Files.h"

#include <glm/gtc/matrix_transform.hpp>

namespace fixtures {

const char* const fishVertex = "res/shaders/fish.vert";
const char* const fishFragment = "res/shaders/fish.frag";

namespace {
glm::mat4 move(float x, float y, float z) {
    return glm::translate(glm::mat4(1.0f), {x, y, z});
}
} // namespace

collada::Scene oneMesh() {
    collada::Scene s;
    s.materials = {{"Red", true, {1, 0, 0}}};
    s.meshes = {collada::triangle("Tri", 0)};
    s.roots = {{"Body", false, glm::mat4(1.0f), {0}, {}}};
    return s;
}

collada::Scene sharedBone() {
    collada::Scene s;
    s.materials = {{"Skin", true, {0.2f, 0.4f, 0.6f}}, {"Fin", true, {0.9f, 0.8f, 0.1f}}};
    collada::Mesh first = collada::triangle("First", 0);
    first.joints = {"Root", "Spine"};
    first.inverseBinds = {move(1, 0, 0), move(2, 0, 0)};
    // Joint numbers index this mesh's own joints list, so joint 1 is Spine here but Tail in the
    // second mesh.
    first.influences = {{{0, 1.0f}}, {{1, 1.0f}}, {{0, 0.5f}, {1, 0.5f}}};
    collada::Mesh second = collada::triangle("Second", 1);
    second.positions = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    second.joints = {"Spine", "Tail"};
    second.inverseBinds = {move(5, 0, 0), move(0, 3, 0)}; // Spine's offset here differs from the first mesh's
    second.influences = {{{0, 1.0f}}, {{1, 1.0f}}, {{1, 1.0f}}};
    s.meshes = {first, second};
    const collada::Node tail{"Tail", true, move(0, 0, -1), {}, {}};
    const collada::Node spine{"Spine", true, move(0, 1, 0), {}, {tail}};
    const collada::Node root{"Root", true, move(0, 0, 2), {}, {spine}};
    s.roots = {{"Armature", false, glm::mat4(1.0f), {}, {root}},
               {"Body", false, glm::mat4(1.0f), {0, 1}, {}}};
    // Each entry holds a node id, its key times and its key matrices. The last keys lie at 3 in
    // this animation and at 4 in the second, so the two differ in length.
    const collada::Animation firstAnimation{{
        {"Spine", {0, 1, 2}, {glm::mat4(1.0f), move(10, 0, 0), glm::mat4(1.0f)}},
        {"Tail", {0, 3}, {glm::mat4(1.0f), move(0, 5, 0)}},
    }};
    const collada::Animation secondAnimation{{
        {"Root", {0, 4}, {glm::mat4(1.0f), move(0, 7, 0)}},
        {"Spine", {0, 1}, {glm::mat4(1.0f), move(7, 0, 0)}},
    }};
    s.animations = {firstAnimation, secondAnimation};
    return s;
}

collada::Scene fiveInfluences() {
    collada::Scene s;
    s.materials = {{"Plain", true, {1, 1, 1}}};
    collada::Mesh m = collada::triangle("Tri", 0);
    m.joints = {"B0", "B1", "B2", "B3", "B4"};
    // The weights rise and add up to 1.5; the first four alone make 1.0, and the largest comes
    // last.
    m.influences = {{{0, 0.1f}, {1, 0.2f}, {2, 0.3f}, {3, 0.4f}, {4, 0.5f}}, {{0, 1.0f}}, {{0, 1.0f}}};
    s.meshes = {m};
    collada::Node chain{"B4", true, glm::mat4(1.0f), {}, {}};
    // Builds the chain from its tip: each round wraps the chain so far as the child of the next
    // joint up, ending with B0 at the top.
    for (int i = 3; i >= 0; --i)
        chain = collada::Node{"B" + std::to_string(i), true, glm::mat4(1.0f), {}, {chain}};
    s.roots = {{"Armature", false, glm::mat4(1.0f), {}, {chain}}, {"Body", false, glm::mat4(1.0f), {0}, {}}};
    return s;
}

// Needs a count of at least 1: with 0 the last joint would be named J-1 and vertex 1 would point
// at joint -1.
collada::Scene manyBones(int count) {
    collada::Scene s;
    s.materials = {{"Plain", true, {1, 1, 1}}};
    collada::Mesh m = collada::triangle("Tri", 0);
    m.influences.resize(3);
    collada::Node chain{"J" + std::to_string(count - 1), true, move(0, 1, 0), {}, {}};
    for (int i = 0; i < count; ++i) {
        m.joints.push_back("J" + std::to_string(i));
        m.influences[0].push_back({i, 1.0f});
    }
    m.influences[1] = {{count - 1, 1.0f}};
    m.influences[2] = {{0, 1.0f}};
    // Each joint sits one unit above its parent, so joint k ends at height k + 1; with count 3, J2
    // is at (0, 3, 0).
    for (int i = count - 2; i >= 0; --i)
        chain = collada::Node{"J" + std::to_string(i), true, move(0, 1, 0), {}, {chain}};
    s.meshes = {m};
    s.roots = {{"Armature", false, glm::mat4(1.0f), {}, {chain}}, {"Body", false, glm::mat4(1.0f), {0}, {}}};
    return s;
}

collada::Scene manyBonesInTwoMeshes(int count) {
    collada::Scene s = manyBones(count);
    collada::Mesh second = s.meshes[0];
    second.name = "Tri2";
    s.meshes.push_back(second);
    // roots[1] is the Body node because manyBones() lists Armature first.
    s.roots[1].meshes = {0, 1};
    return s;
}

std::string write(const std::string& directory, const std::string& name, const collada::Scene& scene) {
    const std::string path = directory + "/" + name + ".dae";
    writeFile(path, collada::toText(scene));
    return path;
}

} // namespace fixtures
