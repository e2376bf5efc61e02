#!/bin/sh
# chroot-build.sh [OUT]: builds the Debian package from the committed tree (git archive HEAD)
# in a clean Debian 12 chroot that mmdebstrap makes: the essential packages and
# build-essential, then only the Build-Depends (apt-get build-dep), then
# `dpkg-buildpackage -us -uc -b` as an unprivileged user. The package is then installed,
# removed and purged in that chroot (tests/install/lifecycle_test.sh), and lintian --pedantic
# reads it here; a failure, or any error or warning of lintian's, fails the script. The packages, the build's log and
# lintian's report land in OUT (default build-chroot/).
#
# Needs mmdebstrap and lintian (scripts/setup.sh installs them), and root or user namespaces
# (mmdebstrap's unshare mode) for the chroot. SKV_MIRROR names another Debian mirror.
set -eu
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-build-chroot}")
MIRROR=${SKV_MIRROR:-http://deb.debian.org/debian}
SECURITY=${SKV_SECURITY_MIRROR:-http://deb.debian.org/debian-security}

work=$(mktemp -d "${TMPDIR:-/tmp}/skv-chroot.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/skarnvolder" "$OUT"
git archive --format=tar HEAD | tar -x -C "$work/skarnvolder"

# The build runs as uid 1000 without a password entry, as it would on a build daemon, and
# finds no network: the tests must not need either.
build='cd /build/skarnvolder && dpkg-buildpackage -us -uc -b'
status=0
mmdebstrap --variant=buildd --mode="${SKV_CHROOT_MODE:-auto}" \
    --customize-hook='mkdir -p "$1/build"' \
    --customize-hook="copy-in $work/skarnvolder /build" \
    --customize-hook='chroot "$1" sh -c "cd /build/skarnvolder &&
        DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq ./ >/dev/null"' \
    --customize-hook='chroot "$1" chown -R 1000:1000 /build' \
    --customize-hook="chroot \"\$1\" setpriv --reuid=1000 --regid=1000 --clear-groups \
        env HOME=/build sh -c '$build' >'$OUT/build.log' 2>&1 ||
        { tail -n 60 '$OUT/build.log'; exit 1; }" \
    --customize-hook='chroot "$1" sh -c "mkdir /out && cp /build/*.deb /build/*.changes \
        /build/*.buildinfo /out/"' \
    --customize-hook="sync-out /out $OUT" \
    --customize-hook='chroot "$1" sh -c "sh /build/skarnvolder/tests/install/lifecycle_test.sh \
        /out/skarnvolder_*_amd64.deb"' \
    bookworm /dev/null \
    "deb $MIRROR bookworm main" "deb $MIRROR bookworm-updates main" \
    "deb $SECURITY bookworm-security main" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: the chroot build failed (log: $OUT/build.log)" >&2; exit 1; }

changes=$(ls "$OUT"/skarnvolder_*.changes)
lintian --pedantic --fail-on error,warning "$changes" >"$OUT/lintian.log" 2>&1 || status=$?
cat "$OUT/lintian.log"
[ "$status" -eq 0 ] || { echo "FAIL: lintian reports errors or warnings" >&2; exit 1; }
echo "chroot build: ok ($(cd "$OUT" && ls ./*.deb | tr '\n' ' '))"
