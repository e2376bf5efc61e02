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
exec wine "$@"
