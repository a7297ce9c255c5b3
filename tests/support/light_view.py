"""The view towards the light: the camera at (0, 5, 20) looking 45 degrees down along +z, where the light's
mirror point lies a few degrees below the centre of the picture and the glint belongs.

`capture_light_view` writes a scratch res/ whose tour holds that pose, captures it at a time and 1/60 s
(application time) later, and returns both pictures with the pixel of the light's mirror point, which
the capture tool computes from the scene's own light and camera. From the command line it also prints the
picture-measuring tool's line for the pair:

    source scripts/display.sh
    python3 tests/support/light_view.py --binary-dir build/test --out DIR [--time T]
"""
import argparse
import os

import e2e
import tour
from scratch import ScratchRes

EYE = (0.0, 5.0, 20.0)
FRONT = (0.0, -1.0, 1.0)  # 45 degrees down along +z
# A second after the repository's tour has ended: the sky of the view after the tour. The scratch tour of
# two keys one second apart has long left the camera at its last key by then.
DEFAULT_TIME = tour.TOUR_START_DELAY + e2e.tour_length() + 1.0
FRAME = 1.0 / 60.0


def capture_light_view(out, time=DEFAULT_TIME):
    """(first picture, picture 1/60 s later, (x, y) of the mirror point in pixels from the top left)."""
    with ScratchRes() as scratch:
        scratch.write("res/presets/camera.txt", tour.format_tour([(EYE, FRONT, 0.0), (EYE, FRONT, 1.0)]))
        program = e2e.capture(out, [time, time + FRAME], cwd=scratch.root)
    shots = e2e.capture_lines(program)
    if len(shots) != 2 or shots[0][2] is None:
        e2e.fail("the capture tool named no mirror point for the view towards the light", program)
    return shots[0][0], shots[1][0], shots[0][2]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary-dir", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--time", type=float, default=DEFAULT_TIME)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    first, later, mirror = capture_light_view(args.out, args.time)
    print(f"{first} then {later} mirror {mirror[0]:.1f} {mirror[1]:.1f}")
    for path, figures in e2e.measure_pictures([first], around=mirror, then=later).items():
        print(path, " ".join(f"{name} {value}" for name, value in figures.items()))


if __name__ == "__main__":
    main()
