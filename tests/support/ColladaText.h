// Small Collada documents described in code, for model import tests.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace collada {

struct Influence {
    int joint = 0; // index into the owning mesh's joint list
    float weight = 0.0f;
};

struct Material {
    std::string name;
    bool hasDiffuse = true;
    glm::vec3 diffuse{1.0f};
};

struct Mesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals; // empty: the document has no normal input for this mesh
    std::vector<unsigned> triangles;
    int material = 0;
    // Skinned when joints is not empty: one influence list per vertex, one inverse bind per joint.
    std::vector<std::string> joints;
    std::vector<glm::mat4> inverseBinds; // empty: identity for every joint
    std::vector<std::vector<Influence>> influences;
};

struct Node {
    std::string id; // also the node's sid and name
    bool joint = false;
    glm::mat4 transform{1.0f};
    std::vector<int> meshes; // indices into Scene::meshes
    std::vector<Node> children;
    bool withoutId = false; // only sid and name: such names need not be unique in the document
};

// The keys of one node's matrix.
struct Channel {
    std::string target; // node id
    std::vector<float> times;
    std::vector<glm::mat4> values;
};

// One top-level animation. The importer folds top-level animations of a single channel into one, so a
// document that means to keep two animations apart gives each at least two channels.
struct Animation {
    std::vector<Channel> channels;
};

struct Scene {
    std::vector<Material> materials;
    std::vector<Mesh> meshes;
    std::vector<Node> roots;
    std::vector<Animation> animations;
};

std::string toText(const Scene& scene);

// A triangle in the x-y plane facing +z, with the given material.
Mesh triangle(const std::string& name, int material);

} // namespace collada
