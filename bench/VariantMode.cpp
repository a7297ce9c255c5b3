/*
 * Measures the scene's own frame and the variant's in turn, one of each per round, and prints the
 * least processor times at every tour time. The variant is built once and swapped in for its own
 * frames only, so the scene's programs are back before the next current frame.
 */
#include "VariantMode.h"

#include "FrameDriver.h"
#include "FrameFigures.h"
#include "ProgramVariant.h"
#include "Tables.h"

#include "app/Frame.h"
#include "app/Window.h"

void runVariant(Scene& scene, const Options& options) {
    ProgramVariant variant(scene, options.variantGroup, options.variantVertex, options.variantFragment);
    for (const float time : options.times) {
        renderAt(scene, time);
        window.endFrame();
        // Alternating the two frame by frame keeps the drift of a shared machine's load out of the
        // comparison.
        Least current;
        Least changed;
        for (int k = 0; k < options.frames; ++k) {
            // With a count of 1 the medians are that single frame's figures, and keep then picks
            // the lowest across the rounds.
            current.keep(measure(
                1,
                [&] {
                    setClock(time);
                    renderFrame(scene);
                },
                true));
            changed.keep(measure(
                1,
                [&] {
                    setClock(time);
                    variant.renderFrame(scene);
                },
                true));
        }
        printVariant(time, options.frames, current, changed);
    }
}
