#!/bin/sh
# lifecycle_test.sh DEB: installs, removes and purges the package on a throwaway system (the
# chroot of scripts/chroot-build.sh, as root), as a player's machine would go through it.
# Installed, the program runs setgid games and the shared best lists are set up for it;
# removed, the lists stay; purged, nothing the package made is left.
set -eu
DEB=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ ! -e /var/games ] || fail "/var/games is there before the package: nothing to learn"

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$DEB" >/tmp/lifecycle.log 2>&1 ||
    fail "install: $(cat /tmp/lifecycle.log)"
[ "$(stat -c '%U:%G %a' /usr/games/skarnvolder)" = "root:games 2755" ] ||
    fail "the program is $(stat -c '%U:%G %a' /usr/games/skarnvolder)"
[ "$(stat -c '%U:%G %a' /var/games/skarnvolder)" = "root:root 755" ] ||
    fail "the best-list folder is $(stat -c '%U:%G %a' /var/games/skarnvolder)"
for file in VQ3751.grm VQ3751.grm.journal VQ3751.grm.lock; do
    [ "$(stat -c '%U:%G %a' "/var/games/skarnvolder/$file")" = "root:games 660" ] ||
        fail "$file is $(stat -c '%U:%G %a' "/var/games/skarnvolder/$file" 2>&1)"
done
version=$(dpkg-query -W -f='${Version}' skarnvolder | sed 's/-[^-]*$//')
[ "$(/usr/games/skarnvolder --version)" = "Skarnvolder $version" ] ||
    fail "--version says '$(/usr/games/skarnvolder --version 2>&1)'"
# The distribution's build: the C++ runtime shared, the fonts read from their packages.
ldd /usr/games/skarnvolder | grep -q 'libstdc++\.so' || fail "libstdc++ is linked in"
# A list a player's game wrote.
echo '[BL]' >>/var/games/skarnvolder/VQ3751.grm

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq skarnvolder >/tmp/lifecycle.log 2>&1 ||
    fail "remove: $(cat /tmp/lifecycle.log)"
[ ! -e /usr/games/skarnvolder ] || fail "the program is still there after removal"
grep -qx '\[BL\]' /var/games/skarnvolder/VQ3751.grm || fail "removal took the best lists"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq skarnvolder >/tmp/lifecycle.log 2>&1 ||
    fail "purge: $(cat /tmp/lifecycle.log)"
[ ! -e /var/games ] || fail "purge left $(find /var/games | tr '\n' ' ')"
echo "lifecycle: ok"
