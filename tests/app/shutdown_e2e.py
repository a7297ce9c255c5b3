"""Ends the real program in every way a user can (Escape held or tapped, a window-close request, SIGINT
(Ctrl+C) and SIGTERM (kill)) before the tour, during it and after it, and during the start-up. Each must
finish the frame in progress, run the whole shutdown (ImGui writes its settings file there) and exit with
status 0 without OpenGL errors. Escape held after the tour is how the soak run ends, so it is left out here.

Each phase is reached by waiting on what the program shows, not on the clock. Its tour line ends the
scene's start-up; the frames it presents say where its clock stands (tests/support/frames.py). Every run
has a scratch res/ of its own, so the settings file it writes is its own; "after" plays a tour of one
second there instead of the real one.
"""
import os
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import scratch  # noqa: E402
import tour  # noqa: E402

# A tap is seen at the next poll, at most two frames later; frames here take well under a second once the
# programs are compiled, and the shutdown a few more. A lost tap never ends the program at all.
TAP_SECONDS = 20.0
# A generous bound for a loaded machine; a start-up that takes longer fails the case.
START_UP_SECONDS = 300.0
# The tour the "after" cases play: the real tour's first two poses, one application second apart.
REAL_TOUR = tour.read_tour(os.path.join(scratch.SOURCE, "presets", "camera.txt"))
SHORT_TOUR = [(REAL_TOUR[0][0], REAL_TOUR[0][1], 0.0), (REAL_TOUR[1][0], REAL_TOUR[1][1], 1.0)]


def end(how, window_id, program):
    if how == "escape":
        e2e.press("Escape", window_id, program)
    elif how == "tap":
        e2e.tap("Escape", window_id)
    elif how == "close":
        e2e.request_close(window_id)
    else:
        program.process.send_signal(signal.SIGINT if how == "sigint" else signal.SIGTERM)


def loaded(program):
    return any(line.startswith("loaded ") for line in program.lines)


def reach(phase, program, window_id, window_seen, what):
    """Waits until the program is in `phase`: the scene built ("before", ahead of the first frame), a frame
    of the tour shown ("during"), or a frame after the tour's end shown ("after")."""
    if phase == "startup":
        return
    if not program.wait_for_line(lambda line: line.startswith("loaded "), START_UP_SECONDS):
        e2e.fail(what + "the program never finished its start-up", program)
    if phase == "before":
        return
    started = e2e.tour_started(window_id, window_seen, program, what)
    if phase == "after":
        # The tour started at the latest when its frame was seen; it ends one tour length later.
        e2e.frames_past(window_id, started + tour.real_seconds(SHORT_TOUR[-1][2]), program, what=what)


def run(phase, how):
    what = f"{phase}/{how}: "
    began = time.monotonic()
    with scratch.ScratchRes() as res:
        keys = SHORT_TOUR if phase == "after" else REAL_TOUR
        if phase == "after":
            res.write("res/presets/camera.txt", tour.format_tour(keys))
        program, window_id, window_seen = e2e.start_with_window([e2e.brinelore()], cwd=res.root, what=what)
        try:
            reach(phase, program, window_id, window_seen, what)
            if not program.alive():
                e2e.fail(what + "the program ended by itself", program)
            if phase == "startup" and loaded(program):
                e2e.fail(what + "the start-up had ended before the program was asked to end", program)
            if phase == "during" and time.monotonic() > program.started + tour.real_seconds(
                    tour.TOUR_START_DELAY + keys[-1][2]):
                e2e.fail(what + "the tour may have ended before the program was asked to end", program)
            asked = time.monotonic()
            end(how, window_id, program)
            e2e.expect_exit(program, 0, 120, what)
            took = time.monotonic() - asked
            if how == "tap" and took > TAP_SECONDS:
                e2e.fail(f"{what}ended {took:.1f} s after the tap", program)
            e2e.expect_shutdown_ran(res.root, program, what)
            # The start-up finishes before the shutdown, and every tour is read whole.
            if f"loaded {len(keys)} values" not in program.lines:
                e2e.fail(f"{what}no 'loaded {len(keys)} values' line", program)
            e2e.expect_no_gl_errors(program, what)
            print(f"ok: {phase}/{how}: status 0, {took:.1f} s after it was asked to end; "
                  f"the case took {time.monotonic() - began:.1f} s")
        finally:
            program.kill()


CASES = [("startup", "sigterm")] + [(phase, how) for phase in ("before", "during", "after")
                                   for how in ("escape", "tap", "close", "sigint", "sigterm")
                                   if (phase, how) != ("after", "escape")]
for case_phase, case_way in CASES:
    run(case_phase, case_way)
