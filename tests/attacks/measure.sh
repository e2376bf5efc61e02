#!/bin/bash
# Figures for the shared files, before and after: each older attack and fault of the attack
# tests run against a harness build, in a machine folder set up either as the old README
# advised (readme: mode 0777, the program plain) or as the package does it now (debian: the
# folder root's 0755, the list, its journal and its lock root:games 0660, the program setgid
# games). Root only; runs in a mount namespace of its own.
#   tests/attacks/measure.sh HARNESS readme|debian
set -u
[ "$(id -u)" -eq 0 ] || { echo "run as root"; exit 1; }
if [ -z "${SKV_MEASURE_INSIDE:-}" ]; then
    SKV_MEASURE_INSIDE=1 exec unshare -m "$0" "$@"
fi
HARNESS=$1
MODE=$2
mount --make-rprivate /
W=$(mktemp -d /tmp/skv-measure-XXXXXX)
chmod 755 "$W"
mkdir "$W/upper" "$W/work" "$W/bin"
mount -t overlay overlay -o "lowerdir=/var,upperdir=$W/upper,workdir=$W/work" /var
F=/var/games/skarnvolder
L=$F/VQ3751.grm
mkdir -p $F
cp "$HARNESS" "$W/bin/harness"
H=$W/bin/harness
if [ "$MODE" = debian ]; then
    chown root:games "$H"; chmod 0755 $F; chmod 2755 "$H"
else
    chmod 0777 $F; chmod 0755 "$H"
fi
for u in a b; do
    id skvtest_$u >/dev/null 2>&1 || useradd -M -U -s /usr/sbin/nologin skvtest_$u
    mkdir -p "$W/home_$u" "$W/run_$u"; chmod 700 "$W/run_$u"
    chown skvtest_$u:skvtest_$u "$W/home_$u" "$W/run_$u"
