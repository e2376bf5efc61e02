#!/bin/sh
# shot_test.sh PROGRAM ASSETS SHOTS: a shot through the real window. Start, wait for the
# first figure (always a Grum at one of the five middle places), click it with xdotool, and
# see the tenth tally turn into its caught face.
. "$(dirname "$0")/lib.sh"
PROGRAM=$1
ASSETS=$2
SHOTS=$3
xvfb_start 1280x800

start_program "$PROGRAM"
w=$(wait_window '^Skarnvolder')
# Client pixel (x, y) lies at screen (65 + x, 62 + y).
wait_pixel $((65 + 1140)) $((62 + 300)) "133,159,250"

xdotool mousemove $((65 + 1044 + 37)) $((62 + 129 + 16)) click 1
# The sight over the scene, away from every figure place.
xdotool mousemove $((65 + 500)) $((62 + 12))
sleep 0.5
screenshot before
# The crops of the five middle places before the first figure.
places="120,330 250,330 444,230 600,280 815,330"
for p in $places; do
    convert "$WORK/before.png" -crop "82x102+$((65 + ${p%,*}))+$((62 + ${p#*,}))" +repage \
        -depth 8 txt:- >"$WORK/before-$p.txt"
done

# A pixel that the figure changed and that the shot test counts as a hit (blue below red or
# green): "X Y" on the screen, or nothing.
hit_pixel() {
    awk -F'[,:() ]+' -v left="$2" -v top="$3" '
        FNR == 1 { next }
        NR == FNR { old[$1 "," $2] = $3 "," $4 "," $5; next }
        {
            c = $3 "," $4 "," $5
            if (c != old[$1 "," $2] && ($5 < $3 || $5 < $4)) { print left + $1, top + $2; exit }
        }' "$WORK/before-$1.txt" "$WORK/now.txt"
}

target=""
i=0
while [ -z "$target" ]; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "no figure appeared within 5 s of Start"
    import -window root "png:$WORK/now.png"
    for p in $places; do
        left=$((65 + ${p%,*}))
        top=$((62 + ${p#*,}))
        convert "$WORK/now.png" -crop "82x102+$left+$top" +repage -depth 8 txt:- >"$WORK/now.txt"
        target=$(hit_pixel "$p" $left $top)
        [ -z "$target" ] || break
    done
    [ -n "$target" ] || sleep 0.05
done
xdotool mousemove $target click 1
sleep 1.5
screenshot after-hit
expect_picture "$WORK/after-hit.png" "$ASSETS/KG.bmp" $((65 + 1062)) $((62 + 450)) \
    "the tenth tally after the hit"
expect_picture "$WORK/after-hit.png" "$ASSETS/GRUM.bmp" $((65 + 1030)) $((62 + 347)) \
    "the first tally, still open"
# One cartridge spent: the last one shows its spent picture.
expect_picture "$WORK/after-hit.png" "$ASSETS/PG.bmp" $((65 + 1034 + 72)) $((62 + 177 + 106)) \
    "the spent cartridge"

xdotool key Escape
wait_exit "$PROGRAM_PID" 10
echo "shot: ok"
