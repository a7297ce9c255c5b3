#!/usr/bin/env bash
# The generator's output depends on nothing but its source, across processes too: two runs of the real
# binary, each in a process of its own started from a different folder, write byte-identical trees. State
# that one process shares between its runs (a seed, an address order, memory left over) can't hide here.
# Usage: assetgen_two_processes.sh ASSETGEN
set -euo pipefail
assetgen=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/a" "$work/b" "$work/elsewhere"
(cd "$work/a" && "$assetgen" "$work/a/res" --presets >/dev/null)
(cd "$work/elsewhere" && "$assetgen" "$work/b/res" --presets >/dev/null)

# The comparison must see a whole tree: every kind of asset, none of them empty.
for file in textures/ocean/dudv.png textures/land/normal.jpg textures/land/height.png textures/clouds.png \
    models/fishes/Dolphin.dae models/fishes/Grass1.dae sfx/bg.ogg sfx/waves.flac presets/camera.txt \
    presets/paths.txt presets/Grass0.txt; do
    [ -s "$work/a/res/$file" ] || { echo "the first run wrote no $file"; exit 1; }
done
if ! diff -r -q "$work/a/res" "$work/b/res"; then
    echo "two runs of $assetgen wrote different trees"
    exit 1
fi
echo "$(find "$work/a/res" -type f | wc -l) files, byte-identical in both runs"
