#!/bin/sh
# Lints the project's shell scripts (shellcheck, warnings and errors) and Python (pyflakes),
# and finds merge conflict markers left in tracked files.
# Exits non-zero when either finds something. Only files git tracks are read.
set -eu
cd "$(dirname "$0")/.."

# Shell scripts by name, and files without one that start with a shell's #!.
shell_scripts() {
    git ls-files -z '*.sh'
    git ls-files -z | xargs -0 grep -lZ -E '^#!(/usr)?/bin/(env )?(ba|da)?sh' -- 2>/dev/null |
        tr '\0' '\n' | grep -v '\.sh$' | tr '\n' '\0' || true
}

status=0
# A merge left half done leaves its markers behind.
if git grep -n -I -E '^(<<<<<<<|>>>>>>>) ' -- . ':!scripts/lint.sh'; then
    echo "lint: merge conflict markers" >&2
    status=1
fi
shell_scripts | xargs -0 shellcheck --severity=warning || status=1
git ls-files -z '*.py' | xargs -0 pyflakes3 || status=1
exit "$status"
