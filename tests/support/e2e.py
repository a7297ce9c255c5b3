"""Helpers for end-to-end runs of the real programs on the test display."""
import argparse
import os
import subprocess
import sys
import threading
import time

import tour

PICTURE_MEASURES = ("size", "edge", "row", "wander", "seam", "clipped", "mean", "red", "black", "spread", "steps", "tv",
                    "flat", "flatpx", "flatmax", "highlights", "glintspread", "hold", "repeat", "repeatat")


# The environment every program under test runs in: the software renderer asked for OpenGL 4.6 core, and
# sound played into nothing.
ENV = {"SDL_AUDIODRIVER": "dummy", "MESA_GL_VERSION_OVERRIDE": "4.6", "MESA_GLSL_VERSION_OVERRIDE": "460"}


def binary_dir():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary-dir", required=True)
    args, _ = parser.parse_known_args()
    return args.binary_dir


class Program:
    """Runs a program, collecting its standard output line by line in the background."""

    def __init__(self, command, env=None, cwd=None):
        full_env = dict(os.environ)
        full_env.update(env or {})
        self.lines = []
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                        env=full_env, cwd=cwd)
        self.errors = []
        self.readers = [threading.Thread(target=self._read, args=(stream, sink), daemon=True)
                        for stream, sink in ((self.process.stdout, self.lines), (self.process.stderr, self.errors))]
        for reader in self.readers:
            reader.start()

    @staticmethod
    def _read(stream, sink):
        for line in stream:
            sink.append(line.rstrip("\n"))

    def wait_for_line(self, predicate, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if any(predicate(line) for line in self.lines):
                return True
            if self.process.poll() is not None:
                time.sleep(0.2)
                return any(predicate(line) for line in self.lines)
            time.sleep(0.1)
        return False

    def wait(self, timeout):
        try:
            status = self.process.wait(timeout=timeout)
            for reader in self.readers:
                reader.join(timeout=5)
            return status
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def alive(self):
        return self.process.poll() is None

    def gl_errors(self):
        """The OpenGL errors the program reported (test builds report every one on standard error)."""
        return [line for line in self.errors if line.startswith("GL error")]


def window_ids(name, shown=False):
    """X window ids whose title is `name` (empty when there is none yet); with `shown`, only mapped ones."""
    result = subprocess.run(["xdotool", "search"] + (["--onlyvisible"] if shown else []) + ["--name", f"^{name}$"],
                            capture_output=True, text=True)
    return result.stdout.split()


def wait_for_window(name, timeout, program=None, shown=False):
    """Window ids of `name` once one exists (with `shown`, once one is mapped); empty after `timeout`, or as
    soon as `program` has ended."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ids = window_ids(name, shown)
        if ids:
            return ids
        if program is not None and program.process.poll() is not None:
            return []
        time.sleep(0.2)
    return []


# The virtual display has, rarely, refused the window of a program started the moment the previous one had
# ended (seen twice over many runs). That is the display's doing, so such a start is tried once more after
# a pause, and said so.
WINDOW_REFUSED = "Failed to create GLFW window"


def start_with_window(command, cwd=None, env=None, timeout=300.0, what=""):
    """Starts a program and waits for its window to be mapped: (program, window id, the time it was seen).
    The server clears a window as it maps it, so frames counted from then on are the program's own. Fails
    the test when no window appears."""
    for attempt in range(2):
        program = Program(command, env=env, cwd=cwd)
        ids = wait_for_window("Brinelore", timeout, program, shown=True)
        if ids:
            return program, ids[0], time.monotonic()
        program.wait(30)
        if attempt == 0 and program.lines == [WINDOW_REFUSED]:
            print(f"note: {what}the display refused the window; starting again")
            time.sleep(2.0)
            continue
        fail(f"{what}no window", program)


def brinelore():
    """The program under test, by an absolute path, so that it can be started in a scratch folder."""
    return os.path.abspath(os.path.join(binary_dir(), "brinelore"))


def press(key, window_id=None, program=None, timeout=60.0):
    """Holds a key down through XTEST and releases it again.

    The program polls its keys once per frame, and a frame on the software renderer can take seconds (the
    first ones compile their shaders), so a short tap may fall between two polls. With `program` the key
    is held until that program has ended (or `timeout` passes); otherwise for a second and a half.
    """
    if window_id is not None:
        subprocess.run(["xdotool", "windowfocus", "--sync", window_id], capture_output=True)
    subprocess.run(["xdotool", "keydown", key], check=True)
    try:
        if program is None:
            time.sleep(1.5)
        else:
            deadline = time.monotonic() + timeout
            while program.process.poll() is None and time.monotonic() < deadline:
                time.sleep(0.1)
    finally:
        subprocess.run(["xdotool", "keyup", key], check=True)


def tap(key, window_id=None):
    """Presses and releases a key at once, as a person taps it: both events usually land between two of the
    program's polls, so only a key that stays pressed until it has been polled is seen."""
    if window_id is not None:
        subprocess.run(["xdotool", "windowfocus", "--sync", window_id], capture_output=True)
    subprocess.run(["xdotool", "keydown", key, "keyup", key], check=True)


def fail(message, program=None):
    print("FAIL:", message)
    if program is not None:
        print("--- stdout ---")
        print("\n".join(program.lines[-40:]))
        print("--- stderr ---")
        print("\n".join(program.errors[-40:]))
    sys.exit(1)


def expect_no_gl_errors(program, what=""):
    errors = program.gl_errors()
    if errors:
        fail(f"{what}OpenGL errors reported: " + "; ".join(errors[:5]), program)


def expect_exit(program, expected, timeout, what=""):
    """Waits for the program to end and fails the test unless it ends with status `expected`."""
    status = program.wait(timeout)
    if status is None:
        fail(f"{what}the program did not end within {timeout:.0f} s", program)
    if status != expected:
        fail(f"{what}exit status {status}, expected {expected} (negative: killed by a signal)", program)


def expect_shutdown_ran(folder, program, what=""):
    """ImGui writes its settings file into the working directory during the shutdown, and only there."""
    if not os.path.exists(os.path.join(folder, "imgui.ini")):
        fail(f"{what}the shutdown did not run (ImGui wrote no settings)", program)


def request_close(window_id):
    """Asks a window to close the way a window manager does (WM_DELETE_WINDOW)."""
    from Xlib import X, display, protocol

    d = display.Display()
    target = d.create_resource_object("window", int(window_id))
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=target, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    target.send_event(event, event_mask=X.NoEventMask, propagate=False)
    d.sync()
    d.close()


def _status_kib(pid, field):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def screen_colours():
    """The distinct colours of a 64 x 36 grid of pixels of the test display's screen."""
    from Xlib import X, display

    d = display.Display()
    root = d.screen().root
    geometry = root.get_geometry()
    image = root.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    d.close()
    data, stride = image.data, geometry.width * 4
    return {bytes(data[y * stride + x * 4:y * stride + x * 4 + 3])
            for y in range(geometry.height // 72, geometry.height, geometry.height // 36)
            for x in range(geometry.width // 128, geometry.width, geometry.width // 64)}


def resident_kib(pid):
    """Resident set size of a process in KiB, or None when it has ended."""
    return _status_kib(pid, "VmRSS")


def peak_resident_kib(pid):
    """The largest resident set size of a process so far in KiB, or None when it has ended."""
    return _status_kib(pid, "VmHWM")


def wait_for_picture(program, min_colours, timeout):
    """The number of colours on the screen's grid once it shows at least `min_colours` (a picture, not the
    flat colour of a poisoned frame or of no frame yet), or the last count after `timeout`."""
    deadline = time.monotonic() + timeout
    colours = len(screen_colours())
    while colours < min_colours and time.monotonic() < deadline and program.alive():
        time.sleep(0.5)
        colours = len(screen_colours())
    return colours


# The windows that have shown a picture, by window and process (the X server gives a closed window's id to
# another): from then on a one-colour frame counts as a frame too (frames.py).
_pictured = set()


def frames_past(window_id, moment, program, timeout=300.0, what="", shown=False, on_frame=None):
    """Waits until the window has shown a frame begun after `moment` (a time.monotonic() value): from then on
    the program's clock is past `moment`, and whatever the clock changes at the beginning of the next frame
    (the tour starts and ends there, on the clock the frame before read) is in effect for every request it
    handles. With `shown`, waits one frame more, until the picture on the screen shows that change too.
    `on_frame` is called as each frame is seen. Returns the time of the last frame; fails the test when the
    program ends or `timeout` passes first."""
    import frames  # X11 bindings are loaded only by the tests that count frames

    key = (window_id, program.process.pid)
    presented = frames.Presentations(window_id, key in _pictured)
    try:
        seen = presented.after(moment, 3 if shown else 2, time.monotonic() + timeout, program.alive, on_frame)
    finally:
        if presented.pictured:
            _pictured.add(key)
        presented.close()
    if seen is None:
        fail(f"{what}no frame was shown after the awaited moment", program)
    return seen


def tour_started(window_id, window_seen, program, what="", shown=False, on_frame=None):
    """Waits until the tour has started (see frames_past), counting its delay from the moment the window was
    first seen: the clock starts before the window appears, so the delay has surely passed by then."""
    return frames_past(window_id, window_seen + tour.real_seconds(tour.TOUR_START_DELAY), program, what=what,
                       shown=shown, on_frame=on_frame)


def tour_length():
    """Seconds of application time from the tour start to the last key of the repository's tour."""
    return tour.tour_length(os.path.join(tour.REPOSITORY, "res", "presets", "camera.txt"))


def capture(out, times, timeout=900, cwd=None):
    """Pictures of the scene at the application `times` into `out` by the capture tool, started in `cwd`
    (a scratch folder's root, whose res/ it reads); fails the test when the tool fails or reports an OpenGL
    error."""
    program = Program([os.path.abspath(os.path.join(binary_dir(), "tools", "capture", "capture")), "--out",
                       os.path.abspath(out),
                       "--times", ",".join(str(t) for t in times)], cwd=cwd)
    expect_exit(program, 0, timeout, "capture: ")
    expect_no_gl_errors(program, "capture: ")
    return program


def captured(program, times, folder=""):
    """The pictures the capture tool wrote for `times`, by time, as it named them on its output: one line
    `PATH camera X Y Z` per picture, in ascending order of time. A relative PATH is taken in `folder` (the
    tool's working directory); the Windows tool's back slashes are read as separators."""
    paths = [line.split(" camera ")[0] for line in program.lines if " camera " in line]
    if len(paths) != len(times):
        fail(f"the capture tool named {len(paths)} pictures for {len(times)} times", program)
    return {t: os.path.join(folder, path.replace("\\", "/")) for t, path in zip(sorted(times), paths)}


def measure_pictures(paths, program=None, lower=False, around=None, then=None):
    """The picture-measuring tool's figures for each picture, by name (see PICTURE_MEASURES); fails the test
    when a picture is missing or cannot be measured. With `lower` the flat white regions are counted in the
    lower 45 % of the frame; `around` (x, y) is the light's mirror point in pixels (no flat white counted
    near it, highlights counted only there); `then` a capture 1/60 s after each picture, for the highlights'
    hold."""
    for path in list(paths) + ([then] if then else []):
        if not os.path.exists(path):
            fail("no picture " + path, program)
    tool = os.path.join(binary_dir(), "tools", "picturecheck", "picturecheck")
    options = (["--lower"] if lower else []) + (["--around", f"{around[0]},{around[1]}"] if around else [])
    options += ["--then", then] if then else []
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


class OwnScreen:
    """A virtual display of its own for one test, of any size, optionally with a window manager (openbox):
    the test display is 1920 x 1080 with none. While it is entered, programs started by the test and this
    process's X connections (xdotool, Xlib, frames.py) use it."""

    def __init__(self, width, height, window_manager=False):
        self.size = f"{width}x{height}"
        self.window_manager = window_manager
        self.server = self.manager = None
        self.previous = None

    def __enter__(self):
        import tempfile

        self.previous = os.environ.get("DISPLAY")
        # Xvfb picks a free display number and writes it once it accepts connections (as scripts/display.sh).
        with tempfile.TemporaryFile("w+") as number:
            self.server = subprocess.Popen(["Xvfb", "-displayfd", str(number.fileno()), "-screen", "0",
                                            self.size + "x24", "-nolisten", "tcp"], pass_fds=(number.fileno(),),
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.monotonic() + 60
            while time.monotonic() < deadline and self.server.poll() is None:
                number.seek(0)
                text = number.read().strip()
                if text:
                    break
                time.sleep(0.1)
            else:
                self.__exit__()
                fail(f"no virtual display of {self.size}")
        os.environ["DISPLAY"] = ":" + text
        if self.window_manager:
            self.manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # A window manager announces itself on the root window once it manages the screen.
            deadline = time.monotonic() + 60
            while "window id #" not in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                      capture_output=True, text=True).stdout:
                if time.monotonic() > deadline or self.manager.poll() is not None:
                    self.__exit__()
                    fail("the window manager did not start")
                time.sleep(0.2)
        return self

    def __exit__(self, *_):
        for process in (self.manager, self.server):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self.previous is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = self.previous


def screen_picture(path):
    """Writes what the display's screen shows into an RGB PNG at `path`, for the picture-measuring tools."""
    import struct
    import zlib

    from Xlib import X, display

    d = display.Display()
    root = d.screen().root
    geometry = root.get_geometry()
    width, height = geometry.width, geometry.height
    data = root.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF).data
    d.close()
    rgb = bytearray(width * height * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]  # the server's pixels are B, G, R, x
    row = width * 3
    raw = b"".join(b"\x00" + rgb[y * row:(y + 1) * row] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))


def compare_letterboxed(screen, picture, program=None):
    """How the screen picture `screen` shows the 1920 x 1080 `picture` in its centred 16:9 rectangle, both
    reduced to block means: (mean difference per channel, the largest difference of a block, the brightest
    level of any channel in the bars), in levels of 255."""
    tool = os.path.join(binary_dir(), "tools", "picturecheck", "picturediff")
    result = subprocess.run([tool, "--screen", screen, picture], capture_output=True, text=True, timeout=300)
    lines = result.stdout.split("\n")
    if result.returncode != 0 or len(lines) < 2 or not lines[0].startswith("mean ") or not lines[1].startswith("bars "):
        fail(f"picturediff could not compare {screen} with {picture}: {result.stdout} {result.stderr}", program)
    words = lines[0].split()
    return [float(level) for level in words[1:4]], int(words[7]), int(lines[1].split()[3])


def processor_seconds(pid):
    """Processor time, user and system, that a process (all its threads) has used so far, in seconds."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()  # the name in brackets may hold spaces
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime and stime


# A minimised program rests: over MINIMISED_SECONDS it uses at most MAX_PROCESSOR_SECONDS of processor time.
# Idle is under IDLE_SHARE of a processor over a second: a frame on the software renderer keeps both cores
# busy, and waiting for events costs next to nothing.
MINIMISED_SECONDS, MAX_PROCESSOR_SECONDS = 10.0, 1.0
IDLE_SHARE, IDLE_TIMEOUT = 0.1, 120.0


def wait_until_idle(program, what):
    """Waits until the program uses under IDLE_SHARE of a processor over a second: the frame it was drawing as
    it was minimised has ended. Fails the test when it does not within IDLE_TIMEOUT."""
    pid = program.process.pid
    deadline = time.monotonic() + IDLE_TIMEOUT
    used = processor_seconds(pid)
    while time.monotonic() < deadline and program.alive():
        time.sleep(1.0)  # the span measured
        now = processor_seconds(pid)
        if now - used < IDLE_SHARE:
            return
        used = now
    fail(f"{what}still busy {IDLE_TIMEOUT:.0f} s after it was minimised", program)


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
