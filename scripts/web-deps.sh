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

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The toolchain, and the tools to fetch Debian's sources.
need=()
for package in emscripten dpkg-dev cmake ninja-build; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || need+=("$package")
done
sources_list=/etc/apt/sources.list.d/pixelora-deb-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "Adding Debian's source lines (deb-src) to $sources_list" >&2
    as_root tee "$sources_list" > /dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    as_root apt-get update
fi
if [ ${#need[@]} -gt 0 ]; then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi

export NODE_PATH=/usr/share/nodejs
mkdir -p "$cache/src" "$prefix"
jobs=$(nproc 2>/dev/null || echo 2)

fetch() { # source package -> its unpacked directory
    local package="$1"
    local found
    found=$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n1)
    if [ -z "$found" ]; then
        (cd "$cache/src" && apt-get source --download-only "$package" > /dev/null \
            && for dsc in "$package"_*.dsc; do dpkg-source --no-check -x "$dsc" > /dev/null; done)
        found=$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n1)
    fi
    echo "$found"
}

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
