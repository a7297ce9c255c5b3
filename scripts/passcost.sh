#!/usr/bin/env bash
# Per-pass instruction counts of two builds, from the benchmark's --profile frame (each pass finished
# before the next, so each pass's rasterisation is counted in it).
#   passcost.sh A_DIR B_DIR [TIMES] [CORES]
# One valgrind per (build, time), spread over CORES (one queue per core). Start-up runs uninstrumented; a
# dump after each PassTimer::end holds exactly that pass (from after its begin's glFinish to after its
# end's). The run is stopped once the profile's first frame (the unswapped one) is dumped: about 5 minutes
# per build and time on one core.
set -euo pipefail
a=$(realpath "$1") b=$(realpath "$2")
times=${3:-8,19,45,62} cores=${4:-8,9,10,11}
out=${PASSCOST_OUT:-/tmp/passcost.$$}
mkdir -p "$out"
# The display script of this tree where the script lives in one, else the first build's.
here=$(dirname "$(realpath "$0")")
if [ -f "$here/display.sh" ]; then source "$here/display.sh"; else source "$a/scripts/display.sh"; fi
start=$SECONDS

one() { # tree dir core time
    local tree=$1 dir=$2 core=$3 time=$4
    mkdir -p "$dir"; rm -f "$dir"/cg.* "$dir"/log
    (cd "$tree" && LP_NUM_THREADS=0 exec taskset -c "$core" valgrind --tool=callgrind --instr-atstart=no \
        --dump-after='PassTimer::begin(*' --dump-after='PassTimer::end(*' --dump-after='measure(*' \
        --dump-after='printFrame(*' --callgrind-out-file="$dir/cg.%p" \
        build/test/bench/brinelore_bench --times "$time" --frames 1 --profile >"$dir/log" 2>&1) &
    local pid=$!
    until grep -q '^  first frame' "$dir/log" 2>/dev/null; do
        kill -0 $pid 2>/dev/null || { echo "$dir: exited early" >&2; return 1; }
        sleep 0.5
    done
    callgrind_control -i on $pid >/dev/null 2>&1
    # Wait for the measure dump after the printFrame dump.
    while kill -0 $pid 2>/dev/null; do
        if ls "$dir"/cg.*.* >/dev/null 2>&1 &&
            for f in $(ls "$dir"/cg.*.* | awk -F. '{print $NF, $0}' | sort -n | cut -d" " -f2-); do grep -h '^desc: Trigger' "$f"; done |
            awk '/printFrame/ {p = 1; next} p && /measure/ {found = 1} END {exit !found}'; then
            kill $pid; break
        fi
        sleep 2
    done
    wait $pid 2>/dev/null || true
}

IFS=, read -ra corelist <<<"$cores"
IFS=, read -ra timelist <<<"$times"
queue=()
# PASSCOST_OUT of an earlier run and PASSCOST_TABLE_ONLY=1 print its table again without running.
[ -n "${PASSCOST_TABLE_ONLY:-}" ] || {
for t in "${timelist[@]}"; do queue+=("A $a $t" "B $b $t"); done
pids=()
for c in "${!corelist[@]}"; do
    (for ((i = c; i < ${#queue[@]}; i += ${#corelist[@]})); do
        set -- ${queue[$i]}
        one "$2" "$out/$1_$3" "${corelist[$c]}" "$3" || true
    done) &
    pids+=($!)
done
wait "${pids[@]}"
}

passes=(shadow refraction reflection main post)
passes_of() { # dir: the five 'end' dumps after the printFrame dump, then their sum
    for f in $(ls "$1"/cg.*.* | awk -F. '{print $NF, $0}' | sort -n | cut -d" " -f2-); do
        printf '%s %s\n' "$(grep -h '^desc: Trigger' "$f" | sed 's/.*=\([A-Za-z:]*\).*/\1/')" \
            "$(grep -h '^totals:' "$f" | awk '{print $2}')"
    done | awk '/^printFrame/ {p = 1; next} p && /^PassTimer::end/ {n++; if (n <= 5) print $2}'
}
printf '%-6s %-11s %14s %14s %8s\n' time pass A B B/A
for t in "${timelist[@]}"; do
    mapfile -t va < <(passes_of "$out/A_$t")
    mapfile -t vb < <(passes_of "$out/B_$t")
    for k in 0 1 2 3 4; do
        awk -v t="$t" -v p="${passes[$k]}" -v x="${va[$k]:-0}" -v y="${vb[$k]:-0}" \
            'BEGIN { printf "%-6s %-11s %14.0f %14.0f %8.4f\n", t, p, x, y, (x > 0 ? y / x : 0) }'
    done
    awk -v t="$t" -v x="$(IFS=+; echo $((${va[*]:-0})))" -v y="$(IFS=+; echo $((${vb[*]:-0})))" \
        'BEGIN { printf "%-6s %-11s %14.0f %14.0f %8.4f\n", t, "all passes", x, y, (x > 0 ? y / x : 0) }'
done
echo "(instructions per pass, profile frame; callgrind files and logs in $out; $((SECONDS - start)) s)"
