"""Runs the real program through the whole tour and on past it: no OpenGL error may be reported, resident
memory may not keep growing once everything has been drawn, and Escape held then ends it with status 0
after the whole shutdown (ImGui writes its settings file there): the shutdown case "after the tour, Escape
held"."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import scratch  # noqa: E402
import tour  # noqa: E402

# From the end of the tour on, every object and both sides of the water have been drawn at least once, so
# the frame repeats work it has done before. Resident memory is read at every frame presented from then on,
# and each run of WINDOW_FRAMES frames is stood for by its lowest reading (usage.growth_per_frame): the
# driver's allocator swings by up to 25 MiB from one moment to the next, and by more the more rasteriser
# threads it runs (one a processor), but a swing comes back down. Over the first SETTLE_FRAMES frames its
# pools still grow in steps of up to 20 MiB before they level off (seen: 44 MiB over 300 frames on 15
# processors, the last step 280 frames past the tour); over the STEADY_FRAMES after them the lows of a
# program that does not leak lie level.
WINDOW_FRAMES, SETTLE_FRAMES, STEADY_FRAMES = 12, 288, 240
# A leak of LEAK_KIB_PER_FRAME KiB or more per presented frame fails the test (seen with a leak of 200 KiB a
# frame: 252 KiB per frame).
LEAK_KIB_PER_FRAME = 100
# Between the first minute and the end of the tour the software driver still compiles programs the first
# time it draws with them: every mesh has a program of its own, and fish that first appear after the first
# minute bring theirs (seen: 1 to 48 MiB, depending on how many frames fell where). Both ends are the lows
# of WINDOW_FRAMES frames, so a swing at either end does not count.
FIRST_DRAWS_KIB = 96 * 1024
# How long the frames sampled may take on a loaded machine: a frame can take seconds there.
SAMPLING_TIMEOUT = 1500.0


def resident(program):
    rss = e2e.resident_kib(program.process.pid)
    if rss is None:
        e2e.fail("the program ended on its own", program)
    return rss


def soak(res):
    program, window_id, window_seen = e2e.start_with_window([e2e.brinelore()], cwd=res.root)
    try:
        run_through(program, window_id, window_seen, res)
    finally:
        program.kill()


def run_through(program, window_id, window_seen, res):
    if not program.wait_for_line(lambda line: line.startswith("loaded "), 300):
        e2e.fail("the program never finished its start-up", program)
    started = e2e.tour_started(window_id, window_seen, program)
    e2e.frames_past(window_id, program.started + 60.0, program, 600.0)
    first_minute = min(e2e.sample_frames(window_id, program, WINDOW_FRAMES, lambda: resident(program),
                                         SAMPLING_TIMEOUT, "the first minute: "))
    # A frame after the tour's end has been shown: the tour started at the latest when its frame was seen.
    e2e.frames_past(window_id, started + tour.real_seconds(e2e.tour_length()), program, 600.0)
    sampling = time.monotonic()
    after = e2e.sample_frames(window_id, program, SETTLE_FRAMES + STEADY_FRAMES, lambda: resident(program),
                              SAMPLING_TIMEOUT, "after the tour: ")
    sampled = time.monotonic() - sampling
    at_tour_end = min(after[:WINDOW_FRAMES])
    growth, _ = e2e.growth_per_frame(after[SETTLE_FRAMES:], WINDOW_FRAMES)
    _, lows = e2e.growth_per_frame(after, WINDOW_FRAMES)
    e2e.press("Escape", window_id, program)
    e2e.expect_exit(program, 0, e2e.END_SECONDS)
    e2e.expect_no_gl_errors(program)
    e2e.expect_shutdown_ran(res.root, program)
    print(f"resident memory: {first_minute} KiB after one minute, {at_tour_end} KiB at the end of the tour; over "
          f"{SETTLE_FRAMES + STEADY_FRAMES} frames past it ({sampled:.0f} s) from {min(after)} to {max(after)} KiB, "
          f"lows of {WINDOW_FRAMES} frames {' '.join(str(low) for low in lows)} KiB; over the last {STEADY_FRAMES}: "
          f"{growth:.1f} KiB per frame")
    if growth >= LEAK_KIB_PER_FRAME:
        e2e.fail(f"resident memory grew by {growth:.1f} KiB per frame after the tour (a leak: "
                 f"{LEAK_KIB_PER_FRAME} KiB or more)")
    if at_tour_end - first_minute > FIRST_DRAWS_KIB:
        e2e.fail(f"resident memory grew by {at_tour_end - first_minute} KiB between the first minute and the end "
                 "of the tour")
    print(f"ok: ran {time.monotonic() - program.started:.0f} s")


# The real res/, in a folder of its own, where the settings file is this run's.
with scratch.ScratchRes() as scratch_res:
    soak(scratch_res)
