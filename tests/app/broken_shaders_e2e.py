"""A shader file broken by a compile error leaves its own object out of the picture and every other object as
it was: the capture tool's picture on a scratch res/ with the file broken equals, pixel for pixel, its
picture with the object's fragments all discarded by a scratch shader, at a tour time above the water and one
below. OpenGL keeps the program in use when asked for one that did not link, so a draw that went ahead
showed its object with another object's program. A broken post-processing leaves the whole picture the red
it is cleared to.

The light hangs above the cloud layer, which hides it from every eye the program can have; its case also
looks up at it from a scratch tour with the cloud layer left out of every picture. Every case's object shows
in one of its poses at least, so that no case compares two pictures without it.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import scratch  # noqa: E402
import tour  # noqa: E402

# Application times on the repository's tour: over the sea with the clouds, the seabed through the water
# and a fish or two; and deep among the grass.
ABOVE, BELOW = 8.0, 45.0
# Drawn with it, an object leaves no fragment: nothing of it is written, colour or depth.
DISCARDS = "#version 460 core\nout vec4 colour;\nvoid main() { discard; }\n"
CLOUD = "res/shaders/cloud.frag"

# A pose: (a tour file, or None for the repository's; the times; the fragment files that discard in every
# picture of the pose).
REPOSITORY_TOUR = (None, (ABOVE, BELOW), ())
# The camera held at (0, 5, 20) looking 45 degrees up along +z at the light, without the cloud layer; at 8 s
# the scratch tour has long reached its second key.
LOOKING_AT_THE_LIGHT = (tour.format_tour([((0.0, 5.0, 20.0), (0.0, 1.0, 1.0), 0.0),
                                          ((0.0, 5.0, 20.0), (0.0, 1.0, 1.0), 1.0)]), (8.0,), (CLOUD,))

# (the file broken, the fragment file that discards the same object's fragments, the object, its poses)
CASES = [
    (CLOUD, CLOUD, "the cloud layer", [REPOSITORY_TOUR]),
    ("res/shaders/ocean.frag", "res/shaders/ocean.frag", "the ocean", [REPOSITORY_TOUR]),
    ("res/shaders/land.frag", "res/shaders/land.frag", "the seabed", [REPOSITORY_TOUR]),
    ("res/shaders/fish.frag", "res/shaders/fish.frag", "the fish and the grass", [REPOSITORY_TOUR]),
    ("res/shaders/sphere.vert", "res/shaders/sphere.frag", "the light", [REPOSITORY_TOUR, LOOKING_AT_THE_LIGHT]),
]
POST_PROCESSING = "res/shaders/framebuffer.frag"
PICTURE_PIXELS = 1920 * 1080


def break_file(res, path):
    """A stray statement at the file's end: the stage does not compile."""
    res.write(path, res.read(path) + b"\nnot a statement\n")


def pictures(out, name, pose, discarding=(), broken=None):
    """The capture tool's pictures of `pose` by time, on a scratch res/ with the fragment files `discarding`
    discarding, or with the file `broken` broken; only the broken file's build may fail, and only there may
    OpenGL errors arise."""
    tour_file, times, hidden = pose
    with scratch.ScratchRes() as res:
        if tour_file is not None:
            res.write("res/presets/camera.txt", tour_file)
        for path in hidden + discarding:
            res.write(path, DISCARDS)
        if broken is not None:
            break_file(res, broken)
        program = e2e.capture(os.path.join(out, name), times, cwd=res.root, gl_errors_due=broken is not None)
    failures = [line for line in program.lines if "shader compilation failed @ " in line or
                line.startswith("Failed to link shaders - ")]
    if broken is None and failures:
        e2e.fail(f"{name}: a shader failed to build: {failures[0]}", program)
    if broken is not None and not any(f"compilation failed @ {broken} - " in line for line in failures):
        e2e.fail(f"{name}: no compile failure reported for {broken}", program)
    return e2e.captured(program, times)


def check_object(out, broken, discarding, what, poses, wholes):
    """`wholes`: the pictures of the whole scene by pose, taken once for all cases."""
    shown = False
    for k, pose in enumerate(poses):
        label = os.path.basename(broken) + f"_{k}"
        if pose not in wholes:
            wholes[pose] = pictures(out, f"whole_{len(wholes)}", pose)
        whole = wholes[pose]
        without = pictures(out, f"{label}_discarded", pose, discarding=(discarding,))
        failed = pictures(out, f"{label}_broken", pose, broken=broken)
        for t in pose[1]:
            # The same frame drawn twice by the capture tool is the same to the bit, so no level of tolerance.
            share, largest = e2e.difference(failed[t], without[t])
            if largest != 0:
                e2e.fail(f"{broken} broken, t={t}: the picture differs from the one without {what} in "
                         f"{share:.4f} % of its pixels, by up to {largest} levels")
            shown = shown or e2e.difference(whole[t], without[t])[1] != 0
    if not shown:
        e2e.fail(f"{what} shows in no pose of the case: it tests nothing")
    print(f"ok: {broken} broken draws the picture without {what}")


def check_post_processing(out):
    failed = pictures(out, "post_broken", REPOSITORY_TOUR, broken=POST_PROCESSING)
    measures = e2e.measure_pictures(list(failed.values()))
    for t, path in failed.items():
        red = int(measures[path]["red"])
        if red != PICTURE_PIXELS:
            e2e.fail(f"{POST_PROCESSING} broken, t={t}: {PICTURE_PIXELS - red} pixels are not the red clear colour")
    print(f"ok: {POST_PROCESSING} broken leaves the picture red")


def main():
    out = os.path.join(e2e.binary_dir(), "test-scratch", "broken_shaders_e2e")
    check_post_processing(out)
    wholes = {}
    for broken, discarding, what, poses in CASES:
        check_object(out, broken, discarding, what, poses, wholes)
    print("ok")


main()
