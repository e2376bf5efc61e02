#!/bin/sh
# Installs every Debian package the project needs to build, run, test and package, and every
# tool the README's commands use. Idempotent: when everything is present it only asks dpkg
# and returns. It installs as root, or through sudo when there is sudo.
set -eu

PACKAGES="build-essential cmake pkg-config clang libclang-rt-dev clang-format
libsdl2-dev libfreetype-dev libx11-dev libxext-dev libxrender-dev libsqlite3-dev sqlite3
librsvg2-dev librsvg2-bin libcairo2-dev libimagequant-dev
fonts-liberation2 fonts-dejavu-core fonts-kaushanscript fonts-dancingscript
googletest libgtest-dev libgmock-dev libbenchmark-dev
xvfb xauth xdotool imagemagick x11-utils xfonts-base xclip openbox icewm
libxdamage-dev libxtst-dev libxfixes-dev strace libfontconfig-dev libfribidi-dev
fonts-wqy-microhei
desktop-file-utils appstream man-db dpkg-dev fakeroot shellcheck pyflakes3 file
debhelper lintian mmdebstrap git"

missing=""
for p in $PACKAGES; do
    status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)
    case "$status" in
        ii*) ;;
        *) missing="$missing $p" ;;
    esac
done
[ -z "$missing" ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "$0: missing:$missing; run this as root to install them (there is no sudo)" >&2
        exit 1
    fi
    SUDO="sudo"
fi
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
