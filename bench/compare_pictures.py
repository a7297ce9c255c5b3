#!/usr/bin/env python3
"""Compares two folders of captured pictures of the same tour times, for checking that a cheaper shader
draws the same picture: per file the mean absolute difference per channel (in 1/255) and the share of
pixels where some channel differs by more than 8/255, as the picture tools' `picturediff` measures them.

    bench/compare_pictures.py BEFORE_DIR AFTER_DIR [--picturediff PATH]

Without --picturediff the tool is taken from the release, test or debug build, the first that has it.
"""
import argparse
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def find_picturediff():
    for preset in ("release", "test", "debug"):
        path = os.path.join(ROOT, "build", preset, "tools", "picturecheck", "picturediff")
        if os.access(path, os.X_OK):
            return path
    return None


def compare(tool, before_path, after_path):
    """(mean R, G, B, percent over) from picturediff's line `mean R G B over P largest L`."""
    result = subprocess.run([tool, before_path, after_path], capture_output=True, text=True)
    fields = result.stdout.split()
    if result.returncode != 0 or len(fields) < 6 or fields[0] != "mean":
        raise RuntimeError(f"{after_path}: {result.stdout.strip() or result.stderr.strip()}")
    return [float(v) for v in fields[1:4]], float(fields[5])


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--picturediff", default=find_picturediff())
    args = parser.parse_args()
    if not args.picturediff:
        print("picturediff not found: build the tools (scripts/setup.sh) or name it with --picturediff")
        return 2
    print("| picture | mean abs. diff. R, G, B (1/255) | pixels > 8/255 |")
    print("|---|---|---|")
    for name in sorted(os.listdir(args.before)):
        if not name.endswith(".png") or not os.path.exists(os.path.join(args.after, name)):
            continue
        means, percent = compare(args.picturediff, os.path.join(args.before, name), os.path.join(args.after, name))
        print(f"| {name} | {means[0]:.2f}, {means[1]:.2f}, {means[2]:.2f} | {percent:.2f} % |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
