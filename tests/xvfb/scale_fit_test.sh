#!/bin/sh
# scale_fit_test.sh PROGRAM: a scale asked for that does not fit the screen (--scale 2 on
# 1920 x 1080) gives way to the largest that fits: the game starts at scale 1, centred, says
# so on standard error in one line, and shows no notice.
. "$(dirname "$0")/lib.sh"
PROGRAM=$1
xvfb_start 1920x1080

"$PROGRAM" --scale 2 >"$WORK/program.out" 2>"$WORK/program.log" &
PROGRAM_PID=$!
PROGRAM_PIDS="$PROGRAM_PIDS $PROGRAM_PID"
w=$(wait_window '^Skarnvolder')
[ "$(geometry_of "$w")" = "384 201 1152 677" ] || fail "geometry is $(geometry_of "$w")"
wait_pixel $((385 + 1140)) $((202 + 300)) "133,159,250"
[ "$(visible_windows '^FEHLER$')" -eq 0 ] || fail "the notice appeared"
said=$(grep '^skarnvolder' "$WORK/program.log" || true)
[ "$said" = "skarnvolder: scale 2 does not fit the screen, showing scale 1" ] ||
    fail "the program said: $(cat "$WORK/program.log")"
wait_focus "$w"
xdotool key Escape
wait_exit "$PROGRAM_PID" 10
echo "scale fit: ok"
