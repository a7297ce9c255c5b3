"""Ends the real program before, during and after the tour in every way a user can: Escape held or tapped,
a window-close request, SIGINT (Ctrl+C) and SIGTERM (kill), and during the start-up. Each must finish the
frame in progress, run the whole shutdown (ImGui writes its settings file there) and exit with status 0
without OpenGL errors."""
import os
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402

TIME_SCALE = 0.85  # application seconds per real second
TOUR_DELAY = 3.0  # application seconds before the tour starts
SETTINGS = "imgui.ini"  # written by ImGui's shutdown into the working directory
# A tap is seen at the next poll, at most two frames later; frames here take well under a second once the
# programs are compiled, and the shutdown a few more. A lost tap never ends the program at all.
TAP_SECONDS = 20.0


def settings_time():
    try:
        return os.stat(SETTINGS).st_mtime
    except OSError:
        return 0.0


def end(how, window_id, program):
    if how == "escape":
        e2e.press("Escape", window_id, program)
    elif how == "tap":
        e2e.tap("Escape", window_id)
    elif how == "close":
        e2e.request_close(window_id)
    else:
        program.process.send_signal(signal.SIGINT if how == "sigint" else signal.SIGTERM)


# The virtual display has, rarely, refused the window of a program started the moment the previous one had
# ended (seen twice over many runs of this test). That is the display's doing, not a way
# of ending the program, so such a start is tried once more after a pause, and said so.
WINDOW_REFUSED = "Failed to create GLFW window"


def start_with_window(phase, how):
    for attempt in range(2):
        program = e2e.Program([os.path.join(e2e.binary_dir(), "brinelore")])
        ids = e2e.wait_for_window("Brinelore", 300, program)
        if ids:
            return program, ids
        program.wait(30)
        if attempt == 0 and program.lines == [WINDOW_REFUSED]:
            print(f"note: {phase}/{how}: the display refused the window; starting again")
            time.sleep(2.0)
            continue
        e2e.fail(f"{phase}/{how}: no window", program)


def run(phase, how):
    program, ids = start_with_window(phase, how)
    try:
        # The window comes first; "startup" ends the program while the scene is still being built.
        if phase != "startup" and not program.wait_for_line(lambda line: line.startswith("loaded "), 300):
            e2e.fail(f"{phase}/{how}: the program never finished its start-up", program)
        start = program.started
        if phase == "during":
            target = (TOUR_DELAY + 0.4 * e2e.tour_length()) / TIME_SCALE
        elif phase == "after":
            target = (TOUR_DELAY + e2e.tour_length() + 2.0) / TIME_SCALE
        else:
            target = 0.0
        time.sleep(max(0.0, target - (time.monotonic() - start)))
        if program.process.poll() is not None:
            e2e.fail(f"{phase}/{how}: the program ended by itself", program)
        asked = time.time()
        end(how, ids[0], program)
        status = program.wait(120)
        took = time.time() - asked
        if status is None:
            e2e.fail(f"{phase}/{how}: the program did not end", program)
        if status != 0:
            e2e.fail(f"{phase}/{how}: exit status {status} (negative: killed by a signal)", program)
        if how == "tap" and took > TAP_SECONDS:
            e2e.fail(f"{phase}/{how}: ended {took:.1f} s after the tap", program)
        if settings_time() < asked - 1.0:
            e2e.fail(f"{phase}/{how}: the shutdown did not run (ImGui wrote no settings)", program)
        if phase == "startup" and not any(line.startswith("loaded ") for line in program.lines):
            e2e.fail(f"{phase}/{how}: the start-up did not finish before the shutdown", program)
        errors = [line for line in program.errors if line.startswith("GL error")]
        if errors:
            e2e.fail(f"{phase}/{how}: OpenGL errors: " + "; ".join(errors[:5]), program)
        print(f"ok: {phase}/{how}: status 0, {took:.1f} s after it was asked to end")
    finally:
        program.kill()


# Escape held after the tour is how the soak run ends, so it is left out here.
for phase, how in [("before", "close"), ("before", "escape"), ("during", "escape"), ("during", "close"),
                   ("after", "close"), ("before", "tap"), ("during", "tap"), ("after", "tap"),
                   ("startup", "sigterm"), ("before", "sigint"), ("before", "sigterm"), ("during", "sigint"),
                   ("during", "sigterm")]:
    run(phase, how)
