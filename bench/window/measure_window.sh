#!/bin/sh
# Measures the window as a whole process under a virtual X display, two builds side by side in
# one run (BEFORE and AFTER take turns, ROUNDS rounds, medians printed), against the goals:
#   - exec to first frame drawn (the window mapped and no longer one flat colour, seen from
#     outside; the helper starts the program itself, so its own start-up is not counted), with a
#     sound device (SDL's dummy driver) and with none (no driver answers);
#   - peak memory (VmHWM) over a whole session: selection, play, game over, finish menu;
#   - CPU (% of one core, every thread) at the selection screen, in brick puzzle I with a key
#     every 0.4 s and with a press every 0.1 s (the same replayed rhythm in both builds).
# usage: [ROUNDS=5] [WINDOW_SIZE=WxH] bench/window/measure_window.sh BEFORE_BUILD_DIR [AFTER_BUILD_DIR]
# With one build directory only that build is measured.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
before=$1
after=${2:-}
rounds=${ROUNDS:-5}
size=${WINDOW_SIZE:-540x960}
work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

g++ -O2 -o "$work/x11_helper" "$here/x11_helper.cpp" -lX11 -lXext /usr/lib/x86_64-linux-gnu/libXtst.so.6 \
    $(pkg-config --cflags --libs sdl2 SDL2_image)
Xvfb -displayfd 3 -screen 0 2048x2048x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
while [ ! -s "$work/display" ]; do sleep 0.05; done
DISPLAY=:$(cat "$work/display")
export DISPLAY
ticks_per_second=$(getconf CLK_TCK)

# The program is the helper's child, not the shell's: wait until it is gone (or a zombie).
stop_app() {
    n=0
    while [ $n -lt 250 ] && [ -e "/proc/$app_pid" ] && ! grep -q '^State:.*Z' "/proc/$app_pid/status" 2>/dev/null; do
        sleep 0.02
        n=$((n + 1))
    done
}
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Each thread's time on a core in ns ("tid ns" lines), from the scheduler's own count.
thread_times() {
    for task in /proc/"$1"/task/*; do
        read -r ns rest 2>/dev/null <"$task/schedstat" && echo "${task##*/} $ns"
    done
}
now_ns() { date +%s%N; }
# Sleeps until $1 ns (wall clock).
sleep_until() { awk -v t="$1" -v n="$(now_ns)" 'BEGIN { d = (t - n) / 1e9; if (d > 0) system("sleep " d) }'; }
# CPU % of one core of $app_pid from $1 to $2 seconds after the first frame at $3. Counted in ns
# over every thread (10 ms ticks would make each figure +-0.1 %); a thread that ended in between
# took its count with it, and then the process's ticks (which keep it) are used instead.
cpu_between() {
    sleep_until $(($3 + $1 * 1000000000))
    from=$(ticks "$app_pid")
    thread_times "$app_pid" >"$work/threads.from"
    sleep_until $(($3 + $2 * 1000000000))
    to=$(ticks "$app_pid")
    thread_times "$app_pid" >"$work/threads.to"
    awk -v a="$from" -v b="$to" -v t="$ticks_per_second" -v s="$(($2 - $1))" '
        FNR == NR { before[$1] = $2; next }
        { after[$1] = $2 }
        END {
            ns = 0
            for (tid in before) {
                if (!(tid in after)) { printf "%.2f", (b - a) * 100 / t / s; exit }
                ns -= before[tid]
            }
            for (tid in after) ns += after[tid]
            printf "%.2f", ns / 1e7 / s
        }' "$work/threads.from" "$work/threads.to"
}

