#!/bin/sh
# Without a display the program says so in one line, names the modes that need none and
# ends with code 2; --help and --version still answer. No Qt platform may be touched first.
set -u
prog="$1"
fail() { echo "FAIL: $*"; exit 1; }
for args in "" "AUTO" "<ORVALIN FORMAT=1>" "projekt.ov1"; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prog" $args 2>&1)
    rc=$?
    [ "$rc" = 2 ] || fail "'$args': exit $rc"
    [ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || fail "'$args': not one line: $out"
    for mode in QUELMAR TOLVEK TARKELO --help; do
        printf '%s' "$out" | grep -q -- "$mode" || fail "'$args': $mode not named"
    done
done
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prog" --version | grep -q '^orvalin ' || fail "--version"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prog" --help | grep -q 'QUELMAR' || fail "--help"
echo ok
