#!/bin/sh
# The automated modes of the program run without a display: a batch request answered with
# warnings, requests that cannot be answered (hostile files among them), relative paths of
# the caller, the online service's project, and the web-shop mode without its plugin or with
# an id that is no plain id.
set -u
# Without a display whatever the caller's environment says: with one, the runs that fall back
# to the windows would wait for a user.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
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

# The solvable requests, run by a copy of the program beside a stand-in offer program that
# records the arguments it was started with. The answers follow from the request and the
# shipped tables: the highest flue-gas temperature of the two candidates; the smallest size
# of system 51744 (the optimisation stops at the first size that meets every condition); its
# wall of 26.1 mm and the outer diameter d + 2 x 0.0261 m; the height dHw. The appliances
# with 5 Pa of overpressure lose 3 Pa of it to the installation room's supply air and need
# the next size.
bin=$(mktemp -d -p "$(dirname "$prog")" autorun.XXXXXX)
trap 'rm -rf "$work" "$bin"' EXIT
ln "$prog" "$bin/orvalin" 2>/dev/null || cp "$prog" "$bin/orvalin" || fail "copy of the program"
ln -s "$(cd "$(dirname "$prog")" && pwd)/data" "$bin/data"
cat >"$bin/KVR" <<'KVR'
#!/bin/sh
log="$(dirname "$0")/kvr_args.txt"
: >"$log"
for a in "$@"; do printf '%s\n' "$a" >>"$log"; done
pwd >"$(dirname "$0")/kvr_pwd.txt"
exit 0
KVR
chmod 755 "$bin/KVR"
for row in "gas 120.500 0.080 0.132" "oil 190.250 0.080 0.132" "sulphur_3_9 190.000 0.080 0.132" \
    "draught_minus5 120.000 0.100 0.152"; do
    set -- $row
    f=$1
    cp "$data/$f.txt" "k_$f.txt"
    rm -f "a_$f.txt" "$bin/kvr_args.txt"
    tag="<QUELMAR IN=k_$f.txt OUT=a_$f.txt>"
    "$bin/orvalin" "$tag" 2>/dev/null
    rc=$?
    [ "$rc" = 0 ] || fail "$f: exit $rc"
    expected=$(printf 'R\tVERB_Temp\t%s\r\nR\tdDhcalc\t%s\r\nR\tdDicke\t0.026\r\nR\tsDha\t%s\r\nR\tsH\t8.000\r\n' "$2" "$3" "$4")
    [ "$(tail -c +$(($(wc -c <"$data/$f.txt") + 1)) "k_$f.txt")" = "$expected" ] || fail "$f: result lines"
    head -c "$(wc -c <"$data/$f.txt")" "k_$f.txt" >"k_$f.head"
    cmp -s "$data/$f.txt" "k_$f.head" || fail "$f: request changed before the result lines"
    [ ! -e "a_$f.txt" ] || fail "$f: warnings written for an answered request"
    [ -e "$bin/kvr_args.txt" ] || fail "$f: offer program not started"
    [ "$(cat "$bin/kvr_args.txt")" = "$tag" ] || fail "$f: offer program arguments: $(cat "$bin/kvr_args.txt")"
    # it runs in the caller's folder, where the relative paths of its arguments lead
    [ "$(cat "$bin/kvr_pwd.txt")" = "$(pwd -P)" ] || fail "$f: offer program runs in $(cat "$bin/kvr_pwd.txt")"
done

