#!/bin/sh
# Makes docs/skin-pink.png, skin-black.png and skin-green.png: brick puzzle I a few seconds in,
# in each casing. usage: docs/skin-screenshots.sh PATH-TO-pixelora
set -eu
pixelora=${1:-build/pixelora}
docs=$(dirname "$0")
script=$(mktemp)
trap 'rm -f "$script"' EXIT
for skin in Pink Black Green; do
    printf 'frames 2\ntap settings\nclick Select%sSkin\nclick settingMenuBack\nframes 1\ntap start\nframes 2\ntap start\nseconds 6\ntap left\nseconds 3\n' \
        "$skin" >"$script"
    SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "$pixelora" --screenshot "$docs/skin-$(echo "$skin" | tr 'A-Z' 'a-z').png" \
        --frames 900 --window-size 540x960 "$script"
done
