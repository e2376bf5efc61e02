#!/bin/sh
# Measures the start-up of the built program to its first frame, on a private Xvfb of
# 1280 x 800 (SKV_SCREEN=3840x2160 for another size: the game then shows itself scaled up
# and the floor does not), over a number of runs (default 10), each run beside one of the floor program
# (bench/floor.cpp: a bare SDL2 window of the game's size) on the same server: the time from
# the start of the process and from the entry of main to the first frame handed to the
# window system, and to the first frame after the window is mapped (on the screen), and the
# resident memory then. The game's medians are also given as ratios to the floor's. The
# fade-in that follows is not counted. A small preloaded library takes the times inside the
# process, so neither program needs a hook. A frame counts as handed over when the call that
# puts it returns: for the floor SDL's SDL_UpdateWindowSurface(Rects); for the game, which
# puts its frames itself with XShmPutImage (XPutImage where the server shares no memory with
# it, XRenderComposite where the server scales them) on a connection of its own and then waits with XSync until the server has them, the
# return of the first XSync on the connection of such a put made after the window was mapped
# (SDL's call still counts where the game falls back to SDL's window surface, and the puts
# inside it are SDL's). The game puts no frame before the map, and the cursor images that
# libXcursor puts before it are no frames.
#
#   scripts/measure-startup.sh [PROGRAM] [RUNS] [FLOOR]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PROGRAM=$(realpath "${1:-$ROOT/build/app/skarnvolder}")
RUNS=${2:-10}
FLOOR=$(realpath "${3:-$ROOT/build/bench/skv_floor}")
. "$ROOT/tests/xvfb/lib.sh"

cat >"$WORK/shim.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;
typedef struct _XDisplay Display;
static long long mainAt, presented, mapped, onScreen;
static Display* putOn;
static int inSdlUpdate; /* SDL's window surface is put with XShmPutImage as well */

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
    inSdlUpdate = 1;
    int result = real(w, r, n);
    inSdlUpdate = 0;
    afterUpdate();
    return result;
}
int SDL_UpdateWindowSurface(SDL_Window* w) {
    static int (*real)(SDL_Window*);
    if (!real) real = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    inSdlUpdate = 1;
    int result = real(w);
    inSdlUpdate = 0;
    afterUpdate();
    return result;
}
int XPutImage(Display* d, unsigned long drawable, void* gc, void* image, int sx, int sy,
              int dx, int dy, unsigned w, unsigned h) {
    static int (*real)(Display*, unsigned long, void*, void*, int, int, int, int, unsigned,
                       unsigned);
    if (!real) real = (int (*)(Display*, unsigned long, void*, void*, int, int, int, int,
                               unsigned, unsigned))dlsym(RTLD_NEXT, "XPutImage");
    int result = real(d, drawable, gc, image, sx, sy, dx, dy, w, h);
    if (mapped) putOn = d;
    return result;
}
int XShmPutImage(Display* d, unsigned long drawable, void* gc, void* image, int sx, int sy,
                 int dx, int dy, unsigned w, unsigned h, int sendEvent) {
    static int (*real)(Display*, unsigned long, void*, void*, int, int, int, int, unsigned,
                       unsigned, int);
    if (!real) real = (int (*)(Display*, unsigned long, void*, void*, int, int, int, int,
                               unsigned, unsigned, int))dlsym(RTLD_NEXT, "XShmPutImage");
    int result = real(d, drawable, gc, image, sx, sy, dx, dy, w, h, sendEvent);
    if (mapped && !inSdlUpdate) putOn = d;
    return result;
}
int XRenderComposite(Display* d, int op, unsigned long src, unsigned long mask,
                     unsigned long dst, int sx, int sy, int mx, int my, int dx, int dy,
                     unsigned w, unsigned h) {
    static int (*real)(Display*, int, unsigned long, unsigned long, unsigned long, int, int, int,
                       int, int, int, unsigned, unsigned);
    if (!real) real = (int (*)(Display*, int, unsigned long, unsigned long, unsigned long, int,
                               int, int, int, int, int, unsigned, unsigned))
                          dlsym(RTLD_NEXT, "XRenderComposite");
    int result = real(d, op, src, mask, dst, sx, sy, mx, my, dx, dy, w, h);
    if (mapped && !inSdlUpdate) putOn = d;
    return result;
}
int XSync(Display* d, int discard) {
    static int (*real)(Display*, int);
    if (!real) real = (int (*)(Display*, int))dlsym(RTLD_NEXT, "XSync");
    int result = real(d, discard);
    if (putOn && putOn == d) {
        putOn = 0;
        afterUpdate();
    }
    return result;
}
C
cc -O2 -shared -fPIC -o "$WORK/shim.so" "$WORK/shim.c" -ldl

SCREEN=${SKV_SCREEN:-1280x800}
xvfb_start "$SCREEN"

# run_once BINARY RESULTS: starts it, waits for its first frame on the screen, notes the
# times and its memory then as one line of RESULTS, and ends it.
run_once() {
    log="$WORK/run.log"
    : >"$log"
    start=$(date +%s%N)
    SKV_STARTUP_LOG="$log" LD_PRELOAD="$WORK/shim.so" "$1" >/dev/null 2>&1 &
    pid=$!
    PROGRAM_PIDS="$PROGRAM_PIDS $pid"
    i=0
    while ! grep -q '^onscreen' "$log"; do
        i=$((i + 1))
        [ $i -lt 2000 ] || fail "$1: no frame on the screen within 10 s"
        sleep 0.005
    done
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v start="$start" -v rss="$rss" '
        { t[$1] = $2 }
        END { printf "%.1f %.1f %.1f %.1f %.1f\n", (t["presented"] - start) / 1e6,
              (t["presented"] - t["main"]) / 1e6, (t["onscreen"] - start) / 1e6,
              (t["onscreen"] - t["main"]) / 1e6, rss / 1024 }' "$log" >>"$2"
}

: >"$WORK/game"
: >"$WORK/floor"
run=1
while [ $run -le "$RUNS" ]; do
    # Alternating, so that both see the same state of the machine.
    run_once "$FLOOR" "$WORK/floor"
    run_once "$PROGRAM" "$WORK/game"
    run=$((run + 1))
done

# table RESULTS: min, median and max of each column; the medians also as "M1 M2 ..." in
# RESULTS.median.
table() {
    column=1
    : >"$1.median"
    for name in "first frame, from process start" "first frame, from main" \
        "on the screen, from process start" "on the screen, from main" \
        "resident memory then"; do
        cut -d' ' -f$column "$1" | sort -n | awk -v name="$name" -v out="$1.median" '
            { v[NR] = $1 }
            END {
                m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                printf "  %-36s min %7.1f  median %7.1f  max %7.1f\n", name, v[1], m, v[NR]
                printf "%s ", m >>out
            }'
        column=$((column + 1))
    done
}

echo "start-up on Xvfb $SCREEN, $RUNS runs each, alternating (ms; memory in MB):"
echo "the floor program ($FLOOR):"
table "$WORK/floor"
echo "the game ($PROGRAM):"
table "$WORK/game"
echo "the game's medians as ratios to the floor's:"
paste -d' ' "$WORK/game.median" "$WORK/floor.median" | awk '{
    n = NF / 2
    split("first frame, from process start|first frame, from main|on the screen, from process start|on the screen, from main|resident memory then", names, "|")
    for (i = 1; i <= n; i++)
        printf "  %-36s %.2fx\n", names[i], ($(i + n) > 0 ? $i / $(i + n) : 0)
}'
