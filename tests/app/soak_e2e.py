"""Runs the real program through the whole tour and 30 s beyond: no OpenGL error may be reported, resident
memory may not grow once everything has been drawn, and Escape held then ends it with status 0 after the
whole shutdown (ImGui writes its settings file there): the shutdown case "after the tour, Escape held"."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import scratch  # noqa: E402
import tour  # noqa: E402

AFTER_TOUR = 30.0  # real seconds the program keeps running after the tour has ended
# From the end of the tour on, every object and both sides of the water have been drawn at least once, so
# the frame repeats work it has done before. The driver's allocator keeps some slack of its own (freed pages
# are not always returned), so a few MiB of noise is expected; a leak of even a few hundred KiB per frame
# passes this within the 30 s.
STEADY_GROWTH_KIB = 16 * 1024
# Between the first minute and the end of the tour the software driver still compiles programs the first
# time it draws with them: every mesh has a program of its own, and fish that first appear after the first
# minute bring theirs (seen: 1 to 48 MiB, depending on how many frames fell where).
FIRST_DRAWS_KIB = 96 * 1024


def rss_at(moment, program):
    time.sleep(max(0.0, moment - time.monotonic()))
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
    first_minute = rss_at(program.started + 60.0, program)
    # A frame after the tour's end has been shown: the tour started at the latest when its frame was seen.
    tour_end = e2e.frames_past(window_id, started + tour.real_seconds(e2e.tour_length()), program, 600.0)
    at_tour_end = rss_at(tour_end, program)
    final = rss_at(tour_end + AFTER_TOUR, program)
    e2e.press("Escape", window_id, program)
    e2e.expect_exit(program, 0, e2e.END_SECONDS)
    e2e.expect_no_gl_errors(program)
    e2e.expect_shutdown_ran(res.root, program)
    print(f"resident memory: {first_minute} KiB after one minute, {at_tour_end} KiB at the end of the tour, "
          f"{final} KiB {AFTER_TOUR:.0f} s later")
    if final - at_tour_end > STEADY_GROWTH_KIB:
        e2e.fail(f"resident memory grew by {final - at_tour_end} KiB after the tour")
    if final - first_minute > FIRST_DRAWS_KIB:
        e2e.fail(f"resident memory grew by {final - first_minute} KiB after the first minute")
    print(f"ok: ran {time.monotonic() - program.started:.0f} s")


# The real res/, in a folder of its own, where the settings file is this run's.
with scratch.ScratchRes() as scratch_res:
    soak(scratch_res)
