#!/bin/sh
# Measures the CPU use, the wakeups and the memory of the built program on a private Xvfb of
# 1280 x 800, beside the floor program (bench/floor.cpp: a bare SDL2 window of the game's
# size) on the same server at the same time, over windows of SECONDS (default 20): first idle
# on the start screen after the fade-in, then during a game that runs on by itself (Start
# clicked, the pointer resting in the scene, no shots fired).
#
# CPU time and wakeups come from each thread's /proc/PID/task/TID/schedstat (time on a CPU in
# ns, and the number of times it was put on one, which for a program that sleeps is the
# number of its wakeups), so short windows still resolve hundredths of a percent.
#
# SKV_SOUND=alsa-null gives the game a sound device: ALSA's null output (it takes every
# sample at once, as a real device's buffer does when it has room), through SDL's ALSA
# driver; without it the game finds no device on a machine without a sound server.
#
# SKV_SHOTS=N (1 to 5) adds a third window: N shots into an empty part of the scene 1.5 s
# apart, so that the sound device, closed after two quiet seconds, stays open from the first
# shot on and its thread has to sleep between the sounds. A game allows five misses; the
# window lasts N x 1.5 s.
#
#   scripts/measure-cpu.sh [PROGRAM] [SECONDS] [FLOOR]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PROGRAM=$(realpath "${1:-$ROOT/build/app/skarnvolder}")
SECONDS_=${2:-20}
FLOOR=$(realpath "${3:-$ROOT/build/bench/skv_floor}")
. "$ROOT/tests/xvfb/lib.sh"
. "$ROOT/scripts/measure-lib.sh"

xvfb_start 1280x800
sound_device
start_floor_and_game
# The fade-in and the start sound are over after two seconds; let the audio device settle.
sleep 3

echo "CPU over $SECONDS_ s on Xvfb 1280x800, the game ($PROGRAM) beside the floor program:"
measure_pair idle "$SECONDS_"
memory_of "$GAME_PID" "memory of the game on the start screen"
memory_of "$FLOOR_PID" "memory of the floor program"

# Start sits at client (1044, 129), 74 x 33; the window's client area starts at (65, 62).
# Its face turns grey once a game runs.
start_x=$((65 + 1044 + 37))
start_y=$((62 + 129 + 16))
screenshot before-start
xdotool mousemove --sync $start_x $start_y click 1
# A player's pointer rests in the scene, where the animated sight is shown.
xdotool mousemove --sync $((65 + 500)) $((62 + 300))
sleep 1
measure_pair "in a game" "$SECONDS_"
kill -0 "$GAME_PID" || fail "the program ended during the measurement"
screenshot in-game
[ "$(pixel "$WORK/before-start.png" $start_x $start_y)" != \
    "$(pixel "$WORK/in-game.png" $start_x $start_y)" ] || fail "no game was running"

shots=${SKV_SHOTS:-0}
if [ "$shots" -gt 0 ]; then
    [ "$shots" -le 5 ] || fail "SKV_SHOTS: at most 5 (a sixth miss loses the game)"
    # Client (180, 200) lies above every place of the middle and front depths and below
    # those at the back: a miss.
    xdotool mousemove --sync $((65 + 180)) $((62 + 200))
    (
        n=0
        while [ $n -lt "$shots" ]; do
            xdotool click 1
            n=$((n + 1))
            sleep 1.5
        done
    ) &
    shooter=$!
    measure_pair shooting "$(awk -v n="$shots" 'BEGIN { print n * 1.5 }')"
    wait "$shooter"
    kill -0 "$GAME_PID" || fail "the program ended during the measurement"
    screenshot after-shots
fi
