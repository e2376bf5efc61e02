#!/bin/sh
# package_test.sh BUILD VERSION FILES: builds the Debian package and reads it back: its name,
# its control data, its maintainer scripts, and exactly the listed files under /usr.
set -eu
BUILD=$1
VERSION=$2
FILES=$3
WORK=$(mktemp -d "${TMPDIR:-/tmp}/skv-package.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

manifest="$BUILD/install_manifest.txt"
before=$(cat "$manifest" 2>/dev/null || echo none)
cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$WORK/cpack.log")"
# A user's uninstall reads the manifest of `cmake --install`: cpack leaves it alone.
[ "$(cat "$manifest" 2>/dev/null || echo none)" = "$before" ] || fail "cpack rewrote $manifest"
deb="$WORK/skarnvolder_${VERSION}_amd64.deb"
[ -f "$deb" ] || fail "no $deb: $(ls "$WORK")"

dpkg-deb --field "$deb" Package Version Architecture Section Depends >"$WORK/control"
grep -qx 'Package: skarnvolder' "$WORK/control" || fail "package name: $(cat "$WORK/control")"
grep -qx "Version: $VERSION" "$WORK/control" || fail "version: $(cat "$WORK/control")"
grep -qx 'Architecture: amd64' "$WORK/control" || fail "architecture: $(cat "$WORK/control")"
grep -qx 'Section: games' "$WORK/control" || fail "section: $(cat "$WORK/control")"
# From dpkg-shlibdeps: the libraries the program links; and those it loads while it runs.
for lib in libc6 libsdl2-2.0-0 libfreetype6 libx11-6 libfontconfig1 libsqlite3-0; do
    grep -Eq "^Depends:(.* )?$lib( \(>= [^)]+\))?(,|\$)" "$WORK/control" ||
        fail "Depends lacks $lib: $(cat "$WORK/control")"
done

dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' >"$WORK/control-files"
for script in postinst postrm; do
    grep -qx "$script" "$WORK/control-files" || fail "no $script in the package"
done
dpkg-deb --info "$deb" postinst | grep -q 'chmod 0755 "$folder"' ||
    fail "postinst does not make the folder 0755"

# The change log's newest entry is this version's.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/skarnvolder/changelog.gz | gzip -d \
    >"$WORK/changelog"
[ "$(dpkg-parsechangelog -l "$WORK/changelog" -S Version)" = "$VERSION" ] ||
    fail "the change log's newest entry is not $VERSION"

dpkg-deb --contents "$deb" >"$WORK/contents"
awk '$1 !~ /^d/ {print $6}' "$WORK/contents" | sed 's|^\./usr/||' | sort >"$WORK/packaged"
grep -v '^#' "$FILES" | sort >"$WORK/expected"
diff -u "$WORK/expected" "$WORK/packaged" || fail "the package's files differ from $FILES"
# Outside /usr only the best-list folder, empty: the package owns it, so that purging removes
# /var/games when nothing else is there; postinst makes its files.
awk '$6 !~ /^\.\/usr\// && $6 != "./" {print $1, $2, $6}' "$WORK/contents" >"$WORK/outside"
printf '%s\n' 'drwxr-xr-x root/root ./var/' 'drwxr-xr-x root/root ./var/games/' \
    'drwxr-xr-x root/root ./var/games/skarnvolder/' | diff -u - "$WORK/outside" ||
    fail "outside /usr the package holds more than the empty best-list folder"
# Setgid only once postinst has given it the group games, never setgid root.
awk '$6 == "./usr/games/skarnvolder" {print $1, $2}' "$WORK/contents" |
    grep -qx -- '-rwxr-xr-x root/root' ||
    fail "the program is packaged as $(awk '$6 == "./usr/games/skarnvolder"' "$WORK/contents")"
echo "package: ok"
