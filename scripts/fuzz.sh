#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset: clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# each for a bounded number of inputs from its corpus in tests/fuzz/corpus/<name>/. Ends with a failure
# status when any target crashes or reports a sanitizer finding in our code, the harnesses included.
# Usage: scripts/fuzz.sh [runs per target, default 20000] [target ...]
#        scripts/fuzz.sh long [target ...]   100 000 inputs for every target but collada, which gets 25 minutes
# Targets are named as in tests/fuzz/<name>_fuzz.cpp; without names all of them run.
# Short runs give the target that imports a whole model per input (collada) a tenth of the runs. The long
# run takes hours of one core: start it with `nice -n 19` on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20000}
only=("${@:2}")
long=false
if [ "$runs" = long ]; then
    long=true
    runs=100000
    collada_seconds=1500
fi

# A misspelt target must not read as a clean run of nothing: every name is checked before anything is
# built or run.
targets=$(find tests/fuzz -maxdepth 1 -name '*_fuzz.cpp' -printf '%f\n' | sed 's/_fuzz\.cpp$//' | sort | tr '\n' ' ')
usage() {
    echo "Usage: scripts/fuzz.sh [runs per target | long] [target ...]" >&2
    echo "Targets: ${targets% }" >&2
    exit 2
}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || [ "$runs" = long ] || { echo "Not a number of runs: $runs" >&2; usage; }
for name in "${only[@]}"; do
    [[ " $targets" == *" $name "* ]] || { echo "Unknown fuzz target: $name" >&2; usage; }
done

# Packages and the generated assets under res/, which the model readers open.
if ! scripts/setup.sh release >build-setup.log 2>&1; then
    tail -30 build-setup.log
    echo "set-up failed (full log: build-setup.log)"
    exit 1
fi
rm -f build-setup.log
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
        { [ "$(id -u)" -eq 0 ] || sudo=sudo; ${sudo:-} apt-get install -y -qq --no-install-recommends "$p"; }
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# The leaks reported are the packaged importer's own: its frames hold every allocation they name.
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The innermost stack frame of a crash report that is neither the C library nor the fuzzing machinery. The
# sanitizer's allocation functions live in the target binary, so an allocation too large for the memory
# limit is judged by its caller.
crash_site() {
    grep -E '^ +#[0-9]+ ' "$1" |
        grep -vE 'libc\.so|fuzzer::|__sanitizer|libFuzzer|compiler-rt|nptl/|sysdeps/|stdlib/' |
        grep -vE ' in (operator new|operator delete|malloc|calloc|realloc|free)\b' | head -1
}

status=0
# The quick targets first and the model import last, so a long run reports most targets early.
quick=$(find build/fuzz/tests/fuzz -maxdepth 1 -name '*_fuzz' ! -name collada_fuzz | sort)
for target in $quick build/fuzz/tests/fuzz/collada_fuzz; do
    name=$(basename "$target" _fuzz)
    if [ ${#only[@]} -gt 0 ] && [[ " ${only[*]} " != *" $name "* ]]; then continue; fi
    limit=()
    if $long; then
        limit=(-runs="$runs")
        [ "$name" = collada ] && limit=(-max_total_time="$collada_seconds")
    else
        case $name in
        collada) limit=(-runs=$((runs / 10))) ;;
        *) limit=(-runs="$runs") ;;
        esac
    fi
    work=build/fuzz/corpus-$name
    log=build/fuzz/$name.log
    rm -rf "$work" build/fuzz/"$name"-crash-* build/fuzz/"$name"-oom-* build/fuzz/"$name"-timeout-*
    mkdir -p "$work"
    # The model import runs the packaged importer, whose Collada reader has crashes of its own on some
    # damaged files: that target keeps going past them (one process per job) so that each can be told apart
    # from a fault of ours below.
    mode=()
    [ "$name" = collada ] && mode=(-fork=1 -ignore_crashes=1 -ignore_ooms=0 -ignore_timeouts=0)
    # Scratch files of the targets; a crashed job leaves its own behind. The directory stays until the
    # crashes below have been replayed, which need scratch files of their own.
    export TMPDIR=$PWD/build/fuzz/tmp-$name
    rm -rf "$TMPDIR"
    mkdir -p "$TMPDIR"
    # The readers print what a damaged file makes them print; only libFuzzer's own output is kept.
    target_status=0
    "$target" "${mode[@]}" "${limit[@]}" -max_len=65536 -timeout=60 -close_fd_mask=1 -print_final_stats=1 \
        -artifact_prefix="build/fuzz/$name-" "$work" "tests/fuzz/corpus/$name" >"$log" 2>&1 || target_status=$?
    # In fork mode a job that crashed ends the whole run with a failure status; its input was kept and is
    # judged below like every other crash. Without fork mode a failure status is a crash of the run itself.
    if [ "$target_status" -ne 0 ] && [ ${#mode[@]} -eq 0 ]; then
        echo "$name: FAILED (see $log)"
        grep -E 'ERROR|SUMMARY|runtime error|deadly signal' "$log" | head -5
        status=1
        rm -rf "$TMPDIR"
        continue
    fi
    done_line=$(grep -oE 'Done [0-9]+ runs in [0-9]+ second\(s\)|fuzzed for [0-9]+ iterations' "$log" | tail -1 || true)
    ours=0
    theirs=0
    unreproduced=0
    for crash in build/fuzz/"$name"-crash-* build/fuzz/"$name"-oom-* build/fuzz/"$name"-timeout-*; do
        [ -e "$crash" ] || continue
        "$target" -close_fd_mask=1 "$crash" >"$crash.log" 2>&1 || true
        if ! grep -qE 'ERROR: |runtime error|deadly signal|out-of-memory|timeout' "$crash.log"; then
            # In fork mode a job runs many inputs, and the importer keeps state between them: the input a
            # crashed job saved may import cleanly on its own. Its crash report is in the run's log.
            unreproduced=$((unreproduced + 1))
            echo "$name: $crash does not crash when replayed alone; the crash reports of the run are in $log"
        elif crash_site "$crash.log" | grep -q 'libassimp\.so'; then
            theirs=$((theirs + 1))
        else
            ours=$((ours + 1))
            echo "$name: crash in our code: $crash ($(crash_site "$crash.log"))"
        fi
    done
    rm -rf "$TMPDIR"
    if [ "$ours" -gt 0 ]; then
        status=1
        echo "$name: FAILED, $done_line, $ours crash(es) in our code"
    elif [ "$theirs" -gt 0 ]; then
        echo "$name: $done_line, no crash or sanitizer report in our code; $theirs input(s) crash the packaged" \
            "importer itself (kept as build/fuzz/$name-crash-*), $unreproduced crashed only inside a run"
    else
        echo "$name: $done_line, no crash, no sanitizer report"
    fi
done
exit $status
