"""The capture tool and the picture-measuring tools, run on the test's behalf; their figures are read here and
judged by the tests."""
import os
import subprocess

from programs import Program, binary_dir, expect_exit, expect_no_gl_errors, fail


PICTURE_MEASURES = ("size", "edge", "row", "wander", "seam", "clipped", "mean", "red", "black", "spread", "steps", "tv",
                    "flat", "flatpx", "flatmax", "highlights", "glintspread", "hold", "repeat", "repeatat",
                    "shift", "foam", "bandfoam", "bandchange", "waterline")


def capture(out, times, timeout=900, cwd=None, gl_errors_due=False):
    """Pictures of the scene at the application `times` into `out` by the capture tool, started in `cwd`
    (a scratch folder's root, whose res/ it reads); fails the test when the tool fails or reports an OpenGL
    error, unless `gl_errors_due` (a shader broken on purpose: the writes to a program that did not link
    raise errors nothing checks)."""
    program = Program([os.path.abspath(os.path.join(binary_dir(), "tools", "capture", "capture")), "--out",
                       os.path.abspath(out),
                       "--times", ",".join(str(t) for t in times)], cwd=cwd)
    expect_exit(program, 0, timeout, "capture: ")
    if not gl_errors_due:
        expect_no_gl_errors(program, "capture: ")
    return program


def capture_lines(program):
    """What the capture tool said of each picture, in the order it wrote them: (path, camera (x, y, z), the
    light's mirror point (x, y) in pixels or None). Its line is `PATH camera X Y Z mirror MX MY`, with `- -`
    for a mirror point off the picture; the path may hold spaces."""
    shots = []
    for line in program.lines:
        if " camera " not in line:
            continue
        path, rest = line.rsplit(" camera ", 1)
        words = rest.split()
        mirror = None
        if len(words) == 6 and words[3] == "mirror" and "-" not in words[4:6]:
            mirror = (float(words[4]), float(words[5]))
        shots.append((path, tuple(float(v) for v in words[:3]), mirror))
    return shots


def captured(program, times, folder=""):
    """The pictures the capture tool wrote for `times`, by time, as it named them on its output (see
    `capture_lines`), in ascending order of time. A relative path is taken in `folder` (the tool's working
    directory); the Windows tool's back slashes are read as separators."""
    paths = [path for path, _, _ in capture_lines(program)]
    if len(paths) != len(times):
        fail(f"the capture tool named {len(paths)} pictures for {len(times)} times", program)
    return {t: os.path.join(folder, path.replace("\\", "/")) for t, path in zip(sorted(times), paths)}


def measure_pictures(paths, program=None, lower=False, around=None, then=None, shifted=None, band=None):
    """The picture-measuring tool's figures for each picture, by name (see PICTURE_MEASURES); fails the test
    when a picture is missing or cannot be measured. With `lower` the flat white regions are counted in the
    lower 45 % of the frame; `around` (x, y) is the light's mirror point in pixels (no flat white counted
    near it, highlights counted only there); `then` a capture 1/60 s after each picture, for the highlights'
    hold, or a later one for the foam's change in `band` (x0, y0, x1, y1 in pixels), whose foam cover is
    measured too; `shifted` a capture of the same time from a camera moved by less than a pixel, for the shift
    ratio."""
    for path in list(paths) + ([then] if then else []) + ([shifted] if shifted else []):
        if not os.path.exists(path):
            fail("no picture " + path, program)
    tool = os.path.join(binary_dir(), "tools", "picturecheck", "picturecheck")
    options = (["--lower"] if lower else []) + (["--around", f"{around[0]},{around[1]}"] if around else [])
    options += ["--then", then] if then else []
    options += ["--band", ",".join(str(int(v)) for v in band)] if band else []
    options += ["--shifted", shifted] if shifted else []
    result = subprocess.run([tool] + options + list(paths), capture_output=True, text=True, timeout=300)
    measures = {}
    for line in result.stdout.splitlines():
        words = line.split()
        figures = dict(zip(words[1::2], words[2::2]))
        if len(words) % 2 == 0 or set(figures) != set(PICTURE_MEASURES):
            fail(f"the picture-measuring tool could not measure a picture: {line}", program)
        measures[words[0]] = figures
    if result.returncode != 0 or set(measures) != set(paths):
        fail(f"the picture-measuring tool ended with {result.returncode}: {result.stdout} {result.stderr}", program)
    return measures


def difference(a, b, program=None):
    """How far the pictures `a` and `b` of one size lie apart: (the share of pixels in which some channel
    differs at all, in per cent; the largest difference of a channel, in levels of 255)."""
    tool = os.path.join(binary_dir(), "tools", "picturecheck", "picturediff")
    result = subprocess.run([tool, a, b, "0"], capture_output=True, text=True, timeout=300)
    words = result.stdout.split()
    if result.returncode != 0 or len(words) != 8 or words[0] != "mean":
        fail(f"picturediff could not compare {a} with {b}: {result.stdout} {result.stderr}", program)
    return float(words[5]), int(words[7])


def compare_letterboxed(screen, picture, program=None, threshold=60):
    """How the screen picture `screen` shows the 1920 x 1080 `picture` in its centred 16:9 rectangle, both
    reduced to block means with their foam left out: (mean difference per channel, the percentage of blocks
    that differ by more than `threshold` in a channel, the brightest level of any channel in the bars), in
    levels of 255."""
    tool = os.path.join(binary_dir(), "tools", "picturecheck", "picturediff")
    result = subprocess.run([tool, "--screen", screen, picture, str(threshold)], capture_output=True, text=True,
                            timeout=300)
    lines = result.stdout.split("\n")
    if result.returncode != 0 or len(lines) < 2 or not lines[0].startswith("mean ") or not lines[1].startswith("bars "):
        fail(f"picturediff could not compare {screen} with {picture}: {result.stdout} {result.stderr}", program)
    words = lines[0].split()
    return [float(level) for level in words[1:4]], float(words[5]), int(lines[1].split()[3])
