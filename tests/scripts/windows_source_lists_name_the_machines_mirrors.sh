#!/usr/bin/env bash
# scripts/windows.sh reads source packages from the mirrors the machine's own apt sources name: one-line
# and deb822 files give deb-src entries for the suite with their mirror, components and options (an inline
# key included), and leave out other suites, CD-ROMs, comments, disabled entries and files apt ignores. apt
# itself then reads the written lists as those mirrors' source indexes. Sources that name no mirror for
# the suite are refused with a message.
set -uo pipefail
cd "$(dirname "$0")/../.."
source scripts/source-packages.sh
etc=$(mktemp -d)
trap 'rm -rf "$etc"' EXIT
mkdir -p "$etc/sources.list.d" "$etc/out"

cat >"$etc/sources.list" <<'LIST'
# the company mirror
deb http://mirror.example.com/debian/ bookworm main contrib non-free-firmware
deb-src http://mirror.example.com/debian/ bookworm main contrib non-free-firmware
deb http://mirror.example.com/debian/ bookworm-updates main
deb [arch=amd64 signed-by=/usr/share/keyrings/company.gpg] http://apt.company.example/debian bookworm main # ours
deb cdrom:[Debian GNU/Linux 12.5.0 _Bookworm_ - Official amd64 DVD Binary-1]/ bookworm contrib main
  deb http://indented.example/debian bookworm main
#deb http://commented.example/debian bookworm main
deb http://packages.example.com/apt cloud-sdk-bookworm main
LIST
cat >"$etc/sources.list.d/local.list" <<'LIST'
deb [ trusted=yes ] http://local.example/debian bookworm main
LIST
cat >"$etc/sources.list.d/debian.sources" <<'SOURCES'
Types: deb
# snapshot of the day
URIs: http://mirror.example.com/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://mirror.example.com/debian-security
Suites: bookworm-security
Components: main

Types: deb deb-src
URIs: http://inline.example/debian
Suites: bookworm
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEZQAAABYJKwYBBAHaRw8BAQdA
 -----END PGP PUBLIC KEY BLOCK-----

Enabled: no
Types: deb
URIs: http://off.example/debian
Suites: bookworm
Components: main
SOURCES
cat >"$etc/sources.list.d/node.sources.disabled" <<'SOURCES'
Types: deb
URIs: http://ignored.example/debian
Suites: bookworm
Components: main
SOURCES

failures=0
fail() { echo "$*"; failures=$((failures + 1)); }

expected_list='deb-src http://mirror.example.com/debian/ bookworm main contrib non-free-firmware
deb-src [arch=amd64 signed-by=/usr/share/keyrings/company.gpg] http://apt.company.example/debian bookworm main
deb-src http://indented.example/debian bookworm main
deb-src [ trusted=yes ] http://local.example/debian bookworm main'
expected_sources='Types: deb-src
URIs: http://mirror.example.com/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://inline.example/debian
Suites: bookworm
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEZQAAABYJKwYBBAHaRw8BAQdA
 -----END PGP PUBLIC KEY BLOCK-----'

if ! deb_src_lists "$etc/sources.list" "$etc/sources.list.d" bookworm "$etc/out"; then
    fail "the sample sources were refused"
fi
for pair in "src.list:$expected_list" "src.list.d/src.sources:$expected_sources"; do
    file=${pair%%:*}
    if [ "$(cat "$etc/out/$file" 2>/dev/null)" != "${pair#*:}" ]; then
        fail "$file differs from the expected entries:"
        diff <(echo "${pair#*:}") "$etc/out/$file" | sed 's/^/    /'
    fi
done

targets=$(apt-get -o Dir::Etc::sourcelist="$etc/out/src.list" -o Dir::Etc::sourceparts="$etc/out/src.list.d" \
    -o Dir::State::Lists="$etc/lists" indextargets --no-release-info \
    --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' 2>/dev/null | sort -u)
expected_targets='deb-src http://apt.company.example/debian/ bookworm main
deb-src http://indented.example/debian/ bookworm main
deb-src http://inline.example/debian/ bookworm main
deb-src http://local.example/debian/ bookworm main
deb-src http://mirror.example.com/debian/ bookworm contrib
deb-src http://mirror.example.com/debian/ bookworm main
deb-src http://mirror.example.com/debian/ bookworm non-free-firmware'
if [ "$targets" != "$expected_targets" ]; then
    fail "apt reads other source indexes from the written lists:"
    diff <(echo "$expected_targets") <(echo "$targets") | sed 's/^/    /'
fi

echo 'deb http://mirror.example.com/debian trixie main' >"$etc/sources.list"
rm "$etc/sources.list.d"/*
if message=$(deb_src_lists "$etc/sources.list" "$etc/sources.list.d" bookworm "$etc/out" 2>&1); then
    fail "sources without the suite were accepted"
elif ! grep -q "names the suite bookworm" <<<"$message"; then
    fail "sources without the suite were refused without saying why: $message"
fi
exit $((failures > 0))
