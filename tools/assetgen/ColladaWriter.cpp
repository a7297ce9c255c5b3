/*
 * Writes a model as one Collada text: materials, meshes, skins, one animation and the scene,
 * appended in turn to a single string. The sections refer to one another by ids built from part,
 * bone and animation names with fixed suffixes such as -mesh, -skin and -material, so a suffix
 * changed in one function must change in those that point to it. A model without bones gets
 * neither skins nor animation, and its scene nodes then place the meshes directly.
 */
#include "assetgen/ColladaWriter.h"

#include "data/ColladaText.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstdio>

namespace assetgen {

namespace {

using dae::flatten;
using dae::floatSource;
using dae::joined;
using dae::matrixText;
using dae::nameSource;
using dae::num;
using dae::Xml;

// Each part gets its own effect and a material that points to it, even when two parts share a
// colour. The ids come from the part's name, so names must differ within a model.
void writeMaterials(Xml& x, const ModelData& model) {
    x.line(1, "<library_effects>");
    for (const auto& part : model.parts) {
        x.line(2, "<effect id=\"" + part.name + "-effect\">");
        x.line(3, "<profile_COMMON>");
        x.line(4, "<technique sid=\"common\">");
        x.line(5, "<lambert>");
        x.line(6, "<diffuse><color sid=\"diffuse\">" + num(part.colour.r) + " " + num(part.colour.g) + " " +
                      num(part.colour.b) + " 1</color></diffuse>");
        x.line(5, "</lambert>");
        x.line(4, "</technique>");
        x.line(3, "</profile_COMMON>");
        x.line(2, "</effect>");
    }
    x.line(1, "</library_effects>");
    x.line(1, "<library_materials>");
    for (const auto& part : model.parts) {
        x.line(2, "<material id=\"" + part.name + "-material\" name=\"" + part.name + "\">");
        x.line(3, "<instance_effect url=\"#" + part.name + "-effect\"/>");
        x.line(2, "</material>");
    }
    x.line(1, "</library_materials>");
}

// Positions and normals are read through the same index, since both inputs have offset 0. The two
// arrays must therefore run in parallel, and a hard edge needs its vertex stored twice with
// different normals.
void writeGeometries(Xml& x, const ModelData& model) {
    x.line(1, "<library_geometries>");
    for (const auto& part : model.parts) {
        const std::string id = part.name + "-mesh";
        x.line(2, "<geometry id=\"" + id + "\" name=\"" + part.name + "\">");
        x.line(3, "<mesh>");
        floatSource(x, 4, id + "-positions", flatten(part.positions), 3, {"X", "Y", "Z"}, "float");
        floatSource(x, 4, id + "-normals", flatten(part.normals), 3, {"X", "Y", "Z"}, "float");
        x.line(4, "<vertices id=\"" + id + "-vertices\">");
        x.line(5, "<input semantic=\"POSITION\" source=\"#" + id + "-positions\"/>");
        x.line(4, "</vertices>");
        x.line(4, "<triangles material=\"" + part.name + "-material\" count=\"" +
                      std::to_string(part.indices.size() / 3) + "\">");
        x.line(5, "<input semantic=\"VERTEX\" source=\"#" + id + "-vertices\" offset=\"0\"/>");
        x.line(5, "<input semantic=\"NORMAL\" source=\"#" + id + "-normals\" offset=\"0\"/>");
        x.line(5, "<p>" + joined(part.indices, [](unsigned i) { return std::to_string(i); }) + "</p>");
        x.line(4, "</triangles>");
        x.line(3, "</mesh>");
        x.line(2, "</geometry>");
    }
    x.line(1, "</library_geometries>");
}

// Without bones no skin is written, and writeScene makes the same test before it refers to one.
// The joint names and inverse bind matrices are gathered once and repeated in each part's skin, so
// a bone index means the same joint in all of them.
void writeControllers(Xml& x, const ModelData& model) {
    if (model.bones.empty()) return;
    std::vector<std::string> jointNames;
    std::vector<float> inverseBinds;
    for (std::size_t b = 0; b < model.bones.size(); ++b) {
        jointNames.push_back(model.bones[b].name);
        const glm::mat4 inv = glm::inverse(model.bindGlobal(static_cast<int>(b)));
        // glm stores columns, while Collada lists a matrix row by row. Walking the rows outside
        // and indexing [col][row] puts the translation in the 4th, 8th and 12th of the 16 values;
        // without this the importer would read the transpose.
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col)
                inverseBinds.push_back(inv[col][row]);
        }
    }
    x.line(1, "<library_controllers>");
    for (const auto& part : model.parts) {
        const std::string id = part.name + "-skin";
        std::vector<float> weights;
        std::string vcount;
        std::string v;
        // vcount holds the number of influences per vertex, and v holds their joint and weight
        // index pairs. A vertex with bones 0 and 1 at 0.75 and 0.25, then one on bone 1 alone,
        // give vcount "2 1" and v "0 0 1 1 1 2". The lists must be in the order of the part's
        // positions.
        for (const auto& list : part.influences) {
            if (!vcount.empty()) vcount += ' ';
            vcount += std::to_string(list.size());
            for (const auto& inf : list) {
                if (!v.empty()) v += ' ';
                // The size is read before the push below, so it is the index this weight is about
                // to get.
                v += std::to_string(inf.bone) + " " + std::to_string(weights.size());
                weights.push_back(inf.weight);
            }
        }
        x.line(2, "<controller id=\"" + id + "\" name=\"" + part.name + "\">");
        x.line(3, "<skin source=\"#" + part.name + "-mesh\">");
        x.line(4, "<bind_shape_matrix>" + matrixText(glm::mat4(1.0f)) + "</bind_shape_matrix>");
        nameSource(x, 4, id + "-joints", jointNames, "JOINT");
        floatSource(x, 4, id + "-bind_poses", inverseBinds, 16, {"TRANSFORM"}, "float4x4");
        floatSource(x, 4, id + "-weights", weights, 1, {"WEIGHT"}, "float");
        x.line(4, "<joints>");
        x.line(5, "<input semantic=\"JOINT\" source=\"#" + id + "-joints\"/>");
        x.line(5, "<input semantic=\"INV_BIND_MATRIX\" source=\"#" + id + "-bind_poses\"/>");
        x.line(4, "</joints>");
        x.line(4, "<vertex_weights count=\"" + std::to_string(part.influences.size()) + "\">");
        x.line(5, "<input semantic=\"JOINT\" source=\"#" + id + "-joints\" offset=\"0\"/>");
        x.line(5, "<input semantic=\"WEIGHT\" source=\"#" + id + "-weights\" offset=\"1\"/>");
        x.line(5, "<vcount>" + vcount + "</vcount>");
        x.line(5, "<v>" + v + "</v>");
        x.line(4, "</vertex_weights>");
        x.line(3, "</skin>");
        x.line(2, "</controller>");
    }
    x.line(1, "</library_controllers>");
}

