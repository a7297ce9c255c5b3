"""Pictures of the scene from poses a scratch tour holds: the camera where the user can fly it after the
tour, captured without keys or a window of the program's own.

`capture_held` writes a scratch res/ whose tour holds one pose (two keys a second apart) and captures it at
a time after the tour has reached it. From the command line it captures several named poses:

    source scripts/display.sh
    python3 tests/support/held_view.py --binary-dir build/test --out DIR
"""
import argparse
import os
import shutil

import e2e
import tour
from scratch import ScratchRes

# Long after the scratch tour's second key, so the camera has stopped there.
HELD_TIME = tour.TOUR_START_DELAY + 12.0

# Poses the free camera reaches, by name: (eye, front).
POSES = {
    # From the ceiling looking down, where a tiled pattern shows as a regular grid.
    "overhead": ((3.0, 38.0, -7.0), (0.0, -1.0, 0.05)),
    # At the border looking out over the water, and at a corner along the diagonal.
    "border": ((94.0, 1.5, 10.0), (1.0, -0.04, 0.0)),
    "corner": ((-94.0, 2.0, 94.0), (-1.0, -0.05, 1.0)),
    # From the ceiling looking across towards a corner, where the grid's far edge stood against the haze.
    "across": ((-60.0, 38.0, -60.0), (1.0, -0.28, 1.0)),
    # From the ceiling near the border looking out and down: the lowest third is water past the grid.
    "outward": ((80.0, 38.0, 5.0), (1.0, -0.45, 0.0)),
    # Above the border looking down through the water at the seabed's end.
    "shelf": ((90.0, 30.0, -20.0), (0.6, -1.0, 0.1)),
    # Just inside the border, high up, looking steeply down past it: the lowest third is the seabed 5 to 16
    # units beyond the border, seen through the water.
    "past": ((95.0, 30.0, -20.0), (1.0, -1.2, 0.1)),
    # From the ceiling looking far across the seabed, where its texels are many to a pixel.
    "far": ((-80.0, 38.0, 0.0), (1.0, -0.18, 0.1)),
    # The island's dry sand from 8 units above its top, looking down.
    "island": ((58.0, 10.2, -52.0), (0.0, -1.0, 0.02)),
    # Under the water at the border looking out, and looking up at the surface beyond the grid.
    "deep": ((94.0, -2.5, -30.0), (1.0, -0.08, 0.2)),
    "underside": ((94.0, -1.0, 40.0), (1.0, 0.12, -0.3)),
    # Across open water from 1.5 up, and from 6 up looking down along the wind, where whitecaps show.
    "swell": ((-40.0, 1.5, 20.0), (0.8, -0.12, 0.6)),
    "whitecaps": ((20.0, 6.0, -70.0), (-0.6, -0.45, 0.8)),
    # The island's north shore from about 8 units off, looking south over the surf to the beach.
    "shore": ((58.0, 2.0, -26.0), (0.0, -0.22, -1.0)),
    # At the mean level, 0.02 up, looking along the water over open sea: the swell washes over the lens.
    "surface": ((40.0, 0.02, -50.0), (1.0, 0.0, 0.25)),
}


def capture_held(out, eye, front, name, time=HELD_TIME):
    """The picture of the pose held at `time`, written to out/NAME.png; returns its path."""
    return capture_held_at(out, eye, front, name, [time])[0]


def capture_held_at(out, eye, front, name, times):
    """The pictures of the pose held at each of `times` (after the tour has reached it), written to
    out/NAME.png for the first and out/NAME_K.png for the K-th after it; returns their paths in order."""
    os.makedirs(out, exist_ok=True)
    targets = []
    with ScratchRes() as scratch:
        scratch.write("res/presets/camera.txt", tour.format_tour([(eye, front, 0.0), (eye, front, 1.0)]))
        shots = os.path.join(scratch.root, "shots")
        program = e2e.capture(shots, list(times), cwd=scratch.root)
        paths = e2e.captured(program, list(times), scratch.root)
        for k, time in enumerate(times):
            targets.append(os.path.join(out, name + (f"_{k}" if k else "") + ".png"))
            shutil.copyfile(paths[time], targets[-1])
    return targets


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary-dir", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--poses", default=",".join(POSES))
    args = parser.parse_args()
    for name in args.poses.split(","):
        eye, front = POSES[name]
        print(capture_held(args.out, eye, front, name))


if __name__ == "__main__":
    main()
