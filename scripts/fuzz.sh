#!/bin/sh
# Builds the fuzzers with clang in build-fuzz and runs each for the given seconds (default
# 20), starting from generated seed files and keeping what each run found.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-20}"
build="${SKV_FUZZ_BUILD_DIR:-build-fuzz}"
CC=clang CXX=clang++ cmake -S . -B "$build" -DSKV_FUZZ=ON -DSKV_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target ini_fuzz cursor_fuzz bestlist_fuzz fuzz_seeds
corpus="$build/fuzz-corpus"
"$build/tests/fuzz/fuzz_seeds" "$corpus"
# The best-list reader starts from the INI seeds; it reads every byte as file text.
mkdir -p "$corpus/bestlist"
cp "$corpus/ini/"* "$corpus/bestlist/"
for target in ini cursor bestlist; do
    mkdir -p "$build/fuzz-findings/$target"
    echo "fuzzing $target for ${seconds}s"
    "$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=65536 \
        -rss_limit_mb=1024 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-findings/$target/" "$corpus/$target" 2>&1 |
        grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==|SUMMARY)' || true
    if ls "$build/fuzz-findings/$target"/crash-* "$build/fuzz-findings/$target"/leak-* \
        "$build/fuzz-findings/$target"/timeout-* "$build/fuzz-findings/$target"/oom-* \
        >/dev/null 2>&1; then
        echo "fuzzer $target found a failing input in $build/fuzz-findings/$target" >&2
        exit 1
    fi
done
