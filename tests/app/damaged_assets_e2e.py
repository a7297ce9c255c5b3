"""Runs the real program on scratch res/ trees with missing, cut-short, garbled and oversized files: each damage
gives its message and no line that is not due, nothing crashes, memory stays at a normal run's, and the
program still ends with status 0 on Escape. A model file that can't be imported ends the start-up by design:
its message, then status 1, no signal."""
import os
import re
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402
import png  # noqa: E402
import scratch  # noqa: E402


def huge_png(res, path, side=25000):
    """A one-channel PNG of side x side zero pixels: 0.6 MB on disk, 625 MB once decoded."""
    packer = zlib.compressobj(9)
    row = bytes(side + 1)  # filter byte 0, then the row's pixels
    parts = [packer.compress(row * 64) for _ in range(side // 64)]
    parts += [packer.compress(row * (side % 64)), packer.flush()]
    res.write(path, png.SIGNATURE + png.header(side, side, 0) + png.chunk(b"IDAT", b"".join(parts)) +
              png.chunk(b"IEND", b""))


def paths_with_more_fish_announced(res):
    records = res.read("res/presets/paths.txt").decode().split("\n")[1:3]
    res.write("res/presets/paths.txt", "40\n" + "\n".join(records) + "\n")


# Damage that the program rides out: (what is done, the lines it must print). No other line may appear
# but those of OTHER_LINES.
SURVIVABLE = [
    (lambda r: huge_png(r, "res/textures/ocean/dudv.png"), ["Failed to load ocean dudv map"]),
    (lambda r: r.cut("res/textures/ocean/normal.png", 60), ["Failed to load ocean normal map"]),
    (lambda r: r.cut("res/textures/land/height.png", 100), ["Failed to load land height map"]),
    (lambda r: r.write("res/textures/land/normal.jpg", "not a picture"), ["Failed to load land normal map"]),
    (lambda r: r.remove("res/textures/ocean/caustics.png"), ["Failed to load caustics texture"]),
    (lambda r: r.remove("res/textures/ocean/foam.png"), ["Failed to load ocean foam map"]),
    (lambda r: r.cut("res/textures/clouds.png", 0), ["Failed to load cloud noise texture"]),
    (lambda r: r.write("res/presets/camera.txt", "17\n-8 8 72 garbage \x01\x02 1e99\n"),
     ["Unreadable value in res/presets/camera.txt", "loaded 0 values"]),
    # A word typed for a number is reported once per file, however many the file holds.
    (lambda r: r.write("res/presets/Grass7.txt", "1.5 oops 3 4 5 6 7 8 9 ten 11 12 13\n"),
     ["Unreadable value in res/presets/Grass7.txt"]),
    (lambda r: r.write("res/presets/Grass9.txt", "1.5 2\n"), []),  # a short preset is not reported
    (lambda r: r.remove("res/presets/Grass8.txt"), []),  # nor is a missing one
    (paths_with_more_fish_announced, []),  # the records that are there swim; nothing is reported
    (lambda r: r.remove("res/shaders/cloud.frag"),
     ["ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ", "res/shaders/cloud.vert res/shaders/cloud.frag"]),
    (lambda r: r.remove("res/sfx/waves.flac"), []),  # the other sound plays; no message
    # A piece several programs share, garbled: the programs built from it (the fish's and the seabed's) fail,
    # their draws are skipped, and their messages name the piece.
    (lambda r: r.write("res/shaders/pieces/eye.glsl", "// garbled\nnot a shader at all\n"), []),
]

# The garbled piece's programs name it and its own line in the driver's message.
PIECE_FAILURE = r"Vertex shader compilation failed @ res/shaders/(fish|land)\.vert - res/shaders/pieces/eye\.glsl:2\b.*"

# What the missing cloud shader and the garbled piece bring besides their own lines: the driver's reports on
# the empty and the broken sources, whose wording is the driver's, and the reader's own failure text.
OTHER_LINES = [r"(Vertex|Fragment) shader compilation failed @ res/shaders/cloud\.(vert|frag) - .*", PIECE_FAILURE,
               r"res/shaders/pieces/eye\.glsl:\d+\b.*",
               r"Failed to link shaders - .*", r"(\d+:\d+\(\d+\): )?(error|warning)\b.*", r"basic_ios::clear: .*",
               r"\s*"]

# A normal run peaks at 0.6 to 0.75 GiB of resident memory; the oversized image alone, once decoded and
# converted, would add 2.5 GiB.
PEAK_LIMIT_KIB = 1200 * 1024

# Damage that ends the start-up: (what is done, the model path named).
FATAL = [
    (lambda r: r.remove("res/models/fishes/Tang.dae"), "res/models/fishes/Tang.dae"),
    (lambda r: r.cut("res/models/fishes/Dolphin.dae", 3000), "res/models/fishes/Dolphin.dae"),
]


def check_survivable(res):
    for damage, _ in SURVIVABLE:
        damage(res)
    program, window_id, window_seen = e2e.start_with_window([e2e.brinelore()], cwd=res.root, env=e2e.ENV)
    try:
        if not program.wait_for_line(lambda line: line.startswith("loaded "), 300):
            e2e.fail("the damaged start-up never finished", program)
        # Past the tour start, with the sound, fish and camera on their damaged inputs.
        e2e.tour_started(window_id, window_seen, program)
        if not program.alive():
            e2e.fail(f"the program ended by itself with status {program.process.returncode}", program)
        peak = e2e.peak_resident_kib(program.process.pid)
        e2e.press("Escape", window_id, program)
        e2e.expect_exit(program, 0, e2e.END_SECONDS)
        for _, expected in SURVIVABLE:
            for line in expected:
                if program.lines.count(line) != 1:
                    e2e.fail(f"line {line!r} printed {program.lines.count(line)} times, not once", program)
        if not any(re.fullmatch(PIECE_FAILURE, line) for line in program.lines):
            e2e.fail("no message names the garbled piece and its line", program)
        due = {line for _, expected in SURVIVABLE for line in expected}
        for line in program.lines:
            if line not in due and not any(re.fullmatch(pattern, line) for pattern in OTHER_LINES):
                e2e.fail(f"a line that is not due: {line!r}", program)
        if peak is None or peak > PEAK_LIMIT_KIB:
            e2e.fail(f"peak resident memory {peak} KiB, more than {PEAK_LIMIT_KIB} KiB", program)
        print(f"ok: {len(SURVIVABLE)} damaged files survived, status 0, peak memory {peak // 1024} MiB")
    finally:
        program.kill()


def check_fatal(res, damage, model):
    damage(res)
    program = e2e.Program([e2e.brinelore()], env=e2e.ENV, cwd=res.root)
    try:
        e2e.expect_exit(program, 1, 300, f"{model}: ")
        if f"Failed to load {model}" not in program.lines:
            e2e.fail(f"{model}: missing 'Failed to load {model}'", program)
        if not any(line.startswith("Start-up stopped: ") for line in program.lines):
            e2e.fail(f"{model}: missing 'Start-up stopped: '", program)
        print(f"ok: {model} stops the start-up with status 1")
    finally:
        program.kill()


with scratch.ScratchRes() as survivable_res:
    check_survivable(survivable_res)
for fatal_damage, fatal_model in FATAL:
    with scratch.ScratchRes() as fatal_res:
        check_fatal(fatal_res, fatal_damage, fatal_model)
