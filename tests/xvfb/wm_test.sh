#!/bin/sh
# wm_test.sh PROGRAM [SHOTS]: the game under a window manager ($SKV_WM: openbox, or
# icewm). Minimised by its own button and restored the three ways a desktop does it (the task
# bar's _NET_ACTIVE_WINDOW, a second start, a map request), each time with the pointer resting
# on the minimise button, and activated by the keyboard with it on the close button: the
# window stays shown and the game goes on. Dragging by the side strip moves it as far as the
# window manager allows; the best list opens centred over where it landed and takes the
# keyboard focus, and the difficulty dialog opens above the main window.
# at, probe_of and geometry_of print fields that are meant to be split.
# shellcheck disable=SC2046
. "$(dirname "$0")/lib.sh"
PROGRAM=$1
SHOTS=${2:-}
SKV_WM=${SKV_WM:-openbox}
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
    # The game's own minimise button; the pointer stays resting on it. (A synchronous move
    # to where the pointer already is waits for a motion that never comes.)
    xdotool mousemove $((65 + 1061)) $((62 + 28)) sleep 0.1 click 1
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
[ "$(geometry_of "$w")" = "64 61 1152 677" ] || fail "restored to $(geometry_of "$w")"

# at CLIENT_X CLIENT_Y: the screen point of a client pixel of the main window where it is now.
at() {
    set -- "$1" "$2" $(geometry_of "$w")
    echo $(($3 + 1 + $1)) $(($4 + 1 + $2))
}

# drag DX DY: a drag by the side strip, in five steps.
drag() {
    set -- "$1" "$2" $(at 1015 200)
    xdotool mousemove "$3" "$4" sleep 0.1 mousedown 1
    # The drag starts from where the pointer is when the program takes the press.
    sleep 0.3
    for step in 1 2 3 4 5; do
        xdotool mousemove --sync $(($3 + $1 * step / 5)) $(($4 + $2 * step / 5))
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.3
}

# The window follows the pointer as far as the window manager lets it: icewm keeps it inside
# the work area above its task bar (1280 x 774), and the game goes on from where it landed.
drag -100 50
case $SKV_WM in
openbox) granted="-36 111" ;;
icewm) granted="0 97" ;;
esac
[ "$(geometry_of "$w")" = "$granted 1152 677" ] || fail "dragged to $(geometry_of "$w")"
screenshot "wm-$SKV_WM-dragged"
set -- $granted
drag 30 -20
[ "$(geometry_of "$w")" = "$(($1 + 30)) $(($2 - 20)) 1152 677" ] ||
    fail "the second drag from $granted went to $(geometry_of "$w")"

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

# The best list, opened by Liste, opens centred over the main window where it landed, takes
# the keyboard focus and lies above it.
xdotool mousemove --sync $(at 1080 508) click 1
l=$(other_window "best list")
wait_focus "$l"
stacked_above "$l" "$(printf '%d' "$w")" || fail "the best list is not above the main window"
set -- $(geometry_of "$w") $(geometry_of "$l")
[ "$5 $6" = "$(($1 + ($3 - $7) / 2)) $(($2 + ($4 - $8) / 2))" ] ||
    fail "the best list lies at $5 $6 over the main window at $1 $2"
screenshot "wm-$SKV_WM-list"
xdotool key Escape

# The difficulty dialog (Grad) opens above the main window, which its activation has
# centred again.
wait_focus "$w"
i=0
while [ "$(geometry_of "$w")" != "64 61 1152 677" ]; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "the activation left the main window at $(geometry_of "$w")"
    sleep 0.05
done
xdotool mousemove --sync $(at 1080 551) click 1
d=$(other_window dialog)
wait_focus "$d"
stacked_above "$d" "$(printf '%d' "$w")" || fail "the dialog is not above the main window"
echo "wm $SKV_WM: ok"
