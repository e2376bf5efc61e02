#!/bin/sh
# Sets up, builds and runs every test: unit, scenario and real-window (under Xvfb) tests.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh "$@"
# Sanitizer builds: ignore what system libraries keep until exit.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
ctest --test-dir "${SKV_BUILD_DIR:-build}" --output-on-failure -j"$(nproc)" --timeout 300
