#!/usr/bin/env bash
# Installs what is missing, builds the program into build/ and starts it with the arguments;
# without arguments it opens the example project. Without a display the program says so and
# names the modes that run without one.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
# the build, and what the program shows with: the font it draws with, the German texts of
# Qt's own dialogs, and the German locale
orv_install_packages "${ORV_BUILD_PACKAGES[@]}" fonts-dejavu-core qt6-translations-l10n locales
orv_ensure_locale

# A unity build, as CI builds and tests it (in half the time of the default file-by-file build,
# which is there for editing: it recompiles only the files an edit touches).
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_UNITY=ON >/dev/null
cmake --build "$root/build" --target orvalin -j "$(nproc)"
if [ "$#" -eq 0 ]; then
    example="$(ls "$root"/examples/*.ov1 2>/dev/null | head -n 1 || true)"
    if [ -n "$example" ]; then
        set -- "$example"
    fi
fi
exec "$root/build/orvalin" "$@"
