#!/bin/sh
# Measures the window as a whole process while a brick puzzle plays, under a virtual X display:
# CPU (% of one core over 20 s of play), peak memory (VmHWM) and the time from the start of the
# process to its first picture on screen (the window mapped and no longer one flat colour, as
# seen from outside). With --ltris it measures Debian's ltris the same way (install it first:
# apt-get install ltris; it is not a dependency of Pixelora).
# usage: [WINDOW_SIZE=WxH] bench/window/measure_window.sh [BUILD_DIR] [--ltris]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
also_ltris=${2:-}
work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

g++ -O2 -o "$work/x11_helper" "$here/x11_helper.cpp" -lX11 /usr/lib/x86_64-linux-gnu/libXtst.so.6 \
    $(pkg-config --cflags --libs sdl2 SDL2_image)
Xvfb -displayfd 3 -screen 0 2048x2048x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
while [ ! -s "$work/display" ]; do sleep 0.05; done
DISPLAY=:$(cat "$work/display")
export DISPLAY
SDL_AUDIODRIVER=dummy
export SDL_AUDIODRIVER
ticks_per_second=$(getconf CLK_TCK)

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now_ns() { date +%s%N; }

# Prints "CPU% PEAK_MB FIRST_FRAME_MS" for the process $app_pid started at $1, whose window title
# contains $2, after its first frame was seen at $3; the game is running from now on.
measure() {
    started=$1
    first=$3
    sleep 3
    before=$(ticks "$app_pid")
    sleep 20
    after=$(ticks "$app_pid")
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$app_pid/status")
    shot=$work/$(echo "$2" | tr 'A-Z ' 'a-z_').png
    "$work/x11_helper" shot "$2" "$shot" || true
    cp "$shot" "${BENCH_SHOTS:-$work}/" 2>/dev/null || true
    awk -v b="$before" -v a="$after" -v t="$ticks_per_second" -v p="$peak" -v s="$started" -v f="$first" \
        'BEGIN { printf "%5.1f %%   %6.1f MB   %6.0f ms\n", (a - b) * 100 / t / 20, p / 1024, (f - s) / 1e6 }'
}

# Pixelora: leave the logo, start brick puzzle I, let the pieces fall (now and then moved).
cat >"$work/play.sim" <<'SCRIPT'
frames 30
tap start
frames 30
tap start
seconds 4
tap left
seconds 4
tap right
seconds 4
tap fire
seconds 4
tap left
tap left
seconds 4
tap right
seconds 4
tap fire
seconds 30
SCRIPT
mkdir -p "$work/data"
started=$(now_ns)
size=${WINDOW_SIZE:-540x960}
"$build/pixelora" --replay "$work/play.sim" --window-size "$size" --data-dir "$work/data" 2>"$work/pixelora.log" &
app_pid=$!
first=$("$work/x11_helper" wait Pixelora)
sleep 1
printf 'pixelora (brick puzzle I, %s):  ' "$size"
measure "$started" Pixelora "$first"
kill -TERM "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=

if [ "$also_ltris" = "--ltris" ]; then
    # A fresh home, so ltris starts with its own defaults (game type Demo, changed to Classic).
    mkdir -p "$work/home"
    started=$(now_ns)
    HOME=$work/home /usr/games/ltris >"$work/ltris.log" 2>&1 &
    app_pid=$!
    first=$("$work/x11_helper" wait LTris)
    sleep 1
    # New Game; the game type from Demo to Classic; Start Game.
    "$work/x11_helper" keys LTris click:160,268 sleep:300 click:160,327 sleep:300 click:160,225
    printf 'ltris (classic, 640x480):            '
    measure "$started" LTris "$first"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=
fi
