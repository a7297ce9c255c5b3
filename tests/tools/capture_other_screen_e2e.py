"""The capture tool and the benchmark on screens of other sizes, each a virtual display of its own with a
window manager, which fits a window to the screen. On one smaller than 1920 x 1080 the window's framebuffer is
smaller than the picture and the frame would scale the picture into it: both tools say so in a line and end
with status 1, the capture tool without writing a picture, the benchmark without a figure of a frame. On a
larger screen the window keeps its size and the capture tool reads a whole picture."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402

CAPTURE_TOOL = os.path.abspath(os.path.join(e2e.binary_dir(), "tools", "capture", "capture"))
BENCHMARK = os.path.abspath(os.path.join(e2e.binary_dir(), "bench", "brinelore_bench"))
# A scene picture has no black pixel; a picture read past a smaller framebuffer is black there.
MAX_BLACK_PIXELS = 0


def refusal(width, height):
    return f"The window's framebuffer is {width} x {height}, not the picture's 1920 x 1080"


def expect_refused(program, width, height, what):
    e2e.expect_exit(program, 1, 900, what)
    e2e.expect_no_gl_errors(program, what)
    said = [line for line in program.lines if line.startswith(refusal(width, height))]
    if len(said) != 1:
        e2e.fail(f"{what}no line starting {refusal(width, height)!r}", program)
    print(f"ok: {what}{said[0]}")


def smaller(width, height):
    what = f"{width}x{height}: "
    with e2e.OwnScreen(width, height, window_manager=True), tempfile.TemporaryDirectory() as out:
        capture = e2e.Program([CAPTURE_TOOL, "--out", out, "--times", "5"])
        try:
            expect_refused(capture, width, height, what + "capture: ")
            if os.listdir(out) or any(" camera " in line for line in capture.lines):
                e2e.fail(f"{what}capture: a picture was written: {os.listdir(out)}", capture)
        finally:
            capture.kill()
        bench = e2e.Program([BENCHMARK, "--frames", "1", "--times", "8"])
        try:
            expect_refused(bench, width, height, what + "benchmark: ")
            if any(line.startswith("frame-ratio") for line in bench.lines):
                e2e.fail(f"{what}benchmark: a frame was measured", bench)
        finally:
            bench.kill()


def larger(width, height):
    what = f"{width}x{height}: "
    with e2e.OwnScreen(width, height, window_manager=True), tempfile.TemporaryDirectory() as out:
        picture = e2e.captured(e2e.capture(out, [5]), [5])[5]
        figures = e2e.measure_pictures([picture])[picture]
        if figures["size"] != "1920x1080" or int(figures["black"]) > MAX_BLACK_PIXELS:
            e2e.fail(f"{what}capture: the picture is {figures['size']} with {figures['black']} black pixels")
        print(f"ok: {what}capture: a whole 1920x1080 picture")


smaller(1366, 768)
larger(2560, 1440)
