#include "data/World.h"

#include <charconv>

namespace {
// The shortest text that reads back as the same float, always with a decimal point so GLSL takes it as a
// float.
std::string floatLiteral(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string literal(text, end);
    if (literal.find_first_of(".e") == std::string::npos) literal += ".0";
    return literal;
}
} // namespace

std::string worldDefines() {
    return "#define SEABED_HALF_WIDTH " + floatLiteral(seabedHalfWidth) + "\n#define SEABED_CELL_SIZE " +
           floatLiteral(seabedCellSize) + "\n#define MURK_REACH " + floatLiteral(murkReach) + "\n";
}
