#!/bin/sh
# Runs a program of the Windows build under Wine: wine-run.sh <build folder> <program> [args].
# The build folder holds the Wine prefix (made at the first run) and the libraries' DLLs.
set -eu
out=$1
shift
export WINEPREFIX="$out/wine"
export WINEDEBUG="${WINEDEBUG:--all}"
# Neither the .NET nor the HTML engine is used: Wine offers to install them otherwise.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEPATH="Z:$(printf '%s' "$out/deps/prefix/bin" | tr '/' '\\')"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
fi
exec wine "$@"
