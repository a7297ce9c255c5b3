"""Renders the water scene with the capture tool at fixed tour times and checks the pictures.

Above the water (looking over the sea towards the horizon) and deep under it (near the seabed), plus
a frame just under the surface. The checks are statistics, not references, so that another Mesa
version's rounding or filtering does not fail them; each threshold says why it sits where it does.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import png  # noqa: E402

# Application times on the tour (it starts at 3 s): over the sea, just under the surface, deep.
ABOVE, JUST_UNDER, DEEP = 5.0, 27.5, 45.0


def statistics(path):
    width, height, channels, rows = png.read(path)
    count = width * height
    red = black = 0
    total = [0, 0, 0]
    # Luminance spread over the lower third, where the water or the seabed fills the picture.
    low_sum = low_square = low_count = 0
    for y, row in enumerate(rows):
        lower = y >= 2 * height // 3
        for x in range(0, width * channels, channels):
            r, g, b = row[x], row[x + 1], row[x + 2]
            total[0] += r
            total[1] += g
            total[2] += b
            if r > 180 and g < 60 and b < 60:
                red += 1
            if max(r, g, b) <= 2:
                black += 1
            if lower and (x // channels) % 2 == 0:
                lum = (r * 2 + g * 5 + b) / 8.0 / 255.0
                low_sum += lum
                low_square += lum * lum
                low_count += 1
    mean = [t / count / 255.0 for t in total]
    low_mean = low_sum / low_count
    low_spread = max(low_square / low_count - low_mean * low_mean, 0.0) ** 0.5
    return {"size": (width, height), "red": red, "black": black, "mean": mean, "spread": low_spread}


def main():
    out = os.path.join(e2e.binary_dir(), "test-scratch", "water_e2e")
    program = e2e.capture(out, [ABOVE, JUST_UNDER, DEEP])

    stats = {}
    for t in (ABOVE, JUST_UNDER, DEEP):
        path = os.path.join(out, f"capture_{t:06.2f}.png")
        if not os.path.exists(path):
            e2e.fail("no picture " + path, program)
        s = statistics(path)
        print(f"t={t}: mean {[round(c, 3) for c in s['mean']]} spread {s['spread']:.4f} "
              f"red {s['red']} black {s['black']}")
        if s["size"] != (1920, 1080):
            e2e.fail(f"t={t}: picture is {s['size']}")
        # The post-processing clears to red and must cover every pixel with opaque colour: one red
        # pixel is already a hole. Nothing in the scene is saturated red, so no tolerance is needed.
        if s["red"] != 0:
            e2e.fail(f"t={t}: {s['red']} red pixels show through the post-processing")
        # NaN comes out black. The darkest honest pixel (shadowed sand in murky water) keeps a few
        # levels of blue, so pure black is a fault; 100 pixels (0.005 %) leaves room for a stray texel.
        if s["black"] > 100:
            e2e.fail(f"t={t}: {s['black']} black pixels")
        # Ripples, caustics and sand give the lower third texture; a missing scene pass leaves only the
        # smooth fog or sky gradient there (spread below 0.01). Measured 0.045 to 0.08.
        if s["spread"] < 0.02:
            e2e.fail(f"t={t}: the lower third is flat (spread {s['spread']:.4f}): no water or seabed drawn")
        stats[t] = s

    above, deep = stats[ABOVE]["mean"], stats[DEEP]["mean"]
    for t in (JUST_UNDER, DEEP):
        r, g, b = stats[t]["mean"]
        # Under water red is absorbed first: green and blue dominate. Measured ratios are 2.1 to 3.0;
        # 1.4 keeps a wide margin while an above-water picture (ratio 1.2 to 1.5) fails it.
        if g < 1.4 * r or b < 1.4 * r:
            e2e.fail(f"t={t}: no blue-green tint under water (mean {stats[t]['mean']})")
    # Above water the sky and its reflection make the picture bright; deep down it is dim. Measured mean
    # channel 0.52 above and 0.20 deep; requiring a third less keeps the margin generous.
    if sum(deep) > sum(above) * 2.0 / 3.0:
        e2e.fail(f"the deep picture is not darker than the one above the water ({deep} vs {above})")
    if above[0] < 0.3:
        e2e.fail(f"the picture above the water lacks the sky's light (mean {above})")
    print("ok")


main()
