"""Where the tour's eye meets the swell's surface over it, as the program's own C++ wave and tour reading
give it (tools/crossings), for the checks that pick their frames at the surface.
"""
import os
import subprocess

from programs import binary_dir, fail
from tour import REPOSITORY

TOUR = os.path.join(REPOSITORY, "res", "presets", "camera.txt")


def _run(arguments):
    tool = os.path.join(binary_dir(), "tools", "crossings", "crossings")
    result = subprocess.run([tool] + arguments, capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        fail(f"crossings ended with {result.returncode}: {result.stdout} {result.stderr}")
    return [line.split() for line in result.stdout.splitlines()]


def crossings(start, end, tour=TOUR):
    """The application times in start ... end at which the eye passes through the surface, in order, as
    (time, "up" or "down")."""
    return [(float(words[0]), words[1]) for words in _run([tour, str(start), str(end)])]


def crossing_near(time, direction, reach=1.0, tour=TOUR):
    """The crossing in `direction` nearest to `time` within `reach` seconds; fails the test when there is
    none."""
    found = [t for t, way in crossings(time - reach, time + reach, tour) if way == direction]
    if not found:
        fail(f"the tour's eye crosses the surface {direction} nowhere within {reach} s of {time}")
    return min(found, key=lambda t: abs(t - time))


def heights_over(times, tour=TOUR):
    """The eye's height over the surface at each application time, in the order given."""
    lines = _run(["--at", ",".join(repr(float(t)) for t in times), tour])
    if len(lines) != len(times):
        fail(f"crossings gave {len(lines)} heights for {len(times)} times")
    return [float(words[2]) for words in lines]
