#!/bin/sh
# Installs the build into a scratch tree and checks it as a desktop would: the programs, the data,
# the icon, the .desktop entry and the AppStream metadata (with Debian's validators); then builds
# the Debian package, unpacks it and starts the game from it.
# usage: install_test.sh BUILD_DIR PNG_CHECK WORK_DIR
set -eu
build=$1
check=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
id=com.pixelora.Pixelora

cmake --install "$build" --prefix "$work/usr" >"$work/install.log"
for file in bin/pixelora bin/pixelora-sim share/pixelora/data/screen/layout.json \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/icons/hicolor/256x256/apps/$id.png; do
    if [ ! -e "$work/usr/$file" ]; then
        echo "install test: $file is not installed" >&2
        exit 1
    fi
done
"$check" "$work/usr/share/icons/hicolor/256x256/apps/$id.png" 256 256
desktop-file-validate "$work/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/usr/share/metainfo/$id.metainfo.xml"

# The package: its files live under /usr, it names what it needs, and the game starts from it.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/package/pixelora_*.deb)
# SDL2 as Debian's library, or built in with the display libraries it loads.
dpkg-deb --field "$deb" Depends | grep -qE 'libsdl2|libx11-6' || { echo "install test: the package needs SDL2 or the X libraries but does not say so" >&2; exit 1; }
dpkg-deb --contents "$deb" | grep -q "./usr/share/applications/$id.desktop"
dpkg-deb -x "$deb" "$work/root"
# The unpacked game must find its own data, not the source tree's.
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
    "$work/root/usr/bin/pixelora" --screenshot "$work/started.png" --frames 60 --window-size 270x480
"$check" "$work/started.png" 270 480
echo "install test: installed tree and package are fine"
