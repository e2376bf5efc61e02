#!/bin/sh
# install_test.sh BUILD VERSION FILES: installs the build under /usr into a private DESTDIR.
# Exactly the listed files arrive, and outside /usr only the empty best-list folder; the
# desktop entry, the AppStream data and the manual page pass their validators; the icons have
# their sizes; the installed program answers its command line and, started from /, shows its
# window with the class the desktop entry names, opening no path relative to the working
# folder; the README's uninstall removes it all again.
. "$(dirname "$0")/../xvfb/lib.sh"
BUILD=$(cd "$1" && pwd) # it starts the program from /
VERSION=$2
FILES=$3
ROOT="$WORK/root"
USR="$ROOT/usr"

# As the one component every rule is in, so that the build's own install manifest, which a
# user's uninstall reads, is left as it was.
manifest="$BUILD/install_manifest.txt"
before=$(cat "$manifest" 2>/dev/null || echo none)
DESTDIR="$ROOT" cmake --install "$BUILD" --prefix /usr --component Unspecified \
    >"$WORK/install.log" || fail "cmake --install failed: $(cat "$WORK/install.log")"
[ "$(cat "$manifest" 2>/dev/null || echo none)" = "$before" ] ||
    fail "the test's install rewrote $manifest"
grep -v '^#' "$FILES" | sort >"$WORK/expected"
(cd "$USR" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$WORK/installed"
# Outside /usr only the empty best-list folder, which a package then owns and removes.
(cd "$ROOT" && find . -path ./usr -prune -o -print | sed 's|^\./||' | sort) >"$WORK/outside"
printf '.\nvar\nvar/games\nvar/games/skarnvolder\n' | diff -u - "$WORK/outside" ||
    fail "outside /usr more than the empty best-list folder"
diff -u "$WORK/expected" "$WORK/installed" || fail "the installed files differ from $FILES"

desktop="$USR/share/applications/org.skarnvolder.Skarnvolder.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
metainfo="$USR/share/metainfo/org.skarnvolder.Skarnvolder.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$WORK/appstream.log" 2>&1 ||
    fail "appstreamcli: $(cat "$WORK/appstream.log")"
grep -q "<release version=\"$VERSION\"" "$metainfo" ||
    fail "the AppStream data names no release $VERSION"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$USR/share/man/man6/skarnvolder.6.gz" \
    >"$WORK/man.txt" 2>"$WORK/man.log" || fail "man failed: $(cat "$WORK/man.log")"
[ ! -s "$WORK/man.log" ] || fail "man warns: $(cat "$WORK/man.log")"
for section in OPTIONS FILES ENVIRONMENT; do
    grep -q "^$section" "$WORK/man.txt" || fail "the manual page has no $section"
done
for option in --mute --scale --help --version; do
    grep -q -- "$option" "$WORK/man.txt" || fail "the manual page does not describe $option"
done

for size in 16 24 32 48 64 128 256; do
    png="$USR/share/icons/hicolor/${size}x${size}/apps/skarnvolder.png"
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] ||
        fail "icon $png is not ${size}x${size}"
    # Rendered art, not an empty or opaque square: the corners are see-through, the centre is not.
    [ "$(convert "$png" -format '%[fx:p{0,0}.a]' info:)" = 0 ] || fail "icon $png: opaque corner"
    [ "$(convert "$png" -format '%[fx:p{w/2,h/2}.a]' info:)" = 1 ] || fail "icon $png: empty centre"
done
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$USR/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"

program="$USR/games/skarnvolder"
[ "$("$program" --version)" = "Skarnvolder $VERSION" ] ||
    fail "--version says '$("$program" --version)'"
"$program" --help >"$WORK/help.out" 2>"$WORK/help.err" || fail "--help ended with $?"
grep -q -- '--mute' "$WORK/help.out" && [ ! -s "$WORK/help.err" ] ||
    fail "--help: $(cat "$WORK/help.err")"
for args in "--bogus" "--scale 4" "--scale" "extra"; do
    status=0
    # shellcheck disable=SC2086
    "$program" $args >"$WORK/bad.out" 2>"$WORK/bad.err" || status=$?
    [ "$status" -eq 2 ] || fail "'$args' ended with $status, not 2"
    [ ! -s "$WORK/bad.out" ] && grep -q '^Usage: skarnvolder' "$WORK/bad.err" ||
        fail "'$args' did not put the usage on stderr alone"
done

xvfb_start 1280x800
cd /
start_program "$program"
started=$PROGRAM_PID
w=$(wait_window '^Skarnvolder')
class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
xprop -id "$w" WM_CLASS | grep -q "= \"[^\"]*\", \"$class\"\$" ||
    fail "window class is $(xprop -id "$w" WM_CLASS), the desktop entry says $class"
wait_focus "$w"
xdotool key Escape
wait_exit "$started" 10

# Once more under strace: every file the program names is absolute or relative to a folder
# it opened itself, never to the working folder.
if strace -qq -o /dev/null true 2>/dev/null; then
    # LeakSanitizer cannot run under ptrace: a sanitizer build checks for leaks elsewhere.
    ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
        strace -f -qq -e trace=%file -o "$WORK/trace" "$program" >>"$WORK/program.log" 2>&1 &
    traced=$!
    PROGRAM_PIDS="$PROGRAM_PIDS $traced"
    w=$(wait_window '^Skarnvolder')
    wait_focus "$w"
    xdotool key Escape
    wait_exit "$traced" 20
    relative=$(grep -E '^[0-9]+ +[a-z0-9_]+\((AT_FDCWD, )?"[^/"]' "$WORK/trace" || true)
    [ -z "$relative" ] || fail "relative paths: $relative"
else
    echo "strace cannot trace here: relative paths not checked"
fi
# The README's uninstall, with this install's DESTDIR, takes away all it installed.
sed "s|^|$ROOT|" "$BUILD/install_manifest_Unspecified.txt" | xargs -d '\n' rm -f --
rmdir --ignore-fail-on-non-empty "$ROOT/var/games/skarnvolder" "$ROOT/var/games"
left=$(find "$ROOT" ! -type d)
[ -z "$left" ] || fail "the uninstall left $left"
[ ! -e "$ROOT/var/games" ] || fail "the uninstall left the empty best-list folder"
echo "install: ok"
