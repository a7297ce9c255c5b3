"""The frames a window presents, seen through the X server's damage reports.

The program prints nothing per frame, but every buffer swap writes the whole window: damage covering every
row of the window, in one report or several, is one presented frame. Once in its start-up the window is
also painted a single colour before any frame (when, depends on the load); until the first write whose
middle row and middle column show more than one colour, a one-colour write is therefore not counted. From
that first picture on every write counts, one colour or not: a frame poisoned into one flat colour (NaN)
is a frame a test must see. Frames are counted from a moment on, which lets a test know where the
program's clock stands without sleeping: the second frame presented after a moment began after it.
"""
import select
import time

from Xlib import X, display
from Xlib.ext import damage


class Presentations:
    def __init__(self, window_id, pictured=False):
        """Watches a window; `pictured` says it has shown a picture already (to an earlier watcher)."""
        self.display = display.Display()
        window = self.window = self.display.create_resource_object("window", int(window_id))
        geometry = window.get_geometry()
        self.width, self.height = geometry.width, geometry.height
        self.display.damage_query_version()  # the server takes no other damage request before this one
        self.damage = window.damage_create(damage.DamageReportRawRectangles)
        self.covered = bytearray(self.height)
        self.pictured = pictured  # whether a write of more than one colour has been seen
        self.display.sync()

    def close(self, window_gone=False):
        """Stops watching; the server has freed the damage of a window that is gone already."""
        if not window_gone:
            self.display.damage_destroy(self.damage)
        self.display.close()

    def _frame_in(self, event):
        if event.type != self.display.extension_event.DamageNotify:
            return False
        area = event.area
        if area.x > 0 or area.x + area.width < self.width:
            return False  # not a swap: a swap writes whole rows
        top, bottom = max(area.y, 0), min(area.y + area.height, self.height)
        self.covered[top:bottom] = b"\x01" * (bottom - top)
        if self.covered.count(0):
            return False
        self.covered = bytearray(self.height)
        if not self.pictured:
            row = self.window.get_image(0, self.height // 2, self.width, 1, X.ZPixmap, 0xFFFFFFFF).data
            column = self.window.get_image(self.width // 2, 0, 1, self.height, X.ZPixmap, 0xFFFFFFFF).data
            colours = {bytes(pixels[i:i + 3]) for pixels in (row, column) for i in range(0, len(pixels), 4)}
            self.pictured = len(colours) > 1
        return self.pictured

    def _take(self, most, on_frame):
        """Reads the reports already received, up to `most` frames; the number of frames read."""
        frames = 0
        while frames < most and self.display.pending_events():
            if self._frame_in(self.display.next_event()):
                frames += 1
                if on_frame is not None:
                    on_frame()
        return frames

    def take_all(self, on_frame=None):
        """Reads every report already received: the number of frames among them."""
        return self._take(float("inf"), on_frame)

    def from_now(self, on_frame=None):
        """Reads, and counts no more, every report of a write the server made before this call: the frames
        counted from here on are written after it. Reports that arrive meanwhile are left for later: a
        program that presents frames faster than `on_frame` handles them would otherwise keep it reading."""
        self.display.sync()  # every report sent before the server answered this is now received...
        for _ in range(self.display.pending_events()):  # ...and read, those and no more
            if self._frame_in(self.display.next_event()) and on_frame is not None:
                on_frame()
        self.covered = bytearray(self.height)

    def wait(self, count, deadline, alive=lambda: True, on_frame=None):
        """True once `count` more frames have been presented; False at `deadline` (a time.monotonic() value)
        or once `alive()` is false. `on_frame` is called as each is seen."""
        while True:
            count -= self._take(count, on_frame)
            if count <= 0:
                return True
            if time.monotonic() >= deadline or not alive():
                return False
            select.select([self.display.fileno()], [], [], min(0.5, max(0.0, deadline - time.monotonic())))

    def after(self, moment, count, deadline, alive=lambda: True, on_frame=None):
        """The time at which the `count`-th frame written after `moment` (a time.monotonic() value) was seen, or
        None. With a count of two or more, the last frame counted began after `moment`. `on_frame` is called
        for every frame seen, before `moment` too."""
        while time.monotonic() < moment:
            if not alive() or time.monotonic() >= deadline:
                return None
            self.wait(1, min(moment, deadline), alive, on_frame)
        self.from_now(on_frame)
        if not self.wait(count, deadline, alive, on_frame):
            return None
        return time.monotonic()
