#!/usr/bin/env bash
# Frame cost of two builds in instructions, not time: repeatable on a loaded machine.
#   framecost.sh A_DIR B_DIR [TIMES] [CORES] [REPEATS]
# TIMES: tour times (default 8,19,45,62). CORES: comma list, one valgrind per core (default 8,9,10,11).
# REPEATS: runs per build (default 2; the runs of one build must agree, which the table shows).
# Each tree's build/test/bench/brinelore_bench runs from the tree's root (its own res/) under callgrind with
# llvmpipe on the calling thread (LP_NUM_THREADS=0), so every instruction is counted and none is a spin.
# Start-up runs uninstrumented; instrumentation goes on after the first frame, and a dump after each
# measure() call isolates the measured frames: the last dump of each time is its frame measure alone
# (render, glFinish, present), one frame. Runs of one build agree to about 0.001 %; the defaults (two
# builds, two runs each, four cores) take about 10 minutes.
set -euo pipefail
a=$(realpath "$1") b=$(realpath "$2")
times=${3:-8,19,45,62} cores=${4:-8,9,10,11} repeats=${5:-2}
out=${FRAMECOST_OUT:-/tmp/framecost.$$}
mkdir -p "$out"
# The display script of this tree where the script lives in one, else the first build's.
here=$(dirname "$(realpath "$0")")
if [ -f "$here/display.sh" ]; then source "$here/display.sh"; else source "$a/scripts/display.sh"; fi
start=$SECONDS

one() { # tree dir core
    local tree=$1 dir=$2 core=$3
    mkdir -p "$dir"; rm -f "$dir"/cg.* "$dir"/log
    (cd "$tree" && LP_NUM_THREADS=0 exec taskset -c "$core" valgrind --tool=callgrind --instr-atstart=no \
        --dump-after='measure(*' --callgrind-out-file="$dir/cg.%p" \
        build/test/bench/brinelore_bench --times "$times" --frames 1 >"$dir/log" 2>&1) &
    local pid=$!
    until grep -q '^  first frame' "$dir/log" 2>/dev/null; do
        kill -0 $pid 2>/dev/null || { echo "$dir: exited early" >&2; return 1; }
        sleep 0.5
    done
    callgrind_control -i on $pid >/dev/null 2>&1
    wait $pid
}

IFS=, read -ra corelist <<<"$cores"
IFS=, read -ra timelist <<<"$times"
# FRAMECOST_OUT of an earlier run and FRAMECOST_TABLE_ONLY=1 print its table again without running.
[ -n "${FRAMECOST_TABLE_ONLY:-}" ] || {
jobs=() k=0
for r in $(seq "$repeats"); do
    for build in A B; do
        tree=$a; [ $build = B ] && tree=$b
        one "$tree" "$out/$build$r" "${corelist[$((k % ${#corelist[@]}))]}" &
        jobs+=($!); k=$((k + 1))
        # More runs than cores: wait for a round to finish.
        if [ $((k % ${#corelist[@]})) -eq 0 ]; then wait "${jobs[@]}"; jobs=(); fi
    done
done
if [ ${#jobs[@]} -gt 0 ]; then wait "${jobs[@]}"; fi
}

# Per run: the frame dump of each time is every second trigger dump counted from the last.
frames_of() {
    local files n=${#timelist[@]}
    mapfile -t files < <(grep -l '^desc: Trigger: --dump-after' "$1"/cg.*.* | awk -F. '{print $NF, $0}' | sort -n | cut -d" " -f2-)
    local m=${#files[@]} i
    for i in $(seq 0 $((n - 1))); do
        grep '^totals:' "${files[$((m - 2 * n + 2 * i + 1))]}" | awk '{print $2}'
    done
}
printf '%-6s' time; for r in $(seq "$repeats"); do printf ' %14s %14s' "A$r" "B$r"; done
printf ' %8s %8s %8s\n' 'A1/A2' 'B1/B2' 'B/A'
declare -A col
for r in $(seq "$repeats"); do for build in A B; do col[$build$r]=$(frames_of "$out/$build$r" | tr '\n' ' '); done; done
for i in "${!timelist[@]}"; do
    printf '%-6s' "${timelist[$i]}"
    for r in $(seq "$repeats"); do for build in A B; do
        v=$(echo ${col[$build$r]} | awk -v i=$((i + 1)) '{print $i}'); eval "v_$build$r=$v"; printf ' %14s' "$v"
    done; done
    awk -v a1="$v_A1" -v b1="$v_B1" -v a2="${v_A2:-$v_A1}" -v b2="${v_B2:-$v_B1}" \
        'BEGIN { printf " %8.4f %8.4f %8.4f\n", a1 / a2, b1 / b2, (b1 + b2) / (a1 + a2) }'
done
echo "(instructions per frame; callgrind files and logs in $out; $((SECONDS - start)) s)"
