"""The frames a window presents, seen through the X server's damage reports.

The program prints nothing per frame, but every buffer swap writes the whole window: damage covering every
row of the window, in one report or several, is one presented frame. Frames are counted from a moment on,
which lets a test know where the program's clock stands without sleeping: the second frame presented
after a moment began after it.
"""
import select
import time

from Xlib import display
from Xlib.ext import damage


class Presentations:
    def __init__(self, window_id):
        self.display = display.Display()
        window = self.display.create_resource_object("window", int(window_id))
        geometry = window.get_geometry()
        self.width, self.height = geometry.width, geometry.height
        self.display.damage_query_version()  # the server takes no other damage request before this one
        self.damage = window.damage_create(damage.DamageReportRawRectangles)
        self.covered = bytearray(self.height)
        self.display.sync()

    def close(self):
        self.display.damage_destroy(self.damage)
        self.display.close()

    def forget(self):
        """From here on, count only frames the server writes after this call."""
        self.display.sync()  # every report sent before the server answered this is now queued
        while self.display.pending_events():
            self.display.next_event()
        self.covered = bytearray(self.height)

    def _frame_in(self, event):
        area = event.area
        if area.x > 0 or area.x + area.width < self.width:
            return False  # not a swap: a swap writes whole rows
        top, bottom = max(area.y, 0), min(area.y + area.height, self.height)
        self.covered[top:bottom] = b"\x01" * (bottom - top)
        if self.covered.count(0):
            return False
        self.covered = bytearray(self.height)
        return True

    def wait(self, count, deadline, alive=lambda: True):
        """True once `count` frames have been presented since the last `forget`; False at `deadline` (a
        time.monotonic() value) or once `alive()` is false."""
        while count > 0:
            while count > 0 and self.display.pending_events():
                event = self.display.next_event()
                if event.type == self.display.extension_event.DamageNotify and self._frame_in(event):
                    count -= 1
            if count == 0:
                return True
            if time.monotonic() >= deadline or not alive():
                return False
            select.select([self.display.fileno()], [], [], min(0.5, max(0.0, deadline - time.monotonic())))
        return True

    def after(self, moment, count, deadline, alive=lambda: True):
        """The time at which the `count`-th frame written after `moment` (a time.monotonic() value) was seen, or
        None. With a count of two or more, the last frame counted began after `moment`."""
        while time.monotonic() < moment:
            if not alive():
                return None
            time.sleep(min(0.2, moment - time.monotonic()))
        self.forget()
        if not self.wait(count, deadline, alive):
            return None
        return time.monotonic()
