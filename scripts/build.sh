#!/bin/sh
# Configures and builds into $SKV_BUILD_DIR (default build/); extra arguments go to CMake.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${SKV_BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${SKV_BUILD_TYPE:-RelWithDebInfo} -DSKV_WERROR=ON "$@" \
    >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
