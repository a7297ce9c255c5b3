// brinelore_bench: what the scene costs. Builds the program's scene with its own start-up code, reports
// how long the start took and where it went, then renders the program's own frame at fixed tour times
// (above the water, at the surface, under it) with per-pass GPU timer queries, next to two floor frames
// measured in the same run. Prints figures only; it never fails on them.
//
//   brinelore_bench [--frames N] [--times T1,T2,...] [--profile]
//   brinelore_bench [--frames N] [--times T1,T2,...] --variant GROUP VERTEX FRAGMENT
//
// --profile adds, per tour time, the frame with one group of programs at a time swapped for the trivial
// one: what each group's shading costs in each pass. The last lines are one summary per tour time,
//   frame-ratio T=<seconds> trivial=<ratio> clears=<ratio> post=<ratio>
// (the frame against both floors, and the post-processing pass against its trivial floor), for scripts.
//
// --variant weighs an edit of one group's shaders (a group as the profile names it: ocean, light, seabed,
// cloud, fish, grass, post-processing) against the current files, and prints only that: the frame with
// the current programs and with the variant alternate N times, each pass finished apart, and the least
// processor time of each pass is kept for both. Alternating frame by frame inside one run keeps the drift
// of a shared machine's load out of the comparison, which separate runs cannot.
#include "FloorFrame.h"
#include "FrameDriver.h"
#include "ProgramVariant.h"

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
#include <ctime>
#include <limits>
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

// Summed over the threads, so a machine busy with other work disturbs it less than the wall time.
double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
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

// GPU time of every pass of one frame, from timer queries read back after the frame. When asked, also
// the processor time of each pass, which needs the pass finished before and after it.
class PassTimer : public PassObserver {
  public:
    explicit PassTimer(bool finishEachPass) : processorPerPass(finishEachPass) {
        glGenQueries(passCount, queries.data());
    }
    void begin(Pass pass) override {
        if (processorPerPass) {
            glFinish();
            processorStart = processorSeconds();
        }
        glBeginQuery(GL_TIME_ELAPSED, queries[static_cast<int>(pass)]);
        begun[static_cast<int>(pass)] = true;
    }
    void end(Pass pass) override {
        glEndQuery(GL_TIME_ELAPSED);
        if (processorPerPass) {
            glFinish();
            processor[static_cast<int>(pass)] = (processorSeconds() - processorStart) * 1000.0;
        }
    }
    std::array<double, passCount> processorMilliseconds() {
        const std::array<double, passCount> result = processor;
        processor = {};
        return result;
    }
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
    bool processorPerPass;
    double processorStart = 0.0;
    std::array<GLuint, passCount> queries{};
    std::array<bool, passCount> begun{};
    std::array<double, passCount> processor{};
};

struct FrameFigures {
    std::array<double, passCount> gpu{};           // per pass, milliseconds
    std::array<double, passCount> passProcessor{}; // per pass, processor ms; measured for the profile only
    double cpu = 0.0;                              // whole frame on the processor side, milliseconds
    double processor = 0.0; // processor time of all the process's threads (the rasteriser's too), ms
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double medianOf(const std::vector<std::array<double, passCount>>& frames, int pass) {
    std::vector<double> column;
    for (const auto& frame : frames)
        column.push_back(frame[pass]);
    return median(column);
}

// Median figures of `frames` frames; each is rendered, finished, timed and presented.
template <typename Render> FrameFigures measure(int frames, Render render, bool processorPerPass = false) {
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
        glFinish();
        cpu.push_back(secondsSince(start) * 1000.0);
        processor.push_back((processorSeconds() - processorStart) * 1000.0);
        gpu.push_back(timer.milliseconds());
        passProcessor.push_back(timer.processorMilliseconds());
        window.endFrame();
    }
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
    std::printf("  %-16s %10.1f %12.1f %6.1fx   (all threads' processor time; floor: trivial programs)\n",
                "frame proc. ms", frame.processor, trivial.processor,
                ratio(frame.processor, trivial.processor));
}

