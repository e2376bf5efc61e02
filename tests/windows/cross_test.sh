#!/bin/sh
# cross_test.sh LINUX_BUILD WINE_RUN PROGRAM LIST_FILES: the best lists and the settings file
# that one system's program keeps are the other's. The Linux build writes rows on all three
# levels (names in Windows-1252 and beyond it) and a level; the Windows program under Wine
# shows the same list as the Linux one to the pixel, and its build reads the same rows. Then
# the Windows build writes, and the Linux side reads and shows it the same. LIST_FILES is the
# Windows build of the game's own file tool, tests/windows/list_files; the Linux one is in
# LINUX_BUILD. WINE_RUN runs a Windows program (the build's wine-run).
# shellcheck disable=SC2046 # the points below are words meant to split
. "$(dirname "$0")/../xvfb/lib.sh"
LINUX=$1
RUN=$2
PROGRAM=$3
WINDOWS_TOOL=$4
LINUX_TOOL=$LINUX/tests/windows/list_files
# The installed face the ideographs come from on Linux, through fontconfig.
CJK_FONT=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
for f in "$LINUX/app/skarnvolder" "$LINUX_TOOL" "$CJK_FONT"; do
    [ -e "$f" ] || fail "$f is missing: build the Linux side first (scripts/build.sh)"
done
xvfb_start 1280x800
at() {
    echo $((65 + $1)) $((62 + $2))
}

# show_list PROGRAM... NAME: the program's best list of the settings' level, as the list button
# on the start screen opens it, as the screenshot NAME; then the program ends.
show_list() {
    name=$1
    shift
    "$@" >>"$WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
    PROGRAM_PIDS="$PROGRAM_PIDS $PROGRAM_PID"
    wait_window '^Skarnvolder' >/dev/null
    wait_pixel $(at 1140 300) "133,159,250"
    sleep 1
    xdotool mousemove $(at 1080 508) click 1
    i=0
    while [ "$(visible_windows '^Skarnvolder')" -lt 2 ]; do
        i=$((i + 1))
        [ $i -lt 200 ] || fail "$name: the best list did not open"
        sleep 0.05
    done
    sleep 1
    xdotool mousemove $(at 500 12)
    sleep 0.3
    screenshot "$name"
    xdotool key Escape
    i=0
    while [ "$(visible_windows '^Skarnvolder')" -gt 1 ]; do
        i=$((i + 1))
        [ $i -lt 200 ] || fail "$name: Escape did not close the best list"
        sleep 0.05
    done
    xdotool key Escape
    wait_exit "$PROGRAM_PID" 20
}

# same_picture A B: the two screenshots differ in no pixel.
same_picture() {
    differ=$(compare -metric AE "$WORK/$1.png" "$WORK/$2.png" "$WORK/$2-difference.png" 2>&1 ||
        true)
    if [ -n "${SHOTS:-}" ]; then
        cp "$WORK/$2-difference.png" "$SHOTS/$2-difference.png"
    fi
    [ "$differ" = 0 ] || fail "$differ pixels of $2 differ from $1"
}

# same_rows A B: the two row listings are the same, line ends aside.
same_rows() {
    tr -d '\r' <"$WORK/$1" >"$WORK/$1.lf"
    tr -d '\r' <"$WORK/$2" >"$WORK/$2.lf"
    [ "$(grep -c . "$WORK/$1.lf")" -eq 30 ] || fail "$1 holds no three lists: $(cat "$WORK/$1")"
    diff "$WORK/$1.lf" "$WORK/$2.lf" >&2 || fail "the rows of $2 differ from those of $1"
}

# The Linux side: games won on every level, names in and beyond Windows-1252, level leicht.
"$LINUX_TOOL" enter N 12 345 grün enter N 14 512 Жора \
    enter L 10 298 'zoë grün' enter L 11 400 'Дед Мороз' enter L 13 777 雪人 \
    enter S 15 250 ærø enter S 15 260 北京 level L >/dev/null
settings="$HOME/VQ2640.grm"
list="$XDG_DATA_HOME/skarnvolder/VQ3751.grm"
for f in "$settings" "$list"; do
    [ -f "$f" ] || fail "the Linux side wrote no $f"
done
# Names with a Windows-1252 form are stored in it (ü as the byte 0xFC), others in UTF-8.
LC_ALL=C grep -q "$(printf '\374')" "$list" || fail "no name in Windows-1252 in $list"
LC_ALL=C grep -q "$(printf '\351\233\252')" "$list" || fail "no name in UTF-8 in $list"
"$LINUX_TOOL" rows N rows L rows S >"$WORK/linux-rows"
grep -q '^13 00777 雪人$' "$WORK/linux-rows" || fail "the Linux rows: $(cat "$WORK/linux-rows")"
show_list list-linux "$LINUX/app/skarnvolder"

# The Windows side, in a Wine prefix of the test's own; the ideographs' face is installed in
# it as on the Linux side.
export SKV_WINEPREFIX="$WORK/wine"
trap '"$RUN" --stop; cleanup' EXIT
"$RUN" wineboot >/dev/null 2>&1
cp "$CJK_FONT" "$SKV_WINEPREFIX/drive_c/windows/Fonts/"
# The files where the game's own path functions place them.
"$RUN" "$WINDOWS_TOOL" paths | tr -d '\r' >"$WORK/windows-paths"
windows_settings=$("$RUN" winepath -u "$(sed -n 1p "$WORK/windows-paths")" | tr -d '\r')
windows_list=$("$RUN" winepath -u "$(sed -n 2p "$WORK/windows-paths")" | tr -d '\r')
for f in "$windows_settings" "$windows_list"; do
    [ -n "$f" ] || fail "no Windows paths: $(cat "$WORK/windows-paths")"
done
mkdir -p "$(dirname "$windows_settings")" "$(dirname "$windows_list")"
cp "$settings" "$windows_settings"
cp "$list" "$windows_list"
"$RUN" "$WINDOWS_TOOL" rows N rows L rows S >"$WORK/windows-rows"
same_rows linux-rows windows-rows
show_list list-windows "$RUN" "$PROGRAM"
same_picture list-linux list-windows
cmp -s "$settings" "$windows_settings" || fail "showing the list changed the settings"
cmp -s "$list" "$windows_list" || fail "showing the list changed it"

# Back: the Windows side enters a new first place at schwer and another result at normal,
# and makes schwer the level; the Linux side reads the files it wrote.
"$RUN" "$WINDOWS_TOOL" enter S 9 150 'øyvind 滑雪' enter N 11 100 müller level S >/dev/null
"$RUN" "$WINDOWS_TOOL" rows N rows L rows S >"$WORK/windows-rows-after"
grep -q '^09 00150 Øyvind 滑雪' "$WORK/windows-rows-after" ||
    fail "the Windows rows: $(cat "$WORK/windows-rows-after")"
cp "$windows_settings" "$settings"
cp "$windows_list" "$list"
"$LINUX_TOOL" rows N rows L rows S >"$WORK/linux-rows-after"
same_rows windows-rows-after linux-rows-after
show_list after-windows "$RUN" "$PROGRAM"
show_list after-linux "$LINUX/app/skarnvolder"
same_picture after-windows after-linux
echo "windows cross: ok"
