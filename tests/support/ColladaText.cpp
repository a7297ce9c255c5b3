/*
 * Turns a Scene described in code into the text of a COLLADA 1.4.1 document. toText() writes the
 * libraries in turn, effects and materials first, then geometry, skins, animations and the node
 * tree, using helpers that return finished elements as strings. Elements refer to one another by
 * ids built from list positions, such as geom0 or skin0, so the number must match where an element
 * is written and where it is referenced. Names are inserted without XML escaping, so they must not
 * hold characters such as & or <.
 */
#include "support/ColladaText.h"

#include "data/ColladaText.h"

namespace collada {
namespace {
using dae::flatten;
using dae::matrixText;
using dae::num;

std::string floatSource(const std::string& id, const std::vector<float>& values, int stride,
                        const std::vector<std::string>& params, const std::string& type) {
    dae::Xml xml;
    dae::floatSource(xml, 0, id, values, stride, params, type);
    return xml.text;
}

std::string nameSource(const std::string& id, const std::vector<std::string>& names,
                       const std::string& param) {
    dae::Xml xml;
    dae::nameSource(xml, 0, id, names, param);
    return xml.text;
}

// Position and normal inputs both use offset 0, so one index selects both: the normals list, when
// not empty, needs one entry per position.
std::string geometry(const Mesh& mesh, int index) {
    const std::string id = "geom" + std::to_string(index);
    std::string s = "<geometry id=\"" + id + "\" name=\"" + mesh.name + "\"><mesh>\n";
    s += floatSource(id + "-pos", flatten(mesh.positions), 3, {"X", "Y", "Z"}, "float");
    if (!mesh.normals.empty())
        s += floatSource(id + "-nrm", flatten(mesh.normals), 3, {"X", "Y", "Z"}, "float");
    s += "<vertices id=\"" + id + "-v\"><input semantic=\"POSITION\" source=\"#" + id +
         "-pos\"/></vertices>\n";
    // Three indices make one triangle. The material symbol must be the same text that node()
    // writes into instance_material, or the binding finds nothing.
    s += "<triangles material=\"mat" + std::to_string(mesh.material) + "\" count=\"" +
         std::to_string(mesh.triangles.size() / 3) + "\"><input semantic=\"VERTEX\" source=\"#" + id +
         "-v\" offset=\"0\"/>";
    if (!mesh.normals.empty()) s += "<input semantic=\"NORMAL\" source=\"#" + id + "-nrm\" offset=\"0\"/>";
    s += "<p>";
    for (unsigned i : mesh.triangles)
        s += std::to_string(i) + " ";
    return s + "</p></triangles></mesh></geometry>\n";
}

std::string controller(const Mesh& mesh, int index) {
    const std::string id = "skin" + std::to_string(index);
    std::string s = "<controller id=\"" + id + "\"><skin source=\"#geom" + std::to_string(index) + "\">";
    s += "<bind_shape_matrix>" + matrixText(glm::mat4(1.0f)) + "</bind_shape_matrix>\n";
    s += nameSource(id + "-j", mesh.joints, "JOINT");
    std::vector<glm::mat4> binds = mesh.inverseBinds;
    // Pads missing inverse binds with identity and drops surplus ones, so there is one matrix per
    // joint: five joints and an empty list give five identities.
    binds.resize(mesh.joints.size(), glm::mat4(1.0f));
    s += floatSource(id + "-b", flatten(binds), 16, {"TRANSFORM"}, "float4x4");
    std::vector<float> weights;
    std::string counts;
    std::string pairs;
    // Each influence adds its own weight, and the list size before the push is that weight's
    // index. With joint and weight lists (0, 1), then (1, 1), then (0, 0.5) and (1, 0.5), counts
    // are 1 1 2, pairs are 0 0 1 1 0 2 1 3 and weights are 1 1 0.5 0.5.
    for (const auto& list : mesh.influences) {
        counts += std::to_string(list.size()) + " ";
        for (const Influence& in : list) {
            pairs += std::to_string(in.joint) + " " + std::to_string(weights.size()) + " ";
            weights.push_back(in.weight);
        }
    }
    s += floatSource(id + "-w", weights, 1, {"WEIGHT"}, "float");
    s += "<joints><input semantic=\"JOINT\" source=\"#" + id +
         "-j\"/><input semantic=\"INV_BIND_MATRIX\" source=\"#" + id + "-b\"/></joints>\n";
    // The two offsets say that v holds joint and weight indices alternately; vcount says how many
    // such pairs belong to each vertex, so the influence lists must follow the vertex order.
    s += "<vertex_weights count=\"" + std::to_string(mesh.influences.size()) +
         "\"><input semantic=\"JOINT\" source=\"#" + id +
         "-j\" offset=\"0\"/><input semantic=\"WEIGHT\" source=\"#" + id + "-w\" offset=\"1\"/><vcount>" +
         counts + "</vcount><v>" + pairs + "</v></vertex_weights>";
    return s + "</skin></controller>\n";
}

// Writes the node's matrix, then its mesh instances, then its children by recursion before the
// closing tag, which gives the document its nesting. The sid is written even when the id is left
// out, because skins name their joints by it.
std::string node(const Scene& scene, const Node& n) {
    std::string s = (n.withoutId ? "<node" : "<node id=\"" + n.id + "\"") + " sid=\"" + n.id + "\" name=\"" +
                    n.id + "\" type=\"" + (n.joint ? "JOINT" : "NODE") + "\"><matrix sid=\"transform\">" +
                    matrixText(n.transform) + "</matrix>\n";
    for (int m : n.meshes) {
        const Mesh& mesh = scene.meshes[static_cast<std::size_t>(m)];
        const std::string bind = "<bind_material><technique_common><instance_material symbol=\"mat" +
                                 std::to_string(mesh.material) + "\" target=\"#material" +
                                 std::to_string(mesh.material) + "\"/></technique_common></bind_material>";
        // A mesh counts as skinned by the same test toText() uses to write controllers, so a #skin
        // reference has its target.
        if (mesh.joints.empty())
            s += "<instance_geometry url=\"#geom" + std::to_string(m) + "\">" + bind +
                 "</instance_geometry>\n";
        else
            s += "<instance_controller url=\"#skin" + std::to_string(m) + "\">" + bind +
                 "</instance_controller>\n";
    }
    for (const Node& child : n.children)
        s += node(scene, child);
    return s + "</node>\n";
}

// Pairs key times with matrices through a sampler, with one LINEAR entry per time; times and
// values must have equal length. In the target, transform is the sid node() gives its matrix and
// the part before it is a node id, so a node written without an id can't be addressed this way.
std::string channel(const Channel& c, const std::string& id) {
    std::string s = floatSource(id + "-in", c.times, 1, {"TIME"}, "float");
    s += floatSource(id + "-out", flatten(c.values), 16, {"TRANSFORM"}, "float4x4");
    s += nameSource(id + "-i", std::vector<std::string>(c.times.size(), "LINEAR"), "INTERPOLATION");
    s += "<sampler id=\"" + id + "-s\"><input semantic=\"INPUT\" source=\"#" + id +
         "-in\"/><input semantic=\"OUTPUT\" source=\"#" + id +
         "-out\"/><input semantic=\"INTERPOLATION\" source=\"#" + id + "-i\"/></sampler>";
    return s + "<channel source=\"#" + id + "-s\" target=\"" + c.target + "/transform\"/>\n";
}

std::string animation(const Animation& a, int index) {
    const std::string id = "anim" + std::to_string(index);
    std::string s = "<animation id=\"" + id + "\" name=\"" + id + "\">\n";
    // The channel number is added to the animation's id, as in anim0-1, so source ids stay unique
    // across channels.
    for (std::size_t c = 0; c < a.channels.size(); ++c)
        s += channel(a.channels[c], id + "-" + std::to_string(c));
    return s + "</animation>\n";
}

} // namespace

std::string toText(const Scene& scene) {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                    "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
                    "<asset><unit name=\"meter\" meter=\"1\"/><up_axis>Y_UP</up_axis></asset>\n";
    s += "<library_effects>\n";
    for (std::size_t i = 0; i < scene.materials.size(); ++i) {
        const Material& m = scene.materials[i];
        const glm::vec3 c = m.diffuse;
        s += "<effect id=\"effect" + std::to_string(i) +
             "\"><profile_COMMON><technique sid=\"common\"><lambert>";
        if (m.hasDiffuse)
            s += "<diffuse><color>" + num(c.r) + " " + num(c.g) + " " + num(c.b) + " 1</color></diffuse>";
        s += "</lambert></technique></profile_COMMON></effect>\n";
    }
    s += "</library_effects>\n<library_materials>\n";
    for (std::size_t i = 0; i < scene.materials.size(); ++i)
        s += "<material id=\"material" + std::to_string(i) + "\" name=\"" + scene.materials[i].name +
             "\"><instance_effect url=\"#effect" + std::to_string(i) + "\"/></material>\n";
    s += "</library_materials>\n<library_geometries>\n";
    for (std::size_t i = 0; i < scene.meshes.size(); ++i)
        s += geometry(scene.meshes[i], static_cast<int>(i));
    s += "</library_geometries>\n<library_controllers>\n";
    // The controller keeps the mesh's own index, so numbers may have gaps: with only mesh 1
    // skinned, the sole controller is skin1.
    for (std::size_t i = 0; i < scene.meshes.size(); ++i)
        if (!scene.meshes[i].joints.empty()) s += controller(scene.meshes[i], static_cast<int>(i));
    s += "</library_controllers>\n";
    if (!scene.animations.empty()) {
        s += "<library_animations>\n";
        for (std::size_t i = 0; i < scene.animations.size(); ++i)
            s += animation(scene.animations[i], static_cast<int>(i));
        s += "</library_animations>\n";
    }
    s += "<library_visual_scenes><visual_scene id=\"scene\" name=\"scene\">\n";
    for (const Node& root : scene.roots)
        s += node(scene, root);
    s += "</visual_scene></library_visual_scenes>\n<scene><instance_visual_scene "
         "url=\"#scene\"/></scene>\n</COLLADA>\n";
    return s;
}

// The corners run counter-clockwise seen from +z: (1, 0, 0) x (0, 1, 0) = (0, 0, 1), which agrees
// with the normals. Joints stay empty, so the mesh is unskinned until a caller adds some.
Mesh triangle(const std::string& name, int material) {
    Mesh m;
    m.name = name;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    m.triangles = {0, 1, 2};
    m.material = material;
    return m;
}

} // namespace collada
