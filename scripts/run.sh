#!/usr/bin/env bash
# Installs what is missing, builds the program into build/ and starts it with the arguments.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
orv_install_packages "${ORV_BUILD_PACKAGES[@]}"

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target orvalin -j "$(nproc)"
exec "$root/build/orvalin" "$@"