# The session, 60 frames a second from the first frame: the logo, the selection screen (1 s to
# 13 s), brick puzzle I with a tap every 0.4 s (13 s to 25 s), then a press every 0.1 s (25 s to
# 37 s), then a tap of down every 0.25 s until the stack tops out and the finish menu shows.
{
    printf 'frames 30\ntap start\nseconds 12\ntap start\nframes 29\n'
    i=0
    while [ $i -lt 15 ]; do printf 'tap left\nframes 23\ntap right\nframes 23\n'; i=$((i + 1)); done
    i=0
    while [ $i -lt 60 ]; do printf 'tap left\nframes 5\ntap right\nframes 5\n'; i=$((i + 1)); done
    i=0
    while [ $i -lt 120 ]; do printf 'tap down\nframes 14\n'; i=$((i + 1)); done
    printf 'seconds 30\n'
} >"$work/session.sim"

# One session of build $1 (label $2): "first_ms selection_cpu slow_cpu fast_cpu peak_mb".
session() {
    rm -rf "$work/data" && mkdir -p "$work/data"
    set -- "$1" "$2" $(SDL_AUDIODRIVER=dummy "$work/x11_helper" run Pixelora "$1/pixelora" --replay "$work/session.sim" \
        --window-size "$size" --data-dir "$work/data" 2>"$work/$2.log")
    app_pid=$3
    started=$4
    first=$5
    selection=$(cpu_between 2 12 "$first")
    slow=$(cpu_between 14 24 "$first")
    fast=$(cpu_between 26 36 "$first")
    sleep_until $((first + 70 * 1000000000))
    "$work/x11_helper" shot Pixelora "${BENCH_SHOTS:-$work}/$2-end.png" >/dev/null 2>&1 || true
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$app_pid/status")
    kill -TERM "$app_pid"
    stop_app
    app_pid=
    awk -v f="$first" -v s="$started" -v p="$peak" -v a="$selection" -v b="$slow" -v c="$fast" \
        'BEGIN { printf "%.1f %s %s %s %.1f\n", (f - s) / 1e6, a, b, c, p / 1024 }'
}

# Exec to first frame with no sound device at all (SDL finds no driver that answers).
first_without_sound() {
    rm -rf "$work/data" && mkdir -p "$work/data"
    set -- "$1" $(SDL_AUDIODRIVER=none-here "$work/x11_helper" run Pixelora "$1/pixelora" --window-size "$size" \
        --data-dir "$work/data" 2>/dev/null)
    app_pid=$2
    started=$3
    first=$4
    kill -TERM "$app_pid"
    stop_app
    app_pid=
    awk -v f="$first" -v s="$started" 'BEGIN { printf "%.1f\n", (f - s) / 1e6 }'
}

builds="before"
[ -n "$after" ] && builds="before after"
round=1
while [ "$round" -le "$rounds" ]; do
    for which in $builds; do
        dir=$before
        [ "$which" = after ] && dir=$after
        line="$(session "$dir" "$which") $(first_without_sound "$dir")"
        echo "$line" >>"$work/$which.rows"
        echo "round $round $which: $line" >&2
    done
    round=$((round + 1))
done

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { awk -v c="$2" '{ print $c }' "$work/$1.rows" | median; }

row() {
    b=$(column before "$2")
    a=-
    [ -n "$after" ] && a=$(column after "$2")
    printf '| %-44s | %10s | %10s | %-28s |\n' "$1" "$b$3" "$a$3" "$4"
}
echo
echo "Pixelora, brick puzzle I, $size, medians of $rounds"
printf '| %-44s | %10s | %10s | %-28s |\n' "" before after goal
printf '|%s|%s|%s|%s|\n' "----------------------------------------------" "------------" "------------" "------------------------------"
row "exec to first frame drawn, sound device" 1 " ms" "at most 35 ms"
row "exec to first frame drawn, no sound device" 6 " ms" "at most 35 ms"
row "peak memory over the session" 5 " MB" "at most 20 MB"
row "CPU in play, a key every 0.4 s" 3 " %" "at most 0.5 % of a core"
row "CPU in play, a press every 0.1 s" 4 " %" "at most 1 % of a core"
row "CPU at the selection screen" 2 " %" "at most 0.3 % of a core"
