"""The whole picture on screens without a 1920 x 1080 mode, each a virtual display of its own: a laptop's
1366 x 768, a 16:10 1920 x 1200 and a larger 2560 x 1440. The full-screen window takes the screen's size
there; the program must show its whole 16:9 picture in the centred rectangle (the top of the frame at the top
of the rectangle), black bars around it and no pixel of the post-processing's red clear colour.

The screen is read as the program's first frame is shown: the tour has not started then (the tour start is
checked on the frame after the first), so the camera stands where the capture tool's picture before the tour
puts it, and only the water and the clouds have moved on. The capture, scaled into the rectangle, is the
reference.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import scratch  # noqa: E402

SCREENS = [(1366, 768), (1920, 1200), (2560, 1440)]
# Application time of the reference: before the tour, like the program's first frame.
BEFORE_TOUR = 2.0
# Mean difference per channel, in levels of 255, between the screen's rectangle and the scaled capture. The
# moving water and clouds and the scaling's filters leave MEASURED; a picture shifted or cut by 60 rows
# (the 1920 x 1200 screen drawn as a 1920 x 1080 one) or scaled from a corner lies 20 and more away.
MAX_MEAN_DIFFERENCE = 8.0
# The bars are cleared black; the lightest level a black pixel may show is none.
MAX_BAR_LEVEL = 0


def check(width, height, reference, out):
    what = f"{width}x{height}: "
    shot = os.path.join(out, f"screen_{width}x{height}.png")
    with e2e.OwnScreen(width, height), scratch.ScratchRes() as res:
        program, window_id, seen = e2e.start_with_window([e2e.brinelore()], cwd=res.root, what=what)
        try:
            taken = []

            def take():
                if not taken:
                    e2e.screen_picture(shot)
                    taken.append(shot)

            e2e.frames_past(window_id, seen, program, what=what, on_frame=take)
            e2e.press("Escape", window_id, program)
            e2e.expect_exit(program, 0, 120, what)
            e2e.expect_no_gl_errors(program, what)
        finally:
            program.kill()
    figures = e2e.measure_pictures([shot])[shot]
    if figures["size"] != f"{width}x{height}":
        e2e.fail(f"{what}the screen read is {figures['size']}")
    # Nothing in the scene is saturated red: one red pixel is the clear colour showing.
    if int(figures["red"]) != 0:
        e2e.fail(f"{what}{figures['red']} pixels of the red clear colour show")
    mean, bars = e2e.compare_letterboxed(shot, reference)
    print(f"{what}mean difference {mean} from the scaled capture, brightest bar level {bars}")
    if max(mean) > MAX_MEAN_DIFFERENCE:
        e2e.fail(f"{what}the centred rectangle does not show the whole picture (mean difference {mean})")
    if bars > MAX_BAR_LEVEL:
        e2e.fail(f"{what}the bars are not black (a level of {bars})")


def main():
    out = os.path.join(e2e.binary_dir(), "test-scratch", "screens_e2e")
    e2e.capture(out, [BEFORE_TOUR])
    reference = os.path.join(out, f"capture_{BEFORE_TOUR:06.2f}.png")
    for width, height in SCREENS:
        check(width, height, reference, out)
    print("ok")


main()
