"""Runs the Windows package under Wine, unzipped into a folder whose name holds spaces and letters beyond
ASCII, in a fresh prefix, on the test display, and holds it to the Linux program on the same res/: the same
lines on standard output, started from its own folder or from another; an Escape tap, Ctrl+C and a closed
console each finish the frame, run the whole shutdown (ImGui writes its settings file then) and end with
status 0; without a sound device the same message and status 0; a damaged texture gives its message and the
frames go on; a damaged model stops the start-up with its lines and status 1 at once through a pipe, and,
started in a console of its own, shows those lines in a message box after its window has closed; a driver
that refuses the OpenGL 4.6 context gives the Linux program's lines, the windowing library's reason in its
own words, through a pipe and in the box; minimised under a window manager it rests, and restored it moves
again."""
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import wine  # noqa: E402
from wine import e2e  # noqa: E402
import tour  # noqa: E402

LINUX_PROGRAM = os.path.abspath(os.path.join(e2e.binary_dir(), "brinelore"))
HELPERS = os.path.dirname(os.path.abspath(__file__))
SETTINGS = "imgui.ini"  # written by the shutdown into the program's folder
NO_SOUND = ["Failed to initialise sound engine"]
DAMAGED = ("res/textures/ocean/normal.png", "Failed to load ocean normal map")
DAMAGED_MODEL = "res/models/fishes/Dolphin.dae"
BOX_CAPTION = "Brinelore could not start"
# Windows ends a program a few seconds after its console was closed. Under Wine on the shared software
# renderer the last frame and the shutdown can take longer than that, and what is tested here is their
# order, not their speed: the handler must hold the program until main has returned.
CLOSE_GRACE_SECONDS = 300
# Application seconds into the tour that a run is held for before it is asked to end: with the sound, fish
# and camera all moving and the damaged texture drawn many times over.
INTO_TOUR = 2.0
START_UP_SECONDS = 600


class Package:
    def __init__(self):
        self.root, self.folder = wine.unpack()
        self.prefix = wine.Prefix()
        self.console_event = wine.build_helper(os.path.join(HELPERS, "console_event.cpp"), self.prefix.path)
        self.message_box = wine.build_helper(os.path.join(HELPERS, "message_box.cpp"), self.prefix.path)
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

    def start(self, windows, env=None, unset=(), cwd=None):
        """Starts the Windows program (or the Linux one) in its folder, or in `cwd` by its whole path."""
        env = {name: value for name, value in dict(e2e.ENV, **(env or {})).items() if name not in unset}
        if windows:
            program = os.path.join(self.folder, wine.PROGRAM) if cwd else wine.PROGRAM
            return self.prefix.start([program], cwd or self.folder, env, unset)
        with wine.environment(cwd or self.folder, unset):
            return e2e.Program([LINUX_PROGRAM], env=env)

    def run(self, name, windows, end, into_tour=False, cwd=None):
        """Starts a program, waits for its start-up and its window and, with `into_tour`, for frames shown
        INTO_TOUR application seconds into the tour; ends it with `end` and checks that it ran its shutdown
        and ended with status 0 without OpenGL errors: its lines."""
        started = time.monotonic()
        program = self.start(windows, cwd=cwd)
        try:
            if not program.wait_for_line(lambda line: line.startswith("loaded "), START_UP_SECONDS):
                e2e.fail(f"{name}: the start-up never finished", program)
            loaded = time.monotonic() - started
            ids = e2e.wait_for_window("Brinelore", 120, program, shown=True)
            if not ids:
                e2e.fail(f"{name}: no window", program)
            if into_tour:
                tour_started = e2e.tour_started(ids[0], time.monotonic(), program, f"{name}: ")
                e2e.frames_past(ids[0], tour_started + tour.real_seconds(INTO_TOUR), program, what=f"{name}: ")
            if not program.alive():
                e2e.fail(f"{name}: the program ended by itself with status {program.process.returncode}", program)
            asked = time.time()
            end(program, ids[0])
            e2e.expect_exit(program, 0, 300, f"{name}: ")
            took = time.time() - asked
            if windows:
                self.prefix.finish()
            if self.settings_time() < asked - 1.0:
                e2e.fail(f"{name}: the shutdown did not run ({SETTINGS} was not written)", program)
            e2e.expect_no_gl_errors(program, f"{name}: ")
            print(f"ok: {name}: start-up {loaded:.1f} s, status 0 {took:.1f} s after it was asked to end")
            return wine.lines(program)
        finally:
            program.kill()

    def close_console(self, program, _):
        """Closes the program's console as Windows does (see console_event.cpp)."""
        helper = self.prefix.start([self.console_event, wine.PROGRAM, "close", str(CLOSE_GRACE_SECONDS)],
                                   self.folder)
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
        e2e.fail(f"{name}: the Windows program printed {windows}, the Linux one {linux}")


