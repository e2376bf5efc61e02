#!/bin/sh
# shot_test.sh PROGRAM ASSETS SHOTS XGRAB [WxH SCALE]: a shot through the real window. Start, wait
# for the first figure (always a Grum at one of the five middle places), click it the moment
# it shows (xshoot), and see the tenth tally turn into its caught face. On a large screen with a SCALE
# (SKARNVOLDER_SCALE) the window is that many times the game's size, every game pixel a
# crisp block of screen pixels, and the click at scaled coordinates hits just the same.
# at, probe_of and geometry_of print fields that are meant to be split.
# shellcheck disable=SC2046
. "$(dirname "$0")/lib.sh"
PROGRAM=$1
ASSETS=$2
SHOTS=$3
XGRAB=$4
XSHOOT=$(dirname "$XGRAB")/xshoot
SIZE=${5:-1280x800}
S=${6:-1}
xvfb_start "$SIZE"
screen_w=${SIZE%x*}
screen_h=${SIZE#*x}

# The easy level shows a figure for 1.3 s, time enough to find it on a busy machine.
printf '[schw]\nstufe=L\n' >"$HOME/VQ2640.grm"
SKARNVOLDER_SCALE=$S start_program "$PROGRAM"
w=$(wait_window '^Skarnvolder')
# Centred in the game's pixels: the screen holds screen / S of them.
left=$(((screen_w / S - 1152) / 2 * S))
top=$(((screen_h / S - 677) / 2 * S))
[ "$(geometry_of "$w")" = "$left $top $((1152 * S)) $((677 * S))" ] ||
    fail "geometry is $(geometry_of "$w")"
# at X Y: the screen point in the middle of client pixel (X, Y) (the border is one pixel).
at() {
    echo $((left + S * (1 + $1) + S / 2)) $((top + S * (1 + $2) + S / 2))
}
# grab NAME W H X Y: client pixels (X, Y, W, H) of the screen as $WORK/NAME.png, one pixel
# per game pixel; only that rectangle is read, so a look stays quick on a large screen.
grab() {
    "$XGRAB" $((left + S * (1 + $4))) $((top + S * (1 + $5))) $(($2 * S)) $(($3 * S)) "$S" |
        convert ppm:- "png:$WORK/$1.png"
}
wait_pixel $(at 1140 300) "133,159,250"

if [ "$S" -gt 1 ]; then
    # Crisp: each game pixel is an even block, as the block's one sample blown up shows it.
    screenshot "scaled-$SIZE"
    convert "$WORK/scaled-$SIZE.png" -crop "$((1152 * S))x$((677 * S))+$left+$top" +repage \
        "$WORK/window.png"
    convert "$WORK/window.png" -sample "1152x677!" -sample "$((1152 * S))x$((677 * S))!" \
        "$WORK/blocks.png"
    differ=$(compare -metric AE "$WORK/window.png" "$WORK/blocks.png" null: 2>&1 || true)
    [ "$differ" = 0 ] || fail "$differ screen pixels differ from their block: smoothed"
fi

xdotool mousemove $(at $((1044 + 37)) $((129 + 16))) click 1
# The sight over the scene, away from every figure place.
xdotool mousemove $(at 500 12)
sleep 0.5
# The band of the five middle places (x 120..897, y 230..432) before the first figure, and
# the top-left corner of each place in it.
band_x=$((left + S * (1 + 120)))
band_y=$((top + S * (1 + 230)))
"$XGRAB" $band_x $band_y $((778 * S)) $((203 * S)) "$S" >"$WORK/before.ppm"
places="0,100 130,100 324,0 480,50 695,100"

# The tenth tally's probe pixel on its caught face, to see whether a shot hit.
set -- $(probe_of "$ASSETS/KG.bmp")
caught_x=$((1062 + $1))
caught_y=$((450 + $2))
caught_colour=$3

# On a loaded machine (or a sanitizer build) the figure may be gone by the time the click
# arrives: that shot is a miss, and the next figure gets the next try. Three misses still
# leave cartridges for every Grum.
attempt=0
while :; do
    attempt=$((attempt + 1))
    [ $attempt -le 3 ] || fail "three shots at figures all missed"
    "$XSHOOT" "$WORK/before.ppm" $band_x $band_y "$S" 10 $places >/dev/null ||
        fail "no Grum appeared within 10 s"
    sleep 1.5
    grab after-hit 1150 675 0 0
    [ "$(pixel "$WORK/after-hit.png" $caught_x $caught_y)" = "$caught_colour" ] && break
    # Wait until the missed figure has gone before looking for the next one.
    sleep 1.5
done
if [ -n "${SHOTS:-}" ]; then
    mkdir -p "$SHOTS"
    cp "$WORK/after-hit.png" "$SHOTS/after-hit-$SIZE.png"
fi
expect_picture "$WORK/after-hit.png" "$ASSETS/KG.bmp" 1062 450 "the tenth tally after the hit"
expect_picture "$WORK/after-hit.png" "$ASSETS/GRUM.bmp" 1030 347 "the first tally, still open"
# One cartridge spent: the last one shows its spent picture.
expect_picture "$WORK/after-hit.png" "$ASSETS/PG.bmp" $((1034 + 72)) $((177 + 106)) \
    "the spent cartridge"

xdotool key Escape
wait_exit "$PROGRAM_PID" 10
echo "shot $SIZE x$S: ok"
