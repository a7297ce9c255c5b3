/*
 * Reads the arguments from left to right into options that already hold their defaults, and stops
 * at the first one it cannot use; values set before that point remain.
 */
#include "Options.h"

#include "FrameDriver.h"
#include "ProgramVariant.h"

#include <algorithm>
#include <cstdlib>

const char* const usage =
    "usage: brinelore_bench [--frames N] [--times T1,T2,...] [--profile]\n"
    "       brinelore_bench [--frames N] [--times T1,T2,...] --variant GROUP VERTEX FRAGMENT\n";

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            // Text that is no number reads as 0 and becomes 1, since the medians need at least one
            // frame.
            options.frames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--times" && hasValue) {
            if (!parseTimes(argv[++i], options.times)) return false;
        } else if (arg == "--profile") {
            options.profile = true;
        } else if (arg == "--variant" && i + 3 < argc) {
            // The three values sit at i + 1 to i + 3, so with the option at index 1 argc must be
            // at least 5.
            if (!programGroupNamed(argv[i + 1], options.variantGroup)) return false;
            options.variant = true;
            options.variantVertex = argv[i + 2];
            options.variantFragment = argv[i + 3];
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}
