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
ENV = {"MESA_GL_VERSION_OVERRIDE": "4.6", "MESA_GLSL_VERSION_OVERRIDE": "460"}
# Levels of 255 above which a pixel counts as differing, the share of such pixels allowed (percent), and the
# mean difference allowed per channel (levels).
THRESHOLD, MAX_SHARE_PERCENT, MAX_MEAN = 8, 0.5, 0.5


def capture(command, folder, out, prefix=None):
    times = ",".join(str(t) for t in TIMES)
    if prefix is None:
        with wine.environment(folder):
            program = e2e.Program(command + ["--out", out, "--times", times], env=ENV)
        status = program.wait(900)
    else:
        status, program = prefix.run(command + ["--out", out, "--times", times], folder, timeout=900, env=ENV)
    if status != 0:
        e2e.fail(f"{command[-1]} ended with {status}", program)
    gl_errors = [line for line in program.errors if line.startswith("GL error")]
    if gl_errors:
        e2e.fail("OpenGL errors: " + "; ".join(gl_errors[:5]), program)


def main():
    root, folder = wine.unpack()
    prefix = wine.Prefix()
    try:
        # The capture tool is no part of the package but needs its libraries: it runs from its folder.
        shutil.copy(wine.CAPTURE_TOOL, folder)
        capture(["capture.exe"], folder, "captures-windows", prefix)
        capture([LINUX_CAPTURE], folder, "captures-linux")
        for t in TIMES:
            name = f"capture_{t:06.2f}.png"
            pair = [os.path.join(folder, side, name) for side in ("captures-linux", "captures-windows")]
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
