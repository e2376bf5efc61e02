#!/bin/sh
# Sets up, builds and runs every test: unit, scenario and real-window (under Xvfb) tests.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh "$@"
ctest --test-dir "${SKV_BUILD_DIR:-build}" --output-on-failure -j"$(nproc)" --timeout 300
