#!/bin/sh
# The automated modes of the program run without a display: a batch request answered with
# warnings, requests that cannot be answered, relative paths of the caller, and the web-shop
# mode without its plugin or with an id that is no plain id.
set -u
prog="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cd "$work" || exit 1
cp "$data/sulphur_4_0.txt" req.txt
before=$(cat req.txt | od -c | md5sum)
"$prog" '<QUELMAR IN=req.txt OUT=out.txt>' 2>log.txt
rc=$?
[ "$rc" = 1 ] || fail "sulphur 4.0: exit $rc"
grep -q "$(printf 'Brennstoffart nicht definiert (Schwefelgehalt)\r')" out.txt || fail "sulphur 4.0: no fuel warning"
[ "$(tail -c 13 out.txt)" = "$(printf 'i\tlieferbar\t0')" ] || fail "sulphur 4.0: closing line"
[ "$(cat req.txt | od -c | md5sum)" = "$before" ] || fail "sulphur 4.0: request changed"

# A missing request: nothing answered.
"$prog" '<QUELMAR IN=fehlt.txt OUT=out2.txt>' 2>/dev/null
rc=$?
[ "$rc" = 2 ] || fail "missing request: exit $rc"
[ ! -e out2.txt ] || fail "missing request: an answer was written"

# Each fixture is answered: result lines appended or warnings with the closing line.
for f in gas oil missing_key sulphur_3_9 draught_minus5; do
    cp "$data/$f.txt" "r_$f.txt"
    rm -f "o_$f.txt"
    "$prog" "<QUELMAR IN=r_$f.txt OUT=o_$f.txt>" 2>/dev/null
    if grep -q "$(printf '^R\tsH\t')" "r_$f.txt"; then
        :
    else
        [ "$(tail -c 13 "o_$f.txt")" = "$(printf 'i\tlieferbar\t0')" ] || fail "$f: neither result lines nor warnings"
    fi
done

# 3.9 % sulphur is a fuel; a request without the outlet diameter is refused for it.
! grep -q "Schwefelgehalt" o_sulphur_3_9.txt 2>/dev/null || fail "sulphur 3.9: fuel refused"
grep -q "$(printf '^\\*\tWARNING\tlichte Weite')" o_missing_key.txt || fail "missing key: no outlet warning"

# The web shop: an id that is no plain id stops the run; without the plugin the mode ends.
"$prog" '<TARKELO PROJEKTID="../x">' 2>/dev/null
rc=$?
[ "$rc" = 2 ] || fail "hostile project id: exit $rc"
"$prog" '<TARKELO PROJEKTID=P4711>' 2>/dev/null
rc=$?
[ "$rc" = 3 ] || fail "missing plugin: exit $rc"
echo OK
