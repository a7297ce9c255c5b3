"""Holds the eye at the sea's mean level, 0.02 up, looking along the water, and captures two seconds of
the swell washing over the lens: the waterline on the screen rides the waves.

The measure is the picture-measuring tool's waterline row: per column the height of the screen less its
under-water (teal) pixels, the median over the columns. With the sea a sheet of glass it moved 9 px in
2 s (the lens's ripples alone); crests over the lens and troughs under it move it by hundreds.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import held_view  # noqa: E402

# Nine frames a quarter of a second apart: two seconds of the swell, whose shortest wave passes the eye
# in 1.5 s, so a crest and a trough both reach the lens.
STEP, FRAMES = 0.25, 9
# Within 2 s the row must range over at least 60 px; within any 1 s, over tens of pixels (20).
TWO_SECONDS_RANGE, ONE_SECOND_RANGE = 60.0, 20.0


def main():
    eye, front = held_view.POSES["surface"]
    times = [held_view.HELD_TIME + k * STEP for k in range(FRAMES)]
    out = os.path.join(e2e.binary_dir(), "test-scratch", "surface_waterline_e2e")
    paths = held_view.capture_held_at(out, eye, front, "surface", times)
    measures = e2e.measure_pictures(paths)
    rows = []
    for t, path in zip(times, paths):
        m = measures[path]
        rows.append(float(m["waterline"]))
        print(f"t={t:.2f}: waterline row {rows[-1]}, seam {m['seam']}, red {m['red']}, black {m['black']}")
        # The clear colour or NaN showing: one red pixel is a hole; 100 black pixels (0.005 %) leave room
        # for a stray texel, as in the water test.
        if int(m["red"]) != 0 or int(m["black"]) > 100:
            e2e.fail(f"t={t}: {m['red']} red and {m['black']} black pixels")
        if m["seam"] != "-":
            e2e.fail(f"t={t}: a straight seam across the screen ({m['seam']})")
    if max(rows) - min(rows) < TWO_SECONDS_RANGE:
        e2e.fail(f"the waterline's row ranges over {max(rows) - min(rows)} px in 2 s: {rows}")
    per_second = int(round(1.0 / STEP))
    for k in range(FRAMES - per_second):
        window = rows[k:k + per_second + 1]
        if max(window) - min(window) < ONE_SECOND_RANGE:
            e2e.fail(f"the waterline's row moves {max(window) - min(window)} px within a second from "
                     f"t={times[k]:.2f}: {rows}")
    print("ok")


main()
