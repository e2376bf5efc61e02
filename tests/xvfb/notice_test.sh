#!/bin/sh
# notice_test.sh PROGRAM ASSETS SHOTS WxH CLOSE: on a screen too small for the game the notice
# window appears instead, centred, 418 x 216, with its red three-pixel frame, its pictures and
# its OK button. Other keys leave it open; CLOSE (Return, Escape or ok, a click on the button)
# closes it, the program ends, and no game window ever appears. On a bare server a click on
# the notice takes the keyboard focus back after another window took it.
. "$(dirname "$0")/lib.sh"
PROGRAM=$1
ASSETS=$2
SHOTS=$3
SIZE=$4
CLOSE=$5
xvfb_start "$SIZE"
screen_w=${SIZE%x*}
screen_h=${SIZE#*x}

start_program "$PROGRAM"
w=$(wait_window '^FEHLER$')
left=$(((screen_w - 418) / 2))
top=$(((screen_h - 216) / 2))
[ "$(geometry_of "$w")" = "$left $top 418 216" ] ||
    fail "geometry is $(geometry_of "$w")"
xprop -id "$w" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "the notice is not topmost"

red="255,0,0"
wait_pixel $((left + 1)) $((top + 1)) "$red"
screenshot "notice-$SIZE-$CLOSE"
# The notice in its own pixels.
shot="$WORK/notice.png"
convert "$WORK/notice-$SIZE-$CLOSE.png" -crop "418x216+$left+$top" +repage "$shot"
for edge in "0 0" "2 2" "417 215" "415 213" "208 0" "208 2" "0 108" "2 108" "417 108" \
    "415 108" "208 215" "208 213"; do
    set -- $edge
    expect_pixel "$shot" "$1" "$2" "$red" "frame at $edge"
done
# The title picture and ok are drawn without their key colours, found at their corners.
for inside in "3 3" "414 212" "208 3" "3 108" "142 13" "274 86" "172 162" "245 194"; do
    set -- $inside
    expect_pixel "$shot" "$1" "$2" "255,128,128" "window colour at $inside"
done
expect_picture "$shot" "$ASSETS/FORM3_IMAGE1.bmp" 142 13 "title picture"
expect_picture "$shot" "$ASSETS/FORM3_IMAGE2.bmp" 32 98 "text picture"
expect_picture "$shot" "$ASSETS/FORM3_OK_UP.bmp" 172 162 "ok button"

# Keys other than Enter and Escape do nothing.
wait_focus "$w"
xdotool key a space Tab
sleep 0.3
kill -0 "$PROGRAM_PID" || fail "another key closed the notice"
[ "$(visible_windows '^FEHLER$')" -eq 1 ] || fail "another key hid the notice"

# Another window takes the focus and goes away, and no window manager hands it back: a click
# on the notice takes it, and the keys reach the notice again.
if [ -z "${SKV_WM:-}" ] && [ "$CLOSE" != ok ]; then
    xmessage -geometry +0+0 focus-taker >/dev/null 2>&1 &
    taker=$!
    PROGRAM_PIDS="$PROGRAM_PIDS $taker"
    t=$(wait_window '^xmessage$')
    xdotool windowfocus --sync "$t"
    kill "$taker"
    wait "$taker" 2>/dev/null || true
    xdotool mousemove --sync $((left + 20)) $((top + 108)) click 1
    wait_focus "$w"
fi

case $CLOSE in
ok) xdotool mousemove --sync $((left + 172 + 37)) $((top + 162 + 16)) click 1 ;;
*) xdotool key "$CLOSE" ;;
esac
wait_exit "$PROGRAM_PID" 10
[ "$(visible_windows '^FEHLER$')" -eq 0 ] || fail "the notice outlived the program"
[ "$(visible_windows '^Skarnvolder')" -eq 0 ] || fail "a game window appeared"
echo "notice $SIZE $CLOSE: ok"
