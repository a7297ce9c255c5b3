"""Detail that holds still: from high up, a camera moved by less than a pixel leaves the picture's finest
detail where it was instead of re-drawing it, and the island's dry sand, seen from a few units, shows no
grid.

The figures are the picture-measuring tool's (tools/picturecheck/PictureMetrics.h): the shift ratio, the
pixel-scale part of the difference a 0.01-unit move makes over the picture's own pixel-scale detail, and the
strongest regular repeat. Poses are held by a scratch tour (support/held_view.py).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import held_view  # noqa: E402

SHIFT = 0.01  # units along x: 0.2 to 0.4 of a pixel at these poses
# The shift ratio of the code before the material textures had mip levels (commit b038283, captured on
# Mesa llvmpipe at 1920 x 1080 and measured by this tool), and the share of it allowed now, per pose: what
# the filtered picture measures (0.82 far, 0.71 across) with a margin. A shift of a third of a pixel moves
# even fully filtered detail, the caustics' lines most, by a ratio of about 0.2 of itself (a picture
# resampled a third of a pixel aside measures so); what filtering takes away is the part that re-draws
# itself: the far seabed's and the sand's texels, the far caps' bubbles and the glint's sparks that each
# pixel picked afresh. The rest is mostly the move itself: these hazy views hold about one 8-bit step of
# pixel-scale detail, so even a smooth change of a tenth of a step turns pixels to the next step.
BASE_SHIFT = {"across": 0.175, "far": 0.140}
SHIFT_SHARE = {"across": 0.75, "far": 0.85}
# The island's dry sand from 8 units above its top: no repeat above 0.15 (the crossing crests stood at 0.24
# in a grid a viewer sees first).
MAX_SAND_REPEAT = 0.15


def main():
    faults = []
    out = os.path.join(e2e.binary_dir(), "test-scratch", "detail_holds_still_e2e")
    for name, base in BASE_SHIFT.items():
        eye, front = held_view.POSES[name]
        first = held_view.capture_held(out, eye, front, name)
        moved = held_view.capture_held(out, (eye[0] + SHIFT, eye[1], eye[2]), front, name + "-moved")
        m = e2e.measure_pictures([first], shifted=moved)[first]
        ratio = float(m["shift"])
        print(f"{name}: shift ratio {ratio} (before {base})")
        if ratio > SHIFT_SHARE[name] * base:
            faults.append(f"{name}: shift ratio {ratio}, over {SHIFT_SHARE[name]} of {base}: detail re-draws itself")
        if m["red"] != "0" or m["black"] != "0":
            faults.append(f"{name}: {m['red']} red and {m['black']} black pixels")

    eye, front = held_view.POSES["island"]
    sand = held_view.capture_held(out, eye, front, "island")
    m = e2e.measure_pictures([sand])[sand]
    print(f"island: repeat {m['repeat']} at {m['repeatat']}")
    if float(m["repeat"]) > MAX_SAND_REPEAT:
        faults.append(f"island: the sand repeats at {m['repeatat']} px with {m['repeat']}: a grid")
    if m["red"] != "0" or m["black"] != "0":
        faults.append(f"island: {m['red']} red and {m['black']} black pixels")
    if faults:
        e2e.fail("; ".join(faults))
    print("ok")


main()
