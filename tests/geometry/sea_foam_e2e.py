"""The sea's foam seen from held poses: whitecaps across open water, and the surf at the island's shore.

Across open water (support/held_view.py's "swell" and "whitecaps") foam, bright unsaturated pixels, must
cover a share of the lower half, and none of it may stand as a flat white patch: the caps are the foam
map's bubbles and streaks. At the island's north shore, seen from about 8 units off, foam must cover a
band just off the beach, and a second later a good share of that band's foam must have moved on, as the
lines run up the beach and draw back. Without the foam map the program says so and the sea draws
without foam. The checks are statistics over thousands of pixels, so another Mesa version's rounding does
not fail them; each threshold says why it sits where it does.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import held_view  # noqa: E402
from scratch import ScratchRes  # noqa: E402

# Whitecaps measured 0.34 and 1.3 % of the lower half in these views; open water without them 0.00 %. The
# caps must show at least as a gentle breeze scatters them.
MIN_OPEN_FOAM = 0.3
# The band just off the shore in the "shore" view, in pixels (x0, y0, x1, y1): the water between the
# beach's foot and the surf's outer lines.
SHORE_BAND = (600, 370, 1320, 450)
# The surf measured about 3.5 % of the band, and nearly all its foam pixels moved on within the second.
MIN_SHORE_FOAM = 3.0
MIN_SHORE_CHANGE = 1.0 / 3.0
# Pure black is NaN; 100 pixels (0.005 %) leaves room for a stray texel.
MAX_BLACK = 100


def checked(name, m):
    print(name, " ".join(f"{key} {m[key]}" for key in ("foam", "bandfoam", "bandchange", "flat", "flatpx",
                                                         "red", "black")))
    if int(m["red"]) != 0 or int(m["black"]) > MAX_BLACK:
        e2e.fail(f"{name}: {m['red']} red and {m['black']} black pixels")
    if int(m["flat"]) != 0:
        e2e.fail(f"{name}: {m['flat']} flat white patches ({m['flatpx']} px): foam drawn as flat white")


def open_water(out):
    """The foam's cover of the lower half in each view across open water, by name."""
    cover = {}
    for name in ("swell", "whitecaps"):
        path = held_view.capture_held(out, *held_view.POSES[name], name)
        m = e2e.measure_pictures([path], lower=True)[path]
        checked(name, m)
        if float(m["foam"]) < MIN_OPEN_FOAM:
            e2e.fail(f"{name}: foam covers {m['foam']} % of the lower half, under {MIN_OPEN_FOAM} %")
        cover[name] = float(m["foam"])
    return cover


def shore(out):
    times = [held_view.HELD_TIME, held_view.HELD_TIME + 1.0]
    first, later = held_view.capture_held_at(out, *held_view.POSES["shore"], "shore", times)
    m = e2e.measure_pictures([first], then=later, band=SHORE_BAND)[first]
    checked("shore", m)
    if float(m["bandfoam"]) < MIN_SHORE_FOAM:
        e2e.fail(f"shore: foam covers {m['bandfoam']} % of the band off the shore, under {MIN_SHORE_FOAM} %")
    if float(m["bandchange"]) < MIN_SHORE_CHANGE:
        e2e.fail(f"shore: only {m['bandchange']} of the surf's foam moves within a second")


def without_the_foam_map(out, with_map):
    time = held_view.HELD_TIME
    with ScratchRes() as scratch:
        scratch.remove("res/textures/ocean/foam.png")
        eye, front = held_view.POSES["whitecaps"]
        scratch.write("res/presets/camera.txt", held_view.tour.format_tour([(eye, front, 0.0), (eye, front, 1.0)]))
        program = e2e.capture(os.path.join(scratch.root, "shots"), [time], cwd=scratch.root)
        if "Failed to load ocean foam map" not in program.lines:
            e2e.fail("no failure line for the missing foam map", program)
        path = e2e.captured(program, [time], scratch.root)[time]
        m = e2e.measure_pictures([path], lower=True)[path]
    checked("whitecaps without the foam map", m)
    # The whitecaps' pixels go; the sun's glint on the ripples (0.4 % in this view) stays.
    if float(m["foam"]) > with_map / 3.0:
        e2e.fail(f"without the foam map foam still covers {m['foam']} % of the lower half ({with_map} % with it)")


def main():
    out = os.path.join(e2e.binary_dir(), "test-scratch", "sea_foam_e2e")
    cover = open_water(out)
    shore(out)
    without_the_foam_map(out, cover["whitecaps"])
    print("ok")


if __name__ == "__main__":
    main()
