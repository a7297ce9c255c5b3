// Feeds arbitrary bytes to the object preset reader: no crash, every field it takes is a finite number
// (the reader takes only what formatted extraction accepts), and a reading that stopped at an unreadable
// value never claims all thirteen.
#include "data/PresetFiles.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {
bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ObjectPreset preset;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    bool unreadable = false;
    const bool all = readObjectPreset(in, preset, &unreadable);
    if (all && unreadable) std::abort();
    const glm::vec4& w = preset.waveParams;
    if (!finite(preset.position) || !finite(preset.scale) || !finite(preset.rotation) ||
        !finite(glm::vec3(w)) || !std::isfinite(w.w))
        std::abort();
    return 0;
}
