"""The virtual displays the tests run on (scripts/display.sh's and a test's own) take a client that connects
the moment the last one has left, as a program started when the one before it has just ended does. A
display that resets once its last client leaves drops about one such client in five."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402

ROUNDS = 30  # a display that resets passes all of them about once in a thousand runs
DISPLAY_SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "display.sh")


def refusals():
    """How many of ROUNDS connections, each opened as the only other client has just left, are refused."""
    from Xlib import display, error

    refused = 0
    for _ in range(ROUNDS):
        try:
            only = display.Display()
            only.sync()
            only.close()
            following = display.Display()
            following.sync()
            following.close()
        except (error.DisplayError, error.ConnectionClosedError, OSError):
            refused += 1
    return refused


if "--probe" in sys.argv:
    print(refusals())
    sys.exit(0)

env = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
probe = subprocess.run(["bash", "-c", f'source "{DISPLAY_SCRIPT}" && "$@" --probe', "probe", sys.executable, __file__,
                        *sys.argv[1:]], env=env, capture_output=True, text=True, timeout=600)
if probe.returncode != 0 or not probe.stdout.strip().isdigit():
    e2e.fail(f"scripts/display.sh: the probe did not run: {probe.stdout}{probe.stderr}")
refused = int(probe.stdout)
if refused:
    e2e.fail(f"scripts/display.sh: its display refused {refused} of {ROUNDS} clients")
with e2e.OwnScreen(1280, 720):
    refused = refusals()
if refused:
    e2e.fail(f"a test's own display refused {refused} of {ROUNDS} clients")
print(f"ok: both displays took all {ROUNDS} clients that connected as the last one left")
