#!/bin/sh
# library_test.sh PROGRAM LIBRARY: the program installed setgid games, run by a player who
# makes it load a library of the player's own, the two ways a player can: SDL_DYNAMIC_API,
# and a pcm_type in ~/.asoundrc (no variable at all). The library must find no games group
# in any id, fail to take it back, and fail to open the shared list; no thread of the program
# has the group. Root, in a mount
# namespace with an overlay on /var, as the attack tests.
set -eu
[ "$(id -u)" -eq 0 ] || { echo "skipped: run as root (as CI does)"; exit 77; }
if [ -z "${SKV_LIBRARY_INSIDE:-}" ]; then
    SKV_LIBRARY_INSIDE=1 exec unshare -m sh "$0" "$@"
fi
PROGRAM=$1
LIBRARY=$2
# shellcheck source=../xvfb/lib.sh
. "$(dirname "$0")/../xvfb/lib.sh"
mount --make-rprivate /
mkdir "$WORK/upper" "$WORK/ovl" "$WORK/bin"
mount -t overlay overlay -o "lowerdir=/var,upperdir=$WORK/upper,workdir=$WORK/ovl" /var
F=/var/games/skarnvolder
rm -rf $F
mkdir -p $F
for f in VQ3751.grm VQ3751.grm.journal VQ3751.grm.lock; do
    install -o root -g games -m 0660 /dev/null "$F/$f"
done
id skvtest_a >/dev/null 2>&1 || useradd -M -U -s /usr/sbin/nologin skvtest_a
cp "$PROGRAM" "$WORK/bin/skarnvolder"
chown root:games "$WORK/bin/skarnvolder"
chmod 2755 "$WORK/bin/skarnvolder"
chmod 755 "$WORK"
xvfb_start 1280x800
P=$WORK/player
mkdir -p "$P/run"
chmod 700 "$P/run"
cp "$LIBRARY" "$P/evil.so"
chown -R skvtest_a: "$P"
games=$(getent group games | cut -d: -f3)
own=$(id -g skvtest_a)

# play WAY [VAR=VALUE...]: the game as the player until the library has spoken.
play() {
    way=$1
    shift
    : >"$WORK/out"
    setpriv --reuid=skvtest_a --regid=skvtest_a --clear-groups env -i HOME="$P" \
        XDG_RUNTIME_DIR="$P/run" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin "$@" \
        "$WORK/bin/skarnvolder" >"$WORK/out" 2>"$WORK/err" &
    pid=$!
    PROGRAM_PIDS="$PROGRAM_PIDS $pid"
    i=0
    while ! grep -q '^library:' "$WORK/out"; do
        i=$((i + 1))
        [ $i -lt 200 ] || fail "$way: the library never ran: $(head -c 400 "$WORK/err")"
        sleep 0.05
    done
    # No thread of the program keeps the group in any id.
    for task in /proc/"$pid"/task/*/status; do
        if grep '^Gid:' "$task" | tr '\t' ' ' | grep -q " $games\( \|\$\)"; then
            fail "$way: a thread has the group: $(grep '^Gid:' "$task")"
        fi
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    grep -qx "library: gids $own $own $own raised 0 opened 0" "$WORK/out" ||
        fail "$way: $(grep '^library:' "$WORK/out") (games is $games)"
}

play SDL_DYNAMIC_API SDL_DYNAMIC_API="$P/evil.so"
cat >"$P/.asoundrc" <<ASOUNDRC
pcm_type.evil { lib "$P/evil.so" }
pcm.!default { type evil }
ASOUNDRC
play .asoundrc SDL_AUDIODRIVER=alsa
echo "library: ok"
