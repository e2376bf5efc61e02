#!/bin/sh
# Formats the project's own C++ sources and headers in place with clang-format and the
# top-level .clang-format. With --check it changes nothing, lists what is not formatted and
# exits non-zero then. Build folders (build*/) and the git folder are left out.
set -eu
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}

case "${1:-}" in
--check) check=1 ;;
"") check=0 ;;
*)
    echo "usage: scripts/format.sh [--check]" >&2
    exit 2
    ;;
esac

sources() {
    find . \( -name .git -o -name 'build*' \) -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' \) -print0
}

if [ "$check" = 1 ]; then
    sources | xargs -0 "$CLANG_FORMAT" --dry-run --Werror
else
    sources | xargs -0 "$CLANG_FORMAT" -i
fi