# The connecting piece's bends are laid and widen the answer: 8 Pa of draught needed through
# 2 m of 80 mm pipe, once straight and once with 3 bends of 87 degrees and 2 of 45: zeta
# 3 x 1.1 + 2 x 0.3 = 3.9 more, at 0.0089 kg/s of 120 C gas (0.86 kg/m3 at 300 m, 2.05 m/s,
# 1.8 Pa dynamic) some 7 Pa of resistance that the chimney must draw on top.
# request(bends 90, bends 45, draught): the request file b_<90>_<45>_<draught>.txt, answered
request() {
    r="b_$1_$2_$3.txt"
    sed -e "s/\(BRST[12]_dPw[VT]L\t\)-5/\1-$3/" -e "s/\(VERB_Laenge\t\)1.0/\12.0/" \
        -e "s/\(VERB_Bogen\t\)1/\1$1/" -e "s/\(VERB_Bogen45\t\)0/\1$2/" "$data/draught_minus5.txt" >"$r"
    grep -q "$(printf '^E\tVERB_Bogen\t%s\r' "$1")" "$r" || fail "bends $1+$2: request not made"
    rm -f "$bin/kvr_args.txt" "a$r"
    "$bin/orvalin" "<QUELMAR IN=$r OUT=a$r>" 2>/dev/null
}
size_with_bends() {
    request "$1" "$2" "${3:-8}" || fail "bends $1+$2 at ${3:-8} Pa: exit $?"
    sed -n "s/$(printf '^R\tdDhcalc\t')\([0-9.]*\).*/\1/p" "b_$1_$2_${3:-8}.txt"
}
straight=$(size_with_bends 0 0)
bent=$(size_with_bends 3 2)
[ -n "$straight" ] && [ -n "$bent" ] || fail "bends: no answer ($straight, $bent)"
awk -v a="$straight" -v b="$bent" 'BEGIN { exit !(b > a) }' || fail "bends: $bent m with bends, $straight m without"
# At 10 Pa the 3 + 2 bends need 0.150 m. With 6 + 4 (zeta 7.8, twice the bends' share) the
# second appliance meets the pressure condition at no size: the size found for the first one
# must not be answered, the request ends on the warning of no solution and the offer
# program is not started.
[ "$(size_with_bends 3 2 10)" = 0.150 ] || fail "bends 3+2 at 10 Pa: $(size_with_bends 3 2 10)"
request 6 4 10
rc=$?
[ "$rc" = 1 ] || fail "bends 6+4 at 10 Pa: exit $rc"
! grep -q "$(printf '^R\t')" b_6_4_10.txt || fail "bends 6+4 at 10 Pa: answered $(grep dDhcalc b_6_4_10.txt)"
[ "$(cat ab_6_4_10.txt)" = "$(printf '*\tWARNING\tEs wurde keine rechnerische L\366sung gefunden.\r\ni\tlieferbar\t0')" ] ||
    fail "bends 6+4 at 10 Pa: answer file $(cat ab_6_4_10.txt)"
[ ! -e "$bin/kvr_args.txt" ] || fail "bends 6+4 at 10 Pa: offer program started"

# Paths with slashes need no quotes; the answer lands where they say.
mkdir -p sub
cp "$data/gas.txt" sub/req.txt
rm -f "$bin/kvr_args.txt"
"$bin/orvalin" '<QUELMAR IN=sub/req.txt OUT=sub/out.txt>' 2>/dev/null
rc=$?
[ "$rc" = 0 ] || fail "slash path: exit $rc"
grep -q "$(printf '^R\tsH\t8.000')" sub/req.txt || fail "slash path: no result lines"
[ -e "$bin/kvr_args.txt" ] || fail "slash path: offer program not started"

# An offer program that cannot start is reported in the answer file; the results stay.
rm -f "$bin/KVR"
cp "$data/gas.txt" k_nokvr.txt
"$bin/orvalin" '<QUELMAR IN=k_nokvr.txt OUT=a_nokvr.txt>' 2>/dev/null
rc=$?
[ "$rc" = 1 ] || fail "no offer program: an answer with a warning ends with exit $rc, not 1"
grep -q "$(printf '^R\tsH\t8.000')" k_nokvr.txt || fail "no offer program: result lines"
grep -q "Starten Angebotsmodul fehlgeschlagen." a_nokvr.txt || fail "no offer program: no warning"

