#!/bin/sh
# Measures where the resident memory of the built program lies on the start screen, beside
# the floor program (bench/floor.cpp), on a private Xvfb of 1280 x 800 (SKV_SCREEN=3840x2160
# for another size: the game then shows itself scaled up): by mapping (heap, large
# allocations, the window surface, each library) and, inside the program's own file, by
# embedded resource and font. Reads /proc/PID/pagemap, so it needs root. SKV_SOUND=alsa-null
# gives the game a sound device, as in measure-cpu.sh.
#
#   scripts/measure-memory.sh [PROGRAM] [FLOOR]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PROGRAM=$(realpath "${1:-$ROOT/build/app/skarnvolder}")
FLOOR=$(realpath "${2:-$ROOT/build/bench/skv_floor}")
. "$ROOT/tests/xvfb/lib.sh"
. "$ROOT/scripts/measure-lib.sh"

xvfb_start "${SKV_SCREEN:-1280x800}"
sound_device
start_floor_and_game
# After the fade-in and the start sound.
sleep 3
memory_of "$GAME_PID" "the game on the start screen"
memory_of "$FLOOR_PID" "the floor program"
echo "the game:"
python3 "$ROOT/scripts/memory-map.py" "$GAME_PID" "$PROGRAM"
echo "the floor program:"
python3 "$ROOT/scripts/memory-map.py" "$FLOOR_PID" "$FLOOR" | sed -n '1,12p'
