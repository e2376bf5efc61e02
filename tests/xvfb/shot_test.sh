#!/bin/sh
# shot_test.sh PROGRAM ASSETS SHOTS: a shot through the real window. Start, wait for the
# first figure (always a Grum at one of the five middle places), click it with xdotool, and
# see the tenth tally turn into its caught face.
. "$(dirname "$0")/lib.sh"
PROGRAM=$1
ASSETS=$2
SHOTS=$3
xvfb_start 1280x800

# The easy level shows a figure for 1.3 s, time enough to find it on a busy machine.
printf '[schw]\nstufe=L\n' >"$HOME/VQ2640.grm"
start_program "$PROGRAM"
w=$(wait_window '^Skarnvolder')
# Client pixel (x, y) lies at screen (65 + x, 62 + y).
wait_pixel $((65 + 1140)) $((62 + 300)) "133,159,250"

xdotool mousemove $((65 + 1044 + 37)) $((62 + 129 + 16)) click 1
# The sight over the scene, away from every figure place.
xdotool mousemove $((65 + 500)) $((62 + 12))
sleep 0.5
# The band of the five middle places (x 120..897, y 230..432) before the first figure, and
# each place cut from it.
band="778x203+$((65 + 120))+$((62 + 230))"
places="0,100 130,100 324,0 480,50 695,100"
cut_places() {
    for p in $places; do
        convert "$WORK/$1.png" +repage -crop "82x102+${p%,*}+${p#*,}" +repage -depth 8 txt:- \
            >"$WORK/$1-$p.txt"
    done
}
import -window root -crop "$band" "png:$WORK/before.png"
cut_places before

# A pixel of place $1 that a Grum changed and that the shot test counts as a hit (blue
# below red or green), as "X Y" on the screen; nothing while no Grum is there. The one in
# the middle of all such pixels, so that it lies well inside the figure.
hit_pixel() {
    awk -F'[,:() ]+' -v left=$((65 + 120 + ${1%,*})) -v top=$((62 + 230 + ${1#*,})) '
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
caught_x=$((65 + 1062 + $1))
caught_y=$((62 + 450 + $2))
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
        import -window root -crop "$band" "png:$WORK/now.png"
        cut_places now
        for p in $places; do
            target=$(hit_pixel "$p")
            [ -z "$target" ] || break
        done
    done
    xdotool mousemove $target click 1
    sleep 1.5
    screenshot after-hit
    [ "$(pixel "$WORK/after-hit.png" $caught_x $caught_y)" = "$caught_colour" ] && break
    # Wait until the missed figure has gone before looking for the next one.
    sleep 1.5
done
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
