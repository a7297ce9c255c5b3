"""Renders the tour where it crosses the surface and where the water mirrors a sunlit cloud, and measures
the pictures with the picture-measuring tool.

A waterline drawn as a ruler line shows as a strong full-width row edge that does not wander; a highlight
that clips shows as white in every channel. The limits are a viewer's: a row edge stronger than 40
luminance steps (mean over the width) reads as a boundary unless its row wanders by 4 pixels or more, and
clipped white over 0.05 % of a frame reads as a blown-out patch.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402

# Application times: coming up through the surface with the line across the middle of the screen, and
# a few millimetres above it with the horizon close over the line; going down with the line near the
# top; the reflection of a sunlit cloud on the water. The swell carries the surface up and down over the
# eye, so the crossings are where the eye's height equals the wave's there (the program's own wave, from
# the crossings tool): the tour passes through the surface near these times.
GOING_DOWN, COMING_UP, ABOVE_AFTER, CLOUD_GLINT = 24.65, 81.30, 0.05, 84.0
# The frames a sixtieth of a second either side of each crossing: the split must be clean in each.
FRAME = 1.0 / 60.0

SEAM_WANDER, CLIPPED_PERCENT = 4.0, 0.05


def main():
    CROSSING_DOWN = e2e.crossing_near(GOING_DOWN, "down")
    CROSSING_UP = e2e.crossing_near(COMING_UP, "up")
    JUST_ABOVE = CROSSING_UP + ABOVE_AFTER
    print(f"crossings: down at {CROSSING_DOWN:.4f} s, up at {CROSSING_UP:.4f} s")
    over = e2e.heights_over([JUST_ABOVE])[0]
    if not 0.0 < over < 0.05:
        e2e.fail(f"t={JUST_ABOVE}: the eye is {over} over the surface, not a few millimetres")
    beside = [c + d for c in (CROSSING_DOWN, CROSSING_UP) for d in (-FRAME, FRAME)]
    TIMES = (CROSSING_DOWN, CROSSING_UP, JUST_ABOVE, CLOUD_GLINT, *beside)
    out = os.path.join(e2e.binary_dir(), "test-scratch", "waterline_e2e")
    program = e2e.capture(out, TIMES)
    paths = e2e.captured(program, TIMES)
    measures = e2e.measure_pictures(list(paths.values()), program)

    for t, path in paths.items():
        m = measures[path]
        edge, row, wander, clipped = float(m["edge"]), int(m["row"]), float(m["wander"]), float(m["clipped"])
        print(f"t={t}: edge {edge} at row {row}, wander {wander} px, seam {m['seam']}, clipped {clipped} %, "
              f"red {m['red']}, black {m['black']}")
        # The tool reports the strongest row edge above the strength limit whose row wanders less than
        # the wander limit. Measured on the crossing frames: none (strongest edges 13 to 25, or wandering
        # by 12 px); a straight split measured 65 to 130.
        if m["seam"] != "-":
            e2e.fail(f"t={t}: a straight seam across the screen ({m['seam']})")
        if clipped > CLIPPED_PERCENT:
            e2e.fail(f"t={t}: {clipped} % of the picture is clipped white")
        # The clear colour showing through, or NaN: nothing in the scene is saturated red or pure black
        # (the limit of 100 black pixels, 0.005 %, is the water test's).
        if int(m["red"]) != 0 or int(m["black"]) > 100:
            e2e.fail(f"t={t}: {m['red']} red and {m['black']} black pixels")
        if t == CROSSING_UP:
            # The split runs across the middle of this frame; it must be there and follow the waves.
            # Measured: row 843, wander 33 px (the eye looks a little up there, so the line where it
            # meets the surface lies below the middle). A flat split wanders by 0 to 1.4 px.
            if not 300 <= row <= 900 or wander < SEAM_WANDER:
                e2e.fail(f"t={t}: no rippled waterline across the middle (row {row}, wander {wander} px)")
    print("ok")


main()
