#!/bin/sh
# Runs a program of the Windows build under Wine: wine-run.sh <build folder> <program> [args].
# The build folder holds the Wine prefix (made at the first run; SKV_WINEPREFIX names another)
# and the libraries' DLLs; the compiler's runtime DLLs come from the cross compiler's folder.
# `wine-run.sh <build folder> --serve` starts a Wine server that stays for the programs that
# follow (many short ones start far sooner then), `--stop` ends it and whatever still runs.
set -eu
out=$1
shift
export WINEPREFIX="${SKV_WINEPREFIX:-$out/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
# Neither the .NET nor the HTML engine is used: Wine offers to install them otherwise.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
windows_path() {
    printf 'Z:%s' "$1" | tr '/' '\\'
}
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
WINEPATH="$(windows_path "$out/deps/prefix/bin");$(windows_path "$runtime")"
export WINEPATH
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    # Wine links the user's folders (Documents, ...) to the Linux home: folders of their own
    # keep whatever the programs write inside the prefix.
    for folder in "$WINEPREFIX"/drive_c/users/*/*; do
        if [ -L "$folder" ]; then
            rm "$folder"
            mkdir "$folder"
        fi
    done
fi
case "${1:-}" in
--serve)
    wineserver --persistent </dev/null >/dev/null 2>&1 &
    # The services Wine starts at the first program stay with the server: started here, they
    # keep no program's output open (a caller reading it would wait for them).
    wine wineboot </dev/null >/dev/null 2>&1
    exit 0
    ;;
--stop)
    # Nothing to end when the server has ended already.
    wineserver --kill 2>/dev/null || true
    exit 0
    ;;
esac
# Debian's Wine has no preloader to hold the fixed address of the shared user data for it, and
# now and then (about one start in some thousands, under many starts at once) another mapping
# is there first: the process ends with status 1 before the program's first instruction. Such a
# start is made again; any other end, and all of the program's output, is the program's own.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
attempt=1
while :; do
    status=0
    WINEDEBUG="$WINEDEBUG,err+virtual" wine "$@" 2>"$errors" || status=$?
    if [ "$status" -ne 1 ] || [ "$attempt" -ge 3 ] ||
        ! grep -q 'failed to map the shared user data' "$errors"; then
        cat "$errors" >&2
        exit "$status"
    fi
    echo "wine-run: Wine could not start $1 (the shared user data's address was taken)," \
        "starting it again" >&2
    attempt=$((attempt + 1))
done
