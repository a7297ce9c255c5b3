"""Runs the real program on tours whose view directions overflow a float's squares or vanish against the
position: during such a tour and after it the screen shows a picture, not the flat colour of a frame
poisoned by NaN, and Escape ends the program with status 0 without OpenGL errors."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import scratch  # noqa: E402
import tour  # noqa: E402

TOURS = {
    "huge": [((0, 1, 0), (1e20, 0, 0), 0), ((0, 1, 0), (1e20, 0, 0), 4)],
    "huge-mixed": [((0, 1, 0), (-1, 7e29, 3e30), 0), ((0, 1, 0), (2e38, -1, 0), 4)],
    # Fronts shorter than half a unit in the last place of the position.
    "short-far": [((40, 2, 10), (1.5e-6, 0, 0), 0), ((40, 2, 10), (0, 0, -1.5e-6), 4)],
}
# Open sea and sky alone give over 150 colours on the grid; a poisoned frame is one flat colour.
MIN_COLOURS = 100


def check(name, keys):
    with scratch.ScratchRes() as res:
        res.write("res/presets/camera.txt", tour.format_tour(keys))
        program, window_id, window_seen = e2e.start_with_window([e2e.brinelore()], cwd=res.root,
                                                                 what=f"{name}: ")
        try:
            if not program.wait_for_line(lambda line: line == f"loaded {len(keys)} values", 300):
                e2e.fail(f"{name}: the start-up never finished, or the tour was not read whole", program)
            # Every frame from the tour's start to the first after its end is a picture: a poisoned view
            # never gives one.
            def picture():
                colours = len(e2e.screen_colours())
                if colours < MIN_COLOURS:
                    e2e.fail(f"{name}: the screen shows {colours} colours, no picture", program)
                counts.append(colours)

            counts = []
            started = e2e.tour_started(window_id, window_seen, program, f"{name}: ", shown=True, on_frame=picture)
            e2e.frames_past(window_id, started + tour.real_seconds(keys[-1][2]), program, what=f"{name}: ",
                            shown=True, on_frame=picture)
            e2e.tap("Escape", window_id)
            e2e.expect_exit(program, 0, 120, f"{name}: ")
            e2e.expect_no_gl_errors(program, f"{name}: ")
            print(f"ok: {name}: {len(counts)} pictures during and after the tour ({min(counts)} colours or more), "
                  "status 0")
        finally:
            program.kill()


for tour_name, tour_keys in TOURS.items():
    check(tour_name, tour_keys)
