#!/bin/sh
# metadata_test.sh SOURCE VERSION HOMEPAGE REPOSITORY BUG_TRACKER RELEASES MAINTAINER: Debian's
# tools read debian/ before CMake runs, so the upstream facts stand there once more; each must
# say what the top-level CMakeLists.txt says, and both change logs must name this version.
set -eu
SOURCE=$1
VERSION=$2
HOMEPAGE=$3
REPOSITORY=$4
BUG_TRACKER=$5
RELEASES=$6
MAINTAINER=$7
failed=0

# field FILE NAME: the value of a "Name: value" line (the first one).
field() {
    sed -n "s/^$2: *//p" "$SOURCE/$1" | head -n1
}
expect() {
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1 says '$2', CMakeLists.txt '$3'" >&2
        failed=1
    fi
}

expect "debian/control Maintainer" "$(field debian/control Maintainer)" "$MAINTAINER"
expect "debian/control Homepage" "$(field debian/control Homepage)" "$HOMEPAGE"
expect "debian/control Vcs-Git" "$(field debian/control Vcs-Git)" "$REPOSITORY"
expect "debian/copyright Upstream-Contact" "$(field debian/copyright Upstream-Contact)" \
    "$MAINTAINER"
expect "debian/copyright Source" "$(field debian/copyright Source)" "$RELEASES"
expect "debian/upstream/metadata Bug-Database" "$(field debian/upstream/metadata Bug-Database)" \
    "$BUG_TRACKER"
expect "debian/upstream/metadata Bug-Submit" "$(field debian/upstream/metadata Bug-Submit)" \
    "$BUG_TRACKER"
expect "debian/upstream/metadata Repository" "$(field debian/upstream/metadata Repository)" \
    "$REPOSITORY"
expect "debian/watch's address" "$(grep -o '^https\?://[^ ]*' "$SOURCE/debian/watch")" \
    "$RELEASES"
for log in debian/changelog dist/changelog; do
    expect "$log's maintainer" "$(dpkg-parsechangelog -l "$SOURCE/$log" -S Maintainer)" \
        "$MAINTAINER"
    # The upstream version, without Debian's revision.
    expect "$log's newest version" \
        "$(dpkg-parsechangelog -l "$SOURCE/$log" -S Version | sed 's/-[^-]*$//')" "$VERSION"
done
[ "$failed" -eq 0 ] || exit 1
echo "metadata: ok"
