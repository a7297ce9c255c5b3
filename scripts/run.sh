#!/usr/bin/env bash
# Sets everything up and starts Brinelore from the repository root, where res/ lives.
# Usage: scripts/run.sh [preset, default release]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
if [ -z "${DISPLAY:-}" ]; then
    echo "No display: Brinelore opens a full-screen window and needs a graphical session (DISPLAY is unset)." >&2
    echo "Start it from a desktop session, or under a virtual one:" \
        "xvfb-run -s '-screen 0 1920x1080x24' scripts/run.sh" >&2
    exit 1
fi
scripts/setup.sh "$preset"
# The driver's variables, set only where the user has not; the display is the user's own.
source scripts/display.sh
exec "build/$preset/brinelore"
