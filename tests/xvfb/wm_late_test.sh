#!/bin/sh
# wm_late_test.sh PROGRAM WM: a window manager that starts after the game (openbox or icewm)
# takes the game's window in without a title bar or frame: the window asked for none itself.
. "$(dirname "$0")/lib.sh"
PROGRAM=$1
xvfb_start 1280x800

start_program "$PROGRAM"
w=$(wait_window '^Skarnvolder')
wait_pixel $((65 + 1140)) $((62 + 300)) "133,159,250"
wm_start "$2"

# frame_extents WINDOW: left, right, top, bottom of the frame the window manager drew.
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = //p'
}
i=0
while [ -z "$(frame_extents "$w")" ]; do
    i=$((i + 1))
    [ $i -lt 200 ] || fail "$2 never took the window in"
    sleep 0.05
done
[ "$(frame_extents "$w")" = "0, 0, 0, 0" ] || fail "$2 framed the window: $(frame_extents "$w")"
kill -0 "$PROGRAM_PID" || fail "the program ended"
echo "late $2: ok"
