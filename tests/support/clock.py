"""Where a program's clock stands, told by the frames its window presents (frames.py), never by sleeping:
the tour's start and end, and the frames shown after a request to end."""
import os
import time

import tour
from programs import fail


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


def sample_frames(window_id, program, count, sample, timeout, what=""):
    """Calls `sample` as each of the next `count` frames the window presents is seen: the list of what it
    returned, one value a frame. Fails the test when the program ends or `timeout` passes first."""
    import frames

    key = (window_id, program.process.pid)
    presented = frames.Presentations(window_id, key in _pictured)
    values = []
    try:
        presented.from_now()
        seen = presented.wait(count, time.monotonic() + timeout, program.alive, lambda: values.append(sample()))
    finally:
        if presented.pictured:
            _pictured.add(key)
        presented.close(window_gone=not program.alive())
    if not seen:
        fail(f"{what}{len(values)} of {count} frames shown in {timeout:.0f} s", program)
    return values


def frames_until_exit(window_id, program, act, timeout, what=""):
    """Calls `act` (a request to end, which has reached the server when it returns) and counts the frames the
    window presents from then on until the program has ended: how many frames it finished before it acted on
    the request, whatever each of them took. Fails the test when the program is still running after
    `timeout`."""
    import frames

    key = (window_id, program.process.pid)
    presented = frames.Presentations(window_id, key in _pictured)
    count = [0]

    def counted():
        count[0] += 1

    deadline = time.monotonic() + timeout
    try:
        act()
        presented.from_now()
        while program.alive() and time.monotonic() < deadline:
            presented.wait(1, deadline, program.alive, counted)
        presented.display.sync()  # every report sent before the window went is now received, and read
        presented.take_all(counted)
    finally:
        presented.close(window_gone=not program.alive())
    if program.alive():
        fail(f"{what}still running {timeout:.0f} s after it was asked to end, {count[0]} frames later", program)
    return count[0]


def tour_started(window_id, window_seen, program, what="", shown=False, on_frame=None):
    """Waits until the tour has started (see frames_past), counting its delay from the moment the window was
    first seen: the clock starts before the window appears, so the delay has surely passed by then."""
    return frames_past(window_id, window_seen + tour.real_seconds(tour.TOUR_START_DELAY), program, what=what,
                       shown=shown, on_frame=on_frame)


def tour_length():
    """Seconds of application time from the tour start to the last key of the repository's tour."""
    return tour.tour_length(os.path.join(tour.REPOSITORY, "res", "presets", "camera.txt"))
