#!/usr/bin/env bash
# Builds SDL2, SDL2_mixer, freetype and SDL2_ttf for the web from Debian's own sources, once:
# the result is cached (PIXELORA_WEB_CACHE, default ~/.cache/pixelora-web) and reused by later
# builds and CI runs. Prints the install prefix on its last line.
set -euo pipefail

cache="${PIXELORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pixelora-web}"
prefix="$cache/prefix"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

sources="$cache/src"
# shellcheck source=scripts/debian-sources.sh
. "$(dirname "$0")/debian-sources.sh"
# The toolchain, and the tools to fetch Debian's sources.
need_packages emscripten dpkg-dev cmake ninja-build

export NODE_PATH=/usr/share/nodejs
mkdir -p "$prefix"
jobs=$(nproc 2>/dev/null || echo 2)

build() { # source directory, build name, cmake options...
    local source="$1" name="$2"
    shift 2
    emcmake cmake -S "$source" -B "$cache/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" > "$cache/build-$name.log"
    cmake --build "$cache/build-$name" -j "$jobs" >> "$cache/build-$name.log"
    cmake --install "$cache/build-$name" >> "$cache/build-$name.log"
}

sdl=$(fetch libsdl2 libsdl2)
build "$sdl" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
mixer=$(fetch libsdl2-mixer libsdl2-mixer)
build "$mixer" mixer -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON
freetype=$(fetch freetype freetype)
build "$freetype" freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
ttf=$(fetch libsdl2-ttf libsdl2-ttf)
build "$ttf" ttf -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
touch "$prefix/.complete"
echo "$prefix"
