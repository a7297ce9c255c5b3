"""The one module the end-to-end tests import: it gathers the helpers, each kept in a module of its concern.

- `programs`: the programs' environment, output, status and the failure report;
- `desktop`: the display, windows, keys, close requests, the screen, displays of a test's own;
- `clock`: where a program's clock stands, from the frames it presents (`frames`);
- `pictures`: the capture tool and the picture-measuring tools;
- `crossings`: where the tour's eye meets the swell's surface (the program's own wave);
- `usage`: resident memory and processor time;
- `png`: the PNG bytes the tests write.
"""
from clock import frames_past, frames_until_exit, sample_frames, tour_length, tour_started  # noqa: F401
from crossings import crossing_near, crossings, heights_over  # noqa: F401
from desktop import (WINDOW_REFUSED, OwnScreen, press, request_close, screen_colours, screen_picture,  # noqa: F401
                     start_with_window, tap, wait_for_picture, wait_for_window, window_ids)
from pictures import (PICTURE_MEASURES, capture, capture_lines, captured, compare_letterboxed,  # noqa: F401
                      difference, measure_pictures)
from programs import (END_SECONDS, ENV, Program, binary_dir, brinelore, expect_exit, expect_no_gl_errors,  # noqa: F401
                      expect_shutdown_ran, fail)
from usage import (IDLE_SHARE, IDLE_TIMEOUT, MAX_PROCESSOR_SECONDS, MINIMISED_SECONDS, expect_rest,  # noqa: F401
                   growth_per_frame, peak_resident_kib, processor_seconds, resident_kib, wait_until_idle)
