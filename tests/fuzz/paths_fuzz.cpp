// Feeds arbitrary bytes to the fish list reader, which builds every listed swimmer from
// "res/models/fishes/<name>.dae" (so it runs from the repository root). A name that is no model file ends
// the list the way the program ends its start-up: with the import's exception.
#include "HiddenContext.h"
#include "model/Fish.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {
// Each fish imports a whole model; longer inputs only repeat records and slow the run down.
constexpr std::size_t maxInput = 512;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput) return 0;
    ensureHiddenContext();
    renewHiddenContextEvery(50);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        std::vector<Fish> fish = readFishList(in);
        for (Fish& f : fish) {
            if (f.body.meshes.empty()) std::abort();
            f.start(0.0f);
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
