#!/bin/sh
# The Windows installer under Wine: installer_test.sh <wine-run.sh> <build folder> <setup.exe>.
# A silent install into a Wine prefix of its own puts the program, its DLLs and licences, the
# Start-menu entry, the uninstall entry and the shared best lists in place; the installed
# program starts; installing again keeps the lists' entries; a silent uninstall removes all it
# installed and keeps the shared lists.
set -eu
wine_run=$1
build=$2
setup=$3
export SKV_WINEPREFIX="${TMPDIR:-/tmp}/skv-installer-$$"
trap 'WINEPREFIX=$SKV_WINEPREFIX wineserver --kill 2>/dev/null || true; rm -rf "$SKV_WINEPREFIX"' EXIT
run() { "$wine_run" "$build" "$@"; }
# Waits for every program of the prefix, the uninstaller's copy of itself included.
settle() { WINEPREFIX=$SKV_WINEPREFIX wineserver --wait; }
fail() {
    echo "installer_test: $*" >&2
    exit 1
}

run "$setup" /S
settle
c=$SKV_WINEPREFIX/drive_c
dir="$c/Program Files/Skarnvolder"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Skarnvolder'
for f in skarnvolder.exe SDL2.dll libfreetype.dll libfribidi-0.dll libsqlite3-0.dll \
    libwinpthread-1.dll uninstall.exe licenses/Skarnvolder.txt licenses/FriBidi.txt; do
    [ -f "$dir/$f" ] || fail "not installed: $f"
done
[ -f "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Skarnvolder.lnk" ] ||
    fail "no Start-menu entry"
for f in VQ3751.grm VQ3751.grm.journal VQ3751.grm.lock; do
    [ -f "$c/users/Public/Documents/$f" ] || fail "no shared file $f"
done
version=$(basename "$setup" | sed 's/^skarnvolder-\(.*\)-setup\.exe$/\1/')
entries=$(run reg query "$key" | tr -d '\r')
for value in "DisplayName.*Skarnvolder" "DisplayVersion.*$version" "Publisher.*Skarnvolder" \
    'UninstallString.*uninstall\.exe' 'InstallLocation.*Program Files\\Skarnvolder' \
    "EstimatedSize.*0x"; do
    printf '%s\n' "$entries" | grep -q "$value" || fail "uninstall entry lacks $value"
done
out=$(run "C:\\Program Files\\Skarnvolder\\skarnvolder.exe" --version | tr -d '\r')
[ "$out" = "Skarnvolder $version" ] || fail "the installed program says '$out'"

list=$c/users/Public/Documents/VQ3751.grm
printf '[BL]\r\nL10=entry\r\n' >"$list"
run "$setup" /S
settle
[ "$(cat "$list")" = "$(printf '[BL]\r\nL10=entry\r\n')" ] || fail "installing again lost the entries"

run "C:\\Program Files\\Skarnvolder\\uninstall.exe" /S
settle
[ ! -e "$dir" ] || fail "left behind: $(find "$dir" | head -5)"
[ ! -e "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Skarnvolder.lnk" ] ||
    fail "the Start-menu entry is left"
if run reg query "$key" >/dev/null 2>&1; then
    fail "the uninstall entry is left"
fi
[ -f "$c/users/Public/Documents/VQ3751.grm" ] || fail "the shared best lists went"
echo "installer_test: passed"
