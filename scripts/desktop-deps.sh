#!/usr/bin/env bash
# Builds SDL2 and SDL2_ttf (and the FreeType they draw text with) for the window from Debian's
# own sources (the versions Debian ships), as static libraries, once: the result is cached
# (PIXELORA_DESKTOP_CACHE, default ~/.cache/pixelora-desktop) and reused by later builds and CI
# runs. Prints the install prefix on its last line.
#
# Why: Debian's shared SDL2 links its every backend (PulseAudio with its codecs, ALSA, Wayland,
# X11, DRM), and its SDL2_ttf links HarfBuzz with GLib: about 60 libraries loaded and relocated
# before the game's first line runs. Built here, SDL2 loads the X11 or Wayland and the sound
# libraries itself when it opens them, and text is laid out with FreeType's kerning.
set -euo pipefail

cache="${PIXELORA_DESKTOP_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pixelora-desktop}"
# Named after what is built, so a change of the options or the patch below builds anew beside
# the old one.
generation=4
prefix="$cache/prefix-$generation"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

sources="$cache/src"
# shellcheck source=scripts/debian-sources.sh
. "$(dirname "$0")/debian-sources.sh"
# The tools to fetch Debian's sources; the backends' headers come with libsdl2-dev (packages.sh).
need_packages dpkg-dev patch cmake ninja-build libsdl2-dev libfreetype-dev

mkdir -p "$prefix"
jobs=${PIXELORA_BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}

build() { # source directory, build name, cmake options...
    local source="$1" name="$2"
    shift 2
    local build="$cache/build-$name-$generation"
    cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@" > "$build.log"
    cmake --build "$build" -j "$jobs" >> "$build.log"
    cmake --install "$build" >> "$build.log"
}

echo "Building FreeType, SDL2 and SDL2_ttf from Debian's sources (once; cached in $cache)" >&2
# FreeType for SDL2_ttf's text, with Debian's patches but without what a TrueType font never
# needs (PNG colour bitmaps, Brotli for web fonts; Debian leaves out bzip2 and HarfBuzz too):
# four shared libraries (FreeType, libpng and Brotli's two) no longer loaded at every start.
freetype=$(fetch freetype freetype)
build "$freetype" freetype -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_HARFBUZZ=ON
sdl=$(fetch libsdl2 libsdl2)
# Debian's source stays as unpacked; the build is of a patched copy (the patch's head says what
# it changes and why).
patched="$cache/build-sdl2-$generation-source"
rm -rf "$patched"
cp -a "$sdl" "$patched"
patch -d "$patched" -p1 --quiet < "$(dirname "$0")/sdl2-x11-start.patch"
# Every display and sound backend SDL finds stays in, each loaded at run time (SDL's *_SHARED
# defaults). D-Bus goes: SDL uses it for input methods (the game takes no text) and to keep the
# screen saver off, which X11 does without it; loading it brings systemd's and its compressors'
# libraries into every start. Of X11's extensions, Xcursor (cursors of the program's own; the
# game keeps the default one) and XFixes (pointer confinement and barriers) go: one library
# loaded (two with XFixes') and three round trips to the server less at every start.
build "$patched" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_STATIC_PIC=ON -DSDL_TEST=OFF \
    -DSDL_DBUS=OFF -DSDL_IBUS=OFF -DSDL_FCITX=OFF -DSDL_X11_XCURSOR=OFF -DSDL_X11_XFIXES=OFF
ttf=$(fetch libsdl2-ttf libsdl2-ttf)
build "$ttf" ttf -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
touch "$prefix/.complete"
echo "$prefix"