// Needs at least one key time and one bone, otherwise the section is left out. anim.keys is
// indexed by bone and then by key, so it must hold a rotation for each bone at each time.
void writeAnimation(Xml& x, const ModelData& model) {
    const Animation& anim = model.animation;
    if (anim.times.empty() || model.bones.empty()) return;
    x.line(1, "<library_animations>");
    x.line(2, "<animation id=\"" + anim.name + "\" name=\"" + anim.name + "\">");
    for (std::size_t b = 0; b < model.bones.size(); ++b) {
        const std::string bone = model.bones[b].name;
        const std::string id = anim.name + "-" + bone;
        std::vector<float> matrices;
        for (std::size_t k = 0; k < anim.times.size(); ++k) {
            // The channel replaces the joint's whole matrix, so each key has to repeat the bind
            // translation along with the rotation. With the rotation alone, the joint would jump
            // to its parent's origin as soon as the animation plays.
            const glm::mat4 local = glm::translate(glm::mat4(1.0f), model.bones[b].bindTranslation) *
                                    glm::mat4_cast(anim.keys[b][k]);
            for (int row = 0; row < 4; ++row) {
                for (int col = 0; col < 4; ++col)
                    matrices.push_back(local[col][row]);
            }
        }
        floatSource(x, 3, id + "-input", anim.times, 1, {"TIME"}, "float");
        floatSource(x, 3, id + "-output", matrices, 16, {"TRANSFORM"}, "float4x4");
        // The sampler needs one interpolation name per key, hence a list as long as the times.
        nameSource(x, 3, id + "-interpolation", std::vector<std::string>(anim.times.size(), "LINEAR"),
                   "INTERPOLATION");
        x.line(3, "<sampler id=\"" + id + "-sampler\">");
        x.line(4, "<input semantic=\"INPUT\" source=\"#" + id + "-input\"/>");
        x.line(4, "<input semantic=\"OUTPUT\" source=\"#" + id + "-output\"/>");
        x.line(4, "<input semantic=\"INTERPOLATION\" source=\"#" + id + "-interpolation\"/>");
        x.line(3, "</sampler>");
        // The target is the joint node's id followed by the sid of its matrix, both written by
        // writeJoint; renaming either there would cut the animation off from the bones.
        x.line(3, "<channel source=\"#" + id + "-sampler\" target=\"" + bone + "/transform\"/>");
    }
    x.line(2, "</animation>");
    x.line(1, "</library_animations>");
}

