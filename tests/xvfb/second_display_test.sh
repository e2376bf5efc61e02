#!/bin/sh
# second_display_test.sh PROGRAM: a second start on another display of the same user cannot
# bring the running copy there. It says on which display the game runs, in one line, and
# ends with status 0, showing nothing; the first copy runs on untouched. A second start on
# the same display under another name of it restores the minimised first copy instead.
. "$(dirname "$0")/lib.sh"
PROGRAM=$1
SKV_WM=openbox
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

# The same display as "unix/:N": the minimised copy comes back, and nothing is said.
xdotool mousemove --sync $((65 + 1061)) $((62 + 28)) click 1
i=0
while [ "$(wm_state "$w")" != Iconic ]; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "the game's minimise button left it $(wm_state "$w")"
    sleep 0.05
done
DISPLAY="unix/$DISPLAY" "$PROGRAM" >"$WORK/third.out" 2>"$WORK/third.err" &
third=$!
PROGRAM_PIDS="$PROGRAM_PIDS $third"
wait_exit "$third" 10
[ -z "$(grep '^skarnvolder' "$WORK/third.out" "$WORK/third.err" || true)" ] ||
    fail "the start as unix/$DISPLAY said: $(cat "$WORK/third.out" "$WORK/third.err")"
i=0
while [ "$(wm_state "$w")" != Normal ]; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "the start as unix/$DISPLAY left the first copy $(wm_state "$w")"
    sleep 0.05
done

wait_focus "$w"
xdotool key Escape
wait_exit "$first" 10
echo "second display: ok"
