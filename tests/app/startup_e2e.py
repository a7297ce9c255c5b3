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

# Without a window or an OpenGL 4.6 context the program's line comes first, then the windowing library's
# reason and what the program needs, and it ends with status 1 without a window. A context the driver
# refuses (Mesa held to 4.5) stands in for a driver without 4.6; a display that does not exist for a library
# that cannot start, whose reason is its own and not the window creation's.
NEEDED = ("Brinelore needs OpenGL 4.6 and a current graphics driver: update the graphics driver, or start "
          "Brinelore on the computer itself rather than over a remote desktop")


def unused_display():
    number = 4242
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return f":{number}"


NO_WINDOW = [("the driver refuses OpenGL 4.6", {"MESA_GL_VERSION_OVERRIDE": "4.5"}, "GLX: "),
             ("no display", {"DISPLAY": unused_display()}, "X11: Failed to open display")]
for name, env, reason in NO_WINDOW:
    refused = e2e.Program([os.path.join(e2e.binary_dir(), "brinelore")], env=env)
    try:
        e2e.expect_exit(refused, 1, e2e.END_SECONDS, f"{name}: ")
        lines = refused.lines
        if len(lines) != 3 or lines[0] != "Failed to create GLFW window" or lines[2] != NEEDED:
            e2e.fail(f"{name}: printed {lines}, expected the window's line, a reason and what is needed", refused)
        if not lines[1].startswith("Reason: " + reason):
            e2e.fail(f"{name}: the reason {lines[1]!r} does not start with {'Reason: ' + reason!r}", refused)
        if e2e.window_ids("Brinelore"):
            e2e.fail(f"{name}: a window is left", refused)
        print(f"ok: {name}: {lines[1]}")
    finally:
        refused.kill()
