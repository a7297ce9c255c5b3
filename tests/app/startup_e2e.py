"""Starts the real program on the test display, waits for its first frames, ends it with Escape."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import tour  # noqa: E402

program = e2e.Program([os.path.join(e2e.binary_dir(), "brinelore")])
try:
    if not program.wait_for_line(lambda line: line.startswith("loaded ") and line.endswith(" values"), 300):
        e2e.fail("no 'loaded N values' line", program)
    ids = e2e.wait_for_window("Brinelore", 60)
    if not ids:
        e2e.fail("no window titled Brinelore", program)
    geometry = subprocess.run(["xdotool", "getwindowgeometry", ids[0]], capture_output=True, text=True).stdout
    if "1920x1080" not in geometry:
        e2e.fail("window is not 1920x1080: " + geometry, program)
    e2e.press("Escape", ids[0], program)
    e2e.expect_exit(program, 0, e2e.END_SECONDS, "Escape: ")
    e2e.expect_no_gl_errors(program)
    # The repository's assets read cleanly: the tour's line is all the start-up prints.
    keys = tour.read_tour(os.path.join(tour.REPOSITORY, "res", "presets", "camera.txt"))
    expected = [f"loaded {len(keys)} values"]
    if program.lines != expected:
        e2e.fail(f"printed {program.lines}, expected {expected}", program)
    print("ok:", program.lines[0])
finally:
    program.kill()

# Without an audio device the program says so and ends with status 0 before building the scene,
# so no tour is loaded and no frame is drawn.
silent = e2e.Program([os.path.join(e2e.binary_dir(), "brinelore")], env={"SDL_AUDIODRIVER": "nonexistent"})
try:
    e2e.expect_exit(silent, 0, e2e.END_SECONDS, "without audio: ")
    if silent.lines[:1] != ["Failed to initialise sound engine"] or len(silent.lines) != 1:
        e2e.fail("without audio: unexpected output", silent)
    print("ok: no audio device")
finally:
    silent.kill()
