#!/bin/sh
# screenshots.sh PROGRAM ASSETS XGRAB OUT: the AppStream screenshots, taken from the game
# itself on a private Xvfb: OUT/start.png, the main window as it starts, and OUT/game.png, a
# game in play: the first Grum shot (its tally caught, its reaction time shown, a cartridge
# spent) and the next figure up. Both are the whole window, 1152 x 677, as the AppStream
# data says.
# at and probe_of print several words, which their callers split on purpose.
# shellcheck disable=SC2046
. "$(dirname "$0")/../tests/xvfb/lib.sh"
PROGRAM=$1
ASSETS=$2
XGRAB=$3
OUT=$4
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

# grab_scene FILE: the scene's client pixels, as a PPM.
grab_scene() {
    "$XGRAB" $((left + 1)) $((top + 1)) 1000 675 1 >"$1"
}
# wait_figure: until the scene differs from $WORK/empty.ppm, within 10 s.
wait_figure() {
    i=0
    while grab_scene "$WORK/now.ppm" && cmp -s "$WORK/empty.ppm" "$WORK/now.ppm"; do
        i=$((i + 1))
        [ $i -lt 400 ] || fail "no figure appeared within 10 s"
        sleep 0.025
    done
}

# Start, then shoot the first figure (a Grum at one of the five middle places) about as fast
# as a player would, so that the strip shows a caught Grum and a plausible reaction time.
xdotool mousemove $(at $((1044 + 37)) $((129 + 16))) click 1
xdotool mousemove $(at 500 12)
sleep 0.5
grab_scene "$WORK/empty.ppm"
# The tenth tally's probe pixel on its caught face (the window's picture has the border).
set -- $(probe_of "$ASSETS/KG.bmp")
caught_x=$((1 + 1062 + $1))
caught_y=$((1 + 450 + $2))
caught_colour=$3
attempt=0
while :; do
    attempt=$((attempt + 1))
    [ $attempt -le 3 ] || fail "three shots at figures all missed"
    wait_figure
    sleep 0.2
    for place in "120 330" "250 330" "444 230" "600 280" "815 330"; do
        set -- $place
        differ=$(compare -metric AE -extract "82x102+$1+$2" "$WORK/empty.ppm" "$WORK/now.ppm" \
            null: 2>&1 || true)
        [ "${differ%% *}" = 0 ] || break
    done
    xdotool mousemove $(at $(($1 + 41)) $(($2 + 30))) click 1
    sleep 1.5
    import -window "$w" "$WORK/hit.png"
    [ "$(pixel "$WORK/hit.png" $caught_x $caught_y)" = "$caught_colour" ] && break
done

# Then the next figure, whichever it is, while it shows.
xdotool mousemove $(at 500 12)
grab_scene "$WORK/empty.ppm"
wait_figure
import -window "$w" "$WORK/game.png"
cp "$WORK/game.png" "$OUT/game.png"
xdotool key Escape
wait_exit "$PROGRAM_PID" 10
for shot in start game; do
    [ "$(identify -format '%wx%h' "$OUT/$shot.png")" = 1152x677 ] ||
        fail "$shot.png is $(identify -format '%wx%h' "$OUT/$shot.png")"
done
echo "screenshots in $OUT"
