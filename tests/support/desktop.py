"""The display a test runs on and the program's window there: finding windows, keys held and tapped, close
requests, what the screen shows, and virtual displays of a test's own."""
import os
import subprocess
import time

import png
from programs import Program, fail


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


# A virtual display started without -noreset (the test displays are started with it, a display given from
# outside may not be) resets each time its last client leaves, and drops a program that connects meanwhile:
# it finds no display and creates no window. Such a start is tried once more, once the display takes a
# connection again, and said so.
WINDOW_REFUSED = "Failed to create GLFW window"
DISPLAY_BACK_SECONDS = 60.0


def wait_for_display(timeout):
    """Waits until the display takes a connection; False when it has not within `timeout`."""
    from Xlib import display, error

    deadline = time.monotonic() + timeout
    while True:
        try:
            display.Display().close()
            return True
        except (error.DisplayError, error.ConnectionClosedError, OSError):
            if time.monotonic() >= deadline:
                return False
            time.sleep(0.2)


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
        # The program's line comes first, the windowing library's reason and what is needed after it.
        if attempt == 0 and program.lines[:1] == [WINDOW_REFUSED]:
            print(f"note: {what}the display refused the window ({' '.join(program.lines[1:2])}); starting again")
            if not wait_for_display(DISPLAY_BACK_SECONDS):
                fail(f"{what}the display took no connection for {DISPLAY_BACK_SECONDS:.0f} s", program)
            continue
        fail(f"{what}no window", program)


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


def wait_for_picture(program, min_colours, timeout):
    """The number of colours on the screen's grid once it shows at least `min_colours` (a picture, not the
    flat colour of a poisoned frame or of no frame yet), or the last count after `timeout`."""
    deadline = time.monotonic() + timeout
    colours = len(screen_colours())
    while colours < min_colours and time.monotonic() < deadline and program.alive():
        time.sleep(0.5)
        colours = len(screen_colours())
    return colours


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
        # Xvfb picks a free display number and writes it once it accepts connections, and keeps the clients
        # that connect as the last one leaves (as scripts/display.sh).
        with tempfile.TemporaryFile("w+") as number:
            self.server = subprocess.Popen(["Xvfb", "-displayfd", str(number.fileno()), "-noreset", "-screen", "0",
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
    from Xlib import X, display

    d = display.Display()
    root = d.screen().root
    geometry = root.get_geometry()
    width, height = geometry.width, geometry.height
    data = root.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF).data
    d.close()
    rgb = bytearray(width * height * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]  # the server's pixels are B, G, R, x
    png.write_rgb(path, width, height, rgb)
