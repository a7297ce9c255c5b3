// Feeds arbitrary bytes to the object preset reader of a real grass model: no crash, and every mesh's model
// matrix stays finite (the reader takes only what formatted extraction accepts).
#include "HiddenContext.h"
#include "model/Model.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Model grass = [] {
        ensureHiddenContext();
        return Model("res/models/fishes/Grass1.dae", "res/shaders/sea_grass.vert", "res/shaders/fish.frag");
    }();
    Model model = grass;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    model.readPreset(in);
    for (const Mesh& mesh : model.meshes)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (!std::isfinite(mesh.model[c][r])) std::abort();
    return 0;
}
