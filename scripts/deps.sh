#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, only those that are missing.
# Sourced or run by run.sh and test.sh.
set -euo pipefail

ORV_BUILD_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    mold                              # the linker of the test builds (faster than ld)
    clang libclang-rt-14-dev          # libFuzzer targets
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-svg-dev          # the window layer (Qt 6 Widgets, SVG pictures)
    libemf2svg-dev libuemf-dev        # pictures of the picture table: drawn from EMF, written as EMF
)
ORV_TEST_PACKAGES=(
    python3 python3-dbfread           # independent dBASE reader used by the table tests
    locales                           # de_DE.UTF-8 for the locale-independence tests
    qt6-translations-l10n             # German standard buttons of the message boxes
    fonts-dejavu-core                 # a font for the GUI tests without a display
    poppler-utils                     # pdftoppm: the report tests look at the pages of their PDFs
    imagemagick                       # identify, compare: the printed pages against their pictures
    clang-format git                  # the format check of the C++ files
)

orv_missing_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    echo "${missing[@]:-}"
}

orv_install_packages() {
    local missing
    missing=$(orv_missing_packages "$@")
    if [ -n "$missing" ]; then
        echo "Installing: $missing"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        # shellcheck disable=SC2086
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
    fi
}

orv_ensure_locale() {
    # the German locale is generated so the tests can prove numbers ignore it
    if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        if [ -f /etc/locale.gen ]; then
            $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
            grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
            $sudo locale-gen >/dev/null || true
        fi
    fi
}