def check_ending(package, name, end, into_tour):
    same_lines(name, package.run(name, True, end, into_tour), package.linux_lines())


def check_other_folder(package):
    """Started from a folder without res/, as a shortcut whose "Start in" differs would, it finds its own."""
    elsewhere = os.path.join(package.root, "elsewhere")
    os.makedirs(elsewhere, exist_ok=True)
    name = "started from another folder"
    same_lines(name, package.run(name, True, tap, True, cwd=elsewhere), package.linux_lines())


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
        e2e.expect_exit(program, 0, START_UP_SECONDS, f"{name}: ")
        package.prefix.finish()
        same_lines(name, wine.lines(program), NO_SOUND)
        print(f"ok: {name}: the message and status 0")


def check_damaged_texture(package):
    path, message = DAMAGED
    wine.cut(os.path.join(package.folder, path), 60)
    linux = package.run("Linux program, damaged texture", False, tap)
    # Escape is seen only by the frame loop's input poll, and the frames are counted into the tour: the
    # frames went on being drawn with the texture missing.
    windows = package.run("damaged texture", True, tap, True)
    if message not in windows:
        e2e.fail(f"damaged texture: no line {message!r} in {windows}")
    same_lines("damaged texture", windows, linux)


def check_box(package, what, env, expected, status, same=same_lines):
    """Started in a console of its own, which would close with it, the program closes its window, shows
    `expected` (as `same` compares them) in a message box and ends with `status` once the box is closed."""
    console = package.prefix.start_in_own_console([wine.PROGRAM], package.folder, env)
    try:
        boxes = e2e.wait_for_window(BOX_CAPTION, START_UP_SECONDS, console, shown=True)
        if not boxes:
            e2e.fail(what + "no message box", console)
        if e2e.window_ids("Brinelore", shown=True):
            e2e.fail(what + "the program's window is still open beside the message box", console)
        shown = package.prefix.start([package.message_box, BOX_CAPTION], package.folder)
        e2e.expect_exit(shown, 0, 120, what + "reading the box: ")
        same(what + "the box", [line for line in wine.lines(shown) if line], expected)
        if not console.alive():
            e2e.fail(what + "the program did not wait for the box to be closed", console)
        # Without a window manager Wine takes keys only into a window it has made active: a click on the
        # box's text first, as a person's, then Enter for its OK button.
        subprocess.run(["xdotool", "mousemove", "--window", boxes[0], "20", "10", "click", "1"], check=True)
        e2e.tap("Return", boxes[0])
        e2e.expect_exit(console, status, 120, what)
    finally:
        console.kill()
        package.prefix.finish()
    print(f"ok: {what}its window closed, its lines in a message box, status {status} once the box was closed")


def check_damaged_model(package):
    """A model that cannot be imported stops the start-up with status 1. Through a pipe the lines and the
    status come at once, as on Linux; in a console of its own, which would close with the program, the
    window closes, the same lines wait in a message box, and the status follows once it is closed."""
    path = os.path.join(package.folder, DAMAGED_MODEL)
    kept = path + ".whole"
    shutil.copy(path, kept)
    wine.cut(path, 3000)
    try:
        linux = package.start(False)
        e2e.expect_exit(linux, 1, START_UP_SECONDS, "Linux program, damaged model: ")
        piped = package.start(True)
        e2e.expect_exit(piped, 1, START_UP_SECONDS, "damaged model, through a pipe: ")
        package.prefix.finish()
        same_lines("damaged model, through a pipe", wine.lines(piped), linux.lines)
        print("ok: damaged model, through a pipe: its lines and status 1 at once")

        # From a command prompt the prompt's console shows the lines and stays: no box, the status at once.
        what = "damaged model, from a command prompt: "
        prompt = package.prefix.start_from_command_prompt([wine.PROGRAM], package.folder, e2e.ENV)
        try:
            # Ends as soon as the prompt has ended: a box would hold it, and is failed on as it appears.
            if e2e.wait_for_window(BOX_CAPTION, START_UP_SECONDS, prompt, shown=True):
                e2e.fail(what + "a message box was shown", prompt)
            e2e.expect_exit(prompt, 1, 60, what)
        finally:
            prompt.kill()
            package.prefix.finish()
        print(f"ok: {what}no message box, status 1 at once")

        check_box(package, "damaged model, in a console of its own: ", e2e.ENV, linux.lines, 1)
    finally:
        shutil.move(kept, path)


