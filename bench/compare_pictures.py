#!/usr/bin/env python3
"""Compares two folders of captured pictures of the same tour times, for checking that a cheaper shader
draws the same picture: per file the mean absolute difference per channel (in 1/255) and the share of
pixels where some channel differs by more than 8/255.

    bench/compare_pictures.py BEFORE_DIR AFTER_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
import png  # noqa: E402

THRESHOLD = 8


def compare(before_path, after_path):
    w1, h1, c1, rows1 = png.read(before_path)
    w2, h2, c2, rows2 = png.read(after_path)
    if (w1, h1) != (w2, h2):
        raise ValueError(f"{after_path}: {w2}x{h2}, not {w1}x{h1}")
    sums = [0, 0, 0]
    differing = 0
    for row1, row2 in zip(rows1, rows2):
        for x in range(w1):
            a, b = x * c1, x * c2
            d = [abs(row1[a + k] - row2[b + k]) for k in range(3)]
            sums[0] += d[0]
            sums[1] += d[1]
            sums[2] += d[2]
            if max(d) > THRESHOLD:
                differing += 1
    count = w1 * h1
    return [s / count for s in sums], differing / count


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    before, after = sys.argv[1], sys.argv[2]
    print(f"| picture | mean abs. diff. R, G, B (1/255) | pixels > {THRESHOLD}/255 |")
    print("|---|---|---|")
    for name in sorted(os.listdir(before)):
        if not name.endswith(".png") or not os.path.exists(os.path.join(after, name)):
            continue
        means, share = compare(os.path.join(before, name), os.path.join(after, name))
        print(f"| {name} | {means[0]:.2f}, {means[1]:.2f}, {means[2]:.2f} | {share * 100:.2f} % |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
