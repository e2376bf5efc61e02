#!/bin/sh
# screenshots.sh PROGRAM ASSETS XGRAB XSHOOT OUT: the AppStream screenshots, taken from the game
# itself on a private Xvfb: OUT/start.png, the main window as it starts, and OUT/game.png, a
# game in play a moment after the first Grum was shot (its tally caught, the reaction time
# shown, a cartridge spent). Both are the whole window, 1152 x 677, as the AppStream data says.
. "$(dirname "$0")/../tests/xvfb/lib.sh"
PROGRAM=$1
ASSETS=$2
XGRAB=$3
XSHOOT=$4
OUT=$5
mkdir -p "$OUT"
xvfb_start 1280x800

# The easy level, so that a busy machine still finds the figure while it shows.
printf '[schw]\nstufe=L\n' >"$HOME/VQ2640.grm"
SKARNVOLDER_SCALE=1 start_program "$PROGRAM"
w=$(wait_window '^Skarnvolder')
left=$(((1280 - 1152) / 2))
top=$(((800 - 677) / 2))
at() {
    echo $((left + 1 + $1)) $((top + 1 + $2))
}
# The side strip's blue, once the window has faded in.
wait_pixel $(at 1140 300) "133,159,250"
# The pointer off the window, so that no cursor stands in the picture.
xdotool mousemove 0 0
sleep 0.3
import -window "$w" "$OUT/start.png"

xdotool mousemove $(at $((1044 + 37)) $((129 + 16))) click 1
xdotool mousemove $(at 500 12)
sleep 0.5
band_x=$((left + 1 + 120))
band_y=$((top + 1 + 230))
"$XGRAB" $band_x $band_y 778 203 1 >"$WORK/before.ppm"
# The tenth tally's probe pixel on its caught face (the window's picture has the border).
set -- $(probe_of "$ASSETS/KG.bmp")
caught_x=$((1 + 1062 + $1))
caught_y=$((1 + 450 + $2))
caught_colour=$3
attempt=0
while :; do
    attempt=$((attempt + 1))
    [ $attempt -le 3 ] || fail "three shots at figures all missed"
    "$XSHOOT" "$WORK/before.ppm" $band_x $band_y 1 10 "0,100 130,100 324,0 480,50 695,100" \
        >/dev/null || fail "no Grum appeared within 10 s"
    sleep 1.5
    import -window "$w" "$WORK/game.png"
    [ "$(pixel "$WORK/game.png" $caught_x $caught_y)" = "$caught_colour" ] && break
    sleep 1.5
done
cp "$WORK/game.png" "$OUT/game.png"
xdotool key Escape
wait_exit "$PROGRAM_PID" 10
for shot in start game; do
    [ "$(identify -format '%wx%h' "$OUT/$shot.png")" = 1152x677 ] ||
        fail "$shot.png is $(identify -format '%wx%h' "$OUT/$shot.png")"
done
echo "screenshots in $OUT"
