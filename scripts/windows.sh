#!/usr/bin/env bash
# Builds Brinelore for 64-bit Windows on Debian 12: cross-compiles the libraries from Debian's source
# packages with MinGW-w64 into a cache outside the checkout (once per set of versions and options), builds
# the program and the capture tool with the `windows` preset, and writes the self-contained package
# build/windows/Brinelore-win64/ and build/windows/Brinelore-win64.zip.
# Usage: scripts/windows.sh
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
checkout=$PWD
source scripts/source-packages.sh
triplet=x86_64-w64-mingw32
jobs=$(nproc)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/brinelore
out=$checkout/build/windows
package=$out/Brinelore-win64
started=$SECONDS
step() { echo "== $* ($((SECONDS - started)) s)"; }

# The source packages the libraries are built from, by Debian source name, from this Debian release (the
# recipes below follow its versions).
sources=(glfw3 libsdl2 libsdl2-mixer assimp imgui zlib glm libstb)
suite=bookworm

# scripts/setup.sh's packages (the native generator and the tests' tools) and the cross build's own.
install_packages() {
    local packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev libutfcpp-dev dpkg-dev imagemagick zip unzip
        wine wine64) shared
    shared=$(scripts/setup.sh --packages)
    read -ra shared -d '' <<<"$shared" || true
    packages+=("${shared[@]}")
    local missing=() p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "${missing[@]}"
}

# Unpacks one source package's upstream tree into the scratch folder and prints its path.
unpack() {
    local name=$1 dir=$work/$1
    rm -rf "$dir"
    # apt has checked the files against the signed lists; dpkg-source's own signature check only warns.
    dpkg-source -x --skip-debianization "$cache/sources/${name}_${versions[$name]}.dsc" "$dir" \
        >"$dir.log" 2>&1 || { cat "$dir.log" >&2; return 1; }
    echo "$dir"
}

# One CMake library build into the prefix, with the project's own toolchain file.
cmake_library() {
    local src=$1 build=$work/build-$(basename "$1")
    shift
    cmake -S "$src" -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$checkout/cmake/WindowsToolchain.cmake" -DBRINELORE_WINDOWS_PREFIX="$prefix" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib "$@" >"$build.log" 2>&1 ||
        { tail -n 40 "$build.log"; return 1; }
    cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -n 40 "$build.log"; return 1; }
    cmake --install "$build" >>"$build.log" 2>&1 || { tail -n 40 "$build.log"; return 1; }
}

licence() { mkdir -p "$prefix/licences"; cp "$2" "$prefix/licences/$1.txt"; }

