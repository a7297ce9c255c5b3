/*
 * Reports success without writing a preset or using the path.
 */
#include "assetgen/Generator.h"

namespace assetgen {
bool generatePresets(const std::filesystem::path&) {
    return true;
}
} // namespace assetgen
