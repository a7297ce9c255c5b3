"""Starts the real program from folders without res/: it changes to its own folder and runs as it does
there, even when that folder's name has spaces and letters beyond ASCII; a res/ in a folder above is never
taken, neither above the working directory nor above the program.

The program is copied, since a link would lead /proc/self/exe back to the build folder. The folder above
both holds a planted res/ whose tour has two keys instead of the real seventeen: a program that took it
would say "loaded 2 values".
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import scratch  # noqa: E402
import tour  # noqa: E402

HOME_NAME = "Été à la mer – ñandú 2"
REAL_TOUR = tour.read_tour(os.path.join(scratch.SOURCE, "presets", "camera.txt"))


def copy_program(folder, with_res):
    os.mkdir(folder)
    shutil.copy2(e2e.brinelore(), folder)
    if with_res:
        os.symlink(scratch.SOURCE, os.path.join(folder, "res"))
    return os.path.join(folder, "brinelore")


def run_tour(program_path, cwd, what):
    """Runs the program until its tour has started and shown frames, ends it with Escape: its lines."""
    program, window_id, window_seen = e2e.start_with_window([program_path], cwd=cwd, env=e2e.ENV, what=what)
    try:
        if not program.wait_for_line(lambda line: line.startswith("loaded "), 300):
            e2e.fail(what + "the start-up never finished", program)
        e2e.tour_started(window_id, window_seen, program, what)
        e2e.press("Escape", window_id, program)
        e2e.expect_exit(program, 0, e2e.END_SECONDS, what)
        e2e.expect_no_gl_errors(program, what)
        return program
    finally:
        program.kill()


with scratch.ScratchRes() as top:
    top.write("res/presets/camera.txt", tour.format_tour(REAL_TOUR[:2]))
    home = top.path(HOME_NAME)
    program_path = copy_program(home, with_res=True)
    elsewhere = top.path("elsewhere")
    os.mkdir(elsewhere)

    own = run_tour(program_path, home, "from its own folder: ")
    if f"loaded {len(REAL_TOUR)} values" not in own.lines:
        e2e.fail(f"from its own folder: no 'loaded {len(REAL_TOUR)} values' line", own)
    os.remove(os.path.join(home, "imgui.ini"))

    moved = run_tour(program_path, elsewhere, "from elsewhere: ")
    if moved.lines != own.lines:
        e2e.fail(f"from elsewhere: lines {moved.lines}, from its own folder {own.lines}", moved)
    e2e.expect_shutdown_ran(home, moved, "from elsewhere: ")
    if os.path.exists(os.path.join(elsewhere, "imgui.ini")):
        e2e.fail("from elsewhere: ImGui's settings were written into the working directory", moved)
    print(f"ok: started from elsewhere, it ran in {HOME_NAME!r} and printed {moved.lines}")

    # Neither its own folder nor the working directory holds res/; the folder above both does.
    bare = copy_program(top.path("bare folder"), with_res=False)
    stranded = e2e.Program([bare], env=e2e.ENV, cwd=elsewhere)
    try:
        e2e.expect_exit(stranded, 1, 300, "without res/: ")
        if not any(line.startswith("Start-up stopped: ") for line in stranded.lines):
            e2e.fail("without res/: no 'Start-up stopped' line", stranded)
        if any(line.startswith("loaded ") for line in stranded.lines):
            e2e.fail("without res/: a tour was read", stranded)
        print("ok: a res/ in the folder above is not taken")
    finally:
        stranded.kill()
