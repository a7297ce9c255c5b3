"""What a program uses of the machine: resident memory, processor time, and the rest a minimised program
keeps."""
import os
import statistics
import time

from programs import fail


def _status_kib(pid, field):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def resident_kib(pid):
    """Resident set size of a process in KiB, or None when it has ended."""
    return _status_kib(pid, "VmRSS")


def peak_resident_kib(pid):
    """The largest resident set size of a process so far in KiB, or None when it has ended."""
    return _status_kib(pid, "VmHWM")


def growth_per_frame(samples, window):
    """What a process's resident memory keeps growing by per frame, in KiB, from one sample a frame, told
    apart from the allocator's swings, and the lows it is measured through. A swing goes up and comes back
    down, while a leak keeps what it takes, so each run of `window` frames is stood for by its lowest sample;
    the growth is the Theil-Sen slope through those lows (the median of the slopes between every two of them),
    which a few lows lifted by a long swing do not move."""
    lows = [min(samples[i:i + window]) for i in range(0, len(samples) - window + 1, window)]
    slopes = [(lows[j] - lows[i]) / ((j - i) * window) for i in range(len(lows)) for j in range(i + 1, len(lows))]
    return statistics.median(slopes), lows


def processor_seconds(pid):
    """Processor time, user and system, that a process (all its threads) has used so far, in seconds."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()  # the name in brackets may hold spaces
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime and stime


# A minimised program rests: over MINIMISED_SECONDS it uses at most MAX_PROCESSOR_SECONDS of processor time.
# Idle is under IDLE_SHARE of a processor over a second: a frame on the software renderer keeps both cores
# busy, and waiting for events costs next to nothing.
MINIMISED_SECONDS, MAX_PROCESSOR_SECONDS = 10.0, 1.0


# The timeout covers the first frame, which makes every program's machine code, on a loaded machine.
IDLE_SHARE, IDLE_TIMEOUT = 0.1, 600.0


def wait_until_idle(program, what):
    """Waits until the program uses under IDLE_SHARE of a processor over a second: the frame it was drawing as
    it was minimised has ended. Fails the test when it does not within IDLE_TIMEOUT."""
    pid = program.process.pid
    deadline = time.monotonic() + IDLE_TIMEOUT
    used = processor_seconds(pid)
    share = None
    while time.monotonic() < deadline and program.alive():
        time.sleep(1.0)  # the span measured
        now = processor_seconds(pid)
        share = now - used
        if share < IDLE_SHARE:
            return
        used = now
    if not program.alive():
        fail(f"{what}the program ended while it was minimised", program)
    fail(f"{what}still busy {IDLE_TIMEOUT:.0f} s after it was minimised (the last second it used {share:.2f} s of "
         "processor time)", program)


def expect_rest(program, what):
    """Fails the test when the program, minimised and idle, uses more than MAX_PROCESSOR_SECONDS of processor
    time over MINIMISED_SECONDS or ends meanwhile."""
    before = processor_seconds(program.process.pid)
    time.sleep(MINIMISED_SECONDS)  # the span measured, not a wait for something to happen
    used = processor_seconds(program.process.pid) - before
    print(f"{what}{used:.2f} s of processor time in {MINIMISED_SECONDS:.0f} s minimised")
    if used > MAX_PROCESSOR_SECONDS:
        fail(f"{what}{used:.2f} s of processor time in {MINIMISED_SECONDS:.0f} s minimised", program)
    if not program.alive():
        fail(what + "the program ended while minimised", program)