// Writes a bone and, nested inside it, its children, found by scanning the whole list for bones
// that name this one as parent. The order of the bones in the model therefore does not matter for
// the nesting.
void writeJoint(Xml& x, int d, const ModelData& model, int bone) {
    const Bone& b = model.bones[static_cast<std::size_t>(bone)];
    // The name serves as both id and sid: animation channels and skeleton links look a joint up by
    // id, while the skin's joint list is matched against sids.
    x.line(d, "<node id=\"" + b.name + "\" name=\"" + b.name + "\" sid=\"" + b.name + "\" type=\"JOINT\">");
    // In the rest pose a bone has just its offset from the parent and no rotation.
    x.line(d + 1, "<matrix sid=\"transform\">" +
                      matrixText(glm::translate(glm::mat4(1.0f), b.bindTranslation)) + "</matrix>");
    for (std::size_t c = 0; c < model.bones.size(); ++c) {
        if (model.bones[c].parent == bone) writeJoint(x, d + 1, model, static_cast<int>(c));
    }
    x.line(d, "</node>");
}

void writeScene(Xml& x, const ModelData& model) {
    x.line(1, "<library_visual_scenes>");
    x.line(2, "<visual_scene id=\"Scene\" name=\"Scene\">");
    // The recursion starts at bones with a negative parent, so a bone whose chain of parents does
    // not lead to one is left out of the scene.
    for (std::size_t b = 0; b < model.bones.size(); ++b) {
        if (model.bones[b].parent < 0) writeJoint(x, 3, model, static_cast<int>(b));
    }
    for (const auto& part : model.parts) {
        x.line(3, "<node id=\"" + part.name + "\" name=\"" + part.name + "\" type=\"NODE\">");
        x.line(4, "<matrix sid=\"transform\">" + matrixText(glm::mat4(1.0f)) + "</matrix>");
        const bool skinned = !model.bones.empty();
        if (skinned) {
            x.line(4, "<instance_controller url=\"#" + part.name + "-skin\">");
            // Each skeleton element names a place where the search for the skin's joints begins,
            // so a model with several root bones lists them all.
            for (std::size_t b = 0; b < model.bones.size(); ++b) {
                if (model.bones[b].parent < 0) x.line(5, "<skeleton>#" + model.bones[b].name + "</skeleton>");
            }
        } else {
            x.line(4, "<instance_geometry url=\"#" + part.name + "-mesh\">");
        }
        x.line(5, "<bind_material><technique_common>");
        // The symbol must equal the material attribute of the part's triangles; the target is the
        // material's id.
        x.line(6, "<instance_material symbol=\"" + part.name + "-material\" target=\"#" + part.name +
                      "-material\"/>");
        x.line(5, "</technique_common></bind_material>");
        x.line(4, skinned ? "</instance_controller>" : "</instance_geometry>");
        x.line(3, "</node>");
    }
    x.line(2, "</visual_scene>");
    x.line(1, "</library_visual_scenes>");
    x.line(1, "<scene>");
    x.line(2, "<instance_visual_scene url=\"#Scene\"/>");
    x.line(1, "</scene>");
}

} // namespace

std::string writeCollada(const ModelData& model) {
    Xml x;
    x.line(0, "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    x.line(0, "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">");
    x.line(1, "<asset>");
    x.line(2, "<contributor><authoring_tool>Brinelore assetgen</authoring_tool></contributor>");
    // A fixed date: the file must come out byte-identical on every run.
    x.line(2, "<created>2000-01-01T00:00:00Z</created>");
    x.line(2, "<modified>2000-01-01T00:00:00Z</modified>");
    x.line(2, "<unit name=\"meter\" meter=\"1\"/>");
    x.line(2, "<up_axis>Y_UP</up_axis>");
    x.line(1, "</asset>");
    writeMaterials(x, model);
    writeGeometries(x, model);
    writeControllers(x, model);
    writeAnimation(x, model);
    writeScene(x, model);
    x.line(0, "</COLLADA>");
    return x.text;
}

} // namespace assetgen
