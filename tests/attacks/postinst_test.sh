#!/bin/sh
# postinst_test.sh HARNESS POSTINST POSTRM SWAPPER: the maintainer scripts as root, in a mount
# namespace of their own (overlays on /var and /usr/games), against the layout of the package
# before: a group-writable folder and a list owned by the player who wrote it last. A player
# holding the games group (as any player could then) swaps a link to a root-only file in
# place of the lock, in a loop, while postinst runs. Each run must end in the new layout with
# the entries kept and the root-only file untouched; purging removes the folder.
set -eu
[ "$(id -u)" -eq 0 ] || { echo "skipped: run as root (as CI does)"; exit 77; }
if [ -z "${SKV_POSTINST_INSIDE:-}" ]; then
    SKV_POSTINST_INSIDE=1 exec unshare -m sh "$0" "$@"
fi
HARNESS=$1
POSTINST=$2
POSTRM=$3
SWAPPER=$4
mount --make-rprivate /
W=$(mktemp -d /tmp/skv-postinst-XXXXXX)
trap 'umount /var 2>/dev/null; umount /usr/games 2>/dev/null; rm -rf "$W"' EXIT
chmod 755 "$W"
mkdir "$W/upper" "$W/work" "$W/bin" "$W/home"
mount -t overlay overlay -o "lowerdir=/var,upperdir=$W/upper,workdir=$W/work" /var
mount -t tmpfs tmpfs /usr/games
cp "$HARNESS" /usr/games/skarnvolder
F=/var/games/skarnvolder
L=$F/VQ3751.grm
fail() { echo "FAIL: $*"; exit 1; }
for u in a b; do
    id skvtest_$u >/dev/null 2>&1 || useradd -M -U -s /usr/sbin/nologin skvtest_$u
done
chown skvtest_a: "$W/home"
cp "$HARNESS" "$W/bin/harness"
cp "$SWAPPER" "$W/bin/swapper"
chown root:games "$W/bin/harness"
chmod 2755 "$W/bin/harness"
as_a() {
    setpriv --reuid=skvtest_a --regid=skvtest_a --clear-groups \
        env -i HOME="$W/home" PATH=/usr/bin:/bin ASAN_OPTIONS=detect_leaks=0 "$@"
}
new_layout() {
    rm -rf $F
    mkdir -p $F
    for f in $L $L.journal $L.lock; do install -o root -g games -m 0660 /dev/null "$f"; done
}

# The entries the player's game wrote, as the old layout held them.
new_layout
as_a "$W/bin/harness" schreiben A 3 >/dev/null
as_a "$W/bin/harness" liste </dev/null | grep '^row' >"$W/rows"
[ "$(grep -c ' A$' "$W/rows")" = 3 ] || fail "no entries to keep: $(cat "$W/rows")"
cp $L "$W/list"
echo "GEHEIM" >"$W/secret"
chmod 0600 "$W/secret"

for run in $(seq 20); do
    rm -rf $F
    mkdir -p $F
    chown root:games $F
    chmod 2775 $F
    install -o skvtest_a -g games -m 0664 "$W/list" $L
    install -o root -g games -m 0660 /dev/null $L.lock
    install -o skvtest_b -g games -m 0664 /dev/null $F/.VQ3751.grm.tmp-0123456789abcdef
    setpriv --reuid=skvtest_b --regid=games --clear-groups sh -c \
        "while :; do ln -sf '$W/secret' $F/.x 2>/dev/null && mv -fT $F/.x $L.lock 2>/dev/null; done" &
    swapper=$!
    sleep 0.01
    sh "$POSTINST" configure
    kill $swapper
    wait $swapper 2>/dev/null || true
    [ "$(stat -c '%U:%G %a' "$W/secret")" = "root:root 600" ] ||
        fail "run $run: the root-only file became $(stat -c '%U:%G %a' "$W/secret")"
    [ "$(stat -c '%U:%G %a' $F)" = "root:root 755" ] ||
        fail "run $run: the folder is $(stat -c '%U:%G %a' $F)"
    [ "$(find $F -mindepth 1 | sort | tr '\n' ' ')" = "$L $L.journal $L.lock " ] ||
        fail "run $run: the folder holds $(ls -A $F)"
    for f in $L $L.journal $L.lock; do
        [ ! -L "$f" ] && [ "$(stat -c '%F %U:%G %a %h' "$f")" = "regular empty file root:games 660 1" ] ||
            [ "$f" = $L ] || fail "run $run: $f is $(stat -c '%F %U:%G %a %h' "$f")"
    done
    cmp -s $L "$W/list" || fail "run $run: the list's text was not kept"
done
[ "$(stat -c '%U:%G %a' /usr/games/skarnvolder)" = "root:games 2755" ] ||
    fail "the program is $(stat -c '%U:%G %a' /usr/games/skarnvolder)"
# The game finds its entries in the new layout, and no player can put anything there.
as_a "$W/bin/harness" liste </dev/null >"$W/after"
grep -q '^box' "$W/after" && fail "the kept list reads as damaged"
grep '^row' "$W/after" | cmp -s - "$W/rows" || fail "the rows differ: $(cat "$W/after")"
setpriv --reuid=skvtest_b --regid=games --clear-groups sh -c ": >$F/planted" 2>/dev/null &&
    fail "the group can still write the folder"
# A second configure (a reinstall) keeps the list as it is.
as_a "$W/bin/harness" schreiben B 1 >/dev/null
cp $L "$W/list2"
sh "$POSTINST" configure
cmp -s $L "$W/list2" || fail "a reinstall changed the list"

# An administrator's override that keeps the folder writable by the group: postinst must
# not act on names in it, which the group can swap between a check and a use.
dpkg-statoverride --add root games 2775 $F
for run in $(seq 20); do
    rm -rf $F
    mkdir -p $F
    chown root:games $F
    chmod 2775 $F
    install -o skvtest_a -g games -m 0664 "$W/list" $L
    setpriv --reuid=skvtest_b --regid=games --clear-groups "$W/bin/swapper" $F "$W/secret" &
    swapper=$!
    sleep 0.05
    sh "$POSTINST" configure 2>/dev/null
    kill $swapper
    wait $swapper 2>/dev/null || true
    [ "$(stat -c '%U:%G %a' "$W/secret")" = "root:root 600" ] ||
        fail "override run $run: the root-only file became $(stat -c '%U:%G %a' "$W/secret")"
done
[ "$(stat -c '%U:%G %a' $F)" = "root:games 2775" ] || fail "the override was not kept"
dpkg-statoverride --remove $F
sh "$POSTINST" configure
[ "$(stat -c '%U:%G %a' $F)" = "root:root 755" ] || fail "without the override the folder is open"

sh "$POSTRM" remove
[ -f $L ] || fail "remove took the lists"
sh "$POSTRM" purge
[ ! -e $F ] || fail "purge left $F"
echo "postinst: ok"
