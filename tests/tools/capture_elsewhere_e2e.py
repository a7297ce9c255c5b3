"""Starts the capture tool from a folder without res/: it renders from its own folder's res/ and writes its
pictures where its command line says, relative to the folder it was started in."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402

with tempfile.TemporaryDirectory(prefix="brinelore-elsewhere-") as elsewhere:
    tool = os.path.abspath(os.path.join(e2e.binary_dir(), "tools", "capture", "capture"))
    program = e2e.Program([tool, "--out", "shots", "--times", "5"], cwd=elsewhere)
    try:
        e2e.expect_exit(program, 0, 900, "capture: ")
        e2e.expect_no_gl_errors(program, "capture: ")
        named = e2e.captured(program, [5])[5]
        picture = os.path.join(elsewhere, named)
        in_shots = os.path.realpath(os.path.dirname(picture)) == os.path.realpath(os.path.join(elsewhere, "shots"))
        if not in_shots or not os.path.exists(picture):
            e2e.fail("capture: no picture in the folder it was started in", program)
        unexpected = [line for line in program.lines if not line.startswith(("loaded ", named + " camera "))]
        if unexpected:
            e2e.fail(f"capture: lines that are not due: {unexpected}", program)
        print(f"ok: {program.lines}")
    finally:
        program.kill()