struct Options {
    int frames = 5;
    // Above the water looking over the sea, skimming the surface, deep among the grass, and looking up
    // at the surface from below.
    std::vector<float> times{8.0f, 19.0f, 45.0f, 62.0f};
    bool profile = false;
    bool variant = false;
    ProgramGroup variantGroup = ProgramGroup::PostProcess;
    std::string variantVertex;
    std::string variantFragment;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            options.frames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--times" && hasValue) {
            if (!parseTimes(argv[++i], options.times)) return false;
        } else if (arg == "--profile") {
            options.profile = true;
        } else if (arg == "--variant" && i + 3 < argc) {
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

// Processor time per pass of the frame (each pass finished before the next, so the figures are the
// pass's own), then what swapping each group of programs for the trivial one saves in each pass.
template <typename Measure> void printProfile(Measure measure) {
    std::printf("  %-22s", "profile, processor ms");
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
    const FrameFigures frame = measure(nullptr);
    printRow("whole frame", frame.passProcessor, frame.processor);
    for (int group = 0; group < programGroupCount; ++group) {
        const ProgramGroup trivial = static_cast<ProgramGroup>(group);
        const FrameFigures swapped = measure(&trivial);
        std::array<double, passCount> saved{};
        for (int pass = 0; pass < passCount; ++pass)
            saved[pass] = frame.passProcessor[pass] - swapped.passProcessor[pass];
        printRow(std::string("saved by ") + programGroupNames[group], saved,
                 frame.processor - swapped.processor);
    }
}

// The least of each pass's processor time over the frames, and of the whole frame's.
struct Least {
    static constexpr double none = std::numeric_limits<double>::infinity();
    std::array<double, passCount> passes{};
    double frame = none;
    Least() { passes.fill(none); }
    void keep(const FrameFigures& figures) {
        for (int pass = 0; pass < passCount; ++pass)
            passes[pass] = std::min(passes[pass], figures.passProcessor[pass]);
        frame = std::min(frame, figures.processor);
    }
};

template <typename RenderCurrent, typename RenderVariant>
void printVariant(float time, int frames, RenderCurrent current, RenderVariant variant) {
    Least currentLeast;
    Least variantLeast;
    for (int k = 0; k < frames; ++k) {
        currentLeast.keep(measure(1, current, true));
        variantLeast.keep(measure(1, variant, true));
    }
    std::printf("\ntour time %.1f s, least processor ms of %d alternating frames\n",
                static_cast<double>(time), frames);
    std::printf("  %-16s %10s %10s %8s\n", "pass", "current", "variant", "change");
    const auto printRow = [](const char* name, double before, double after) {
        std::printf("  %-16s %10.1f %10.1f %+7.0f%%\n", name, before, after,
                    before > 0.0 ? (after / before - 1.0) * 100.0 : 0.0);
    };
    for (int pass = 0; pass < passCount; ++pass)
        printRow(passNames[pass], currentLeast.passes[pass], variantLeast.passes[pass]);
    printRow("frame", currentLeast.frame, variantLeast.frame);
}

struct Summary {
    float time = 0.0f;
    double trivial = 0.0;
    double clears = 0.0;
    double post = 0.0;
};

// The current programs against another build of one group's, frame by frame.
void runVariant(Scene& scene, const Options& options) {
    ProgramVariant variant(scene, options.variantGroup, options.variantVertex, options.variantFragment);
    for (const float time : options.times) {
        renderAt(scene, time);
        window.endFrame();
        printVariant(
            time, options.frames,
            [&] {
                setClock(time);
                renderFrame(scene);
            },
            [&] {
                setClock(time);
                variant.renderFrame(scene);
            });
    }
}

// The frame against its floors at every tour time, the profile if asked, and the summary lines.
void runBenchmark(Scene& scene, const Options& options) {
    const int frames = options.frames;
    std::vector<Summary> summaries;
    FloorFrame floor;
    const FrameFigures clears = measure(frames, [&] {
        setClock(primingTime);
        floor.renderClears(scene);
    });
    for (const float time : options.times) {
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
        if (options.profile) {
            printProfile([&](const ProgramGroup* swappedGroup) {
                return measure(
                    frames,
                    [&] {
                        setClock(time);
                        if (swappedGroup == nullptr)
                            renderFrame(scene);
                        else
                            floor.renderWithTrivial(scene, *swappedGroup);
                    },
                    true);
            });
        }
        const int post = static_cast<int>(Pass::PostProcess);
        summaries.push_back({time, ratio(frame.cpu, trivial.cpu), ratio(frame.cpu, clears.cpu),
                             ratio(frame.gpu[post], trivial.gpu[post])});
    }
    std::printf("\npeak resident memory: %.0f MiB\n\n", peakResidentMiB());
    for (const Summary& summary : summaries)
        std::printf("frame-ratio T=%g trivial=%.2f clears=%.2f post=%.2f\n",
                    static_cast<double>(summary.time), summary.trivial, summary.clears, summary.post);
}
} // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    // Line by line, so a run stopped part-way still shows what it measured.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    if (!parse(argc, argv, options)) {
        std::printf(
            "usage: brinelore_bench [--frames N] [--times T1,T2,...] [--profile]\n"
            "       brinelore_bench [--frames N] [--times T1,T2,...] --variant GROUP VERTEX FRAGMENT\n");
        return 2;
    }
    // The clock only moves forward (see setClock), so the times are visited in order.
    std::sort(options.times.begin(), options.times.end());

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

        if (options.variant)
            runVariant(scene, options);
        else
            runBenchmark(scene, options);
    }
    window.shutdown();
    return 0;
}
