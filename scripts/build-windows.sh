#!/bin/sh
# Cross-builds the Windows program into $SKV_WINDOWS_DIR (default build-windows/):
# app/skarnvolder.exe with the DLLs it needs beside it, and the tests, which run under Wine
# (scripts/test-windows.sh). SDL2, FreeType, FriBidi and SQLite are built from Debian's
# source packages with Debian's MinGW-w64, GoogleTest from the googletest package's sources; all of
# it stays inside that folder. Extra arguments go to the program's CMake.
set -eu
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=${SKV_WINDOWS_DIR:-build-windows}
case "$OUT" in /*) ;; *) OUT=$ROOT/$OUT ;; esac
DEPS=$OUT/deps
PREFIX=$DEPS/prefix
TOOLCHAIN=$ROOT/cmake/mingw-w64-x86_64.cmake
JOBS=${SKV_JOBS:-$(nproc)}

# The build machine's side: the asset generator and the fonts it embeds (scripts/setup.sh),
# the cross compiler, Wine for the tests, and what unpacks and builds the source packages.
scripts/setup.sh
WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
wine wine64 ninja-build dpkg-dev tcl"
missing=""
for p in $WINDOWS_PACKAGES; do
    case "$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)" in
        ii*) ;;
        *) missing="$missing $p" ;;
    esac
done
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

# `apt-get source` needs deb-src entries: the machine's own Debian entries, for sources.
ensure_source_entries() {
    if grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' \
        /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi
    entries=$(mktemp)
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # Each stanza that fetches Debian's own packages, as the same stanza for sources.
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /Types:[^\n]*deb/ && /debian-archive-keyring/ {
                 sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$entries"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^[[:space:]]*deb[[:space:]]\(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list \
            >>"$entries"
    fi
    if [ ! -s "$entries" ]; then
        echo "build-windows: no Debian package entry to fetch sources from" >&2
        rm -f "$entries"
        exit 1
    fi
    $SUDO install -m 0644 "$entries" /etc/apt/sources.list.d/skarnvolder-sources.sources
    rm -f "$entries"
    $SUDO apt-get update -qq
}

# fetch <source package>: unpacks Debian's source package (its patches applied) into
# $DEPS/src/<package>, once per version.
fetch() {
    package=$1
    version=$(apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' | sort -V |
        tail -n 1)
    if [ -z "$version" ]; then
        ensure_source_entries
        version=$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -V | tail -n 1)
    fi
    dir=$DEPS/src/$package
    if [ "$(cat "$dir.version" 2>/dev/null || true)" = "$version" ] && [ -d "$dir" ]; then
        return
    fi
    rm -rf "$dir" "$DEPS/src/download-$package"
    mkdir -p "$DEPS/src/download-$package"
    (cd "$DEPS/src/download-$package" && apt-get source -qq --download-only "$package=$version" \
        >/dev/null 2>&1 && dpkg-source -x ./*.dsc "$dir" >/dev/null)
    rm -rf "$DEPS/src/download-$package"
    echo "$version" >"$dir.version"
}

# built <name> <version>: true when that version is in the prefix already.
built() {
    [ "$(cat "$PREFIX/.built-$1" 2>/dev/null || true)" = "$2" ]
}

cmake_dep() {
    name=$1
    shift
    cmake -S "$DEPS/src/$name" -B "$DEPS/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$PREFIX;/usr/x86_64-w64-mingw32" "$@" >"$DEPS/build/$name.log"
    cmake --build "$DEPS/build/$name" -j"$JOBS" >>"$DEPS/build/$name.log"
    cmake --install "$DEPS/build/$name" >>"$DEPS/build/$name.log"
}

mkdir -p "$DEPS/src" "$DEPS/build" "$PREFIX"

fetch libsdl2
if ! built libsdl2 "$(cat "$DEPS/src/libsdl2.version")"; then
    echo "Building SDL2 for Windows"
    cmake_dep libsdl2 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
    cp "$DEPS/src/libsdl2.version" "$PREFIX/.built-libsdl2"
fi

fetch freetype
if ! built freetype "$(cat "$DEPS/src/freetype.version")"; then
    echo "Building FreeType for Windows"
    # The program draws outlines from TrueType faces only: no compressed or colour formats.
    cmake_dep freetype -DBUILD_SHARED_LIBS=ON -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    cp "$DEPS/src/freetype.version" "$PREFIX/.built-freetype"
fi

fetch fribidi
if ! built fribidi "$(cat "$DEPS/src/fribidi.version")"; then
    echo "Building FriBidi for Windows"
    rm -rf "$DEPS/build/fribidi"
    mkdir -p "$DEPS/build/fribidi"
    (
        cd "$DEPS/build/fribidi"
        "$DEPS/src/fribidi/configure" --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
            --prefix="$PREFIX" --enable-shared --disable-static >configure.log
        make -j"$JOBS" -C lib >make.log
        make -C lib install >>make.log
        make install-pkgconfigDATA >>make.log
    )
    cp "$DEPS/src/fribidi.version" "$PREFIX/.built-fribidi"
fi

fetch sqlite3
if ! built sqlite3 "$(cat "$DEPS/src/sqlite3.version")"; then
    echo "Building SQLite for Windows"
    rm -rf "$DEPS/build/sqlite3"
    mkdir -p "$DEPS/build/sqlite3"
    (
        cd "$DEPS/build/sqlite3"
        # The one-file source is made by tools that run here; the library from it is built
        # with the cross compiler.
        "$DEPS/src/sqlite3/configure" --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
            BCC=gcc --disable-tcl --disable-readline >configure.log
        gcc -O2 -o lemon "$DEPS/src/sqlite3/tool/lemon.c"
        cp "$DEPS/src/sqlite3/tool/lempar.c" .
        make BEXE= sqlite3.c sqlite3.h >make.log
        x86_64-w64-mingw32-gcc-posix -O2 -DSQLITE_THREADSAFE=1 -shared -o libsqlite3-0.dll \
            sqlite3.c -Wl,--out-implib,libsqlite3.dll.a
        mkdir -p "$PREFIX/bin" "$PREFIX/lib/pkgconfig" "$PREFIX/include"
        cp libsqlite3-0.dll "$PREFIX/bin/"
        cp libsqlite3.dll.a "$PREFIX/lib/"
        cp sqlite3.h "$DEPS/src/sqlite3/src/sqlite3ext.h" "$PREFIX/include/"
        version=$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' sqlite3.h)
        printf 'prefix=%s\nName: SQLite\nDescription: SQL database engine\nVersion: %s\nLibs: -L${prefix}/lib -lsqlite3\nCflags: -I${prefix}/include\n' \
            "$PREFIX" "$version" >"$PREFIX/lib/pkgconfig/sqlite3.pc"
    )
    cp "$DEPS/src/sqlite3.version" "$PREFIX/.built-sqlite3"
fi

gtest_version=$(dpkg-query -W -f='${Version}' googletest)
if ! built googletest "$gtest_version"; then
    echo "Building GoogleTest for Windows"
    rm -rf "$DEPS/build/googletest"
    cmake -S /usr/src/googletest -B "$DEPS/build/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        >"$DEPS/build/googletest.log"
    cmake --build "$DEPS/build/googletest" -j"$JOBS" >>"$DEPS/build/googletest.log"
    cmake --install "$DEPS/build/googletest" >>"$DEPS/build/googletest.log"
    echo "$gtest_version" >"$PREFIX/.built-googletest"
fi

# The C library's threads, which the compiler's own runtime uses.
cp /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$PREFIX/bin/"

# The asset generator runs here, at build time.
cmake -S . -B "$OUT/host" -DCMAKE_BUILD_TYPE=Release -DSKV_TESTS=OFF -DSKV_BENCH=OFF >/dev/null
cmake --build "$OUT/host" --target skv_assetgen -j"$JOBS" >/dev/null

# The real-window test compares the program with the Linux one, where a Linux build is there.
linux_build=$ROOT/${SKV_LINUX_BUILD:-build}
[ -x "$linux_build/app/skarnvolder" ] || linux_build=""

# The tests run through Wine, with a Wine prefix of their own inside the build folder (CMake
# takes the runner as one command).
mkdir -p "$OUT"
printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$ROOT/scripts/wine-run.sh" "$OUT" >"$OUT/wine-run"
chmod +x "$OUT/wine-run"
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
cmake -S . -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=${SKV_BUILD_TYPE:-RelWithDebInfo} \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_FIND_ROOT_PATH="$PREFIX;/usr/x86_64-w64-mingw32" \
    -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$OUT/wine-run" \
    -DSKV_HOST_ASSETGEN="$OUT/host/assets/skv_assetgen" -DSKV_WINDOWS_DLLS="$PREFIX/bin" \
    -DSKV_LINUX_BUILD="$linux_build" -DSKV_WERROR=ON -DSKV_BENCH=OFF "$@" >/dev/null
# The test listing at build time runs every test program once: one Wine server for all of
# them (each program would otherwise start and end one of its own).
scripts/wine-run.sh "$OUT" --serve
trap 'scripts/wine-run.sh "$OUT" --stop' EXIT
cmake --build "$OUT" -j"$JOBS"
