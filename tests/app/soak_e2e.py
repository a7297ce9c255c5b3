"""Runs the real program through the whole tour and 30 s beyond: no OpenGL error may be reported, resident
memory may not grow after the first minute, and Escape then ends it with status 0."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402

TIME_SCALE = 0.85
TOUR_DELAY = 3.0
# Growth allowed between the first minute and the end. The driver's allocator keeps some slack of its own
# (freed pages are not always returned), so a few MiB of noise is expected; a leak of a frame's worth of
# objects per frame would pass this within seconds.
ALLOWED_GROWTH_KIB = 16 * 1024

program = e2e.Program([os.path.join(e2e.binary_dir(), "brinelore")])
try:
    if not program.wait_for_line(lambda line: line.startswith("loaded "), 300):
        e2e.fail("the program never finished its start-up", program)
    ids = e2e.wait_for_window("Brinelore", 60)
    if not ids:
        e2e.fail("no window", program)
    pid = program.process.pid
    end = program.started + (TOUR_DELAY + e2e.tour_length()) / TIME_SCALE + 30.0
    time.sleep(max(0.0, program.started + 60.0 - time.monotonic()))
    baseline = e2e.resident_kib(pid)
    peak = baseline
    while time.monotonic() < end:
        time.sleep(5.0)
        rss = e2e.resident_kib(pid)
        if rss is None:
            e2e.fail("the program ended on its own", program)
        peak = max(peak, rss)
    final = e2e.resident_kib(pid)
    e2e.press("Escape", ids[0], program)
    status = program.wait(120)
    if status != 0:
        e2e.fail(f"exit status {status}", program)
    errors = [line for line in program.errors if line.startswith("GL error")]
    if errors:
        e2e.fail("OpenGL errors: " + "; ".join(errors[:5]), program)
    print(f"resident memory after one minute {baseline} KiB, at the end {final} KiB, peak {peak} KiB")
    if final - baseline > ALLOWED_GROWTH_KIB:
        e2e.fail(f"resident memory grew by {final - baseline} KiB")
    print(f"ok: ran {time.monotonic() - program.started:.0f} s")
finally:
    program.kill()
