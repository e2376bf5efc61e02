#!/bin/sh
# second_display_test.sh PROGRAM: a second start on another display of the same user cannot
# bring the running copy there. It says on which display the game runs, in one line, and
# ends with status 0, showing nothing; the first copy runs on untouched.
. "$(dirname "$0")/lib.sh"
PROGRAM=$1
xvfb_start 1280x800
xvfb_other 1280x800

start_program "$PROGRAM"
first=$PROGRAM_PID
w=$(wait_window '^Skarnvolder')
wait_pixel $((65 + 1140)) $((62 + 300)) "133,159,250"

DISPLAY=$OTHER_DISPLAY "$PROGRAM" >"$WORK/second.out" 2>"$WORK/second.err" &
second=$!
PROGRAM_PIDS="$PROGRAM_PIDS $second"
wait_exit "$second" 10
said=$(cat "$WORK/second.out" "$WORK/second.err" | grep '^skarnvolder' || true)
[ "$said" = "skarnvolder: already running on display $DISPLAY" ] ||
    fail "the second copy said: $(cat "$WORK/second.out" "$WORK/second.err")"
[ "$(DISPLAY=$OTHER_DISPLAY xdotool search --onlyvisible --name . 2>/dev/null | wc -l)" -eq 0 ] ||
    fail "a window appeared on the other display"
kill -0 "$first" || fail "the first copy ended"
[ "$(wm_state "$w")" != Iconic ] || fail "the first copy's window changed"

xdotool key Escape
wait_exit "$first" 10
echo "second display: ok"
