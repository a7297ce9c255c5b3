#!/usr/bin/env bash
# scripts/windows.sh keeps a downloaded source package only when the .dsc and every file it lists are in
# the cache with the size and SHA-256 sum of the source index: an interrupted download (a .dsc without its
# tarballs), a truncated or altered tarball is fetched again, and a download that stays incomplete fails
# the run with the file's name. Stand-in apt commands first on the PATH serve one sample package (two
# versions, the newer with an epoch) and note every download; the cache path holds a space.
set -uo pipefail
cd "$(dirname "$0")/../.."
source scripts/source-packages.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mirror=$tmp/mirror stub=$tmp/stub
mkdir -p "$mirror" "$stub" "$tmp/etc/sources.list.d"
echo 'deb http://mirror.example.com/debian bookworm main' >"$tmp/etc/sources.list"

head -c 20000 /dev/urandom >"$mirror/sample_1.0.orig.tar.xz"
head -c 3000 /dev/urandom >"$mirror/sample_1.0-1.debian.tar.xz"
checksums() { for f in "$@"; do echo " $(sha256sum <"$mirror/$f" | cut -d' ' -f1) $(stat -c %s "$mirror/$f") $f"; done; }
printf 'Format: 3.0 (quilt)\nSource: sample\nVersion: 1:1.0-1\nChecksums-Sha256:\n%s\n' \
    "$(checksums sample_1.0.orig.tar.xz sample_1.0-1.debian.tar.xz)" >"$mirror/sample_1.0-1.dsc"
{
    printf 'Package: sample\nVersion: 0.9-1\nChecksums-Sha256:\n 00 1 sample_0.9-1.dsc\n\n'
    printf 'Package: sample\nVersion: 1:1.0-1\nChecksums-Sha256:\n%s\n' \
        "$(checksums sample_1.0-1.dsc sample_1.0.orig.tar.xz sample_1.0-1.debian.tar.xz)"
    printf 'Directory: pool/main/s/sample\n\n'
} >"$mirror/record"

printf '#!/bin/sh\necho "list=%s parts=%s"\n' "'$tmp/etc/sources.list'" "'$tmp/etc/sources.list.d/'" \
    >"$stub/apt-config"
printf '#!/bin/sh\ncat "%s/record"\n' "$mirror" >"$stub/apt-cache"
# apt-get: "update" does nothing; "source" notes its packages and copies the sample's files, or only its
# .dsc when INTERRUPT is set (and then fails, as an interrupted download does).
cat >"$stub/apt-get" <<STUB
#!/bin/bash
for a in "\$@"; do [ "\$a" != update ] || exit 0; done
echo "\${@: -1}" >>"$tmp/downloads"
if [ -n "\${INTERRUPT:-}" ]; then cp "$mirror/sample_1.0-1.dsc" .; exit 100; fi
cp "$mirror"/sample_* .
STUB
chmod +x "$stub"/*

failures=0
# check NAME PREPARE DOWNLOADS STATUS: with the cache prepared by PREPARE (run in its sources folder), a
# fetch downloads DOWNLOADS times and ends with STATUS (0 or 1).
check() {
    local name=$1 prepare=$2 downloads=$3 status=$4 cache="$tmp/a b/cache" output got problem=""
    rm -rf "$cache" "$tmp/downloads"
    mkdir -p "$cache/sources"
    (cd "$cache/sources" && eval "$prepare")
    versions=()
    PATH="$stub:$PATH" fetch_sources "$cache" bookworm sample >"$tmp/output" 2>&1
    got=$?
    output=$(cat "$tmp/output")
    [ $((got != 0)) -eq "$status" ] || problem="ended with status $got"
    local made=0
    [ ! -f "$tmp/downloads" ] || made=$(wc -l <"$tmp/downloads")
    [ "$made" -eq "$downloads" ] || problem="$problem; downloaded $made times, not $downloads"
    if [ "$status" -eq 0 ]; then
        [ "${versions[sample]:-}" = 1.0-1 ] || problem="$problem; took version '${versions[sample]:-}'"
        [ ! -f "$tmp/downloads" ] || grep -qx "sample=1:1.0-1" "$tmp/downloads" ||
            problem="$problem; did not ask for the newest version"
    elif ! grep -q "missing: sample_1.0.orig.tar.xz" <<<"$output"; then
        problem="$problem; did not name the missing tarball"
    fi
    if [ -n "$problem" ]; then
        echo "$name: ${problem#; }"
        echo "$output" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
}

check "an empty cache is filled" ':' 1 0
check "a complete cache is kept" 'cp "$mirror"/sample_* .' 0 0
check "a .dsc without its tarballs is fetched again" 'cp "$mirror"/sample_1.0-1.dsc .' 1 0
check "a truncated tarball is fetched again" \
    'cp "$mirror"/sample_* . && truncate -s 5000 sample_1.0.orig.tar.xz' 1 0
check "a tarball of the right size with other bytes is fetched again" \
    'cp "$mirror"/sample_* . && printf x | dd of=sample_1.0-1.debian.tar.xz bs=1 seek=10 conv=notrunc 2>/dev/null' 1 0
check "a truncated .dsc is fetched again" 'cp "$mirror"/sample_* . && truncate -s 40 sample_1.0-1.dsc' 1 0
INTERRUPT=1 check "a download that stays interrupted fails naming the file" ':' 1 1
exit $((failures > 0))
