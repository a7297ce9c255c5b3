"""The whole picture on screens without a 1920 x 1080 mode, each a virtual display of its own: a laptop's
1366 x 768, a 16:10 1920 x 1200 and a larger 2560 x 1440. The full-screen window takes the screen's size
there; the program must show its whole 16:9 picture in the centred rectangle (the top of the frame at the top
of the rectangle), black bars around it and no pixel of the post-processing's red clear colour.

The screen is read as the program's second frame is shown: that frame starts the tour, so its camera stands
at the tour's first key, as in the capture tool's picture at the tour's start, the reference. Only the water
and the clouds, drawn at another time, differ; `picturediff --screen` reduces the screen's rectangle and the
reference to block means, which keeps their layout and little of the ripples.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import scratch  # noqa: E402

SCREENS = [(1366, 768), (1920, 1200), (2560, 1440)]
# The capture tool starts the tour at this application time; its picture a hundredth later is the reference.
TOUR_START = 3.02
# Difference of the screen's rectangle from the reference, both as 96 x 54 block means with their foam left
# out, in levels of 255: the largest mean of a channel, and the percentage of blocks that differ by more than
# 60 in a channel. The water at another moment (the swell and its whitecaps moved on) and the two scaling
# filters leave up to 6.1 and 0.44 % (the three screens, the program's frame drawn some 10 s after the
# reference's time). On 1366 x 768, the picture shifted by 28 rows lies 11.7 and 2.2 % away, the top 28 rows
# black 11.3 and 4.0 %, the picture cut to the screen's lower-left corner (what a screen without the
# letterbox shows) 31.7 and 19.8 %.
MAX_MEAN_DIFFERENCE = 8.0
MAX_BLOCKS_APART = 1.0
# The bars are cleared black; the lightest level a black pixel may show is none.
MAX_BAR_LEVEL = 0


def show(width, height, shot):
    """Runs the program on a screen of its own, reads the screen as its second frame is shown and ends it with
    Escape."""
    what = f"{width}x{height}: "
    with e2e.OwnScreen(width, height), scratch.ScratchRes() as res:
        program, window_id, seen = e2e.start_with_window([e2e.brinelore()], cwd=res.root, what=what)
        try:
            presented = []

            def on_frame():
                presented.append(shot)
                if len(presented) == 2:
                    e2e.screen_picture(shot)

            e2e.frames_past(window_id, seen, program, what=what, on_frame=on_frame)
            e2e.press("Escape", window_id, program)
            e2e.expect_exit(program, 0, e2e.END_SECONDS, what)
            e2e.expect_no_gl_errors(program, what)
        finally:
            program.kill()


def check(width, height, reference, out):
    what = f"{width}x{height}: "
    shot = os.path.join(out, f"screen_{width}x{height}.png")
    show(width, height, shot)
    figures = e2e.measure_pictures([shot])[shot]
    if figures["size"] != f"{width}x{height}":
        e2e.fail(f"{what}the screen read is {figures['size']}")
    # Nothing in the scene is saturated red: one red pixel is the clear colour showing.
    if int(figures["red"]) != 0:
        e2e.fail(f"{what}{figures['red']} pixels of the red clear colour show")
    mean, apart, bars = e2e.compare_letterboxed(shot, reference)
    print(f"{what}difference from the capture {mean} in the mean, {apart} % of blocks apart; "
          f"brightest bar level {bars}")
    if max(mean) > MAX_MEAN_DIFFERENCE or apart > MAX_BLOCKS_APART:
        e2e.fail(f"{what}the centred rectangle does not show the whole picture")
    if bars > MAX_BAR_LEVEL:
        e2e.fail(f"{what}the bars are not black (a level of {bars})")


def main():
    out = os.path.join(e2e.binary_dir(), "test-scratch", "screens_e2e")
    reference = e2e.captured(e2e.capture(out, [TOUR_START]), [TOUR_START])[TOUR_START]
    for width, height in SCREENS:
        check(width, height, reference, out)
    print("ok")


main()
