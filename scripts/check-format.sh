#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what the root .clang-format makes of it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bad=()
while IFS= read -r -d '' f; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done < <(git ls-files -z -- '*.cpp' '*.h')
if [ "${#bad[@]}" -ne 0 ]; then
    echo "not formatted with .clang-format (run clang-format -i):"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "format check passed"
