// Everything the benchmark prints: the start-up costs, a table per tour time, the profile, the variant's
// comparison and the summary lines scripts read.
#pragma once

#include "FloorFrame.h"
#include "FrameFigures.h"

#include <functional>
#include <vector>

struct StartupFigures {
    double total = 0.0; // from the start of main to the first presented frame; all in seconds
    double window = 0.0;
    double modelImport = 0.0;
    double shaderBuild = 0.0;
    double scene = 0.0; // the whole scene, model imports and shader builds included
    double firstFrame = 0.0;
};

// One tour time's figures against both floors.
struct Summary {
    float time = 0.0f;
    double trivial = 0.0;
    double clears = 0.0;
    double post = 0.0;
};

void printStartup(const StartupFigures& figures);
// The frame's passes against the trivial floor, the frame's processor side against both floors.
void printFrame(float time, const FrameFigures& frame, const FrameFigures& trivial,
                const FrameFigures& clears);
// Processor time per pass of the frame (each pass finished before the next, so the figures are the
// pass's own), then what swapping each group of programs for the trivial one saves in each pass.
// `measure` gives the frame with the given group swapped, or with none for a null group.
void printProfile(const std::function<FrameFigures(const ProgramGroup*)>& measure);
// The least processor times of the current programs and of the variant, and the change.
void printVariant(float time, int frames, const Least& current, const Least& variant);
// The peak memory, then one `frame-ratio` line per tour time: the last lines, for scripts.
void printSummaries(double peakMiB, const std::vector<Summary>& summaries);
