#!/usr/bin/env bash
# Builds the fuzz targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer and runs each
# for a bounded number of inputs from its corpus in tests/fuzz/corpus/<name>/.
# Usage: scripts/fuzz.sh [runs per target, default 20000]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20000}
scripts/setup.sh release >/dev/null
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
        { [ "$(id -u)" -eq 0 ] || sudo=sudo; ${sudo:-} apt-get install -y -qq --no-install-recommends "$p"; }
done

flags="-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DBRINELORE_FUZZ=ON -DBRINELORE_TOOLS=OFF -DBRINELORE_TESTS=OFF >/dev/null
cmake --build build/fuzz --target all

# Readers that build GL objects need a context: give them a virtual display when none is set.
export MESA_GL_VERSION_OVERRIDE=4.6 MESA_GLSL_VERSION_OVERRIDE=460
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; true' EXIT
if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:$((500 + RANDOM % 400))
    Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    sleep 1
fi

status=0
for target in build/fuzz/tests/fuzz/*_fuzz; do
    name=$(basename "$target" _fuzz)
    work=build/fuzz/corpus-$name
    log=build/fuzz/$name.log
    mkdir -p "$work"
    if ASAN_OPTIONS=detect_leaks=0 "$target" -runs="$runs" -max_len=65536 -timeout=30 "$work" \
        "tests/fuzz/corpus/$name" >"$log" 2>&1; then
        echo "$name: $(grep -E '^#[0-9]+ +DONE' "$log" | tail -1)"
    else
        echo "$name: FAILED (see $log)"
        grep -E 'ERROR|SUMMARY|runtime error' "$log" | head -5
        status=1
    fi
done
exit $status
