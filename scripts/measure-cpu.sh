#!/bin/sh
# Measures the CPU use of the built program on a private Xvfb of 1280 x 800, from the
# process's user and system time in /proc/PID/stat over a window of SECONDS (default 10):
# first idle on the start screen after the fade-in, then during a game that runs on by
# itself (Start clicked, no shots fired).
#
#   scripts/measure-cpu.sh [PROGRAM] [SECONDS]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PROGRAM=$(realpath "${1:-$ROOT/build/app/skarnvolder}")
SECONDS_=${2:-10}
. "$ROOT/tests/xvfb/lib.sh"

# cpu_ticks PID: user + system time in clock ticks (fields 14 and 15; the name in field 2
# holds no blank here).
cpu_ticks() {
    awk '{print $14 + $15}' "/proc/$1/stat"
}

measure() {
    before=$(cpu_ticks "$1")
    sleep "$SECONDS_"
    after=$(cpu_ticks "$1")
    awk -v d=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$SECONDS_" \
        'BEGIN { printf "%.2f%% of one core (%d ticks of 1/%d s in %d s)", 100 * d / (hz * s), d, hz, s }'
}

xvfb_start 1280x800
start_program "$PROGRAM"
wait_window '^Skarnvolder' >/dev/null
# The fade-in and the start sound are over after two seconds.
sleep 2
echo "idle on the start screen: $(measure "$PROGRAM_PID")"

# Start sits at client (1044, 129), 74 x 33; the window's client area starts at (65, 62).
# Its face turns grey once a game runs.
start_x=$((65 + 1044 + 37))
start_y=$((62 + 129 + 16))
screenshot before-start
xdotool mousemove --sync $start_x $start_y click 1
sleep 1
echo "during a game:            $(measure "$PROGRAM_PID")"
kill -0 "$PROGRAM_PID" || fail "the program ended during the measurement"
screenshot in-game
[ "$(pixel "$WORK/before-start.png" $start_x $start_y)" != \
    "$(pixel "$WORK/in-game.png" $start_x $start_y)" ] || fail "no game was running"
