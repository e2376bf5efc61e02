#!/bin/sh
# wm_test.sh PROGRAM XWARP: the game under a window manager (openbox). Minimised by its own
# button and restored the three ways a desktop does it (the task bar's _NET_ACTIVE_WINDOW, a
# second start, a map request), each time with the pointer warped away first: the window stays
# restored. Dragging by the side strip moves it; the difficulty dialog opens above the main
# window and the best list takes the keyboard focus.
. "$(dirname "$0")/lib.sh"
PROGRAM=$1
XWARP=$2
SKV_WM=openbox
xvfb_start 1280x800

start_program "$PROGRAM"
first=$PROGRAM_PID
w=$(wait_window '^Skarnvolder')
# Client pixel (x, y) lies at screen (65 + x, 62 + y).
wait_pixel $((65 + 1140)) $((62 + 300)) "133,159,250"
[ "$(geometry_of "$w")" = "64 61 1152 677" ] || fail "geometry is $(geometry_of "$w")"
[ "$(wm_state "$w")" = Normal ] || fail "WM_STATE is $(wm_state "$w") at the start"

# wait_state WINDOW STATE
wait_state() {
    i=0
    while [ "$(wm_state "$1")" != "$2" ]; do
        i=$((i + 1))
        [ $i -lt 100 ] || fail "WM_STATE stayed $(wm_state "$1"), expected $2 ($3)"
        sleep 0.05
    done
}

for way in activate second-start map; do
    # The game's own minimise button; the pointer stays resting on it.
    xdotool mousemove --sync $((65 + 1061)) $((62 + 28)) click 1
    wait_state "$w" Iconic "minimised before '$way'"
    case $way in
    activate) xdotool windowactivate "$w" ;;
    second-start)
        start_program "$PROGRAM"
        wait_exit "$PROGRAM_PID" 10
        ;;
    map) xdotool windowmap "$w" ;;
    esac
    wait_state "$w" Normal "restored by '$way'"
    # An activation that read the pointer resting on the minimise button minimised it again
    # some 65 ms later.
    sleep 0.7
    [ "$(wm_state "$w")" = Normal ] || fail "minimised again after '$way'"
    kill -0 "$first" || fail "the program ended after '$way'"
done

# Activated by the keyboard with the pointer resting on the close button: another window
# takes the focus and goes away, and the game goes on.
xdotool mousemove --sync $((65 + 1097)) $((62 + 28))
xmessage -geometry +300+300 focus-taker >/dev/null 2>&1 &
taker=$!
PROGRAM_PIDS="$PROGRAM_PIDS $taker"
t=$(wait_window '^xmessage$')
xdotool windowactivate --sync "$t" 2>/dev/null || true
wait_focus "$t"
kill "$taker"
wait "$taker" 2>/dev/null || true
xdotool windowactivate "$w"
wait_focus "$w"
sleep 0.7
kill -0 "$first" || fail "the program ended on an activation with the pointer on its close button"
[ "$(wm_state "$w")" = Normal ] || fail "the window did not stay shown after the keyboard activation"
"$XWARP" 20 20
[ "$(geometry_of "$w")" = "64 61 1152 677" ] || fail "restored to $(geometry_of "$w")"

# Drag by the side strip: the window follows the pointer.
xdotool mousemove --sync $((65 + 1015)) $((62 + 200)) mousedown 1
# The drag starts from where the pointer is when the program takes the press.
sleep 0.3
for step in 1 2 3 4 5; do
    xdotool mousemove --sync $((65 + 1015 - 20 * step)) $((62 + 200 + 10 * step))
    sleep 0.05
done
xdotool mouseup 1
sleep 0.3
[ "$(geometry_of "$w")" = "-36 111 1152 677" ] || fail "dragged to $(geometry_of "$w")"

# other_window: the one visible window of the program that is not the main window.
other_window() {
    i=0
    while :; do
        o=$(xdotool search --onlyvisible --pid "$first" 2>/dev/null | grep -vx "$(printf '%d' "$w")" || true)
        [ -z "$o" ] || break
        i=$((i + 1))
        [ $i -lt 200 ] || fail "no second window appeared ($1)"
        sleep 0.05
    done
    echo "$o"
}
# stacked_above A B: A lies above B in the window manager's stacking order (bottom first).
stacked_above() {
    pos=0 pa=0 pb=0
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*#//; s/,/ /g'); do
        pos=$((pos + 1))
        [ "$(printf '%d' "$id")" != "$1" ] || pa=$pos
        [ "$(printf '%d' "$id")" != "$2" ] || pb=$pos
    done
    [ "$pb" -gt 0 ] && [ "$pa" -gt "$pb" ]
}

# The difficulty dialog (Grad, shifted with the window) opens above the main window.
xdotool mousemove --sync $((65 - 100 + 1080)) $((62 + 50 + 551)) click 1
d=$(other_window dialog)
wait_focus "$d"
stacked_above "$d" "$(printf '%d' "$w")" || fail "the dialog is not above the main window"
kill "$first"
wait "$first" 2>/dev/null || true

# The best list, opened by Liste, takes the keyboard focus.
start_program "$PROGRAM"
first=$PROGRAM_PID
w=$(wait_window '^Skarnvolder')
wait_pixel $((65 + 1140)) $((62 + 300)) "133,159,250"
xdotool mousemove --sync $((65 + 1080)) $((62 + 508)) click 1
l=$(other_window "best list")
wait_focus "$l"
stacked_above "$l" "$(printf '%d' "$w")" || fail "the best list is not above the main window"
echo "wm: ok"
