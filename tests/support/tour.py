"""The program's clock and its tour file, as the end-to-end tests need them.

The two constants come from the figures the build writes (support/figures.py), so a change in the C++
reaches the tests without a copy to forget.
"""
import os

from figures import built

REPOSITORY = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

TIME_SCALE = built.timeScale  # application seconds per real second
TOUR_START_DELAY = built.tourStartDelay  # application seconds before the tour


def real_seconds(application_seconds):
    return application_seconds / TIME_SCALE


# The tour file: the number of keys, then one key a line: position x y z, front x y z, and the key's
# time in application seconds after the tour start.
def format_tour(keys):
    """The file's text for keys given as (position, front, time)."""
    lines = [str(len(keys))]
    lines += [" ".join(repr(float(v)) for v in (*position, *front, time)) for position, front, time in keys]
    return "\n".join(lines) + "\n"


def read_tour(path):
    """The keys of a well-formed tour file as (position, front, time)."""
    with open(path) as f:
        tokens = f.read().split()
    count = int(tokens[0])
    numbers = [float(token) for token in tokens[1:1 + 7 * count]]
    return [(tuple(numbers[i:i + 3]), tuple(numbers[i + 3:i + 6]), numbers[i + 6]) for i in range(0, 7 * count, 7)]


def tour_length(path):
    """Application seconds from the tour start to its last key."""
    return read_tour(path)[-1][2]


if __name__ == "__main__":
    # Run by the CPU tests: the build's figures hold what the end-to-end tests read from them.
    print(f"time scale {TIME_SCALE}, tour start delay {TOUR_START_DELAY} s")
