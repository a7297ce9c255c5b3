/*
 * Inserts define lines into shader source while keeping its version directive first and its line
 * numbering intact.
 */
#include "data/ShaderDefines.h"

std::string withDefines(const std::string& source, const std::string& defines) {
    if (defines.empty()) return source;
    std::string lines = defines;
    if (lines.back() != '\n') lines += '\n';
    // The version directive must stay the first thing the compiler sees.
    const bool versioned = source.compare(0, 8, "#version") == 0;
    if (!versioned) return lines + "#line 1\n" + source;
    const std::size_t end = source.find('\n');
    // A version line without a line end needs one first, or the defines would join it.
    if (end == std::string::npos) return source + "\n" + lines;
    return source.substr(0, end + 1) + lines + "#line 2\n" + source.substr(end + 1);
}
