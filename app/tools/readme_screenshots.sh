#!/bin/sh
# Re-takes the README's screenshots with `pixelora --screenshot` (no display needed).
# usage: app/tools/readme_screenshots.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/../.."
build=${1:-build}
shots=docs/screenshots
"$build/pixelora" --screenshot "$shots/selection.png" --frames 121 --window-size 540x960 "$shots/selection.sim"
"$build/pixelora" --screenshot "$shots/game.png" --frames 900 --window-size 540x960 "$shots/game.sim"
for skin in pink black green; do
    "$build/pixelora" --screenshot "$shots/skin-$skin.png" --frames 900 --window-size 540x960 "$shots/skin-$skin.sim"
done
echo "wrote $shots/selection.png, $shots/game.png and $shots/skin-pink.png, skin-black.png, skin-green.png"
