#!/usr/bin/env bash
# Prints the benchmark's table: start-up split, per-pass GPU times and frame time against floor frames.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release >/dev/null
source scripts/display.sh
build/release/bench/brinelore_bench "$@" | grep -v '^loaded '
