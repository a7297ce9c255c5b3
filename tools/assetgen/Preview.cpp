#include "assetgen/Preview.h"

namespace assetgen {

bool writePreviews(const std::filesystem::path&, const std::filesystem::path&) {
    return true;
}

} // namespace assetgen
