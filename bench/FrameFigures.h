// What a frame costs, measured over several frames: the median figures, and the least ones for comparing
// two builds frame by frame.
#pragma once

#include "app/Frame.h"

#include <array>
#include <functional>
#include <limits>

struct FrameFigures {
    std::array<double, passCount> gpu{};           // per pass, milliseconds
    std::array<double, passCount> passProcessor{}; // per pass, processor ms; measured for the profile only
    double cpu = 0.0;                              // whole frame on the processor side, milliseconds
    double processor = 0.0; // processor time of all the process's threads (the rasteriser's too), ms
};

// Median figures of `frames` frames; each is rendered, finished, timed and presented.
FrameFigures measure(int frames, const std::function<void()>& render, bool processorPerPass = false);

// The value against its floor; 0 when there is no floor.
double ratio(double value, double floor);

// The least of each pass's processor time over the frames, and of the whole frame's.
struct Least {
    static constexpr double none = std::numeric_limits<double>::infinity();
    std::array<double, passCount> passes{};
    double frame = none;
    Least() { passes.fill(none); }
    void keep(const FrameFigures& figures);
};