# A pkg-config file for a library installed into the prefix without one of its own: its headers in
# include/FOLDER, LIBRARIES in lib/. pkg-config splits its fields at spaces, hence the escaped prefix.
pc_file() {
    local name=$1 version=$2 folder=$3 libraries=$4 escaped=${prefix// /\\ }
    mkdir -p "$prefix/lib/pkgconfig"
    printf 'prefix=%s\nName: %s\nDescription: %s for Brinelore on Windows\nVersion: %s\n' \
        "$escaped" "$name" "$name" "$version" >"$prefix/lib/pkgconfig/$name.pc"
    printf 'Cflags: -I%s/include/%s\nLibs: -L%s/lib %s\n' "$escaped" "$folder" "$escaped" "$libraries" \
        >>"$prefix/lib/pkgconfig/$name.pc"
}

build_glfw() {
    local src
    src=$(unpack glfw3)
    cmake_library "$src" -DBUILD_SHARED_LIBS=OFF -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF \
        -DGLFW_BUILD_DOCS=OFF
    licence GLFW "$src/LICENSE.md"
}

# SDL2 as a DLL: SDL2_mixer's package configuration names only a shared SDL2_mixer, which needs it. Of the
# subsystems the program does not use only video stays (SDL's Windows entry points live in its driver).
build_sdl2() {
    local src
    src=$(unpack libsdl2)
    cmake_library "$src" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
        -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
        -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF -DSDL_VULKAN=OFF \
        -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_DIRECTX=OFF -DSDL_XINPUT=OFF -DSDL_RENDER_D3D=OFF \
        -DSDL_CCACHE=OFF
    licence SDL2 "$src/LICENSE.txt"
}

# SDL2_mixer with its own Ogg Vorbis (stb_vorbis) and FLAC (dr_flac) decoders and no other codec.
build_sdl2_mixer() {
    local src
    src=$(unpack libsdl2-mixer)
    cmake_library "$src" -DBUILD_SHARED_LIBS=ON -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=ON -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_FLAC_DRFLAC=ON \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF
    licence SDL2_mixer "$src/LICENSE.txt"
    sed -n '/^This software is available under 2 licenses/,$p' \
        "$src/src/codecs/stb_vorbis/stb_vorbis.h" >"$prefix/licences/stb_vorbis.txt"
    licence dr_flac "$src/src/codecs/dr_libs/LICENSE"
}

# zlib is MinGW-w64's static libz.a; minizip's unzip comes from zlib's own contrib folder.
build_minizip() {
    local src dir=$work/minizip
    src=$(unpack zlib)
    mkdir -p "$dir" "$prefix/include/minizip" "$prefix/lib"
    local f
    for f in ioapi unzip iowin32; do
        $triplet-gcc-posix -O2 -w -c "$src/contrib/minizip/$f.c" -o "$dir/$f.o"
        cp "$src/contrib/minizip/$f.h" "$prefix/include/minizip/"
    done
    cp "$src/contrib/minizip/crypt.h" "$prefix/include/minizip/"
    $triplet-ar rcs "$prefix/lib/libminizip.a" "$dir"/*.o
    pc_file minizip "${versions[zlib]}" minizip "-lminizip -lz"
    licence zlib "$src/LICENSE"
    sed -n '1,/\*\//p' "$src/contrib/minizip/unzip.h" >"$prefix/licences/minizip.txt"
}

# Assimp with the Collada importer alone and no exporter, static. Debian's tarball leaves out the bundled
# utf8cpp and stb_image: the folders it looks for point at libutfcpp-dev's headers and libstb's sources.
build_assimp() {
    local src stb
    src=$(unpack assimp)
    stb=$(unpack libstb)
    mkdir -p "$src/contrib/utf8cpp"
    ln -sfn /usr/include/utf8cpp "$src/contrib/utf8cpp/source"
    ln -sfn "$stb" "$src/contrib/stb"
    cmake_library "$src" -DBUILD_SHARED_LIBS=OFF -DASSIMP_BUILD_ALL_IMPORTERS_BY_DEFAULT=OFF \
        -DASSIMP_BUILD_COLLADA_IMPORTER=ON -DASSIMP_NO_EXPORT=ON -DASSIMP_BUILD_TESTS=OFF \
        -DASSIMP_BUILD_ASSIMP_TOOLS=OFF -DASSIMP_BUILD_SAMPLES=OFF -DASSIMP_BUILD_ZLIB=OFF \
        -DASSIMP_WARNINGS_AS_ERRORS=OFF -DASSIMP_INSTALL_PDB=OFF -DASSIMP_IGNORE_GIT_HASH=ON \
        -DZLIB_LIBRARY="/usr/$triplet/lib/libz.a" -DZLIB_INCLUDE_DIR="/usr/$triplet/include"
    licence Assimp "$src/LICENSE"
}

# stb's image reader and writer as the small library the project links (what libstb is on Debian).
build_stb() {
    local src dir=$work/stb
    src=$(unpack libstb)
    mkdir -p "$dir" "$prefix/include/stb" "$prefix/lib"
    printf '#define STB_%s_IMPLEMENTATION\n#include "stb_%s.h"\n' IMAGE image IMAGE_WRITE image_write \
        >"$dir/stb.c"
    $triplet-gcc-posix -O2 -w -I"$src" -c "$dir/stb.c" -o "$dir/stb.o"
    $triplet-ar rcs "$prefix/lib/libstb.a" "$dir/stb.o"
    cp "$src"/stb_*.h "$prefix/include/stb/"
    pc_file stb "${versions[libstb]}" stb -lstb
    licence stb "$src/LICENSE"
}

# Dear ImGui's core as a static library; the two back ends are compiled by the project, as on Debian.
build_imgui() {
    local src dir=$work/imgui-objects f
    src=$(unpack imgui)
    mkdir -p "$dir" "$prefix/include/imgui/backends" "$prefix/share/imgui/backends" "$prefix/lib"
    for f in imgui imgui_draw imgui_tables imgui_widgets imgui_demo; do
        $triplet-g++-posix -O2 -w -std=c++17 -I"$src" -c "$src/$f.cpp" -o "$dir/$f.o"
    done
    $triplet-ar rcs "$prefix/lib/libimgui.a" "$dir"/*.o
    cp "$src"/*.h "$prefix/include/imgui/"
    cp "$src"/backends/imgui_impl_{glfw,opengl3}.h "$src/backends/imgui_impl_opengl3_loader.h" \
        "$prefix/include/imgui/backends/"
    cp "$src"/backends/imgui_impl_{glfw,opengl3}.cpp "$prefix/share/imgui/backends/"
    pc_file imgui "${versions[imgui]}" imgui -limgui
    licence "Dear ImGui" "$src/LICENSE.txt"
}

# glm is headers only; a package configuration gives them the glm::glm target the project links.
install_glm() {
    local src
    src=$(unpack glm)
    mkdir -p "$prefix/include" "$prefix/lib/cmake/glm"
    cp -r "$src/glm" "$prefix/include/"
    cat >"$prefix/lib/cmake/glm/glmConfig.cmake" <<EOF
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
EOF
    licence glm "$src/copying.txt"
}

# Two independent chains side by side: much of a CMake build is its configure step, which uses one core.
# The second chain runs in a process group of its own (job control on while it starts), so that a failure
# or an interruption of this script ends it with all its compilers (see the trap below).
build_libraries() {
    set -m
    (build_glfw; build_sdl2; build_sdl2_mixer) &
    background=$!
    set +m
    build_minizip
    build_assimp
    build_stb
    build_imgui
    install_glm
    wait "$background"
    background=""
}

# The cache is keyed by everything that shapes the libraries: the source versions, the toolchain's
# packages, the toolchain file and the build recipes above.
library_key() {
    {
        local name
        for name in "${sources[@]}"; do echo "$name ${versions[$name]}"; done
        dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
            libz-mingw-w64-dev libutfcpp-dev
        cat cmake/WindowsToolchain.cmake
        declare -f cmake_library pc_file unpack build_libraries build_glfw build_sdl2 build_sdl2_mixer \
            build_minizip build_assimp build_stb build_imgui install_glm
    } | sha256sum | cut -c1-16
}

# The binary assets come from the native generator, which is deterministic: the same sources give the same
# files on every platform. It is built in an existing native build folder, or else in a folder of its own
# without the tests, whose tools a machine that only packages does not need.
native_generator() {
    local dir
    for dir in build/test build/release build/debug; do
        if [ -f "$dir/CMakeCache.txt" ] && grep -q '^BRINELORE_TOOLS:BOOL=ON' "$dir/CMakeCache.txt"; then
            break
        fi
        dir=""
    done
    if [ -z "$dir" ]; then
        dir=build/assetgen
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRINELORE_TESTS=OFF "${launcher[@]}" >/dev/null
    fi
    cmake --build "$dir" --target assetgen >/dev/null
    generator=$checkout/$dir/tools/assetgen/assetgen
}

# Windows' own DLLs (as in a fresh installation) that the package may import; everything else it imports
# must sit in its folder.
system_dlls=" advapi32 cfgmgr32 comdlg32 dinput8 dwmapi gdi32 imm32 kernel32 msvcrt ntdll ole32 oleaut32 "
system_dlls+=" opengl32 setupapi shell32 shlwapi user32 uxtheme version winmm ws2_32 "
check_imports() {
    local file dll bad=0
    for file in "$package"/*.exe "$package"/*.dll; do
        for dll in $($triplet-objdump -p "$file" | awk '/DLL Name:/ { print $3 }'); do
            if [ -f "$package/$dll" ]; then continue; fi
            case $system_dlls in *" $(echo "${dll%.*}" | tr 'A-Z' 'a-z') "*) continue ;; esac
            echo "$(basename "$file") imports $dll, which is neither a Windows DLL nor in the package" >&2
            bad=1
        done
    done
    return $bad
}

# Text files for Windows users get CRLF line ends (Notepad before Windows 10 shows LF files on one line).
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }

# Runs at the same time (tests of several checkouts) take turns: they share the cache and may share build/.
mkdir -p "$cache"
exec 9>"$cache/lock"
flock 9

# Whatever ends the script ends the library chain running beside it and removes the scratch folder.
background=""
work=""
stop() {
    [ -z "$background" ] || kill -TERM -- "-$background" 2>/dev/null || true
    [ -z "$work" ] || rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

step "packages"
install_packages
step "library sources"
fetch_sources "$cache" "$suite" "${sources[@]}"
key=$(library_key)
prefix=$cache/win64-$key
if [ ! -f "$prefix/complete" ]; then
    step "libraries (new set $key: this takes several minutes)"
    rm -rf "$prefix"
    work=$(mktemp -d "$cache/work.XXXXXX")
    build_libraries
    touch "$prefix/complete"
    rm -rf "$work"
    work=""
fi
# The toolchain file finds the libraries through this link when no prefix is given.
ln -sfn "$prefix" "$cache/win64"

step "native asset generator"
native_generator

step "Brinelore"
# A build folder configured against another set of libraries keeps that set's paths in its cache, and the
# old set may be gone: configure it afresh.
fresh=()
if [ -f "$out/CMakeCache.txt" ] && ! grep -qxF "BRINELORE_WINDOWS_PREFIX:PATH=$prefix" "$out/CMakeCache.txt"; then
    fresh=(--fresh)
fi
cmake --preset windows "${fresh[@]}" -DBRINELORE_WINDOWS_PREFIX="$prefix" "${launcher[@]}" >/dev/null
cmake --build --preset windows
# The built programs run in place under Wine too, the capture tool for the tests among them. The DLLs are
# always those of this library set, even when the ones there are newer (a run on an older set).
for dll in SDL2.dll SDL2_mixer.dll; do
    cp --remove-destination "$prefix/bin/$dll" "$out/"
    cp --remove-destination "$prefix/bin/$dll" "$out/tools/capture/"
done

step "package"
rm -rf "$package" "$out/Brinelore-win64.zip"
mkdir -p "$package/res" "$package/licences"
$triplet-strip -o "$package/Brinelore.exe" "$out/brinelore.exe"
for dll in SDL2.dll SDL2_mixer.dll; do
    $triplet-strip -o "$package/$dll" "$prefix/bin/$dll"
done
cp -r res/shaders res/presets "$package/res/"
"$generator" "$package/res" >/dev/null
crlf packaging/windows/README.txt "$package/README.txt"
for file in "$prefix"/licences/*.txt; do
    crlf "$file" "$package/licences/$(basename "$file")"
done
# What the build machine's packages put into the program: the OpenGL loader glad generated, and the C and
# C++ runtimes, winpthreads and the CRT start-up code, linked in statically.
crlf /usr/share/doc/python3-glad/copyright "$package/licences/glad.txt"
crlf /usr/share/doc/gcc-mingw-w64-base/copyright "$package/licences/MinGW-w64 GCC runtime.txt"
crlf /usr/share/doc/mingw-w64-x86-64-dev/copyright "$package/licences/MinGW-w64 CRT and winpthreads.txt"
crlf packaging/windows/LICENCES.txt "$package/licences/README.txt"
check_imports
(cd "$out" && zip -qrX Brinelore-win64.zip Brinelore-win64)
step "done: $out/Brinelore-win64.zip ($(du -h "$out/Brinelore-win64.zip" | cut -f1))"
