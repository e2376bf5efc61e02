# shellcheck shell=sh
# Shared by the real-window tests: a private Xvfb of a given size, a private home and runtime
# folder (so parallel tests share no single-instance lock and no settings file), screenshots
# and pixel reads. Everything started here is stopped on exit, also when a check fails.
# Source it, then call xvfb_start WxH. With SKV_WM=openbox (or icewm) in the environment the
# server runs that window manager, as a desktop session would. icewm draws its own task bar
# along the bottom and keeps moved windows inside the work area above it.

set -eu

XVFB_PID=""
WM_PID=""
OTHER_XVFB_PID=""
PROGRAM_PIDS=""
WORK=$(mktemp -d "${TMPDIR:-/tmp}/skv-xvfb.XXXXXX")

cleanup() {
    for pid in $PROGRAM_PIDS; do
        kill "$pid" 2>/dev/null || true
    done
    sleep 0.2
    for pid in $PROGRAM_PIDS; do
        kill -9 "$pid" 2>/dev/null || true
    done
    if [ -n "$WM_PID" ]; then
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
    fi
    for pid in $XVFB_PID $OTHER_XVFB_PID; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# xvfb_spawn WxH[xDEPTH] NAME: an X server on a free display, of depth 24 unless given; its
# pid in $SPAWNED_PID, its display number in $WORK/NAME.
xvfb_spawn() {
    : >"$WORK/$2"
    case $1 in
    *x*x*) screen=$1 ;;
    *) screen=${1}x24 ;;
    esac
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$WORK/$2" \
        >"$WORK/$2.log" 2>&1 &
    SPAWNED_PID=$!
    i=0
    while ! grep -q '^[0-9]' "$WORK/$2"; do
        i=$((i + 1))
        [ $i -lt 200 ] || fail "Xvfb did not start: $(cat "$WORK/$2.log")"
        kill -0 "$SPAWNED_PID" 2>/dev/null || fail "Xvfb ended: $(cat "$WORK/$2.log")"
        sleep 0.05
    done
}

# xvfb_start WxH[xDEPTH]: a new X server on a free display, and a private environment for the
# program.
xvfb_start() {
    xvfb_spawn "$1" display
    XVFB_PID=$SPAWNED_PID
    DISPLAY=":$(head -n1 "$WORK/display")"
    export DISPLAY
    mkdir -p "$WORK/home" "$WORK/run"
    chmod 700 "$WORK/run"
    HOME="$WORK/home"
    XDG_RUNTIME_DIR="$WORK/run"
    XDG_DATA_HOME="$WORK/home/.local/share"
    XDG_CONFIG_HOME="$WORK/home/.config"
    export HOME XDG_RUNTIME_DIR XDG_DATA_HOME XDG_CONFIG_HOME
    case ${SKV_WM:-} in
    "") ;;
    openbox | icewm) wm_start "$SKV_WM" ;;
    *) fail "unknown window manager '$SKV_WM'" ;;
    esac
}

# xvfb_other WxH: a second X server for the same user; its display name in $OTHER_DISPLAY.
xvfb_other() {
    xvfb_spawn "$1" other
    OTHER_XVFB_PID=$SPAWNED_PID
    # shellcheck disable=SC2034 # read by the tests that source this
    OTHER_DISPLAY=":$(head -n1 "$WORK/other")"
}

# wm_start openbox|icewm: the window manager on the display, once it manages windows. Each
# names itself on the root before it takes in the windows already there, and a window mapped
# in that moment is never managed: wait for the command openbox runs when it is ready, and
# for icewm's task bar, which it maps once it manages windows.
wm_start() {
    case $1 in
    openbox) openbox --sm-disable --startup "touch $WORK/wm.ready" >"$WORK/wm.log" 2>&1 & ;;
    icewm)
        # Without the task bar's meters and clock, which would wake it every second.
        mkdir -p "$HOME/.icewm"
        printf '%s\n' TaskBarShowClock=0 TaskBarShowCPUStatus=0 TaskBarShowMEMStatus=0 \
            TaskBarShowNetStatus=0 TaskBarShowMailboxStatus=0 >"$HOME/.icewm/preferences"
        icewm >"$WORK/wm.log" 2>&1 &
        ;;
    esac
    WM_PID=$!
    i=0
    while ! wm_ready "$1"; do
        i=$((i + 1))
        [ $i -lt 200 ] || fail "$1 did not start: $(cat "$WORK/wm.log")"
        kill -0 "$WM_PID" 2>/dev/null || fail "$1 ended: $(cat "$WORK/wm.log")"
        sleep 0.05
    done
}

wm_ready() {
    case $1 in
    openbox) [ -e "$WORK/wm.ready" ] ;;
    icewm) [ -n "$(xdotool search --onlyvisible --name '^TaskBar$' 2>/dev/null)" ] ;;
    esac
}

# display_kill: the X server goes away under the programs, as at the end of a session.
display_kill() {
    kill -9 "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
}

# wm_state WINDOW: Normal, Iconic or Withdrawn as the window manager set WM_STATE.
wm_state() {
    xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p'
}

