"""Starts the real program on presets and shaders as a person's editor saves them: a tour, a fish list, a
grass preset and shaders that begin with a UTF-8 byte-order mark (CRLF line ends for some), and a grass
preset with words typed for numbers. The marks change nothing: the whole tour is read, every shader
compiles and the tour starts. The typos give one line for their file, and no other line is printed."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import scratch  # noqa: E402
import tour  # noqa: E402

MARK = b"\xef\xbb\xbf"
REAL_TOUR = tour.read_tour(os.path.join(scratch.SOURCE, "presets", "camera.txt"))
EXPECTED = ["Unreadable value in res/presets/Grass7.txt", f"loaded {len(REAL_TOUR)} values"]


def saved_with_mark(res, path, crlf=False):
    text = res.read(path)
    res.write(path, MARK + (text.replace(b"\n", b"\r\n") if crlf else text))


with scratch.ScratchRes() as res:
    saved_with_mark(res, "res/presets/camera.txt", crlf=True)
    saved_with_mark(res, "res/presets/paths.txt")
    saved_with_mark(res, "res/presets/Grass3.txt", crlf=True)
    saved_with_mark(res, "res/shaders/ocean.vert")
    saved_with_mark(res, "res/shaders/framebuffer.frag", crlf=True)
    res.write("res/presets/Grass7.txt", "1.5 two 3\n0.5 0.5 0.5\n0 one 0\n6 0.1 0.1 0\n")

    program, window_id, window_seen = e2e.start_with_window([e2e.brinelore()], cwd=res.root, env=e2e.ENV)
    try:
        if not program.wait_for_line(lambda line: line.startswith("loaded "), 300):
            e2e.fail("the start-up never finished", program)
        e2e.tour_started(window_id, window_seen, program)
        e2e.press("Escape", window_id, program)
        e2e.expect_exit(program, 0, e2e.END_SECONDS)
        e2e.expect_no_gl_errors(program)
        if program.lines != EXPECTED:
            e2e.fail(f"printed {program.lines}, expected {EXPECTED}", program)
        print(f"ok: printed {program.lines}")
    finally:
        program.kill()
