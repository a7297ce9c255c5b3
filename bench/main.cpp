// brinelore_bench: what the scene costs. Builds the program's scene with its own start-up code, reports
// how long the start took and where it went, then renders the program's own frame at fixed tour times
// (above the water, at the surface, under it) with per-pass GPU timer queries, next to two floor frames
// measured in the same run. Prints figures only; it never fails on them. It stops with status 1 when the
// window's framebuffer is not 1920 x 1080 (a smaller screen), where the frame would be another one.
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
#include "BenchmarkMode.h"
#include "FrameDriver.h"
#include "Options.h"
#include "ProcessClock.h"
#include "Tables.h"
#include "VariantMode.h"

#include "app/AssetFolder.h"
#include "app/Scene.h"
#include "app/Window.h"
#include "render/StartupCosts.h"

#include <glad/gl.h>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    // Line by line, so a run stopped part-way still shows what it measured.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    enterAssetFolder();
    Options options;
    if (!parse(argc, argv, options)) {
        std::printf("%s", usage);
        return 2;
    }
    if (options.variant) {
        options.variantVertex = fromStartFolder(options.variantVertex);
        options.variantFragment = fromStartFolder(options.variantFragment);
    }
    // The clock only moves forward (see setClock), so the times are visited in order.
    std::sort(options.times.begin(), options.times.end());

    if (window.init(false) != 0) return 1;
    int status = 0;
    StartupFigures startup;
    startup.window = secondsSince(start);
    {
        Scene scene;
        startup.scene = secondsSince(start) - startup.window;
        const Clock::time_point firstFrameStart = Clock::now();
        renderAt(scene, primingTime);
        window.endFrame();
        glFinish();
        startup.firstFrame = secondsSince(firstFrameStart);
        startup.modelImport = startupCosts.modelImportSeconds;
        startup.shaderBuild = startupCosts.shaderBuildSeconds;
        startup.total = secondsSince(start);
        printStartup(startup);

        // What is timed is the frame drawn straight to a framebuffer of the picture's size, from the first
        // measured frame to the last.
        if (!framebufferHoldsPicture()) {
            status = 1;
        } else {
            if (options.variant)
                runVariant(scene, options);
            else
                runBenchmark(scene, options);
            if (!framebufferHoldsPicture()) status = 1;
        }
    }
    window.shutdown();
    return status;
}
