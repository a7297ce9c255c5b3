"""Minimised under a window manager (openbox, on a virtual display of its own): the program stops
rendering and presenting but keeps its clock, tour, camera and sound going, waking at least ten times a
second for events, so that a close request still ends it. Over 10 s minimised its process uses at most 1 s of
processor time; restored, it presents frames again, with the tour where it has got to meanwhile, and Escape
(or SIGTERM while still minimised) ends it with status 0 after the whole shutdown.

The window is minimised as soon as it is mapped, during the start-up, so that the tour starts while nothing
is shown. Only the first frame, before the program has read the minimise, renders: the test waits until the
process is idle, which a program that renders on minimised never is, before the 10 s are counted.
"""
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import scratch  # noqa: E402

START_UP_SECONDS = 300.0
# The application time at which the capture tool's tour starts (its priming frame's).
CAPTURE_TOUR_START = 3.01
# Summed mean difference per channel, in levels of 255, of two pictures reduced to block means: pictures at the
# tour's first key at times 10 s apart lie up to 11 apart (screens_e2e), and a program whose tour waits for
# the restore shows, a frame or two into the tour, 15; the restored picture, 10 s and more into the tour, lies
# 60 and more from the one at the first key.
MIN_TOUR_DIFFERENCE = 25.0


def minimise(window_id):
    subprocess.run(["xdotool", "windowminimize", window_id], check=True)


def iconic(window_id):
    return "Iconic" in subprocess.run(["xprop", "-id", window_id, "WM_STATE"], capture_output=True,
                                      text=True).stdout


def minimised_run(res, what):
    """Starts the program, minimises it at once and waits until it is idle: (program, window id)."""
    program, window_id, _ = e2e.start_with_window([e2e.brinelore()], cwd=res.root, what=what)
    minimise(window_id)
    if not program.wait_for_line(lambda line: line.startswith("loaded "), START_UP_SECONDS):
        e2e.fail(what + "the program never finished its start-up", program)
    if not iconic(window_id):
        e2e.fail(what + "the window manager did not minimise the window", program)
    e2e.wait_until_idle(program, what)
    return program, window_id


def restored_case(out):
    what = "minimised, restored, Escape: "
    shot = os.path.join(out, "restored.png")
    with scratch.ScratchRes() as res:
        program, window_id = minimised_run(res, what)
        try:
            e2e.expect_rest(program, what)
            restored = time.monotonic()
            subprocess.run(["xdotool", "windowactivate", window_id], check=True)
            # A frame begun after the restore, read as soon as it is shown.
            e2e.frames_past(window_id, restored, program, what=what)
            e2e.screen_picture(shot)
            e2e.press("Escape", window_id, program)
            e2e.expect_exit(program, 0, e2e.END_SECONDS, what)
            e2e.expect_shutdown_ran(res.root, program, what)
            e2e.expect_no_gl_errors(program, what)
        finally:
            program.kill()
    return shot


def sigterm_case():
    what = "minimised, SIGTERM: "
    with scratch.ScratchRes() as res:
        program, _ = minimised_run(res, what)
        try:
            program.process.send_signal(signal.SIGTERM)
            e2e.expect_exit(program, 0, e2e.END_SECONDS, what)
            e2e.expect_shutdown_ran(res.root, program, what)
            e2e.expect_no_gl_errors(program, what)
        finally:
            program.kill()
    print(f"{what}status 0, shutdown ran")


def main():
    out = os.path.join(e2e.binary_dir(), "test-scratch", "minimised_e2e")
    os.makedirs(out, exist_ok=True)
    with e2e.OwnScreen(1920, 1080, window_manager=True):
        shot = restored_case(out)
        sigterm_case()
    # Restored, the camera is where the tour has got to while the window was minimised, far from the tour's
    # first key, where it would stand had the tour started only on the restore, or had the clock stopped
    # while minimised (the window was minimised before the first frame).
    start = CAPTURE_TOUR_START + 0.01
    captured = e2e.captured(e2e.capture(out, [start]), [start])
    mean, _, _ = e2e.compare_letterboxed(shot, captured[start])
    print(f"restored: summed mean difference {sum(mean):.1f} from the picture at the tour's first key")
    if sum(mean) < MIN_TOUR_DIFFERENCE:
        e2e.fail("restored, the picture is still at the tour's first key: the tour did not run while minimised")
    print("ok")


main()