done
# as USER [noruntime] COMMAND...: a command as that player, in his own environment.
as() {
    local u=$1; shift
    local rt="XDG_RUNTIME_DIR=$W/run_$u"
    if [ "$1" = noruntime ]; then rt="SKV_NONE=1"; shift; fi
    setpriv --reuid=skvtest_$u --regid=skvtest_$u --clear-groups \
        env -i HOME="$W/home_$u" PATH=/usr/bin:/bin "$rt" ASAN_OPTIONS=detect_leaks=0 "$@"
}
reset_folder() {
    rm -rf "${F:?}"/* "$F"/.[!.]* 2>/dev/null
    if [ "$MODE" = debian ]; then
        for f in $L $L.journal $L.lock; do install -o root -g games -m 0660 /dev/null "$f"; done
    fi
}
# Jobs killed on purpose are not reported.
set +m
exec 2>/dev/null
now() { date +%s.%N; }
echo "== $MODE: $HARNESS"

echo "-- 1 planted program, victim resets"
reset_folder
as b "$H" schreiben B 1 >/dev/null
as b sh -c "printf '\177ELF\n[BL]\nL13=kaputt\n' > $L; chmod 6777 $L"
as a "$H" liste </dev/null | grep -c '^box' | sed 's/^/   boxes: /'
stat -c '   result: %A %U:%G' $L

echo "-- 2 link swapped in while the warning is up; temp mode at the first byte"
reset_folder
as a sh -c "printf 'GEHEIM\n' > $W/home_a/secret; chmod 600 $W/home_a/secret"
as b "$H" schreiben B 1 >/dev/null
as b sh -c "printf '[BL]\nL13=kaputt\n' > $L"
mkfifo "$W/ok"; chmod 666 "$W/ok"
( as a "$H" liste < "$W/ok" > "$W/out2" ) &
exec 9>"$W/ok"
for _ in $(seq 200); do grep -q '^box' "$W/out2" 2>/dev/null && break; sleep 0.02; done
as b sh -c "ln -s $W/home_a/secret $L.new && mv -fT $L.new $L" 2>/dev/null || echo "   attacker cannot plant the link"
echo >&9; exec 9>&-; wait
echo "   secret copied into the shared folder: $(grep -rl GEHEIM $F 2>/dev/null | wc -l) files"
reset_folder
as a "$H" schreiben A 1 >/dev/null
as a sh -c "printf ';%02000d\n' 0 >> $L; chmod 600 $L"
as a bash -c "ulimit -f 1; exec $H schreiben C 1" >/dev/null 2>&1
for t in $F/.VQ3751.grm.tmp-*; do [ -e "$t" ] && stat -c '   temp of a 0600 list at its first KiB: %a (%s bytes)' "$t"; done

echo "-- 3 attacker holds the lock; victim writes"
reset_folder
as a "$H" schreiben A 1 >/dev/null
if as b sh -c "exec 8<$L.lock" 2>/dev/null; then
    as b flock -x $L.lock sleep 30 & HOLD=$!; echo "   attacker holds the lock"
else
    echo "   attacker cannot open the lock; a hung game holds it instead"
    flock -x $L.lock sleep 30 & HOLD=$!
fi
sleep 0.3
t0=$(now); out=$(as a timeout 10 "$H" schreiben A 1); rc=$?
printf '   write returned after %.2f s (rc %s): %s\n' "$(echo "$(now) - $t0" | bc)" "$rc" "${out:-killed by the 10 s limit}"
kill $HOLD 2>/dev/null; pkill -P $HOLD 2>/dev/null; wait 2>/dev/null

echo "-- 4 deleting the lock in a loop; two players write 300 times each"
reset_folder
as a "$H" schreiben A 1 >/dev/null
as b sh -c "while :; do rm -f $L.lock; done" 2>/dev/null & DEL=$!
as a "$H" schreiben A 300 > "$W/4a" & WA=$!
as b "$H" schreiben B 300 > "$W/4b"; wait $WA
kill $DEL 2>/dev/null; wait $DEL 2>/dev/null
echo "   A: $(cat "$W/4a")   B: $(cat "$W/4b")"

echo "-- 5a two players end a game at once, 200 each, each reading after each write"
reset_folder
as a "$H" schreiben A 200 check > "$W/5a" & WA=$!
as b "$H" schreiben B 200 check > "$W/5b"; wait $WA
echo "   A: $(cat "$W/5a")   B: $(cat "$W/5b")"
echo "-- 5b writer killed midway, 300 tries"
torn=0
for _ in $(seq 300); do
    as b "$H" schreiben B 1 >/dev/null
    as a "$H" schreiben A 1000000 >/dev/null & P=$!
    sleep 0.0$((RANDOM % 4 + 1))
    pkill -KILL -P $P 2>/dev/null; kill -KILL $P 2>/dev/null; wait $P 2>/dev/null
    rows=$(as b "$H" liste </dev/null)
    if echo "$rows" | grep -q '^box' || [ "$(echo "$rows" | grep '^row' | cut -c15- | sort -u | wc -l)" != 1 ]; then
        torn=$((torn + 1))
    fi
done
echo "   torn lists: $torn of 300"

echo "-- 6 Liste on a file near the bound"
for size in 16777000 1048000; do
    reset_folder
    as a "$H" schreiben A 1 >/dev/null
    as a sh -c "printf ';' >> $L; head -c $((size - $(stat -c %s $L) - 2)) /dev/zero | tr '\0' z >> $L; echo >> $L"
    t0=$(now); out=$(as b "$H" liste </dev/null | head -1)
    printf '   %s bytes: Liste took %.3f s, first row: %s\n' "$(stat -c %s $L)" "$(echo "$(now) - $t0" | bc)" "$out"
    out=$(as b "$H" schreiben B 1)
    echo "   then a write: $out"
done

echo "-- 7 user-dirs.dirs a FIFO, a link to /dev/zero"
mkdir -p "$W/home_a/.config"; chown skvtest_a: "$W/home_a/.config"
as a mkfifo "$W/home_a/.config/user-dirs.dirs"
t0=$(now); out=$(as a timeout 5 "$H" docs); rc=$?
printf '   FIFO: rc %s after %.1f s: %s\n' "$rc" "$(echo "$(now) - $t0" | bc)" "$out"
rm "$W/home_a/.config/user-dirs.dirs"; as a ln -s /dev/zero "$W/home_a/.config/user-dirs.dirs"
t0=$(now); out=$(as a sh -c "ulimit -v 2000000; timeout 10 $H docs" 2>&1 | tail -1); rc=$?
printf '   /dev/zero (2 GB address limit): after %.1f s: %s\n' "$(echo "$(now) - $t0" | bc)" "$out"

echo "-- 8 /tmp/skarnvolder-<uid> squatted by the attacker, no XDG_RUNTIME_DIR"
SQ=/tmp/skarnvolder-$(id -u skvtest_a); rm -rf "$SQ"; as b mkdir -m 777 "$SQ"
as a noruntime "$H" mutex 1500 > "$W/m1" & WA=$!
sleep 0.5; as a noruntime "$H" mutex 0 > "$W/m2"; wait $WA
echo "   first copy: $(cat "$W/m1"), second copy: $(cat "$W/m2")"
rm -rf "$SQ"

echo "-- 9 folder chosen"
echo "   $(as a "$H" folder)"
umount /var; rm -rf "$W"
