#!/bin/sh
# depth_test.sh PROGRAM ASSETS SHOTS: the game on a screen of 16 bits per pixel, whose windows
# take other pixels than the frames hold: the start screen is there all the same, its colours
# rounded to the screen's.
. "$(dirname "$0")/lib.sh"
PROGRAM=$1
ASSETS=$2
SHOTS=$3
xvfb_start 1280x800x16
# Five bits of red and blue: a colour comes back up to 4 off, and ImageMagick rounds again.
off=8

start_program "$PROGRAM"
w=$(wait_window '^Skarnvolder')
side="133,159,250"
wait_pixel $((65 + 1140)) $((62 + 300)) "$side" $off
screenshot game-depth16
shot="$WORK/game-depth16.png"
expect_pixel "$shot" $((65 + 1015)) $((62 + 200)) "$side" "side strip" $off
expect_pixel "$shot" 64 61 "0,0,0" "border" $off
# The first and the last cartridge, and the tenth tally (see startup_test.sh for the places).
expect_picture "$shot" "$ASSETS/PA.bmp" $((65 + 1034)) $((62 + 177)) "first cartridge" $off
expect_picture "$shot" "$ASSETS/PA.bmp" $((65 + 1034 + 72)) $((62 + 177 + 106)) \
    "last cartridge" $off
expect_picture "$shot" "$ASSETS/GRUM.bmp" $((65 + 1062)) $((62 + 450)) "tenth tally" $off
wait_focus "$w"
xdotool key Escape
wait_exit "$PROGRAM_PID" 10
echo "depth 16: ok"
