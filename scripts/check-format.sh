#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what the root .clang-format makes of it.
# The files are checked in batches on every core: one clang-format per file, one after the
# other, took minutes on a small CI machine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
mapfile -t bad < <(git ls-files -z -- '*.cpp' '*.h' |
    xargs -0 -r -n 25 -P "$(nproc)" sh -c \
        'for f; do clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh |
    sort)
if [ "${#bad[@]}" -ne 0 ]; then
    echo "not formatted with .clang-format (run clang-format -i):"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "format check passed"
