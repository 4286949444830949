#!/usr/bin/env bash
# Builds SDL2 and SDL2_ttf for the window from Debian's own sources (the versions Debian ships),
# as static libraries, once: the result is cached (PIXELORA_DESKTOP_CACHE, default
# ~/.cache/pixelora-desktop) and reused by later builds and CI runs. Prints the install prefix
# on its last line.
#
# Why: Debian's shared SDL2 links its every backend (PulseAudio with its codecs, ALSA, Wayland,
# X11, DRM), and its SDL2_ttf links HarfBuzz with GLib: about 60 libraries loaded and relocated
# before the game's first line runs. Built here, SDL2 loads the X11 or Wayland and the sound
# libraries itself when it opens them, and text is laid out with FreeType's kerning.
set -euo pipefail

cache="${PIXELORA_DESKTOP_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pixelora-desktop}"
# Named after what is built, so a change of the options below builds anew beside the old one.
prefix="$cache/prefix-2"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

sources="$cache/src"
# shellcheck source=scripts/debian-sources.sh
. "$(dirname "$0")/debian-sources.sh"
# The tools to fetch Debian's sources; the backends' headers come with libsdl2-dev (packages.sh).
need_packages dpkg-dev cmake ninja-build libsdl2-dev libfreetype-dev

mkdir -p "$prefix"
jobs=$(nproc 2>/dev/null || echo 2)

build() { # source directory, build name, cmake options...
    local source="$1" name="$2"
    shift 2
    cmake -S "$source" -B "$cache/build-$name-2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@" > "$cache/build-$name-2.log"
    cmake --build "$cache/build-$name-2" -j "$jobs" >> "$cache/build-$name-2.log"
    cmake --install "$cache/build-$name-2" >> "$cache/build-$name-2.log"
}

echo "Building SDL2 and SDL2_ttf from Debian's sources (once; cached in $cache)" >&2
sdl=$(fetch libsdl2 libsdl2)
# Every display and sound backend SDL finds stays in, each loaded at run time (SDL's *_SHARED
# defaults). D-Bus goes: SDL uses it for input methods (the game takes no text) and to keep the
# screen saver off, which X11 does without it; loading it brings systemd's and its compressors'
# libraries into every start.
build "$sdl" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_STATIC_PIC=ON -DSDL_TEST=OFF \
    -DSDL_DBUS=OFF -DSDL_IBUS=OFF -DSDL_FCITX=OFF
ttf=$(fetch libsdl2-ttf libsdl2-ttf)
build "$ttf" ttf -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
touch "$prefix/.complete"
echo "$prefix"
