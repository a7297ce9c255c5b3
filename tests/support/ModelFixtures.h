// Collada documents shared by the model tests, written into a test's scratch directory.
#pragma once

#include "support/ColladaText.h"

#include <string>

namespace fixtures {

// The model shader pair every fixture model is built with.
extern const char* const fishVertex;
extern const char* const fishFragment;

// One red triangle on node "Body", no bones, no animation.
collada::Scene oneMesh();
// Joints Armature > Root > Spine > Tail (Root at (0, 0, 2), Spine at (0, 1, 0), Tail at (0, 0, -1)).
// Mesh 0 (material 0) names Root and Spine, mesh 1 (material 1) names Spine and Tail. Two animations:
// the first moves Spine along x (0 -> 10 -> 0 over 2 s) and Tail; the second moves Root and Spine.
collada::Scene sharedBone();
// One triangle whose first vertex is influenced by five bones B0..B4 with weights 0.1 .. 0.5.
collada::Scene fiveInfluences();
// A chain of count joints J0..J(count-1); vertex 0 is held by every joint, vertex 1 only by the last.
collada::Scene manyBones(int count);
// The same chain named by two meshes, node Body holding both.
collada::Scene manyBonesInTwoMeshes(int count);

// Writes the scene as <directory>/<name>.dae and returns the path.
std::string write(const std::string& directory, const std::string& name, const collada::Scene& scene);

} // namespace fixtures
