"""Runs the real program on tours whose view directions overflow a float's squares or vanish against the
position: during such a tour and after it the screen shows a picture, not the flat colour of a frame
poisoned by NaN, and Escape ends the program with status 0 without OpenGL errors. The check is shown to
see such a frame: with a post-processing shader that writes NaN from a moment into the tour on, it fails."""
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
# The poisoned case's tour moves along x from 0, where the frame that starts it shows it. Every later frame
# is poisoned: past x = 0, the poisoned shader writes NaN into every pixel. The tour is long enough for a
# frame to fall inside it on a machine slowed down to several seconds a frame.
POISON_TOUR = [((0, 1, 0), (1e20, 0, 0), 0), ((40, 1, 0), (1e20, 0, 0), 30)]


def poison(res):
    """Post-processing that draws as ever, then, once the camera has left x = 0, overwrites every pixel with
    zero over zero, as a NaN in a frame's uniforms would."""
    path = "res/shaders/framebuffer.frag"
    source = res.read(path).decode()
    if source.count("void main() {") != 1:
        e2e.fail(f"{path} no longer has one 'void main() {{' to wrap")
    res.write(path, source.replace("void main() {", "void unpoisonedMain() {") + """
void main() {
    unpoisonedMain();
    float zero = cam_pos.y * 0.0;
    if (cam_pos.x > 0.0) fragColour = vec4(zero / zero);
}
""")


def colours_per_frame(name, keys, change=None):
    """Runs the program on a tour (`change` alters the scratch res/ besides): the colours on the screen's grid
    at every frame from the first picture to the first after the tour's end. Escape must end it with status
    0 and without OpenGL errors."""
    with scratch.ScratchRes() as res:
        res.write("res/presets/camera.txt", tour.format_tour(keys))
        if change is not None:
            change(res)
        program, window_id, window_seen = e2e.start_with_window([e2e.brinelore()], cwd=res.root,
                                                                 what=f"{name}: ")
        try:
            if not program.wait_for_line(lambda line: line == f"loaded {len(keys)} values", 300):
                e2e.fail(f"{name}: the start-up never finished, or the tour was not read whole", program)
            counts = []

            def picture():
                counts.append(len(e2e.screen_colours()))

            started = e2e.tour_started(window_id, window_seen, program, f"{name}: ", shown=True, on_frame=picture)
            e2e.frames_past(window_id, started + tour.real_seconds(keys[-1][2]), program, what=f"{name}: ",
                            shown=True, on_frame=picture)
            e2e.tap("Escape", window_id)
            e2e.expect_exit(program, 0, e2e.END_SECONDS, f"{name}: ")
            e2e.expect_no_gl_errors(program, f"{name}: ")
            return counts
        finally:
            program.kill()


# Every frame from the tour's start to the first after its end is a picture: a poisoned view never gives one.
for tour_name, tour_keys in TOURS.items():
    seen = colours_per_frame(tour_name, tour_keys)
    if min(seen) < MIN_COLOURS:
        e2e.fail(f"{tour_name}: a frame showed {min(seen)} colours, no picture (colours per frame: {seen})")
    print(f"ok: {tour_name}: {len(seen)} pictures during and after the tour ({min(seen)} colours or more), status 0")
# A frame counter that skipped flat frames once the picture had come would never see these.
seen = colours_per_frame("poisoned on purpose", POISON_TOUR, poison)
if min(seen) >= MIN_COLOURS:
    e2e.fail(f"poisoned on purpose: no flat frame seen (colours per frame: {seen})")
print(f"ok: poisoned on purpose: the check fails on it ({min(seen)} colours in a frame)")
