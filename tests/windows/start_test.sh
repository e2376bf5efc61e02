#!/bin/sh
# start_test.sh LINUX_BUILD WINE_RUN PROGRAM: the Windows program under Wine on an X server with
# a window manager (SKV_WM=openbox: Wine hands the keyboard to the window the manager focuses),
# beside the Linux program of LINUX_BUILD. Its start screen is the Linux one to the pixel; a
# click on "Start" starts a game, a Grum shot the moment it shows counts, and Escape ends the
# program. WINE_RUN runs a Windows program (the build's wine-run).
# The points and probes below are words meant to split:
# shellcheck disable=SC2046
. "$(dirname "$0")/../xvfb/lib.sh"
LINUX=$1
RUN=$2
PROGRAM=$3
ASSETS=$LINUX/assets
XGRAB=$LINUX/tests/xvfb/xgrab
XSHOOT=$LINUX/tests/xvfb/xshoot
for f in "$LINUX/app/skarnvolder" "$XGRAB" "$XSHOOT" "$ASSETS/KG.bmp"; do
    [ -e "$f" ] || fail "$f is missing: build the Linux side first (scripts/build.sh)"
done
xvfb_start 1280x800
side="133,159,250"
# Client pixel (x, y) of the centred window lies at screen (64 + 1 + x, 61 + 1 + y).
at() {
    echo $((65 + $1)) $((62 + $2))
}

# Both read the same settings file: the easy level, which shows a figure for 1.3 s.
settings='[schw]\r\nstufe=L\r\n'
printf "$settings" >"$HOME/VQ2640.grm"

# The Linux program's start screen, once the fade-in has ended.
start_program "$LINUX/app/skarnvolder"
w=$(wait_window '^Skarnvolder')
wait_pixel $(at 1140 300) "$side"
sleep 1
screenshot start-linux
wait_focus "$w"
xdotool key Escape
wait_exit "$PROGRAM_PID" 10

# The Windows program, in a Wine prefix of the test's own: Wine's desktop takes the screen of
# the first program of its prefix, and the build's prefix serves the other tests without one.
export SKV_WINEPREFIX="$WORK/wine"
trap '"$RUN" --stop; cleanup' EXIT
# Its documents folder is the prefix's own.
profile=$("$RUN" cmd /c 'echo %USERPROFILE%' | tr -d '\r')
docs=$("$RUN" winepath -u "$profile\\Documents" | tr -d '\r')
[ -d "$docs" ] || fail "no documents folder $docs"
printf "$settings" >"$docs/VQ2640.grm"
"$RUN" "$PROGRAM" >>"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
PROGRAM_PIDS="$PROGRAM_PIDS $PROGRAM_PID"
w=$(wait_window '^Skarnvolder')
[ "$(geometry_of "$w")" = "64 61 1152 677" ] || fail "geometry is $(geometry_of "$w")"
wait_pixel $(at 1140 300) "$side"
sleep 1
screenshot start-windows
differ=$(compare -metric AE "$WORK/start-linux.png" "$WORK/start-windows.png" \
    "$WORK/start-difference.png" 2>&1 || true)
if [ -n "${SHOTS:-}" ]; then
    cp "$WORK/start-difference.png" "$SHOTS/start-difference.png"
fi
[ "$differ" = 0 ] || fail "$differ pixels of the start screen differ from the Linux one's"

# Start, then the first figure (a Grum at one of the five middle places), shot as it shows.
xdotool mousemove $(at $((1044 + 37)) $((129 + 16))) click 1
xdotool mousemove $(at 500 12)
sleep 0.5
band_x=$((65 + 120))
band_y=$((62 + 230))
"$XGRAB" $band_x $band_y 778 203 1 >"$WORK/before.ppm"
places="0,100 130,100 324,0 480,50 695,100"
set -- $(probe_of "$ASSETS/KG.bmp")
caught_x=$((65 + 1062 + $1))
caught_y=$((62 + 450 + $2))
caught_colour=$3
attempt=0
while :; do
    attempt=$((attempt + 1))
    [ $attempt -le 3 ] || fail "three shots at figures all missed"
    "$XSHOOT" "$WORK/before.ppm" $band_x $band_y 1 10 $places >/dev/null ||
        fail "no Grum appeared within 10 s"
    sleep 1.5
    screenshot after-hit
    [ "$(pixel "$WORK/after-hit.png" $caught_x $caught_y)" = "$caught_colour" ] && break
    sleep 1.5
done

# The window manager has given it the keyboard with the clicks.
xdotool key Escape
wait_exit "$PROGRAM_PID" 20
rm -f "$docs/VQ2640.grm"
echo "windows start: ok"
