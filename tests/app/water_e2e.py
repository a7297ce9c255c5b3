"""Renders the water scene with the capture tool at fixed tour times and checks the pictures.

Above the water (looking over the sea towards the horizon) and deep under it (near the seabed), plus
a frame just under the surface. The checks are statistics, not references, so that another Mesa
version's rounding or filtering does not fail them; each threshold says why it sits where it does. The
figures are the picture-measuring tool's.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402

# Application times on the tour (it starts at 3 s): over the sea, just under the surface, deep.
ABOVE, JUST_UNDER, DEEP = 5.0, 27.5, 45.0
# Ripples, caustics and sand give the lowest third texture; a missing scene pass leaves only the smooth fog
# or sky gradient there, a spread (standard deviation of the luminance) below 2.5 luminance steps.
# Measured 12 to 18; the limit sits at twice the flat gradient's.
MIN_SPREAD = 5.0


def main():
    out = os.path.join(e2e.binary_dir(), "test-scratch", "water_e2e")
    program = e2e.capture(out, [ABOVE, JUST_UNDER, DEEP])
    paths = e2e.captured(program, (ABOVE, JUST_UNDER, DEEP))
    measures = e2e.measure_pictures(list(paths.values()), program)

    mean = {}
    for t, path in paths.items():
        m = measures[path]
        red, black, spread = int(m["red"]), int(m["black"]), float(m["spread"])
        mean[t] = [float(c) for c in m["mean"].split(",")]
        print(f"t={t}: mean {mean[t]} spread {spread} red {red} black {black}")
        if m["size"] != "1920x1080":
            e2e.fail(f"t={t}: picture is {m['size']}")
        # The post-processing clears to red and must cover every pixel with opaque colour: one red
        # pixel is already a hole. Nothing in the scene is saturated red, so no tolerance is needed.
        if red != 0:
            e2e.fail(f"t={t}: {red} red pixels show through the post-processing")
        # NaN comes out black. The darkest honest pixel (shadowed sand in murky water) keeps a few
        # levels of blue, so pure black is a fault; 100 pixels (0.005 %) leaves room for a stray texel.
        if black > 100:
            e2e.fail(f"t={t}: {black} black pixels")
        if spread < MIN_SPREAD:
            e2e.fail(f"t={t}: the lower third is flat (spread {spread}): no water or seabed drawn")

    above, deep = mean[ABOVE], mean[DEEP]
    for t in (JUST_UNDER, DEEP):
        r, g, b = mean[t]
        # Under water red is absorbed first: green and blue dominate. Measured ratios are 2.1 to 3.0;
        # 1.4 keeps a wide margin while an above-water picture (ratio 1.2 to 1.5) fails it.
        if g < 1.4 * r or b < 1.4 * r:
            e2e.fail(f"t={t}: no blue-green tint under water (mean {mean[t]})")
    # Above water the sky and its reflection make the picture bright; deep down it is dim. Measured mean
    # channel 0.52 above and 0.20 deep; requiring a third less keeps the margin generous.
    if sum(deep) > sum(above) * 2.0 / 3.0:
        e2e.fail(f"the deep picture is not darker than the one above the water ({deep} vs {above})")
    if above[0] < 0.3:
        e2e.fail(f"the picture above the water lacks the sky's light (mean {above})")
    print("ok")


main()
