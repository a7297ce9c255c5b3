#!/usr/bin/env bash
# Prints the benchmark's table: start-up split, per-pass GPU times and frame time against floor frames.
# Runs on the current display, or on its own virtual display when none is set.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release >/dev/null
export MESA_GL_VERSION_OVERRIDE=4.6 MESA_GLSL_VERSION_OVERRIDE=460
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; true' EXIT
if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:$((500 + RANDOM % 400))
    Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
build/release/bench/brinelore_bench "$@" | grep -v '^loaded '
