# shellcheck shell=sh
# Shared by the measuring scripts: per-thread CPU time and wakeups of a running process, and
# where its resident memory lies. Source it after tests/xvfb/lib.sh.

# start_floor_and_game: starts the floor program ($FLOOR) and then the game ($PROGRAM) on the
# running Xvfb, each waited for until its window is there; their pids are in $FLOOR_PID and
# $GAME_PID. The game's window is mapped later and lies above the floor's.
start_floor_and_game() {
    start_program "$FLOOR"
    FLOOR_PID=$PROGRAM_PID
    wait_window '^floor$' >/dev/null
    start_program "$PROGRAM"
    GAME_PID=$PROGRAM_PID
    wait_window '^Skarnvolder' >/dev/null
}

# sound_device: with SKV_SOUND=alsa-null, the programs started next get a sound device: ALSA's
# null output (it takes every sample at once, as a real device's buffer does when it has
# room), through SDL's ALSA driver. Without it the game finds no device on a machine without a
# sound server or card.
sound_device() {
    if [ "${SKV_SOUND:-}" = alsa-null ]; then
        printf 'pcm.!default {\n    type null\n}\n' >"$HOME/.asoundrc"
        SDL_AUDIODRIVER=alsa
        export SDL_AUDIODRIVER
    fi
}

# threads PID: one line per thread, "TID NAME RUN_NS SLICES" from its schedstat.
threads() {
    for task in /proc/"$1"/task/*; do
        stat=$(cat "$task/schedstat" 2>/dev/null) || continue
        name=$(tr -c 'A-Za-z0-9_.:\n-' '_' <"$task/comm" 2>/dev/null) || continue
        echo "${task##*/} $name $stat"
    done
}

# usage BEFORE AFTER SECONDS: per thread and in all, the share of one core and the wakeups
# per second between two snapshots of `threads`. A thread born meanwhile counts from zero.
usage() {
    awk -v s="$3" '
        FNR == NR { run[$1] = $3; slices[$1] = $5; next }
        {
            dr = $3 - run[$1]; ds = $5 - slices[$1]
            total += dr; wakes += ds
            line[++n] = sprintf("      %-16s %6.3f%%  %7.1f wakeups/s", $2, 100 * dr / (s * 1e9), ds / s)
        }
        END {
            printf "%.3f %.1f\n", 100 * total / (s * 1e9), wakes / s
            for (i = 1; i <= n; i++) print line[i]
        }' "$1" "$2"
}

# measure_pair WHAT SECONDS: CPU and wakeups of the game ($GAME_PID) and the floor
# ($FLOOR_PID) over the same SECONDS, and the game's figures beside the floor's.
measure_pair() {
    threads "$GAME_PID" >"$WORK/game.0"
    threads "$FLOOR_PID" >"$WORK/floor.0"
    t0=$(date +%s%N)
    sleep "$2"
    threads "$GAME_PID" >"$WORK/game.1"
    threads "$FLOOR_PID" >"$WORK/floor.1"
    elapsed=$(awk -v a="$t0" -v b="$(date +%s%N)" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
    usage "$WORK/game.0" "$WORK/game.1" "$elapsed" >"$WORK/game.u"
    usage "$WORK/floor.0" "$WORK/floor.1" "$elapsed" >"$WORK/floor.u"
    read -r game_cpu game_wakes <"$WORK/game.u"
    read -r floor_cpu floor_wakes <"$WORK/floor.u"
    awk -v what="$1" -v g="$game_cpu" -v f="$floor_cpu" -v gw="$game_wakes" -v fw="$floor_wakes" '
        BEGIN {
            ratio = f > 0 ? sprintf("%.2fx", g / f) : "-"
            printf "  %-10s game %.3f%% of one core, floor %.3f%%: %+.3f points, %s the floor\n",
                what, g, f, g - f, ratio
            printf "  %-10s game %.1f wakeups/s, floor %.1f wakeups/s\n", "", gw, fw
        }'
    echo "    threads of the game:"
    tail -n +2 "$WORK/game.u"
}

# memory_of PID WHAT: resident memory in all and by kind, from /proc/PID/status (MB).
memory_of() {
    awk -v what="$2" '
        /^VmRSS/ { rss = $2 } /^RssAnon/ { anon = $2 } /^RssFile/ { file = $2 }
        /^RssShmem/ { shm = $2 }
        END {
            printf "  %s: %.1f MB resident (%.1f MB anonymous, %.1f MB file-backed, %.1f MB shared memory)\n",
                what, rss / 1024, anon / 1024, file / 1024, shm / 1024
        }' "/proc/$1/status"
}
