/*
 * Measures the clears floor once at the priming time, then for each tour time draws one unmeasured
 * frame and measures the trivial floor and the real frame, with the clock set to that same time
 * before every render. Figures are printed as they come, while the ratios wait in a list for the
 * summary lines at the end.
 */
#include "BenchmarkMode.h"

#include "FloorFrame.h"
#include "FrameDriver.h"
#include "FrameFigures.h"
#include "ProcessClock.h"
#include "Tables.h"

#include "app/Frame.h"
#include "app/Window.h"

#include <vector>

void runBenchmark(Scene& scene, const Options& options) {
    const int frames = options.frames;
    std::vector<Summary> summaries;
    FloorFrame floor;
    // The driver compiles a program at its first draw: one unmeasured frame of each floor keeps that out of
    // the floors, which a run of one frame would otherwise take for their cost.
    setClock(primingTime);
    floor.renderClears(scene);
    window.endFrame();
    setClock(primingTime);
    floor.renderTrivialPasses(scene);
    window.endFrame();
    // This floor draws none of the scene's geometry, so one measurement serves every tour time.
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
                // The last argument turns on processor time per pass, which the measurements above
                // leave off.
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
        // The first two ratios compare the processor side of whole frames, the last one the GPU
        // time of a single pass.
        summaries.push_back({time, ratio(frame.cpu, trivial.cpu), ratio(frame.cpu, clears.cpu),
                             ratio(frame.gpu[post], trivial.gpu[post])});
    }
    printSummaries(peakResidentMiB(), summaries);
}
