"""The world seen from the free camera's edges: at the border looking out, at a corner along the diagonal,
from the ceiling near the border looking out and down, from the ceiling looking across towards a corner,
from the ceiling looking down and steeply down past the border, and under the water at the border looking
out and up.

Each pose is held by a scratch tour (support/held_view.py) and captured. Looking out, the lowest third is
the water just past the grid's border: it must carry ripples, not the flat band of haze that stood where
the grid ended. Looking steeply down past the border, the lowest third is the seabed beyond it, seen
through the water: it must carry the sand's caustics, not the flat deep colour that stood where the seabed
ended. No picture may hold a straight full-width seam (where the grid ends), a hole or NaN, and
looking down the seabed must show no regular repeat. The checks are statistics, so another Mesa version's
rounding does not fail them; each threshold says why it sits where it does.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import held_view  # noqa: E402
from figures import built  # noqa: E402

# The ripples of the water past the border give the lowest third a luminance spread of 18 (11 from the
# ceiling, where the haze is thicker); the flat band of haze that stood there before measured 0.0. The
# limit sits far from both.
MIN_SPREAD = 5.0
# The seabed past the border seen from high up measured a spread of 14.3; the deep water that stood there
# without it, 2.2.
MIN_SEABED_SPREAD = 5.0
# Pure black is NaN; 100 pixels (0.005 %) leaves room for a stray texel.
MAX_BLACK = 100


def main():
    out = os.path.join(e2e.binary_dir(), "test-scratch", "open_sea_e2e")
    names = ("border", "corner", "outward", "across", "overhead", "past", "deep", "underside")
    paths = {name: held_view.capture_held(out, *held_view.POSES[name], name) for name in names}
    measures = e2e.measure_pictures(list(paths.values()))
    # The tiled caustics seen from the ceiling measured 0.26; the seabed read through shifts, 0.03, and no
    # other view of the scene more than 0.07.
    repeating = built.repeating  # the strength at which a repeat is one a viewer sees as a grid
    for name, path in paths.items():
        m = measures[path]
        print(name, " ".join(f"{key} {m[key]}" for key in ("seam", "spread", "red", "black", "repeat", "repeatat")))
        if m["size"] != "1920x1080":
            e2e.fail(f"{name}: picture is {m['size']}")
        if int(m["red"]) != 0:
            e2e.fail(f"{name}: {m['red']} red pixels show through the post-processing")
        if int(m["black"]) > MAX_BLACK:
            e2e.fail(f"{name}: {m['black']} black pixels")
        # A straight full-width edge that does not follow the ripples is where a surface ends.
        if m["seam"] != "-":
            e2e.fail(f"{name}: a straight seam across the picture ({m['seam']})")
    for name in ("border", "corner", "outward"):
        spread = float(measures[paths[name]]["spread"])
        if spread < MIN_SPREAD:
            e2e.fail(f"{name}: the water past the border is flat (spread {spread}): the sea ends there")
    spread = float(measures[paths["past"]]["spread"])
    if spread < MIN_SEABED_SPREAD:
        e2e.fail(f"past: the seabed ends at the border (spread {spread} beyond it)")
    repeat = float(measures[paths["overhead"]]["repeat"])
    if repeat >= repeating:
        e2e.fail(f"overhead: the seabed repeats as a grid (strength {repeat}, step "
                 f"{measures[paths['overhead']]['repeatat']} px)")
    print("ok")


if __name__ == "__main__":
    main()
