#!/bin/sh
# startup_test.sh PROGRAM ASSETS SHOTS: the game on a 1280 x 800 screen. One main window,
# titled exactly, centred from its creation on, showing the side strip with its cartridges
# and tallies; a second copy leaves it alone and ends; Escape ends the program and frees the
# single-instance guard, so that a third start shows the window again.
. "$(dirname "$0")/lib.sh"
PROGRAM=$1
ASSETS=$2
SHOTS=$3
xvfb_start 1280x800

# Every place the window ever takes, from its creation on, as the root window reports it.
xev -root -event substructure >"$WORK/xev.log" 2>&1 &
PROGRAM_PIDS="$PROGRAM_PIDS $!"
sleep 0.2
start_program "$PROGRAM"
first=$PROGRAM_PID
w=$(wait_window '^Skarnvolder')
[ "$(title_of "$w")" = "$(printf 'Skarnvolder \302\240')" ] ||
    fail "title is '$(title_of "$w")'"
[ "$(geometry_of "$w")" = "64 61 1152 677" ] || fail "geometry is $(geometry_of "$w")"
# It is made and mapped where it stays: without a compositor, no frame shows elsewhere first.
sleep 0.3
places=$(grep -A1 -E '^(CreateNotify|ConfigureNotify)' "$WORK/xev.log" |
    grep "window $(printf '0x%x' "$w")," | sed 's/.*(\(-*[0-9]*,-*[0-9]*\)).*/\1/' | sort -u)
[ "$places" = "64,61" ] || fail "the window was at $(echo $places) before it settled"
# The program's icon in the icon theme's sizes, for task bars and switchers on any screen.
icons=$(xprop -len 1000000 -id "$w" _NET_WM_ICON |
    sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)):.*/\1x\2/p' | tr '\n' ' ')
[ "$icons" = "16x16 24x24 32x32 48x48 64x64 128x128 256x256 " ] ||
    fail "the window's icon has the sizes: $icons"

# Client pixel (x, y) lies at screen (64 + 1 + x, 61 + 1 + y), inside the one-pixel border.
side="133,159,250"
wait_pixel $((65 + 1140)) $((62 + 300)) "$side"
screenshot game-1280x800
shot="$WORK/game-1280x800.png"
expect_pixel "$shot" $((65 + 1015)) $((62 + 200)) "$side" "side strip"

# The 15 cartridges: three rows of five, 18 apart, rows 53 apart, from (1034, 177).
r=0
while [ $r -lt 3 ]; do
    c=0
    while [ $c -lt 5 ]; do
        left=$((65 + 1034 + 18 * c))
        top=$((62 + 177 + 53 * r))
        expect_picture "$shot" "$ASSETS/PA.bmp" $left $top "cartridge $r/$c"
        expect_pixel "$shot" $((left - 1)) $((top + 25)) "$side" "left of cartridge $r/$c"
        c=$((c + 1))
    done
    r=$((r + 1))
done
# The 10 tallies: three rows of three, 32 apart, rows 33 apart, from (1030, 347); the tenth
# alone at (1062, 450).
for place in "0 0" "1 0" "2 0" "0 1" "1 1" "2 1" "0 2" "1 2" "2 2"; do
    set -- $place
    left=$((65 + 1030 + 32 * $1))
    top=$((62 + 347 + 33 * $2))
    expect_picture "$shot" "$ASSETS/GRUM.bmp" $left $top "tally $place"
    expect_pixel "$shot" $((left - 1)) $((top + 15)) "$side" "left of tally $place"
done
expect_picture "$shot" "$ASSETS/GRUM.bmp" $((65 + 1062)) $((62 + 450)) "tenth tally"

# A second copy brings the first one forward and ends without a window of its own: with the
# focus given away to the desktop first, it comes back to the first copy's window.
# A window manager hands the focus straight back to the only window; wm_test.sh brings the
# window back from minimised there instead.
if [ -z "${SKV_WM:-}" ]; then
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    xdotool windowfocus --sync "$root"
    [ "$(xdotool getwindowfocus)" != "$(printf '%d' "$w")" ] || fail "the focus did not move away"
fi
start_program "$PROGRAM"
wait_exit "$PROGRAM_PID" 10
[ "$(visible_windows '^Skarnvolder')" -eq 1 ] || fail "a second main window appeared"
kill -0 "$first" || fail "the first copy ended"
[ "$(xdotool getwindowfocus)" = "$w" ] || fail "the first copy's window did not get the focus back"

# Escape ends the program.
xdotool key Escape
wait_exit "$first" 10
[ "$(visible_windows '^Skarnvolder')" -eq 0 ] || fail "the window outlived the program"

# The guard is free again: a third start shows the window.
start_program "$PROGRAM"
third=$PROGRAM_PID
w=$(wait_window '^Skarnvolder')
wait_focus "$w"
xdotool key Escape
wait_exit "$third" 10
echo "startup: ok"