# The windowing library words its reason after the platform's context interface, GLX on Linux and WGL on
# Windows, so that line is held to being there, not to its text.
REASON = "Reason: "


def same_lines_but_reason(name, windows, linux):
    def general(lines):
        return [REASON if line.startswith(REASON) and len(line) > len(REASON) else line for line in lines]

    if REASON not in general(windows) or general(windows) != general(linux):
        e2e.fail(f"{name}: the Windows program printed {windows}, the Linux one {linux}")


def check_no_opengl_46(package):
    """A driver that refuses the OpenGL 4.6 context (Mesa held to 4.5) stops the start-up: through a pipe the
    window's line, the reason and what the program needs, as on Linux, and status 1; in a console of its
    own the same lines in a message box."""
    env = dict(e2e.ENV, MESA_GL_VERSION_OVERRIDE="4.5")
    what = "no OpenGL 4.6"
    linux = package.start(False, env)
    e2e.expect_exit(linux, 1, START_UP_SECONDS, f"Linux program, {what}: ")
    piped = package.start(True, env)
    e2e.expect_exit(piped, 1, START_UP_SECONDS, f"{what}, through a pipe: ")
    package.prefix.finish()
    same_lines_but_reason(f"{what}, through a pipe", wine.lines(piped), linux.lines)
    print(f"ok: {what}, through a pipe: {wine.lines(piped)}, status 1")
    check_box(package, f"{what}, in a console of its own: ", env, linux.lines, 1, same_lines_but_reason)


def check_minimised(package):
    """Minimised under a window manager it rests; restored, it draws again; Escape still ends it."""
    what = "minimised: "
    with e2e.OwnScreen(1920, 1080, window_manager=True):
        program = package.start(True)
        try:
            if not program.wait_for_line(lambda line: line.startswith("loaded "), START_UP_SECONDS):
                e2e.fail(what + "the start-up never finished", program)
            ids = e2e.wait_for_window("Brinelore", 120, program, shown=True)
            if not ids:
                e2e.fail(what + "no window", program)
            e2e.tour_started(ids[0], time.monotonic(), program, what)
            subprocess.run(["xdotool", "windowminimize", ids[0]], check=True)
            e2e.wait_until_idle(program, what)
            e2e.expect_rest(program, what)
            restored = time.monotonic()
            subprocess.run(["xdotool", "windowactivate", ids[0]], check=True)
            e2e.frames_past(ids[0], restored, program, what=what + "restored: ")
            e2e.press("Escape", ids[0], program)
            e2e.expect_exit(program, 0, 300, what)
            e2e.expect_no_gl_errors(program, what)
        finally:
            program.kill()
            package.prefix.finish()
    print(f"ok: {what}at rest, drawing again once restored, status 0 on Escape")


# Each check by name; the names given on the command line pick some (for trying one against a build broken
# on purpose), none picks all.
CHECKS = {
    "escape": lambda p: check_ending(p, "Escape tap", tap, False),
    "ctrl_c": lambda p: check_ending(p, "Ctrl+C", ctrl_c, True),
    "console_closed": lambda p: check_ending(p, "console closed", p.close_console, True),
    "other_folder": check_other_folder,
    "no_sound": check_no_sound,
    "damaged_model": check_damaged_model,
    "no_opengl_46": check_no_opengl_46,
    "minimised": check_minimised,
    "damaged_texture": check_damaged_texture,  # last: it damages the package's res/
}
chosen = [arg for arg in sys.argv[1:] if arg in CHECKS] or list(CHECKS)
package = Package()
try:
    for check in chosen:
        CHECKS[check](package)
finally:
    package.close()
