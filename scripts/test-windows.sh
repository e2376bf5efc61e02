#!/bin/sh
# Builds the Windows program and its tests (scripts/build-windows.sh, extra arguments go to
# its CMake) and runs the tests under Wine.
set -eu
cd "$(dirname "$0")/.."
scripts/build-windows.sh "$@"
OUT=${SKV_WINDOWS_DIR:-build-windows}
scripts/wine-run.sh "$PWD/$OUT" --serve
trap 'scripts/wine-run.sh "$PWD/$OUT" --stop' EXIT
ctest --test-dir "$OUT" --output-on-failure -j"${SKV_JOBS:-$(nproc)}" --timeout 300