# start_program BINARY: starts it in the background; its pid is in $PROGRAM_PID.
start_program() {
    "$1" >>"$WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
    PROGRAM_PIDS="$PROGRAM_PIDS $PROGRAM_PID"
}

# wait_window REGEX: the id of the one visible window whose name matches, within 10 s.
wait_window() {
    i=0
    while :; do
        ids=$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)
        [ -z "$ids" ] || break
        i=$((i + 1))
        [ $i -lt 200 ] || fail "no window named '$1' appeared; program log: $(cat "$WORK/program.log")"
        sleep 0.05
    done
    [ "$(echo "$ids" | wc -l)" -eq 1 ] || fail "more than one window named '$1': $ids"
    echo "$ids"
}

# wait_focus WINDOW: until the window has the keyboard focus, within 10 s. A window is
# visible a moment before the program gives it the focus, and keys sent in between are lost.
wait_focus() {
    i=0
    while [ "$(xdotool getwindowfocus 2>/dev/null || true)" != "$(printf '%d' "$1")" ]; do
        i=$((i + 1))
        [ $i -lt 200 ] || fail "window $1 never got the focus"
        sleep 0.05
    done
}

# visible_windows REGEX: how many visible windows have a matching name.
visible_windows() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l
}

# wait_exit PID SECONDS: fails unless the process ends in time; then its exit code is checked.
wait_exit() {
    i=0
    while kill -0 "$1" 2>/dev/null; do
        i=$((i + 1))
        [ $i -lt $(($2 * 20)) ] || fail "process $1 did not end within $2 s"
        # A finished child stays a zombie until waited for.
        if [ "$(ps -o stat= -p "$1" 2>/dev/null | cut -c1)" = "Z" ]; then
            break
        fi
        sleep 0.05
    done
    wait "$1" || fail "process $1 ended with code $?; program log: $(grep -v '^ALSA' "$WORK/program.log" 2>/dev/null)"
}

# title_of WINDOW: the window's _NET_WM_NAME as raw bytes.
title_of() {
    xprop -id "$1" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'
}

# geometry_of WINDOW: "X Y W H" of the window on the screen.
geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
}

# screenshot NAME: the whole screen as $WORK/NAME.png, kept as $SHOTS/NAME.png when set.
screenshot() {
    import -window root "png:$WORK/$1.png"
    if [ -n "${SHOTS:-}" ]; then
        mkdir -p "$SHOTS"
        cp "$WORK/$1.png" "$SHOTS/$1.png"
    fi
}

# pixel IMAGE X Y: "R,G,B" of one pixel.
pixel() {
    convert "$1" -format \
        "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:
}

# near R,G,B R,G,B TOLERANCE: whether each channel differs by at most TOLERANCE (a screen of
# fewer bits shows colours rounded).
near() {
    echo "$1 $2" | awk -v t="$3" -F'[ ,]' '{
        for (i = 1; i <= 3; i++) { d = $i - $(i + 3); if (d > t || -d > t) exit 1 }
    }'
}

# expect_pixel IMAGE X Y R,G,B WHAT [TOLERANCE]
expect_pixel() {
    got=$(pixel "$1" "$2" "$3")
    near "$got" "$4" "${6:-0}" || fail "$5: pixel ($2, $3) is $got, expected $4"
}

# wait_pixel X Y R,G,B [TOLERANCE]: until the screen shows that colour there (a fade-in takes
# 0.7 s).
wait_pixel() {
    i=0
    while :; do
        import -window root -crop "1x1+$1+$2" "png:$WORK/probe.png"
        near "$(pixel "$WORK/probe.png" 0 0)" "$3" "${4:-0}" && return 0
        i=$((i + 1))
        [ $i -lt 100 ] || fail "pixel ($1, $2) never became $3 (last $(pixel "$WORK/probe.png" 0 0))"
        sleep 0.05
    done
}

# probe_of BITMAP: "X Y R,G,B" of the picture's non-key pixel nearest its centre (the key is
# its bottom-left pixel), to find the picture on a screenshot.
probe_of() {
    convert "$1" -depth 8 txt:- | awk -F'[,:() ]+' '
        NR == 1 { next }
        { x = $1; y = $2; c[x "," y] = $3 "," $4 "," $5; if (x > w) w = x; if (y > h) h = y }
        END {
            key = c["0," h]; cx = int((w + 1) / 2); cy = int((h + 1) / 2); best = -1
            for (p in c) {
                if (c[p] == key) continue
                split(p, xy, ","); d = (xy[1] - cx) ^ 2 + (xy[2] - cy) ^ 2
                if (best < 0 || d < best) { best = d; found = xy[1] " " xy[2] " " c[p] }
            }
            print found
        }'
}

# expect_picture SHOT BITMAP LEFT TOP WHAT [TOLERANCE]: the picture lies with its top-left
# corner at (LEFT, TOP) of the screenshot.
expect_picture() {
    # shellcheck disable=SC2046 # the probe's fields are meant to be split
    set -- "$1" "$2" "$3" "$4" "$5" "${6:-0}" $(probe_of "$2")
    [ -n "${9:-}" ] || fail "$5: $2 has no pixel besides its key colour"
    expect_pixel "$1" $(($3 + $7)) $(($4 + $8)) "$9" "$5" "$6"
}
