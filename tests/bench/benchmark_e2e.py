"""Runs the benchmark briefly and checks what scripts read from it, and that measuring lives there alone.

The figures themselves are not judged: on a software renderer they say more about the machine's load
than about the program.
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402

SUMMARY = re.compile(r"^frame-ratio T=(\S+) trivial=(\d+\.\d\d) clears=(\d+\.\d\d) post=(\d+\.\d\d)$")

bench = e2e.Program([os.path.join(e2e.binary_dir(), "bench", "brinelore_bench"), "--frames", "1",
                     "--times", "45,8"])
try:
    e2e.expect_exit(bench, 0, 900, "benchmark: ")
    e2e.expect_no_gl_errors(bench, "benchmark: ")
    # One summary per tour time, in the order the times were visited, as the very last lines.
    summaries = [SUMMARY.match(line) for line in bench.lines[-2:]]
    if not all(summaries) or [m.group(1) for m in summaries] != ["8", "45"]:
        e2e.fail("the last lines are not one frame-ratio summary per tour time: " + repr(bench.lines[-3:]), bench)
    # Each frame costs more than presenting a cleared picture, whatever the load.
    if any(float(m.group(3)) <= 1.0 for m in summaries):
        e2e.fail("a frame measured cheaper than the clears-only floor: " + repr(bench.lines[-2:]), bench)
    print("ok:", bench.lines[-2:])
finally:
    bench.kill()

# A variant of the seabed built from its own files: one table per tour time, every pass and the frame with
# a figure for both builds, and no summary lines (they belong to the benchmark proper).
ROW = re.compile(r"^  (shadow|refraction|reflection|main|post-processing|frame) +(\d+\.\d) +(\d+\.\d) +[+-]\d+%$")
variant = e2e.Program([os.path.join(e2e.binary_dir(), "bench", "brinelore_bench"), "--frames", "1", "--times", "8",
                       "--variant", "seabed", "res/shaders/land.vert", "res/shaders/land.frag"])
try:
    if variant.wait(600) != 0:
        e2e.fail("the variant run did not end with status 0", variant)
    rows = [m.group(1) for m in map(ROW.match, variant.lines) if m]
    if rows != ["shadow", "refraction", "reflection", "main", "post-processing", "frame"]:
        e2e.fail("the variant table lacks a pass: " + repr(variant.lines[-8:]), variant)
    if any(line.startswith("frame-ratio") for line in variant.lines):
        e2e.fail("a variant run printed the benchmark's summaries", variant)
    print("ok: variant table", rows)
finally:
    variant.kill()

# The reads-only shader set builds and runs in place of the current one: a shader that failed to build
# would draw nothing and pass for a cheap one.
reads_only = e2e.Program([os.path.join(os.path.dirname(__file__), "..", "..", "bench", "reads_only.sh"),
                          os.path.join(e2e.binary_dir(), "bench", "brinelore_bench"), "--frames", "1", "--times", "45"])
try:
    if reads_only.wait(600) != 0:
        e2e.fail("the reads-only run did not end with status 0", reads_only)
    failed = [line for line in reads_only.lines + reads_only.errors
              if "compilation failed" in line or "Failed to link" in line] + reads_only.gl_errors()
    if failed:
        e2e.fail("a reads-only program did not build: " + "; ".join(failed[:3]), reads_only)
    if not SUMMARY.match(reads_only.lines[-1] if reads_only.lines else ""):
        e2e.fail("the reads-only run printed no summary", reads_only)
    print("ok: reads-only", reads_only.lines[-1])
finally:
    reads_only.kill()

# Options the benchmark does not know are refused with its usage and status 2, before any window opens.
for arguments in (["--frames"], ["--times", "8,x"], ["--bench"], ["--variant", "ocean", "a.vert"],
                  ["--variant", "sea", "a.vert", "a.frag"]):
    wrong = e2e.Program([os.path.join(e2e.binary_dir(), "bench", "brinelore_bench")] + arguments)
    try:
        if wrong.wait(60) != 2 or not wrong.lines or not wrong.lines[0].startswith("usage: brinelore_bench"):
            e2e.fail(f"{arguments}: not refused with the usage", wrong)
    finally:
        wrong.kill()

# The capture tool captures only: its former measuring option is now an unknown one.
capture = e2e.Program([os.path.join(e2e.binary_dir(), "tools", "capture", "capture"), "--bench"])
try:
    if capture.wait(60) != 2:
        e2e.fail("capture --bench was not refused", capture)
    print("ok: unknown options refused")
finally:
    capture.kill()
