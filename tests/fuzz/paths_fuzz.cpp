// Feeds arbitrary bytes to the fish path reader: no crash, only complete records, every kept path names a
// model by one word, as the file name "res/models/fishes/<name>.dae" needs, and a list that stopped at an
// unreadable value is never complete.
#include "data/PresetFiles.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    bool complete = false;
    bool unreadable = false;
    const std::vector<FishPath> paths = readFishPaths(in, &complete, &unreadable);
    if (complete && (paths.empty() || unreadable)) std::abort();
    for (const FishPath& path : paths)
        if (path.model.empty() || path.model.find_first_of(" \t\n\r\f\v") != std::string::npos) std::abort();
    return 0;
}
