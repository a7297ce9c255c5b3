"""Flies the real program with keys held as a person holds them, on a tour of one key that leaves the camera
free from the start, and judges where each flight ends by the screen: each must show what the capture tool
renders with the camera at the bound the flight runs into.

Over a seabed made flat for the test (a height map of one grey level, so the end of each flight is known
without the seabed's rule), the camera looks ahead and down. Left Shift, held under the water, ends the
clearance above the sand; Space then ends at the ceiling; W then takes the camera down along its front to
the sand and on along it to the border ahead. Each key is held for well over the time the flight takes, so
that a slow machine still gets there: the bounds make the rest of the hold harmless, and a program without
them ends far past, under the sand, above the clouds or off the seabed's square. The program prints
nothing about its camera: the screen is all the test reads.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import png  # noqa: E402
import scratch  # noqa: E402
import tour  # noqa: E402
from figures import built  # noqa: E402


CLEARANCE = built.seabedClearance
CEILING = built.flightCeiling
BORDER = built.seabedHalfWidth - built.borderMargin
# The height map's one grey level: the sand lies flat, two units above the seabed's depth, so a flight over
# a seabed other than the one drawn (or none) ends elsewhere.
SAND_LEVEL = 51
SAND = built.waterLevel - built.seabedDepth + SAND_LEVEL / 255 * built.seabedLiftRange
# The capture tool's first frame, which starts the tour, is at this application time.
PRIMING_TIME = built.primingTime

FRONT = (0.0, -0.5, -1.0)  # ahead along -z and down, so the sand is in view at the end of each flight
START = (20.0, -1.0, 10.0)  # under the water, over open sand
SPEED = 10.0  # the camera's movementSpeed, application units per second
# (key, where the flight ends, the longest way there along one axis in units): the later flights start
# where the one before ended.
FLIGHTS = [
    ("Shift_L", (START[0], SAND + CLEARANCE, START[2]), START[1] - SAND - CLEARANCE),
    ("space", (START[0], CEILING, START[2]), CEILING - SAND - CLEARANCE),
    ("w", (START[0], SAND + CLEARANCE, -BORDER), START[2] + BORDER),
]
# Each key is held for twice the real time its flight takes and five seconds more: a frame on a loaded
# machine may take seconds, and the key's first and last frames may move it little.
HOLD_FACTOR, HOLD_MORE = 2.0, 5.0
# How far the screen's mean colour may lie from the capture's at the pose, per channel (0 ... 1). The
# caustics and the ripples move on, so the two are compared as wholes, not pixel by pixel: the same pose at
# moments up to 47 s apart measured up to 0.072 apart (the caustics' light on the sand comes and goes),
# the screen and its capture lie a second or so apart. Flights without bounds, or over a flat seabed at its
# depth instead of the sand drawn, end 0.14 to 0.35 away: in the void under the sand, over the white of
# the clouds, off the seabed's square.
MAX_MEAN_DIFFERENCE = 0.08


def flat_seabed(res):
    """A height map of one grey level, one pixel per seabed vertex: the sand lies flat at SAND."""
    side = built.seabedCells + 1
    path = "res/textures/land/height.png"
    res.write(path, b"")
    png.write_rgb(res.path(path), side, side, bytes([SAND_LEVEL]) * (side * side * 3))


def fly(out):
    """Runs the program, holds each flight's key and takes the screen after it: [(screen picture, the
    program's estimated application time then)]."""
    with scratch.ScratchRes() as res:
        flat_seabed(res)
        res.write("res/presets/camera.txt", tour.format_tour([(START, FRONT, 0.0)]))
        program, window_id, window_seen = e2e.start_with_window([e2e.brinelore()], cwd=res.root, what="flight: ")
        try:
            if not program.wait_for_line(lambda line: line == "loaded 1 values", 300):
                e2e.fail("the start-up never finished, or the tour was not read", program)
            # The tour's start puts the camera on its key once more; the flights begin after it.
            e2e.tour_started(window_id, window_seen, program, "flight: ", shown=True)
            screens = []
            for key, _, distance in FLIGHTS:
                hold = HOLD_FACTOR * tour.real_seconds(distance / SPEED) + HOLD_MORE
                subprocess.run(["xdotool", "windowfocus", "--sync", window_id], capture_output=True)
                subprocess.run(["xdotool", "keydown", key], check=True)
                try:
                    e2e.frames_past(window_id, time.monotonic() + hold, program, what=f"{key} held: ")
                finally:
                    subprocess.run(["xdotool", "keyup", key], check=True)
                shown = e2e.frames_past(window_id, time.monotonic(), program, what=f"{key} let go: ", shown=True)
                path = os.path.join(out, f"screen_{key}.png")
                e2e.screen_picture(path)
                screens.append((path, round((shown - program.started) * tour.TIME_SCALE, 2)))
            e2e.tap("Escape", window_id)
            e2e.expect_exit(program, 0, 120, "flight: ")
            e2e.expect_no_gl_errors(program, "flight: ")
            return screens
        finally:
            program.kill()


def captures_at_the_ends(out, times):
    """Pictures by the capture tool at `times`, each with the camera at the end of one flight: a scratch
    tour holds each pose from a hundredth of a second before its time, so that the clock's rounding leaves
    the camera on it, to two hundredths before the next's."""
    keys = []
    for (_, pose, _), t in zip(FLIGHTS, times):
        if keys:
            keys.append((keys[-1][0], FRONT, t - PRIMING_TIME - 0.02))
        keys.append((pose, FRONT, 0.0 if not keys else t - PRIMING_TIME - 0.01))
    keys.append((keys[-1][0], FRONT, times[-1] - PRIMING_TIME + 1.0))
    with scratch.ScratchRes() as res:
        flat_seabed(res)
        res.write("res/presets/camera.txt", tour.format_tour(keys))
        program = e2e.capture(out, times, cwd=res.root)
    paths = e2e.captured(program, times)
    for (_, pose, _), line in zip(FLIGHTS, [line for line in program.lines if " camera " in line]):
        at = [float(v) for v in line.split(" camera ")[1].split()[:3]]
        if max(abs(a - b) for a, b in zip(at, pose)) > 1e-3:
            e2e.fail(f"the capture's camera stood at {at}, not at {pose}", program)
    return [paths[t] for t in times]


def main():
    out = os.path.join(e2e.binary_dir(), "test-scratch", "free_flight_e2e")
    os.makedirs(out, exist_ok=True)
    screens = fly(out)
    times = [t for _, t in screens]
    expected = captures_at_the_ends(os.path.join(out, "expected"), times)
    measures = e2e.measure_pictures([path for path, _ in screens] + expected)
    missed = []
    for (key, pose, _), (screen, t), picture in zip(FLIGHTS, screens, expected):
        shown, wanted = ([float(c) for c in measures[p]["mean"].split(",")] for p in (screen, picture))
        apart = max(abs(a - b) for a, b in zip(shown, wanted))
        print(f"{key}: the screen at about t={t} has the mean colour {shown}, the capture at {pose} {wanted}")
        if apart > MAX_MEAN_DIFFERENCE:
            missed.append(f"{key}: the flight did not end at {pose}: the screen's mean colour lies {apart:.3f} "
                          f"from the capture's there ({screen} against {picture})")
    if missed:
        e2e.fail("; ".join(missed))
    print("ok")


main()
