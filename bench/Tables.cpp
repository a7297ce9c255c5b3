/*
 * Formats the measured figures as aligned text on standard output. The profile drives its own
 * measuring through a callback, while the other tables print figures they are handed. The frame
 * table also reads the global camera, so it has to be printed while the camera still stands where
 * the measured frame left it. Start-up figures arrive in seconds and are scaled here; frame
 * figures are in milliseconds already.
 */
#include "Tables.h"

#include "camera/AnimatedCamera.h"

#include <cstdio>
#include <string>

namespace {
// Indexed by pass number, so the order must follow the Pass enum.
const char* const passNames[passCount] = {"shadow", "refraction", "reflection", "main", "post-processing"};
} // namespace

void printStartup(const StartupFigures& figures) {
    std::printf("start-up, from the start of main to the first presented frame: %.0f ms\n",
                figures.total * 1000.0);
    std::printf("  %-34s %8.0f ms\n", "window, context and ImGui", figures.window * 1000.0);
    std::printf("  %-34s %8.0f ms\n", "model import (file reading)", figures.modelImport * 1000.0);
    std::printf("  %-34s %8.0f ms\n", "shader builds", figures.shaderBuild * 1000.0);
    // The scene's time includes the imports and shader builds, so they are taken out to avoid
    // counting them twice: 2.0 s less 0.8 and 0.7 leaves 500 ms.
    std::printf("  %-34s %8.0f ms\n", "the rest of the scene",
                (figures.scene - figures.modelImport - figures.shaderBuild) * 1000.0);
    std::printf("  %-34s %8.0f ms\n", "first frame", figures.firstFrame * 1000.0);
}

void printFrame(float time, const FrameFigures& frame, const FrameFigures& trivial,
                const FrameFigures& clears) {
    // A height of 1.49 is at the surface, 1.5 is above water, and exactly 0 counts as under water.
    const char* where = camera.position.y > 0.0f
                            ? (camera.position.y < 1.5f ? "at the surface" : "above water")
                            : "under water";
    std::printf("\ntour time %.1f s, %s (camera y %.2f)\n", static_cast<double>(time), where,
                static_cast<double>(camera.position.y));
    std::printf("  %-16s %10s %12s %7s\n", "pass", "GPU ms", "floor GPU ms", "ratio");
    double total = 0.0;
    double floorTotal = 0.0;
    for (int pass = 0; pass < passCount; ++pass) {
        std::printf("  %-16s %10.1f %12.1f %6.1fx\n", passNames[pass], frame.gpu[pass], trivial.gpu[pass],
                    ratio(frame.gpu[pass], trivial.gpu[pass]));
        total += frame.gpu[pass];
        floorTotal += trivial.gpu[pass];
    }
    // This is the ratio of the sums, not the mean of the ratios: passes of 10 over 1 and 2 over 2
    // give 12 / 3 = 4.0x, so long passes weigh more.
    std::printf("  %-16s %10.1f %12.1f %6.1fx\n", "all passes", total, floorTotal, ratio(total, floorTotal));
    std::printf("  %-16s %10.1f %12.1f %6.1fx   (floor: trivial programs)\n", "frame CPU ms", frame.cpu,
                trivial.cpu, ratio(frame.cpu, trivial.cpu));
    std::printf("  %-16s %10.1f %12.1f %6.1fx   (floor: targets cleared and presented only)\n", "", frame.cpu,
                clears.cpu, ratio(frame.cpu, clears.cpu));
    std::printf("  %-16s %10.1f %12.1f %6.1fx   (all threads' processor time; floor: trivial programs)\n",
                "frame proc. ms", frame.processor, trivial.processor,
                ratio(frame.processor, trivial.processor));
}

void printProfile(const std::function<FrameFigures(const ProgramGroup*)>& measure) {
    std::printf("  %-22s", "profile, processor ms");
    // Names are cut to ten characters to keep the columns aligned, so the last one appears as
    // post-proce.
    for (const char* name : passNames)
        std::printf(" %10.10s", name);
    std::printf(" %10s\n", "frame");
    const auto printRow = [](const std::string& label, const std::array<double, passCount>& passes,
                             double whole) {
        std::printf("  %-22s", label.c_str());
        for (const double value : passes)
            std::printf(" %10.1f", value);
        std::printf(" %10.1f\n", whole);
    };
    // The unswapped frame is measured once and is the base for every row below.
    const FrameFigures frame = measure(nullptr);
    printRow("whole frame", frame.passProcessor, frame.processor);
    for (int group = 0; group < programGroupCount; ++group) {
        const ProgramGroup trivial = static_cast<ProgramGroup>(group);
        const FrameFigures swapped = measure(&trivial);
        std::array<double, passCount> saved{};
        // Each difference comes from two separate measurements, so noise can turn a small saving
        // negative.
        for (int pass = 0; pass < passCount; ++pass)
            saved[pass] = frame.passProcessor[pass] - swapped.passProcessor[pass];
        printRow(std::string("saved by ") + programGroupNames[group], saved,
                 frame.processor - swapped.processor);
    }
}

void printVariant(float time, int frames, const Least& current, const Least& variant) {
    std::printf("\ntour time %.1f s, least processor ms of %d alternating frames\n",
                static_cast<double>(time), frames);
    std::printf("  %-16s %10s %10s %8s\n", "pass", "current", "variant", "change");
    const auto printRow = [](const char* name, double before, double after) {
        // A step from 20 ms to 18 ms prints as -10%; a base of 0 prints as +0% instead of being
        // divided by.
        std::printf("  %-16s %10.1f %10.1f %+7.0f%%\n", name, before, after,
                    before > 0.0 ? (after / before - 1.0) * 100.0 : 0.0);
    };
    for (int pass = 0; pass < passCount; ++pass)
        printRow(passNames[pass], current.passes[pass], variant.passes[pass]);
    printRow("frame", current.frame, variant.frame);
}

void printSummaries(double peakMiB, const std::vector<Summary>& summaries) {
    std::printf("\npeak resident memory: %.0f MiB\n\n", peakMiB);
    // The %g drops trailing zeros, so a time of 8 seconds reads T=8.
    for (const Summary& summary : summaries)
        std::printf("frame-ratio T=%g trivial=%.2f clears=%.2f post=%.2f\n",
                    static_cast<double>(summary.time), summary.trivial, summary.clears, summary.post);
}
