# shellcheck shell=bash
# Reading Debian source packages from the machine's own mirror: functions sourced by scripts/windows.sh
# and by its checks in tests/scripts/. The repository names no package server: a machine behind a company
# mirror may reach no other.

# fetch_sources CACHE SUITE NAME...: fills versions[NAME] with each source package's newest version in
# SUITE (without epoch) and makes sure CACHE/sources holds all its files, downloading what is missing or
# damaged: an interrupted download leaves a .dsc without its tarballs. apt runs with source lists, package
# lists and a cache of its own under CACHE/apt, so the machine's apt configuration and state are left alone.
declare -A versions
fetch_sources() {
    local cache=$1 suite=$2
    shift 2
    local apt_options=(-o Dir::Etc::sourcelist="$cache/apt/src.list"
        -o Dir::Etc::sourceparts="$cache/apt/src.list.d" -o Dir::State::Lists="$cache/apt/lists"
        -o Dir::Cache="$cache/apt/cache" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
        -o APT::Sandbox::User="$(id -un)")
    mkdir -p "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial" "$cache/sources"
    local list parts
    eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
    deb_src_lists "$list" "$parts" "$suite" "$cache/apt"
    # The lists are refreshed once a day and when the machine's sources change; a run without network keeps
    # the last ones.
    if [ -z "$(find "$cache/apt/lists" -name '*Sources*' -mtime -1 2>/dev/null)" ] ||
        ! cmp -s "$cache/apt/src.list" "$cache/apt/src.list.updated" ||
        ! cmp -s "$cache/apt/src.list.d/src.sources" "$cache/apt/src.sources.updated"; then
        if apt-get "${apt_options[@]}" -qq update; then
            cp "$cache/apt/src.list" "$cache/apt/src.list.updated"
            cp "$cache/apt/src.list.d/src.sources" "$cache/apt/src.sources.updated"
        else
            echo "warning: could not refresh the source lists; using the last ones"
        fi
    fi
    local name version candidate needed=()
    local -A full
    for name in "$@"; do
        version=""
        for candidate in $(apt-cache "${apt_options[@]}" showsrc --only-source "$name" |
            awk '/^Version:/ { print $2 }'); do
            if [ -z "$version" ] || dpkg --compare-versions "$candidate" gt "$version"; then
                version=$candidate
            fi
        done
        [ -n "$version" ] || { echo "No source package $name in the lists" >&2; return 1; }
        versions[$name]=${version#*:}
        full[$name]=$version
        source_checksums "$name" "$version" "${apt_options[@]}" | source_complete "$cache/sources" >/dev/null ||
            needed+=("$name=$version")
    done
    if [ ${#needed[@]} -gt 0 ]; then
        (cd "$cache/sources" && apt-get "${apt_options[@]}" -qq source --download-only "${needed[@]}")
    fi
    for name in "$@"; do
        source_checksums "$name" "${full[$name]}" "${apt_options[@]}" | source_complete "$cache/sources" ||
            { echo "Source package $name is incomplete in $cache/sources" >&2; return 1; }
    done
}

# deb_src_lists LIST PARTS SUITE OUT: writes OUT/src.list and OUT/src.list.d/src.sources, the source
# (deb-src) entries of every mirror that the one-line LIST (sources.list) and the files of the folder PARTS
# (*.list one-line, *.sources deb822) name for SUITE, with the components and options they give it. Each
# form is written in its own form, so a deb822 key given inline stays valid. Fails when no mirror names SUITE.
deb_src_lists() {
    local list=$1 parts=$2 suite=$3 out=$4 file
    rm -rf "$out/src.list.d"
    mkdir -p "$out/src.list.d"
    {
        [ ! -f "$list" ] || one_line_sources "$suite" <"$list"
        for file in "$parts"/*.list; do
            [ ! -f "$file" ] || one_line_sources "$suite" <"$file"
        done
    } | awk '!seen[$0]++' >"$out/src.list"
    for file in "$parts"/*.sources; do
        [ ! -f "$file" ] || deb822_sources "$suite" <"$file"
    done >"$out/src.list.d/src.sources"
    if [ ! -s "$out/src.list" ] && [ ! -s "$out/src.list.d/src.sources" ]; then
        echo "No apt source of this machine names the suite $suite" >&2
        return 1
    fi
}

# One-line entries: "deb [options] URI suite component...". A CD-ROM has no source packages.
one_line_sources() {
    awk -v suite="$1" '
        { sub(/^[ \t]+/, "") }
        /^#/ || ($1 != "deb" && $1 != "deb-src") { next }
        {
            sub(/[ \t]#.*/, "")
            options = ""; i = 2
            if ($2 ~ /^\[/) {
                options = $2
                while (options !~ /\]$/ && i < NF) { i++; options = options " " $i }
                options = options " "; i++
            }
            if ($(i + 1) != suite || $i ~ /^cdrom:/ || i + 2 > NF) next
            line = "deb-src " options $i " " suite
            for (j = i + 2; j <= NF; j++) line = line " " $j
            print line
        }'
}

# deb822 paragraphs: a paragraph whose Types hold deb or deb-src and whose Suites hold the suite is copied
# with only those two fields changed; "Enabled: no" ones are left out.
deb822_sources() {
    sed -e '/^#/d' -e 's/^[ \t]*$//' | awk -v suite="$1" '
        BEGIN { RS = ""; FS = "\n" }
        {
            types = 0; suites = 0; enabled = 1; text = ""
            for (i = 1; i <= NF; i++) {
                line = $i
                name = tolower(line); sub(/:.*/, "", name)
                value = line; sub(/^[^:]*:[ \t]*/, "", value)
                if (line ~ /^[ \t]/) name = ""
                if (name == "types") {
                    n = split(value, words, /[ \t]+/)
                    for (j = 1; j <= n; j++) if (words[j] == "deb" || words[j] == "deb-src") types = 1
                    line = "Types: deb-src"
                } else if (name == "suites") {
                    n = split(value, words, /[ \t]+/)
                    for (j = 1; j <= n; j++) if (words[j] == suite) suites = 1
                    line = "Suites: " suite
                } else if (name == "enabled" && tolower(value) ~ /^no/) {
                    enabled = 0
                }
                text = text line "\n"
            }
            if (types && suites && enabled) printf "%s%s", (printed++ ? "\n" : ""), text
        }'
}

# source_complete FOLDER: reads "sha256 size name" lines (a source record's Checksums-Sha256: the .dsc and
# every file it lists) and succeeds when each file is in FOLDER with that size and sum. It names what is
# missing or damaged, so that an interrupted download is fetched again.
source_complete() {
    local folder=$1 sum size name complete=0 files=0
    while read -r sum size name; do
        [ -n "$name" ] || continue
        files=$((files + 1))
        if [ ! -f "$folder/$name" ]; then
            echo "missing: $name"
            complete=1
        elif [ "$(stat -c %s "$folder/$name")" != "$size" ] ||
            [ "$(sha256sum <"$folder/$name" | cut -d' ' -f1)" != "$sum" ]; then
            echo "damaged: $name"
            complete=1
        fi
    done
    if [ "$files" -eq 0 ]; then
        echo "no file list"
        complete=1
    fi
    return $complete
}

# source_checksums NAME VERSION APT-OPTIONS...: the Checksums-Sha256 lines of that version's source record
# in apt's lists, which apt has checked against the mirror's signed release file.
source_checksums() {
    local name=$1 version=$2
    shift 2
    apt-cache "$@" showsrc --only-source "$name" | awk -v version="$version" '
        /^Package:/ { record = 0 }
        /^Version:/ { record = ($2 == version) }
        /^[^ ]/ { field = $1 }
        record && field == "Checksums-Sha256:" && /^ / { print $1, $2, $3 }'
}
