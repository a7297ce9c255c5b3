"""The picture up close: no mirrored cloud arrives as an opaque white patch, edges have ramps without the
detail going soft, and the light leaves a glint of small, stable highlights where its mirror point lies.

The figures are the picture-measuring tool's (its rules and their levels: tools/picturecheck/
PictureMetrics.h). The limits are the ones the picture was asked to meet; the edge figures are held
against those of the code before the water's Fresnel term, the anti-aliasing and the filtered shadows.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import light_view  # noqa: E402

# Grass, fish and seabed knolls against open water: the silhouettes that showed staircases.
EDGE_TIMES = (28.0, 36.0, 44.0)
# Above the water, where the water mirrored sunlit clouds as flat white.
CLOUD_TIMES = tuple(80.0 + 0.5 * k for k in range(21))

# The figures of the code before the change: commit 4cb6df7 (the merge base of the water's Fresnel term, the
# anti-aliasing and the filtered shadows), captured by the capture tool on Mesa llvmpipe at 1920 x 1080 and
# measured by this tool: hard steps per 1000 pixels and total variation at each edge time.
BASE_STEPS = {28.0: 1.400, 36.0: 1.690, 44.0: 5.681}
BASE_VARIATION = {28.0: 0.01051, 36.0: 0.00818, 44.0: 0.00813}
# Edges get ramps: half the hard steps at most. Detail stays: 90 % of the variation at least (a Gaussian
# blur of half a pixel already loses 11 %).
STEP_SHARE, VARIATION_SHARE = 0.5, 0.9
# The glint: at least 25 highlights, spread over at least 40 pixels around the mirror point, and at least
# half their pixels with a highlight within 2 pixels in the frame 1/60 s later.
MIN_HIGHLIGHTS, MIN_SPREAD, MIN_HOLD = 25, 40.0, 0.5


def main():
    faults = []
    out = os.path.join(e2e.binary_dir(), "test-scratch", "picture_up_close_e2e")
    times = EDGE_TIMES + CLOUD_TIMES
    program = e2e.capture(out, times)
    path = e2e.captured(program, times)

    edges = e2e.measure_pictures([path[t] for t in EDGE_TIMES], program)
    for t in EDGE_TIMES:
        steps, variation = float(edges[path[t]]["steps"]), float(edges[path[t]]["tv"])
        print(f"t={t}: hard steps {steps} per 1000 px (before {BASE_STEPS[t]}), "
              f"total variation {variation} (before {BASE_VARIATION[t]})")
        if steps > STEP_SHARE * BASE_STEPS[t]:
            faults.append(f"t={t}: {steps} hard steps per 1000 px, over half of {BASE_STEPS[t]}")
        if variation < VARIATION_SHARE * BASE_VARIATION[t]:
            faults.append(f"t={t}: total variation {variation} under 90 % of {BASE_VARIATION[t]}: detail went soft")

    clouds = e2e.measure_pictures([path[t] for t in CLOUD_TIMES], program, lower=True)
    for t in CLOUD_TIMES:
        m = clouds[path[t]]
        if m["flat"] != "0":
            faults.append(f"t={t}: {m['flat']} flat white regions below the horizon ({m['flatpx']} px, "
                          f"the largest {m['flatmax']} px)")

    first, later, mirror = light_view.capture_light_view(os.path.join(out, "light"))
    m = e2e.measure_pictures([first], around=mirror, then=later)[first]
    print(f"towards the light (mirror point {mirror}): {m['flat']} flat white regions ({m['flatpx']} px), "
          f"{m['highlights']} highlights spread {m['glintspread']} px, hold {m['hold']}")
    if m["flat"] != "0":
        faults.append(f"towards the light: {m['flat']} flat white regions outside the glint ({m['flatpx']} px)")
    if int(m["highlights"]) < MIN_HIGHLIGHTS or float(m["glintspread"]) < MIN_SPREAD:
        faults.append(f"towards the light: {m['highlights']} highlights spread {m['glintspread']} px, "
                      f"not {MIN_HIGHLIGHTS} over {MIN_SPREAD} px")
    if float(m["hold"]) < MIN_HOLD:
        faults.append(f"towards the light: only {m['hold']} of the glint's pixels hold 1/60 s later")

    if faults:
        e2e.fail("; ".join(faults))
    print("ok")


main()
