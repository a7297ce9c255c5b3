"""Runs the real program on tours whose view directions overflow a float's squares or vanish against the
position: during such a tour and after it the screen shows a picture, not the flat colour of a frame
poisoned by NaN, and Escape ends the program with status 0 without OpenGL errors."""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402

SOURCE = os.path.abspath("res")
BINARY = os.path.abspath(os.path.join(e2e.binary_dir(), "brinelore"))
TOURS = {
    "huge": "2\n0 1 0 1e20 0 0 0\n0 1 0 1e20 0 0 4\n",
    "huge-mixed": "2\n0 1 0 -1 7e29 3e30 0\n0 1 0 2e38 -1 0 4\n",
    # Fronts shorter than half a unit in the last place of the position.
    "short-far": "2\n40 2 10 1.5e-6 0 0 0\n40 2 10 0 0 -1.5e-6 4\n",
}
# Open sea and sky alone give over 150 colours on the grid; a poisoned frame is one flat colour.
MIN_COLOURS = 100


def check(name, text):
    root = tempfile.mkdtemp(prefix="brinelore-camera-")
    shutil.copytree(SOURCE, os.path.join(root, "res"))
    with open(os.path.join(root, "res", "presets", "camera.txt"), "w") as f:
        f.write(text)
    os.chdir(root)
    try:
        program = e2e.Program([BINARY])
    finally:
        os.chdir(os.path.dirname(SOURCE))
    try:
        if not program.wait_for_line(lambda line: line.startswith("loaded "), 300):
            e2e.fail(f"{name}: the start-up never finished", program)
        ids = e2e.wait_for_window("Brinelore", 60)
        if not ids:
            e2e.fail(f"{name}: no window", program)
        # The start-up outlasts the three seconds before the tour, which starts with the first frames; those
        # compile their programs, so the first picture may take a while. A poisoned view never gives one.
        deadline = time.monotonic() + 120
        colours = 0
        while colours < MIN_COLOURS and time.monotonic() < deadline and program.process.poll() is None:
            time.sleep(0.5)
            colours = len(e2e.screen_colours())
        if colours < MIN_COLOURS:
            e2e.fail(f"{name}: the screen shows {colours} colours, no picture", program)
        time.sleep(6.0)  # past the tour's end, on its last pose
        colours = len(e2e.screen_colours())
        if colours < MIN_COLOURS:
            e2e.fail(f"{name}: after the tour the screen shows {colours} colours, no picture", program)
        e2e.tap("Escape", ids[0])
        status = program.wait(120)
        if status != 0:
            e2e.fail(f"{name}: exit status {status}", program)
        errors = [line for line in program.errors if line.startswith("GL error")]
        if errors:
            e2e.fail(f"{name}: OpenGL errors: " + "; ".join(errors[:5]), program)
        print(f"ok: {name}: pictures during and after the tour, status 0")
    finally:
        program.kill()
        shutil.rmtree(root, ignore_errors=True)


for tour_name, tour_text in TOURS.items():
    check(tour_name, tour_text)
