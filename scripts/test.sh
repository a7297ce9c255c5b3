#!/usr/bin/env bash
# Sets everything up and runs the whole test suite on the software renderer. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
source scripts/display.sh
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} # SDL plays into nothing
ctest --preset test "$@"
