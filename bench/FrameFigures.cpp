/*
 * Times a render callback over several frames and reduces the samples to medians, or to running
 * minimums. A PassTimer is installed as the global observer while the loop runs, gathers figures
 * per pass during the callback, and is read and emptied after each frame.
 */
#include "FrameFigures.h"

#include "PassTimer.h"
#include "ProcessClock.h"

#include "app/Window.h"

#include <glad/gl.h>

#include <algorithm>
#include <vector>

namespace {
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // Needs at least one value. An even count gives the upper of the middle two: 1, 2, 3, 4 gives
    // 3.
    return values[values.size() / 2];
}

double medianOf(const std::vector<std::array<double, passCount>>& frames, int pass) {
    std::vector<double> column;
    for (const auto& frame : frames)
        column.push_back(frame[pass]);
    return median(column);
}
} // namespace

FrameFigures measure(int frames, const std::function<void()>& render, bool processorPerPass) {
    PassTimer timer(processorPerPass);
    passObserver = &timer;
    std::vector<double> cpu;
    std::vector<double> processor;
    std::vector<std::array<double, passCount>> gpu;
    std::vector<std::array<double, passCount>> passProcessor;
    for (int k = 0; k < frames; ++k) {
        const Clock::time_point start = Clock::now();
        const double processorStart = processorSeconds();
        render();
        // Waiting here puts the frame's GPU work inside the timed span; presenting comes after the
        // readings, so its cost stays out.
        glFinish();
        cpu.push_back(secondsSince(start) * 1000.0);
        processor.push_back((processorSeconds() - processorStart) * 1000.0);
        gpu.push_back(timer.milliseconds());
        passProcessor.push_back(timer.processorMilliseconds());
        window.endFrame();
    }
    // The timer is a local, so the global pointer must not outlive it.
    passObserver = nullptr;
    FrameFigures figures;
    figures.cpu = median(cpu);
    figures.processor = median(processor);
    for (int pass = 0; pass < passCount; ++pass) {
        figures.gpu[pass] = medianOf(gpu, pass);
        figures.passProcessor[pass] = medianOf(passProcessor, pass);
    }
    return figures;
}

double ratio(double value, double floor) {
    return floor > 0.0 ? value / floor : 0.0;
}

void Least::keep(const FrameFigures& figures) {
    // Every minimum starts at infinity, so the first frame kept sets them all.
    for (int pass = 0; pass < passCount; ++pass)
        passes[pass] = std::min(passes[pass], figures.passProcessor[pass]);
    frame = std::min(frame, figures.processor);
}
