"""Runs the Windows package under Wine from its unzipped folder, in a fresh prefix, on the test display, and
holds it to the Linux program on the same res/: the same lines on standard output; an Escape tap, Ctrl+C
and a closed console each finish the frame, run the whole shutdown (ImGui writes its settings file then)
and end with status 0; without a sound device the same message and status 0; a damaged texture gives its
message and the scene goes on."""
import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import wine  # noqa: E402
from wine import e2e  # noqa: E402

LINUX_PROGRAM = os.path.abspath(os.path.join(e2e.binary_dir(), "brinelore"))
CONSOLE_EVENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "console_event.cpp")
# Both programs run with the software renderer asked for OpenGL 4.6 core and with sound into nothing.
ENV = {"SDL_AUDIODRIVER": "dummy", "MESA_GL_VERSION_OVERRIDE": "4.6", "MESA_GLSL_VERSION_OVERRIDE": "460"}
SETTINGS = "imgui.ini"  # written by the shutdown into the working directory, the program's folder
NO_SOUND = ["Failed to initialise sound engine"]
DAMAGED = ("res/textures/ocean/normal.png", "Failed to load ocean normal map")
# Windows ends a program a few seconds after its console was closed. Under Wine on the shared software
# renderer the last frame and the shutdown can take longer than that, and what is tested here is their
# order, not their speed: the handler must hold the program until main has returned.
CLOSE_GRACE_SECONDS = 120
# Seconds the program runs past its start-up before it is asked to end: into the tour, with the sound,
# fish and camera all moving and the damaged texture drawn many times over.
INTO_TOUR = 5.0


class Package:
    def __init__(self):
        self.root, self.folder = wine.unpack()
        self.prefix = wine.Prefix()
        self.helper = wine.build_helper(CONSOLE_EVENT, self.prefix.path)
        self.linux = None

    def linux_lines(self):
        """What the Linux program prints on the package's res/ when an Escape tap ends it."""
        if self.linux is None:
            self.linux = self.run("Linux program, Escape tap", False, tap)
        return self.linux

    def settings_time(self):
        try:
            return os.stat(os.path.join(self.folder, SETTINGS)).st_mtime
        except OSError:
            return 0.0

    def start(self, windows, env=None, unset=()):
        env = {name: value for name, value in dict(ENV, **(env or {})).items() if name not in unset}
        if windows:
            return self.prefix.start([wine.PROGRAM], self.folder, env, unset)
        with wine.environment(self.folder, unset):
            return e2e.Program([LINUX_PROGRAM], env=env)

    def run(self, name, windows, end, into_tour=0.0):
        """Starts a program, waits for its start-up and window and `into_tour` seconds more, ends it with
        `end` and checks that it ran its shutdown and ended with status 0: its lines."""
        started = time.monotonic()
        program = self.start(windows)
        try:
            if not program.wait_for_line(lambda line: line.startswith("loaded "), 600):
                e2e.fail(f"{name}: the start-up never finished", program)
            loaded = time.monotonic() - started
            ids = e2e.wait_for_window("Brinelore", 120, program)
            if not ids:
                e2e.fail(f"{name}: no window", program)
            time.sleep(into_tour)
            if program.process.poll() is not None:
                e2e.fail(f"{name}: the program ended by itself with status {program.process.returncode}", program)
            asked = time.time()
            end(program, ids[0])
            status = program.wait(300)
            took = time.time() - asked
            if windows:
                self.prefix.finish()
            if status != 0:
                e2e.fail(f"{name}: exit status {status}", program)
            if self.settings_time() < asked - 1.0:
                e2e.fail(f"{name}: the shutdown did not run ({SETTINGS} was not written)", program)
            gl_errors = [line for line in program.errors if line.startswith("GL error")]
            if gl_errors:
                e2e.fail(f"{name}: OpenGL errors: " + "; ".join(gl_errors[:5]), program)
            print(f"ok: {name}: start-up {loaded:.1f} s, status 0 {took:.1f} s after it was asked to end")
            return wine.lines(program)
        finally:
            program.kill()

    def close_console(self, program, _):
        """Closes the program's console as Windows does (see console_event.cpp)."""
        helper = self.prefix.start([self.helper, wine.PROGRAM, "close", str(CLOSE_GRACE_SECONDS)], self.folder)
        helper.wait(CLOSE_GRACE_SECONDS * 2 + 60)
        if wine.lines(helper)[:1] != ["the program ended by itself with status 0"]:
            e2e.fail("close: " + " ".join(wine.lines(helper) + helper.errors), program)

    def close(self):
        self.prefix.close()
        wine.remove(self.root)


def tap(_, window_id):
    e2e.tap("Escape", window_id)


def ctrl_c(program, _):
    # Wine turns SIGINT to a console program's process into the console's Ctrl+C event, on a thread of its
    # own, as Windows does for Ctrl+C typed in the console.
    program.process.send_signal(signal.SIGINT)


def same_lines(name, windows, linux):
    if windows != linux:
        print(f"FAIL: {name}: the Windows program printed {windows}, the Linux one {linux}")
        sys.exit(1)


def check_ending(package, name, end, into_tour):
    same_lines(name, package.run(name, True, end, into_tour), package.linux_lines())


# No sound device: an audio driver that does not exist, as the Linux test has it, and a Windows with no
# sound card, where SDL picks its default driver and finds nothing to open.
NO_SOUND_CASES = [("unknown sound driver", {"SDL_AUDIODRIVER": "nonexistent"}, False),
                  ("no sound card", {}, True)]


def check_no_sound(package):
    drivers = ["reg", "add", r"HKCU\Software\Wine\Drivers", "/v", "Audio", "/t", "REG_SZ", "/d", "", "/f"]
    for name, env, no_card in NO_SOUND_CASES:
        if no_card:
            status, _ = package.prefix.run(drivers, package.folder)
            if status != 0:
                e2e.fail(f"{name}: could not take the sound drivers away (status {status})")
        program = package.start(True, env, unset=["SDL_AUDIODRIVER"] if no_card else [])
        status = program.wait(300)
        package.prefix.finish()
        if status != 0:
            e2e.fail(f"{name}: exit status {status}", program)
        same_lines(name, wine.lines(program), NO_SOUND)
        print(f"ok: {name}: the message and status 0")


def check_damaged_texture(package):
    path, message = DAMAGED
    wine.cut(os.path.join(package.folder, path), 60)
    linux = package.run("Linux program, damaged texture", False, tap)
    # Escape is seen only by the frame loop's input poll: ending on it after a while shows that frames went
    # on being drawn with the texture missing.
    windows = package.run("damaged texture", True, tap, INTO_TOUR)
    if message not in windows:
        e2e.fail(f"damaged texture: no line {message!r} in {windows}")
    same_lines("damaged texture", windows, linux)


# Each check by name; the names given on the command line pick some (for trying one against a build broken
# on purpose), none picks all.
CHECKS = {
    "escape": lambda p: check_ending(p, "Escape tap", tap, 0.0),
    "ctrl_c": lambda p: check_ending(p, "Ctrl+C", ctrl_c, INTO_TOUR),
    "console_closed": lambda p: check_ending(p, "console closed", p.close_console, INTO_TOUR),
    "no_sound": check_no_sound,
    "damaged_texture": check_damaged_texture,  # last: it damages the package's res/
}
chosen = [arg for arg in sys.argv[1:] if arg in CHECKS] or list(CHECKS)
package = Package()
try:
    for check in chosen:
        CHECKS[check](package)
finally:
    package.close()
