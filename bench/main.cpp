// brinelore_bench: what the scene costs. Builds the program's scene with its own start-up code, reports
// how long the start took and where it went, then renders the program's own frame at fixed tour times
// (above the water, at the surface, under it) with per-pass GPU timer queries, next to two floor frames
// measured in the same run. Prints figures only; it never fails on them.
//
//   brinelore_bench [--frames N] [--times T1,T2,...]
#include "FloorFrame.h"
#include "FrameDriver.h"

#include "app/Frame.h"
#include "app/Scene.h"
#include "app/Window.h"
#include "camera/AnimatedCamera.h"
#include "render/StartupCosts.h"

#include <glad/gl.h>

#include <GLFW/glfw3.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>
#ifdef __linux__
#include <sys/resource.h>
#endif

namespace {
using Clock = std::chrono::steady_clock;

const char* const passNames[passCount] = {"shadow", "refraction", "reflection", "main", "post-processing"};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double peakResidentMiB() {
#ifdef __linux__
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
#else
    return 0.0;
#endif
}

// GPU time of every pass of one frame, from timer queries read back after the frame.
class PassTimer : public PassObserver {
  public:
    PassTimer() { glGenQueries(passCount, queries.data()); }
    void begin(Pass pass) override {
        glBeginQuery(GL_TIME_ELAPSED, queries[static_cast<int>(pass)]);
        begun[static_cast<int>(pass)] = true;
    }
    void end(Pass) override { glEndQuery(GL_TIME_ELAPSED); }
    // Passes a frame did not run (the clears-only floor runs none) read 0.
    std::array<double, passCount> milliseconds() {
        std::array<double, passCount> result{};
        for (int k = 0; k < passCount; ++k) {
            if (!begun[k]) continue;
            begun[k] = false;
            GLuint64 nanoseconds = 0;
            glGetQueryObjectui64v(queries[k], GL_QUERY_RESULT, &nanoseconds);
            result[k] = static_cast<double>(nanoseconds) * 1e-6;
        }
        return result;
    }

  private:
    std::array<GLuint, passCount> queries{};
    std::array<bool, passCount> begun{};
};

struct FrameFigures {
    std::array<double, passCount> gpu{}; // per pass, milliseconds
    double cpu = 0.0;                    // whole frame on the processor side, milliseconds
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Median figures of `frames` frames; each is rendered, finished, timed and presented.
template <typename Render> FrameFigures measure(int frames, Render render) {
    PassTimer timer;
    passObserver = &timer;
    std::vector<double> cpu;
    std::vector<std::array<double, passCount>> gpu;
    for (int k = 0; k < frames; ++k) {
        const Clock::time_point start = Clock::now();
        render();
        glFinish();
        cpu.push_back(secondsSince(start) * 1000.0);
        gpu.push_back(timer.milliseconds());
        window.endFrame();
    }
    passObserver = nullptr;
    FrameFigures figures;
    figures.cpu = median(cpu);
    for (int pass = 0; pass < passCount; ++pass) {
        std::vector<double> column;
        for (const auto& frame : gpu)
            column.push_back(frame[pass]);
        figures.gpu[pass] = median(column);
    }
    return figures;
}

double ratio(double value, double floor) {
    return floor > 0.0 ? value / floor : 0.0;
}

void printFrame(float time, const FrameFigures& frame, const FrameFigures& trivial,
                const FrameFigures& clears) {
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
    std::printf("  %-16s %10.1f %12.1f %6.1fx\n", "all passes", total, floorTotal, ratio(total, floorTotal));
    std::printf("  %-16s %10.1f %12.1f %6.1fx   (floor: trivial programs)\n", "frame CPU ms", frame.cpu,
                trivial.cpu, ratio(frame.cpu, trivial.cpu));
    std::printf("  %-16s %10.1f %12.1f %6.1fx   (floor: targets cleared and presented only)\n", "", frame.cpu,
                clears.cpu, ratio(frame.cpu, clears.cpu));
}

bool parse(int argc, char** argv, int& frames, std::vector<float>& times) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--frames") {
            frames = std::max(1, std::atoi(argv[i + 1]));
        } else if (arg == "--times") {
            times.clear();
            std::stringstream list(argv[i + 1]);
            std::string item;
            while (std::getline(list, item, ','))
                times.push_back(std::strtof(item.c_str(), nullptr));
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !times.empty();
}
} // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    int frames = 5;
    // Above the water looking over the sea, skimming the surface, and deep among the grass.
    std::vector<float> times{8.0f, 19.0f, 45.0f};
    if (!parse(argc, argv, frames, times)) {
        std::printf("usage: brinelore_bench [--frames N] [--times T1,T2,...]\n");
        return 2;
    }
    std::sort(times.begin(), times.end());

    if (window.init(false) != 0) return 1;
    const double windowSeconds = secondsSince(start);
    {
        Scene scene;
        const double sceneSeconds = secondsSince(start) - windowSeconds;
        const Clock::time_point firstFrameStart = Clock::now();
        renderAt(scene, primingTime);
        window.endFrame();
        glFinish();
        const double firstFrameSeconds = secondsSince(firstFrameStart);
        const StartupCosts costs = startupCosts;

        std::printf("start-up, from the start of main to the first presented frame: %.0f ms\n",
                    secondsSince(start) * 1000.0);
        std::printf("  %-34s %8.0f ms\n", "window, context and ImGui", windowSeconds * 1000.0);
        std::printf("  %-34s %8.0f ms\n", "model import (file reading)", costs.modelImportSeconds * 1000.0);
        std::printf("  %-34s %8.0f ms\n", "shader builds", costs.shaderBuildSeconds * 1000.0);
        std::printf("  %-34s %8.0f ms\n", "the rest of the scene",
                    (sceneSeconds - costs.modelImportSeconds - costs.shaderBuildSeconds) * 1000.0);
        std::printf("  %-34s %8.0f ms\n", "first frame", firstFrameSeconds * 1000.0);

        FloorFrame floor;
        const FrameFigures clears = measure(frames, [&] {
            setClock(primingTime);
            floor.renderClears(scene);
        });
        for (const float time : times) {
            renderAt(scene, time);
            window.endFrame();
            const FrameFigures trivial = measure(frames, [&] {
                setClock(time);
                floor.renderTrivialPasses(scene);
            });
            const FrameFigures frame = measure(frames, [&] {
                setClock(time);
                renderFrame(scene);
            });
            printFrame(time, frame, trivial, clears);
        }
        std::printf("\npeak resident memory: %.0f MiB\n", peakResidentMiB());
    }
    window.shutdown();
    return 0;
}
