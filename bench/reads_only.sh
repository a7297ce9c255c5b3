#!/usr/bin/env bash
# Runs the benchmark with every fragment shader cut down to the texture reads its picture takes
# (bench/reads-only), next to the same floors: what the frame costs before any shading arithmetic, the
# least any shader set reading the same textures can cost on this renderer.
#
#   bench/reads_only.sh BENCHMARK [benchmark options]
#
# The benchmark runs in a scratch folder whose res/ is the repository's, except that its shaders are the
# current ones with the reads-only fragment shaders laid over them; the vertex shaders stay as they are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
benchmark=$(realpath "$1")
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/res"
for entry in "$root"/res/*; do
    [ "$(basename "$entry")" = shaders ] || ln -s "$entry" "$work/res/"
done
cp -r "$root/res/shaders" "$work/res/shaders"
cp "$root"/bench/reads-only/*.frag "$work/res/shaders/"
cd "$work"
"$benchmark" "$@"
