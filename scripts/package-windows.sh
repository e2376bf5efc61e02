#!/bin/sh
# Packages the Windows build (scripts/build-windows.sh; built first when it is not there) for
# players: $OUT/package/skarnvolder-VERSION-windows-x64.zip (the program, its DLLs and the
# licences of everything in it) and skarnvolder-VERSION-setup.exe (the NSIS installer,
# dist/windows/skarnvolder.nsi). $SKV_WINDOWS_DIR names the build (default build-windows/).
# The zip is reproducible: its entries are sorted and dated $SOURCE_DATE_EPOCH, else the
# last commit's time.
set -eu
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=${SKV_WINDOWS_DIR:-build-windows}
case "$OUT" in /*) ;; *) OUT=$ROOT/$OUT ;; esac

[ -f "$OUT/app/skarnvolder.exe" ] || scripts/build-windows.sh

missing=""
for p in nsis zip; do
    case "$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)" in
        ii*) ;;
        *) missing="$missing $p" ;;
    esac
done
if [ -n "$missing" ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    echo "Installing:$missing"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$OUT/CMakeCache.txt")
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
# Also for strip, which dates the programs it writes.
export SOURCE_DATE_EPOCH
DEPS=$OUT/deps/src
PKG=$OUT/package
STAGE=$PKG/Skarnvolder
rm -rf "$PKG"
mkdir -p "$STAGE/licenses"

cp "$OUT/app/skarnvolder.exe" "$OUT"/app/*.dll "$STAGE/"
# Players get no debugging data: a third of the size.
x86_64-w64-mingw32-strip --strip-debug "$STAGE"/*.exe "$STAGE"/*.dll
# Each licence under the name of what it covers. FriBidi (LGPL-2.1) stays a DLL of its own,
# which a player may replace. The compiler's C++ runtime is linked into the program.
lic=$STAGE/licenses
cp LICENSE "$lic/Skarnvolder.txt"
cp /usr/share/doc/fonts-liberation2/copyright "$lic/fonts-Liberation.txt"
cp /usr/share/doc/fonts-dejavu-core/copyright "$lic/fonts-DejaVu.txt"
cp /usr/share/doc/fonts-kaushanscript/copyright "$lic/fonts-KaushanScript.txt"
cp "$DEPS/libsdl2/LICENSE.txt" "$lic/SDL2.txt"
cp "$DEPS/freetype/docs/FTL.TXT" "$lic/FreeType.txt"
cp "$DEPS/fribidi/COPYING" "$lic/FriBidi.txt"
cp "$DEPS/sqlite3/LICENSE.md" "$lic/SQLite.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$lic/mingw-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$lic/gcc-runtime.txt"
{
    echo "The libraries in this package were built from these Debian source packages"
    echo "(https://sources.debian.org/), unchanged:"
    for p in libsdl2 freetype fribidi sqlite3; do
        echo "  $p $(cat "$DEPS/$p.version")"
    done
    echo "  mingw-w64 $(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev) (libwinpthread-1.dll)"
} >"$lic/SOURCES.txt"
# Windows line ends, for Notepad.
for f in "$lic"/*; do
    sed -i 's/\r*$/\r/' "$f"
done

# The zip: sorted names, fixed times, no extra fields of this machine's.
find "$STAGE" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
zip_file=$PKG/skarnvolder-$version-windows-x64.zip
(cd "$PKG" && find Skarnvolder | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$zip_file")

# The installer installs and removes exactly the staged files.
(
    cd "$STAGE"
    for f in $(find . -type f | LC_ALL=C sort | sed 's|^\./||'); do
        w=$(printf '%s' "$f" | tr '/' '\\')
        case "$f" in */*) printf 'SetOutPath "$INSTDIR\\%s"\n' "${w%\\*}" ;; *) printf 'SetOutPath "$INSTDIR"\n' ;; esac
        printf 'File "%s/%s"\n' "$STAGE" "$f"
    done
) >"$PKG/install-files.nsh"
(
    cd "$STAGE"
    for f in $(find . -type f | LC_ALL=C sort | sed 's|^\./||'); do
        printf 'Delete "$INSTDIR\\%s"\n' "$(printf '%s' "$f" | tr '/' '\\')"
    done
    for d in $(find . -mindepth 1 -type d | LC_ALL=C sort -r | sed 's|^\./||'); do
        printf 'RMDir "$INSTDIR\\%s"\n' "$(printf '%s' "$d" | tr '/' '\\')"
    done
) >"$PKG/uninstall-files.nsh"
size_kb=$(du -sk "$STAGE" | cut -f1)
setup=$PKG/skarnvolder-$version-setup.exe
makensis -V2 -DVERSION="$version" -DSTAGE="$PKG" -DSIZE_KB="$size_kb" -DOUTFILE="$setup" \
    -DICON="$OUT/assets/MAINICON.ico" \
    dist/windows/skarnvolder.nsi >"$PKG/makensis.log"
echo "$zip_file"
echo "$setup"
