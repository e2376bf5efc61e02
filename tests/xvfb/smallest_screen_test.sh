#!/bin/sh
# smallest_screen_test.sh PROGRAM SHOTS: a screen of exactly 1152 x 677 starts the game,
# whose window then fills it, and never shows the notice.
. "$(dirname "$0")/lib.sh"
PROGRAM=$1
SHOTS=$2
xvfb_start 1152x677

start_program "$PROGRAM"
w=$(wait_window '^Skarnvolder')
[ "$(geometry_of "$w")" = "0 0 1152 677" ] || fail "geometry is $(geometry_of "$w")"
wait_pixel $((1 + 1140)) $((1 + 300)) "133,159,250"
screenshot game-1152x677
[ "$(visible_windows '^FEHLER$')" -eq 0 ] || fail "the notice appeared"
wait_focus "$w"
xdotool key Escape
wait_exit "$PROGRAM_PID" 10
echo "smallest screen: ok"
