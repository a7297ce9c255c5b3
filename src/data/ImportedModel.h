// A Collada file read into plain data, the one way every reader of a model file imports it: meshes with
// their vertices, indices, bone ids and weights, the capped bone table, the node tree and the first
// animation.
#pragma once

#include "data/Skeleton.h"
#include "data/Vertex.h"

#include <glm/glm.hpp>
#include <set>
#include <string>
#include <vector>

struct aiAnimation;
struct aiBone;
struct aiMesh;
struct aiNode;
struct aiScene;

struct ImportedMesh {
    std::vector<Vertex> vertices;      // normals made from the faces where the file gives none
    std::vector<unsigned int> indices; // whole triangles only, each index below the vertex count
    bool skinned = false;              // the file gives the mesh bones, even if none of them got a slot
    bool fileNormals = false;          // the normals come from the file
    int mostInfluences = 0;            // the most influences the file gives one vertex, kept or not
    unsigned int materialIndex = 0;    // may lie past the material list
};

class ImportedModel {
  public:
    std::vector<ImportedMesh> meshes;       // in the order the node tree lists them
    std::vector<glm::vec3> materialColours; // diffuse colour per material, black where the file has none
    Skeleton skeleton;
    std::set<std::string> droppedBones; // bone names past MAX_BONES, once each; their influences are left out
    std::string error;                  // why the last load failed

    // Imports the file; false, with the importer's text in `error`, when it can't be read.
    bool load(const std::string& path);

    // The material colour of a mesh: black when its index lies past the list.
    glm::vec3 colourOf(const ImportedMesh& mesh) const;

    // The steps of a load, in the order it takes them: the node tree depth first, each node's meshes
    // before its children (the first node of a repeated name gives the tree its entry), then the first
    // animation.
    void processNode(const aiNode& node, const aiScene& scene);
    // Also enters the mesh's bones into the table while it has room.
    ImportedMesh processMesh(const aiMesh& mesh);
    void readAnimation(const aiAnimation& animation);

  private:
    int slotOf(const aiBone& bone); // the bone's id, or -1 when the table is full and the bone is new
    void readBones(const aiMesh& mesh, ImportedMesh& result);
};
