#!/bin/sh
# Measures the start-up of the built program to its first frame, on a private Xvfb of
# 1280 x 800, over a number of runs (default 10): the time from the start of the process and
# from the entry of main to the first frame handed to the window system, and to the first
# frame after the window is mapped (on the screen). The fade-in that follows is not counted.
# A small preloaded library takes the times inside the process, so the program needs no hook.
#
#   scripts/measure-startup.sh [PROGRAM] [RUNS]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PROGRAM=$(realpath "${1:-$ROOT/build/app/skarnvolder}")
RUNS=${2:-10}
. "$ROOT/tests/xvfb/lib.sh"

cat >"$WORK/shim.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;
static long long mainAt, presented, mapped, onScreen;

static long long now(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}
static void note(const char* what, long long* slot) {
    if (*slot) return;
    *slot = now();
    FILE* f = fopen(getenv("SKV_STARTUP_LOG"), "a");
    if (f) { fprintf(f, "%s %lld\n", what, *slot); fclose(f); }
}
__attribute__((constructor)) static void atMain(void) { note("main", &mainAt); }

static void afterUpdate(void) {
    note("presented", &presented);
    if (mapped) note("onscreen", &onScreen);
}
void SDL_ShowWindow(SDL_Window* w) {
    static void (*real)(SDL_Window*);
    if (!real) real = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_ShowWindow");
    real(w);
    note("mapped", &mapped);
}
int SDL_UpdateWindowSurfaceRects(SDL_Window* w, const SDL_Rect* r, int n) {
    static int (*real)(SDL_Window*, const SDL_Rect*, int);
    if (!real) real = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    int result = real(w, r, n);
    afterUpdate();
    return result;
}
int SDL_UpdateWindowSurface(SDL_Window* w) {
    static int (*real)(SDL_Window*);
    if (!real) real = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    int result = real(w);
    afterUpdate();
    return result;
}
C
cc -O2 -shared -fPIC -o "$WORK/shim.so" "$WORK/shim.c" -ldl

xvfb_start 1280x800
: >"$WORK/results"
run=1
while [ $run -le "$RUNS" ]; do
    log="$WORK/run$run.log"
    : >"$log"
    start=$(date +%s%N)
    SKV_STARTUP_LOG="$log" LD_PRELOAD="$WORK/shim.so" "$PROGRAM" >/dev/null 2>&1 &
    pid=$!
    PROGRAM_PIDS="$PROGRAM_PIDS $pid"
    i=0
    while ! grep -q '^onscreen' "$log"; do
        i=$((i + 1))
        [ $i -lt 200 ] || fail "run $run: no frame on the screen within 10 s"
        sleep 0.05
    done
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v start="$start" -v rss="$rss" '
        { t[$1] = $2 }
        END { printf "%.1f %.1f %.1f %.1f %d\n", (t["presented"] - start) / 1e6,
              (t["presented"] - t["main"]) / 1e6, (t["onscreen"] - start) / 1e6,
              (t["onscreen"] - t["main"]) / 1e6, rss / 1024 }' "$log" >>"$WORK/results"
    run=$((run + 1))
done

echo "start-up of $PROGRAM on Xvfb 1280x800, $RUNS runs (ms; memory in MB):"
column=1
for name in "first frame, from process start" "first frame, from main" \
    "on the screen, from process start" "on the screen, from main" \
    "resident memory then"; do
    cut -d' ' -f$column "$WORK/results" | sort -n | awk -v name="$name" '
        { v[NR] = $1 }
        END { printf "  %-36s min %7.1f  median %7.1f  max %7.1f\n", name, v[1], v[int((NR + 1) / 2)], v[NR] }'
    column=$((column + 1))
done
