#!/bin/sh
# Re-takes the README's screenshots with `pixelora --screenshot` (no display needed).
# usage: app/tools/readme_screenshots.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/../.."
build=${1:-build}
shots=docs/screenshots
"$build/pixelora" --screenshot "$shots/selection.png" --frames 121 --window-size 540x960 "$shots/selection.sim"
"$build/pixelora" --screenshot "$shots/game.png" --frames 1100 --window-size 540x960 "$shots/game.sim"
echo "wrote $shots/selection.png and $shots/game.png"
