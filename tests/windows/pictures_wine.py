"""Captures the tour above and below the water with the cross-built capture tool under Wine, from the
unzipped package in a fresh prefix, and with the Linux capture tool on the same res/, and compares them.

Both go through the same Mesa software renderer (Wine hands OpenGL to the system's), the same shaders and
the same asset files; what differs is the compiler and the C runtime of the CPU side, whose last bits of
float arithmetic may differ: the camera, the fish poses and every uniform come from another build of the
same code. Two captures by the same Linux tool already differ a little (measured: up to 0.05 % of pixels
more than 8 levels apart, mean under 0.03 levels, single pixels up to 102 levels: an edge that moved by a
pixel), and the Windows captures measured no further from the Linux ones (0.02 %, 0.01 levels). The limits
allow ten times that; a picture 15 rows short (a window shrunk to fit under a title bar) measured 1.4 %, a
25 % stronger ripple distortion of the water 3.3 % and a mean of 1.2 levels."""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
import wine  # noqa: E402
from wine import e2e  # noqa: E402

# Application times: over the sea towards the horizon, and deep down near the seabed (as tests/app/water_e2e.py).
TIMES = (5.0, 45.0)
LINUX_CAPTURE = os.path.abspath(os.path.join(e2e.binary_dir(), "tools", "capture", "capture"))
PICTUREDIFF = os.path.abspath(os.path.join(e2e.binary_dir(), "tools", "picturecheck", "picturediff"))
# Levels of 255 above which a pixel counts as differing, the share of such pixels allowed (percent), and the
# mean difference allowed per channel (levels).
THRESHOLD, MAX_SHARE_PERCENT, MAX_MEAN = 8, 0.5, 0.5


def capture(command, folder, out, prefix=None):
    """Captures TIMES with the capture tool `command` in `folder`, under Wine in `prefix` when one is given:
    the pictures by time, as the tool named them."""
    times = ",".join(str(t) for t in TIMES)
    if prefix is None:
        with wine.environment(folder):
            program = e2e.Program(command + ["--out", out, "--times", times], env=e2e.ENV)
    else:
        program = prefix.start(command + ["--out", out, "--times", times], folder, env=e2e.ENV)
    e2e.expect_exit(program, 0, 900, f"{command[-1]}: ")
    if prefix is not None:
        prefix.finish()
    e2e.expect_no_gl_errors(program, f"{command[-1]}: ")
    return e2e.captured(program, TIMES, folder)


def main():
    root, folder = wine.unpack()
    prefix = wine.Prefix()
    try:
        # The capture tool is no part of the package but needs its libraries: it runs from its folder.
        shutil.copy(wine.CAPTURE_TOOL, folder)
        windows = capture(["capture.exe"], folder, "captures-windows", prefix)
        linux = capture([LINUX_CAPTURE], folder, "captures-linux")
        for t in TIMES:
            pair = [linux[t], windows[t]]
            result = subprocess.run([PICTUREDIFF] + pair + [str(THRESHOLD)], capture_output=True, text=True,
                                    timeout=120)
            out = result.stdout.split()
            # mean <R> <G> <B> over <percent> largest <levels>
            if result.returncode != 0 or len(out) != 8:
                e2e.fail(f"t={t}: picturediff could not compare: {result.stdout.strip()}")
            means, share = [float(v) for v in out[1:4]], float(out[5])
            print(f"t={t}: mean difference {means} levels, {share} % of pixels more than {THRESHOLD} levels "
                  f"apart, largest {out[7]}")
            if share > MAX_SHARE_PERCENT or max(means) > MAX_MEAN:
                e2e.fail(f"t={t}: the Windows picture differs from the Linux one")
        print("ok")
    finally:
        prefix.close()
        wine.remove(root)


main()
