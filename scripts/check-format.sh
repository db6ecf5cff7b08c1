#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what the root .clang-format makes of it.
# clang-format takes the files in batches on every core: started once per file it spends
# most of its time starting (minutes on a small CI machine, seconds this way). It goes on
# after a file that differs and names each one in its report.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 1; }
report="$(mktemp)"
trap 'rm -f "$report"' EXIT
status=0
git ls-files -z -- '*.cpp' '*.h' |
    xargs -0 -r -n 100 -P "$(nproc)" clang-format --dry-run -Werror >/dev/null 2>"$report" || status=$?
mapfile -t bad < <(grep -oE '^[^:]+:[0-9]+:[0-9]+: (error|warning):' "$report" | cut -d: -f1 | sort -u)
if [ "${#bad[@]}" -ne 0 ]; then
    echo "not formatted with .clang-format (run clang-format -i):"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
if [ "$status" -ne 0 ]; then
    # clang-format failed without naming a file that differs (a file it could not read ...)
    cat "$report"
    exit 1
fi
echo "format check passed"
