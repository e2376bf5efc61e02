#!/bin/sh
# shot_test.sh PROGRAM ASSETS SHOTS XGRAB [WxH SCALE]: a shot through the real window. Start, wait
# for the first figure (always a Grum at one of the five middle places), click it with
# xdotool, and see the tenth tally turn into its caught face. On a large screen with a SCALE
# (SKARNVOLDER_SCALE) the window is that many times the game's size, every game pixel a
# crisp block of screen pixels, and the click at scaled coordinates hits just the same.
. "$(dirname "$0")/lib.sh"
PROGRAM=$1
ASSETS=$2
SHOTS=$3
XGRAB=$4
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
# each place cut from it.
places="0,100 130,100 324,0 480,50 695,100"
cut_places() {
    for p in $places; do
        convert "$WORK/$1.png" +repage -crop "82x102+${p%,*}+${p#*,}" +repage -depth 8 txt:- \
            >"$WORK/$1-$p.txt"
    done
}
grab before 778 203 120 230
cut_places before

# A pixel of place $1 that a Grum changed and that the shot test counts as a hit (blue
# below red or green), as client "X Y"; nothing while no Grum is there. The one in the
# middle of all such pixels, so that it lies well inside the figure.
hit_pixel() {
    awk -F'[,:() ]+' -v left=$((120 + ${1%,*})) -v top=$((230 + ${1#*,})) '
        FNR == 1 { next }
        NR == FNR { old[$1 "," $2] = $3 "," $4 "," $5; next }
        $3 "," $4 "," $5 != old[$1 "," $2] && ($5 < $3 || $5 < $4) {
            hit[n++] = left + $1 " " top + $2
            if ($3 > 140 && $4 < 90 && $5 < 90) red++
            if ($4 > $3 + 20 && $4 > $5 + 20) green++
            if ($3 > 200 && $4 > 190 && $5 > 150) bright++
        }
        # Only a Grum: Santa shows a red coat, the tourist a green jacket, the snowman cream.
        END { if (n > 0 && red < n / 20 && green < n / 20 && bright < n * 0.4) print hit[int(n / 2)] }
        ' "$WORK/before-$1.txt" "$WORK/now-$1.txt"
}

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
    target=""
    i=0
    while [ -z "$target" ]; do
        i=$((i + 1))
        [ $i -lt 200 ] || fail "no figure appeared within 10 s"
        grab now 778 203 120 230
        cut_places now
        for p in $places; do
            target=$(hit_pixel "$p")
            [ -z "$target" ] || break
        done
    done
    xdotool mousemove $(at $target) click 1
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
