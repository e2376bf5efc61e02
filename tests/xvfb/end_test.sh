#!/bin/sh
# end_test.sh PROGRAM STATE HOW: the program ends within a second, in any state, when the
# session ends it: HOW is TERM, INT or HUP (the signal, which then ends it as its default
# would) or display (the X server goes away: exit status 1 and one line on stderr). STATE is
# start, figure, penalty, lock, messagebox, bestlist or dialog. The settings file and the best
# list are whole afterwards, and no temporary file is left beside them, nor any of the
# shared memory the frames were kept in.
. "$(dirname "$0")/lib.sh"
PROGRAM=$1
STATE=$2
HOW=$3
xvfb_start 1280x800

# The easy level, and a best list that is whole (the message box state damages it).
printf '[schw]\nstufe=L\n' >"$HOME/VQ2640.grm"
cp "$HOME/VQ2640.grm" "$WORK/settings.before"
common="$XDG_DATA_HOME/skarnvolder"
mkdir -p "$common"
if [ "$STATE" = messagebox ]; then
    printf '[BL]\nL10=damaged\n' >"$common/VQ3751.grm"
fi

# As a session starts it: no signal ignored (a shell's background job ignores SIGINT).
env --default-signal=INT,HUP,TERM "$PROGRAM" >"$WORK/program.out" 2>"$WORK/program.err" &
PROGRAM_PID=$!
PROGRAM_PIDS=$PROGRAM_PID
wait_window '^Skarnvolder' >/dev/null
# Client pixel (x, y) lies at screen (65 + x, 62 + y).
wait_pixel $((65 + 1140)) $((62 + 300)) "133,159,250"

# another_window: until one more top-level window is visible than at the start, within 10 s
# (the message box may come from another connection, so it is counted, not looked up).
top_windows() {
    xdotool search --onlyvisible --maxdepth 1 --class '' 2>/dev/null | wc -l
}
base=$(top_windows)
another_window() {
    i=0
    while [ "$(top_windows)" -le "$base" ]; do
        i=$((i + 1))
        [ $i -lt 600 ] || fail "no window appeared for '$STATE' within 30 s"
        sleep 0.05
    done
}
start_game() {
    xdotool mousemove --sync $((65 + 1081)) $((62 + 145)) click 1
}
# Six shots into the sky before the first figure: fewer cartridges than Grums ends the game.
shoot_six() {
    start_game
    sleep 0.3
    xdotool mousemove --sync $((65 + 500)) $((62 + 12)) click --repeat 6 --delay 80 1
}

case $STATE in
start) ;;
figure)
    start_game
    xdotool mousemove $((65 + 500)) $((62 + 12))
    # Until a figure shows in the scene: the picture of the scene changes.
    band="1000x600+65+62"
    before=$(import -window root -crop "$band" rgb:- | md5sum)
    i=0
    while [ "$(import -window root -crop "$band" rgb:- | md5sum)" = "$before" ]; do
        i=$((i + 1))
        [ $i -lt 200 ] || fail "no figure appeared"
        sleep 0.05
    done
    ;;
penalty) shoot_six ;;
lock)
    shoot_six
    # The countdown of the lock is on the side strip.
    sleep 2
    ;;
messagebox | bestlist) xdotool mousemove --sync $((65 + 1080)) $((62 + 508)) click 1 && another_window ;;
dialog) xdotool mousemove --sync $((65 + 1080)) $((62 + 551)) click 1 && another_window ;;
*) fail "unknown state $STATE" ;;
esac
kill -0 "$PROGRAM_PID" || fail "the program ended before the $STATE state was reached"
cp "$common/VQ3751.grm" "$WORK/bestlist.before" 2>/dev/null || true
# The segments the program made (the table lists its creator's pid fifth).
segments_of() {
    awk -v pid="$1" 'NR > 1 && $5 == pid' /proc/sysvipc/shm
}
[ -n "$(segments_of "$PROGRAM_PID")" ] || fail "no frame kept in shared memory"

case $HOW in
display) display_kill ;;
TERM | INT | HUP) kill -s "$HOW" "$PROGRAM_PID" ;;
*) fail "unknown way $HOW" ;;
esac
# A hang check, not a timing: a second is promised, three are allowed to a loaded machine.
sleep 3
[ "$(ps -o stat= -p "$PROGRAM_PID" 2>/dev/null | cut -c1)" = "Z" ] ||
    ! kill -0 "$PROGRAM_PID" 2>/dev/null || fail "still running 3 s after the end ($STATE, $HOW)"
status=0
wait "$PROGRAM_PID" || status=$?
PROGRAM_PIDS=""
case $HOW in
display)
    [ "$status" -eq 1 ] || fail "exit status $status after the display went away"
    [ "$(cat "$WORK/program.err" | grep -c '^skarnvolder: ')" -eq 1 ] &&
        [ "$(tail -n1 "$WORK/program.err")" = "skarnvolder: the connection to the display was lost" ] ||
        fail "stderr was: $(cat "$WORK/program.err")"
    ;;
*)
    case $HOW in TERM) number=15 ;; INT) number=2 ;; HUP) number=1 ;; esac
    expected=$((128 + number))
    [ "$status" -eq "$expected" ] || fail "exit status $status after SIG$HOW, expected $expected"
    ;;
esac

left=$(segments_of "$PROGRAM_PID")
[ -z "$left" ] || fail "shared memory left after the end: $left"
cmp -s "$HOME/VQ2640.grm" "$WORK/settings.before" || fail "the settings file changed"
if [ -f "$WORK/bestlist.before" ]; then
    # Untouched, or the fresh list the damaged one is replaced with: ten rows of each level.
    cmp -s "$common/VQ3751.grm" "$WORK/bestlist.before" ||
        [ "$(grep -c '^L1[0-9]=' "$common/VQ3751.grm")" -eq 30 ] ||
        fail "the best list is damaged: $(cat "$common/VQ3751.grm")"
fi
# The history, opened at Start, stays consistent however the program ended.
if [ -f "$common/history.sqlite" ]; then
    [ "$(sqlite3 "$common/history.sqlite" 'PRAGMA integrity_check')" = ok ] ||
        fail "the history is damaged after the end ($STATE, $HOW)"
fi
# The names are the game's own, so ls | grep reads them whole.
# shellcheck disable=SC2010
leftover=$(ls -A "$HOME" "$common" | grep -v -e '^VQ2640.grm$' -e '^VQ3751.grm$' -e '\.lock$' \
    -e '^history\.sqlite\(-wal\|-shm\)\?$' \
    -e '^\.local$' -e '^\.config$' -e ':$' -e '^$' || true)
[ -z "$leftover" ] || fail "files left beside the game's files: $leftover"
echo "end $STATE $HOW: ok"
