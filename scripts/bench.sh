#!/usr/bin/env bash
# Prints the benchmark's table: start-up split, per-pass GPU times and frame time against floor frames.
# With --reads-only first, the same with every fragment shader cut down to its texture reads.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release >/dev/null
source scripts/display.sh
runner=()
if [ "${1:-}" = --reads-only ]; then
    shift
    runner=(bench/reads_only.sh)
fi
"${runner[@]}" build/release/bench/brinelore_bench "$@" | grep -v '^loaded '
