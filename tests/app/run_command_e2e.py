"""The run command as a new user meets it on a machine without a GPU: with no display at all it says so
before building anything; under a display, with none of the driver's variables set, it shows the scene
(a picture, not a flat colour) and a tap of Escape ends it with status 0."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402

PRESET = os.path.basename(os.path.normpath(e2e.binary_dir()))
COMMAND = ["scripts/run.sh", PRESET]
# The driver's variables are the run command's to set, as on a fresh machine.
for name in ("MESA_GL_VERSION_OVERRIDE", "MESA_GLSL_VERSION_OVERRIDE"):
    os.environ.pop(name, None)


def check_without_display():
    env = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
    started = time.monotonic()
    try:
        # It reads no package list and builds nothing, but its shell and checks run on a loaded machine too.
        result = subprocess.run(COMMAND, env=env, capture_output=True, text=True, timeout=300)
    except subprocess.TimeoutExpired as ended:
        e2e.fail(f"without a display the run command had not ended after 300 s; it had printed "
                 f"{ended.stdout!r} {ended.stderr!r}")
    took = time.monotonic() - started
    if result.returncode == 0:
        e2e.fail("without a display the run command ended with status 0")
    if "No display" not in result.stderr:
        e2e.fail(f"without a display the run command did not say so: {result.stderr!r}")
    if "Installing" in result.stdout or "ninja" in result.stdout:
        e2e.fail("without a display the run command set up before saying so")
    print(f"ok: no display is reported after {took:.1f} s, status {result.returncode}")


def check_under_display():
    program = e2e.Program(COMMAND)
    try:
        if not program.wait_for_line(lambda line: line.startswith("loaded "), 900):
            e2e.fail("the run command never finished the program's start-up", program)
        ids = e2e.wait_for_window("Brinelore", 60)
        if not ids:
            e2e.fail("no window", program)
        # The first frames compile their programs, so the first picture may take a while on a loaded machine.
        colours = e2e.wait_for_picture(program, 100, 600)
        if colours < 100:
            e2e.fail(f"the screen shows {colours} colours, not a scene", program)
        e2e.tap("Escape", ids[0])
        e2e.expect_exit(program, 0, e2e.END_SECONDS)
        print(f"ok: the run command showed the scene ({colours} colours in the grid), status 0 on Escape")
    finally:
        program.kill()


check_without_display()
check_under_display()
