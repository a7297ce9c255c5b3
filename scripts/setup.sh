#!/usr/bin/env bash
# Installs what Brinelore needs on Debian 12, configures and builds one preset, and writes the
# generated assets into res/. Usage: scripts/setup.sh <preset>
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}

packages=(
    build-essential cmake ninja-build pkg-config python3-glad
    libglfw3-dev libglm-dev libassimp-dev libstb-dev libimgui-dev
    libsdl2-mixer-dev libsndfile1-dev libgtest-dev libgmock-dev
    libgl1-mesa-dri libglx-mesa0 xvfb xauth xdotool x11-utils python3 python3-xlib glslang-tools openbox
)
if [ "$preset" = asan ]; then packages+=(clang libclang-rt-14-dev); fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"

# Binary assets are made by the project's own deterministic generator.
"build/$preset/tools/assetgen/assetgen" res