# Inputs that are no request: a device, a FIFO nobody writes, a file beyond the bound. Each is
# refused at once with a message and exit code 2; nothing is answered.
mkfifo fifo.txt
head -c 5000000 /dev/zero | tr '\0' 'x' >gross.txt
for in in /dev/zero fifo.txt gross.txt; do
    rm -f o_hostile.txt
    timeout 30 "$prog" "<QUELMAR IN=$in OUT=o_hostile.txt>" 2>err.txt
    rc=$?
    [ "$rc" = 2 ] || fail "request $in: exit $rc"
    grep -q "$in" err.txt || fail "request $in: no message naming it: $(cat err.txt)"
    [ ! -e o_hostile.txt ] || fail "request $in: an answer was written"
done

# The answer file never replaces the request; an answer file that cannot be written is said.
cp "$data/sulphur_4_0.txt" same.txt
for out in same.txt ./same.txt; do
    "$prog" "<QUELMAR IN=same.txt OUT=$out>" 2>err.txt
    rc=$?
    [ "$rc" = 2 ] || fail "OUT=$out equal to IN: exit $rc"
    cmp -s "$data/sulphur_4_0.txt" same.txt || fail "OUT=$out equal to IN: request changed"
    grep -q "dieselbe Datei" err.txt || fail "OUT=$out equal to IN: no message"
done
"$prog" '<QUELMAR IN=same.txt OUT=fehlt/out.txt>' 2>err.txt
rc=$?
[ "$rc" = 2 ] || fail "unwritable answer file: exit $rc"
grep -q "fehlt/out.txt" err.txt || fail "unwritable answer file: not said: $(cat err.txt)"

# A tag that does not read as a tag is said, not taken for a start of the windows.
QT_QPA_PLATFORM=offscreen timeout 30 "$prog" '<QUELMAR IN=a=b OUT=c>' 2>err.txt
rc=$?
[ "$rc" = 2 ] || fail "malformed tag: exit $rc"
grep -q "Befehlszeile nicht lesbar" err.txt || fail "malformed tag: no message: $(cat err.txt)"

# The online service's file: the project is saved in the data folder (here the working folder,
# as the settings name none) under a safe name before the file goes; it cannot be calculated
# with the shipped tables (its heat generator is not in them), so the exit code is 1.
mkdir -p online
cd online || fail "online folder"
cp "$data/Orvalin.txt" Orvalin.txt
"$bin/orvalin" '<TOLVEK DATENPFAD=. ABGASANLAGENID=1 BERECHNUNGID=2>' 2>err.txt
rc=$?
[ "$rc" = 1 ] || fail "TOLVEK: exit $rc"
[ ! -e Orvalin.txt ] || fail "TOLVEK: input kept after the project was saved"
[ -s "_._etc_Künden 7.OV1" ] || fail "TOLVEK: project not saved under its safe name: $(ls)"
grep -q "übernommen" err.txt || fail "TOLVEK: not announced"
# no input: exit 2, nothing written
rm -f ./*.OV1 ./*.SNV
"$bin/orvalin" '<TOLVEK DATENPFAD=.>' 2>err.txt
rc=$?
[ "$rc" = 2 ] || fail "TOLVEK without input: exit $rc"
grep -q "nicht vorhanden" err.txt || fail "TOLVEK without input: not said"
[ -z "$(ls)" ] || [ "$(ls)" = err.txt ] || fail "TOLVEK without input: wrote $(ls)"
# a FIFO in the input's place: refused at once and left alone
mkfifo Orvalin.txt
timeout 30 "$bin/orvalin" '<TOLVEK DATENPFAD=.>' 2>err.txt
rc=$?
[ "$rc" = 2 ] || fail "TOLVEK FIFO: exit $rc"
[ -p Orvalin.txt ] || fail "TOLVEK FIFO: removed"
rm -f Orvalin.txt
# the project cannot be written (a folder holds its name): exit 2 and the input stays
cp "$data/Orvalin.txt" Orvalin.txt
mkdir "_._etc_Künden 7.OV1"
"$bin/orvalin" '<TOLVEK DATENPFAD=.>' 2>err.txt
rc=$?
[ "$rc" = 2 ] || fail "TOLVEK unwritable: exit $rc"
[ -e Orvalin.txt ] || fail "TOLVEK unwritable: input removed"
cd "$work" || exit 1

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
