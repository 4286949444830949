#!/bin/sh
# Takes screenshots with the real binary, under a virtual X display when Xvfb is installed (as in
# CI), else with SDL's offscreen driver, and checks each PNG: it exists, has the window's size
# and is not one flat colour.
# usage: screenshot_test.sh PIXELORA PNG_CHECK WORK_DIR
set -eu
pixelora=$1
check=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT INT TERM

if command -v Xvfb >/dev/null 2>&1; then
    # -displayfd: Xvfb picks a free display and writes its number when it is ready.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    tries=0
    while [ ! -s "$work/display" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
    if [ -s "$work/display" ]; then
        DISPLAY=:$(cat "$work/display")
        export DISPLAY
        unset SDL_VIDEODRIVER || true
        echo "screenshot test: Xvfb on $DISPLAY"
    else
        echo "screenshot test: Xvfb did not start, using the offscreen driver"
        kill "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
        SDL_VIDEODRIVER=offscreen
        export SDL_VIDEODRIVER
    fi
else
    echo "screenshot test: no Xvfb, using the offscreen driver"
    SDL_VIDEODRIVER=offscreen
    export SDL_VIDEODRIVER
fi
# A sanitizer build reports leaks of the system libraries; they are not ours.
LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
# No sound device is needed or wanted here.
SDL_AUDIODRIVER=dummy
export SDL_AUDIODRIVER

# The logo at the start.
"$pixelora" --screenshot "$work/logo.png" --frames 240 --window-size 360x640
"$check" "$work/logo.png" 360 640

# The selection screen, from a script, at another size.
cat >"$work/select.txt" <<'SCRIPT'
frames 240
tap start
frames 30
SCRIPT
"$pixelora" --screenshot "$work/select.png" --frames 300 --window-size 450x800 "$work/select.txt"
"$check" "$work/select.png" 450 800

# A malformed script is refused with status 2 before anything runs.
printf 'jump 3\n' >"$work/bad.txt"
status=0
"$pixelora" --screenshot "$work/bad.png" --frames 10 "$work/bad.txt" 2>"$work/bad.err" || status=$?
if [ "$status" -ne 2 ] || [ -e "$work/bad.png" ]; then
    echo "a malformed script should stop with status 2 and no picture (status $status)"
    exit 1
fi
echo "screenshot test: passed"

# Narrow windows keep the whole casing: it ends as far from the right edge as it starts from the left.
for size in 400x800 405x900 360x800 420x1500; do
    "$pixelora" --screenshot "$work/narrow-$size.png" --frames 300 --window-size "$size" "$work/select.txt"
    "$check" "$work/narrow-$size.png" "${size%x*}" "${size#*x}" --mirrored-edges
done

# The help page over a small window.
"$pixelora" --screenshot "$work/help.png" --frames 300 --window-size 300x320 --show-help "$work/select.txt"
"$check" "$work/help.png" 300 320

# A second Pixelora on a data directory in use says so, and writes nothing there.
if command -v flock >/dev/null 2>&1; then
    mkdir -p "$work/in-use"
    status=0
    flock "$work/in-use/pixelora.lock" "$pixelora" --data-dir "$work/in-use" --screenshot "$work/second.png" --frames 5 \
        2>"$work/second.err" || status=$?
    if [ "$status" -eq 0 ] || ! grep -q "already running" "$work/second.err" || [ -e "$work/in-use/playerInfo.dat" ]; then
        echo "screenshot test: a second Pixelora on a directory in use did not stop cleanly (status $status)" >&2
        cat "$work/second.err" >&2
        exit 1
    fi
fi
