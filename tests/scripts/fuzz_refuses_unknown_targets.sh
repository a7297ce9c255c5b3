#!/usr/bin/env bash
# scripts/fuzz.sh refuses a misspelt target or run count before it builds or runs anything: it names the
# word, lists every target there is and ends with a failure status. A stand-in `cmake` first on the PATH
# notes any attempt to build, so a broken check fails here instead of starting the fuzz build.
set -uo pipefail
cd "$(dirname "$0")/../.."
stub=$(mktemp -d)
trap 'rm -rf "$stub"' EXIT
printf '#!/bin/sh\ntouch "%s/built"\nexit 1\n' "$stub" >"$stub/cmake"
chmod +x "$stub/cmake"

failures=0
refused() { # refused WORD ARGUMENTS...: the script must refuse ARGUMENTS because of WORD
    local word=$1 output status
    shift
    output=$(PATH="$stub:$PATH" scripts/fuzz.sh "$@" 2>&1)
    status=$?
    local problem=""
    [ "$status" -ne 0 ] || problem="ended with status 0"
    grep -qF -- "$word" <<<"$output" || problem="$problem; did not name '$word'"
    for source in tests/fuzz/*_fuzz.cpp; do
        target=$(basename "$source" _fuzz.cpp)
        grep -qE "^Targets:.* $target( |$)" <<<"$output" || problem="$problem; did not list '$target'"
    done
    [ ! -e "$stub/built" ] || problem="$problem; started a build"
    rm -f "$stub/built"
    if [ -n "$problem" ]; then
        echo "scripts/fuzz.sh $*: ${problem#; }"
        echo "$output" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
}

refused bogus 100 preset bogus
refused presets 30000 camera heightmap texture presets paths
refused presets presets
refused long- long- preset
exit $((failures > 0))
