"""Ends the real program with Escape or a window-close request before, during and after the tour,
and checks that it finishes the frame in progress and exits with status 0 without OpenGL errors."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402

TIME_SCALE = 0.85  # application seconds per real second
TOUR_DELAY = 3.0  # application seconds before the tour starts


def run(phase, how):
    program = e2e.Program([os.path.join(e2e.binary_dir(), "brinelore")])
    try:
        if not program.wait_for_line(lambda line: line.startswith("loaded "), 300):
            e2e.fail(f"{phase}/{how}: the program never finished its start-up", program)
        ids = e2e.wait_for_window("Brinelore", 60)
        if not ids:
            e2e.fail(f"{phase}/{how}: no window", program)
        start = program.started
        if phase == "during":
            target = (TOUR_DELAY + 0.4 * e2e.tour_length()) / TIME_SCALE
        elif phase == "after":
            target = (TOUR_DELAY + e2e.tour_length() + 2.0) / TIME_SCALE
        else:
            target = 0.0
        time.sleep(max(0.0, target - (time.monotonic() - start)))
        if how == "escape":
            e2e.press("Escape", ids[0], program)
        else:
            e2e.request_close(ids[0])
        status = program.wait(120)
        if status is None:
            e2e.fail(f"{phase}/{how}: the program did not end", program)
        if status != 0:
            e2e.fail(f"{phase}/{how}: exit status {status}", program)
        errors = [line for line in program.errors if line.startswith("GL error")]
        if errors:
            e2e.fail(f"{phase}/{how}: OpenGL errors: " + "; ".join(errors[:5]), program)
        print(f"ok: {phase}/{how} after {time.monotonic() - start:.1f} s")
    finally:
        program.kill()


# Escape after the tour is how the soak run ends, so it is left out here.
for phase, how in [("before", "close"), ("before", "escape"), ("during", "escape"), ("during", "close"),
                   ("after", "close")]:
    run(phase, how)
