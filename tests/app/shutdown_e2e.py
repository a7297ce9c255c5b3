"""Ends the real program in every way a user can (Escape held or tapped, a window-close request, SIGINT
(Ctrl+C) and SIGTERM (kill)) before the tour, during it and after it, and during the start-up. Each must
finish the frame in progress, run the whole shutdown (ImGui writes its settings file there) and exit with
status 0 without OpenGL errors. Escape held after the tour is how the soak run ends, so it is left out here.

Each phase is reached by waiting on what the program shows, not on the clock. Its tour line ends the
scene's start-up; the frames it presents say where its clock stands (tests/support/frames.py). Every run
has a scratch res/ of its own, so the settings file it writes is its own; "after" plays a tour of one
second there instead of the real one, and "during" one of hours.
"""
import os
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import scratch  # noqa: E402
import tour  # noqa: E402

# A tap is read at the poll after the frame in progress, and acted on in the next frame's key test: that frame
# is finished too. Counted in frames, so that a loaded machine's slow frames only make the case slower. A
# lost tap never ends the program at all.
TAP_FRAMES = 2
# A generous bound for a loaded machine; a start-up that takes longer fails the case.
START_UP_SECONDS = 300.0
REAL_TOUR = tour.read_tour(os.path.join(scratch.SOURCE, "presets", "camera.txt"))
# The tour the "during" cases play: the real tour's keys a hundred times as far apart (hours), so that
# however slowly a loaded machine starts, it is still on the tour when it is asked to end.
LONG_TOUR = [(position, front, 100.0 * time) for position, front, time in REAL_TOUR]
# The tour the "after" cases play: the real tour's first two poses, one application second apart.
SHORT_TOUR = [(REAL_TOUR[0][0], REAL_TOUR[0][1], 0.0), (REAL_TOUR[1][0], REAL_TOUR[1][1], 1.0)]
TOURS = {"after": SHORT_TOUR, "during": LONG_TOUR}


def end(how, window_id, program):
    if how == "escape":
        e2e.press("Escape", window_id, program)
    elif how == "tap":
        # Counted from before the tap: every frame presented after it, until the program has gone.
        frames = e2e.frames_until_exit(window_id, program, lambda: e2e.tap("Escape", window_id), e2e.END_SECONDS)
        if frames > TAP_FRAMES:
            e2e.fail(f"tap: the program presented {frames} frames after the tap, not at most {TAP_FRAMES}", program)
        print(f"tap: {frames} frames presented after it")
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
        keys = TOURS.get(phase, REAL_TOUR)
        if phase in TOURS:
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
            e2e.expect_exit(program, 0, e2e.END_SECONDS, what)
            took = time.monotonic() - asked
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
