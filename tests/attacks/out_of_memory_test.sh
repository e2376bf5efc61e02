#!/bin/sh
# out_of_memory_test.sh PROGRAM: with too little memory to start (an address-space limit),
# the program says so in one line and ends with an exit code of its own, never with an abort.
# The limit where start-up runs out differs between builds, so a range of limits is tried:
# each ends in that one line, in a game that runs, or before the program is loaded at all; at
# least one ends in the line.
. "$(dirname "$0")/../xvfb/lib.sh"
PROGRAM=$1
xvfb_start 1280x800
export SDL_AUDIODRIVER=dummy
ran_out=0
for limit in 36000 40000 44000 48000 52000 56000 60000 64000; do
    set +e
    # dash, Debian's sh, has ulimit -v.
    # shellcheck disable=SC3045
    (ulimit -v "$limit"; exec timeout 5 "$PROGRAM") >"$WORK/out" 2>"$WORK/err"
    rc=$?
    set -e
    case $rc in
    124) ;; # running: it had enough
    127) grep -q 'error while loading shared libraries' "$WORK/err" ||
        fail "limit $limit: exit 127: $(head -c 300 "$WORK/err")" ;; # too small to load at all
    1)
        # One line; the backend may fail first on what it could not get (a thread, say).
        [ "$(wc -l <"$WORK/err")" -eq 1 ] && grep -q '^skarnvolder: ' "$WORK/err" ||
            fail "limit $limit: $(head -c 300 "$WORK/err")"
        [ "$(cat "$WORK/err")" != "skarnvolder: not enough memory" ] || ran_out=$((ran_out + 1))
        ;;
    *) fail "limit $limit: exit $rc: $(head -c 300 "$WORK/err")" ;;
    esac
done
[ "$ran_out" -gt 0 ] || fail "no limit was too small"
echo "out of memory: ok ($ran_out limits too small)"
