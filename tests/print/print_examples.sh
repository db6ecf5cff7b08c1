#!/bin/sh
# The command line's PRINT, run as a partner program runs it, without a display: the two
# calculated example projects exported as PDF (pages rendered by pdftoppm against golden
# pictures), RTF and HTML (against golden texts, the pictures' data left out); a project found
# in the program folder when the settings name no data folder, one that exists only as .OV3, a
# target relative to the caller's folder, one without extension (the format's is added); the
# shipped examples, which come calculated; an uncalculated or missing project ends with an
# error and leaves the old report as it was; a target that is no regular file, a project's
# name or the project itself is refused and stays; a full disk keeps the old report.
#
# The calculated fixtures are the examples of examples/ calculated by the program and saved; those
# named "-keine-Zahl" are the single one with one number made no number, as a damaged file has it.
# ORV_UPDATE_GOLDEN=1 writes the golden files anew.
set -u
prog="$1"
data="$2"
art="$3"
examples="$4"
work=$(mktemp -d)
bin=$(mktemp -d -p "$(dirname "$prog")" print.XXXXXX)
trap 'rm -rf "$work" "$bin"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$art"

# a copy of the program with its own (empty) settings: the data folder is the program folder
ln "$prog" "$bin/orvalin" 2>/dev/null || cp "$prog" "$bin/orvalin" || fail "copy of the program"
ln -s "$(cd "$(dirname "$prog")" && pwd)/data" "$bin/data"
cp "$data/Einzelbelegung-Gaskessel-berechnet.ov1" "$bin/Einzel.ov1"
cp "$data/Mehrfachbelegung-3-Feuerstaetten-berechnet.ov3" "$bin/Mehrfach.ov3"
cp "$data/../document/Einzelbelegung-Gaskessel-unberechnet.ov1" "$bin/Roh.ov1"
cp "$data/Einzelbelegung-Gaskessel-berechnet-Winkel-keine-Zahl.ov1" "$bin/Winkel.ov1"
cp "$data/Einzelbelegung-Gaskessel-berechnet-Laenge-keine-Zahl.ov1" "$bin/Laenge.ov1"
cp "$data/Einzelbelegung-Gaskessel-berechnet-Gleichstrom-keine-Zahl.ov1" "$bin/Gleichstrom.ov1"
cp "$data/Einzelbelegung-Gaskessel-berechnet-Gegenstrom-Muendung-keine-Zahl.ov1" "$bin/Muendung.ov1"
cp "$examples/Einzelbelegung-Gaskessel.ov1" "$bin/Beispiel.ov1"
cp "$examples/Mehrfachbelegung-3-Feuerstaetten.ov3" "$bin/BeispielMF.ov3"

cd "$work" || exit 1
mkdir out
run() { "$bin/orvalin" "$1" 2>>log.txt; }

run '<PRINT PROJEKT=Einzel DATEI="out/einzel.pdf" FORMAT=PDF>' || fail "single occupancy PDF: exit $?"
run '<PRINT PROJEKT=Mehrfach DATEI="out/mehrfach.pdf">' || fail "multiple occupancy PDF (.OV3 only): exit $?"
run '<PRINT PROJEKT=Einzel DATEI="out/einzel.rtf" FORMAT=RTF>' || fail "RTF: exit $?"
run '<PRINT PROJEKT=Einzel DATEI="out/einzel.html" FORMAT=HTML>' || fail "HTML: exit $?"
ls out/*.tmp* out/.*tmp* 2>/dev/null && fail "temporary files left beside the reports"

# the pages against their golden pictures: at most 0.2 % of the pixels differ by more than 20 %
for doc in einzel mehrfach; do
    pdftoppm -r 40 -png "out/$doc.pdf" "out/$doc" || fail "$doc: pdftoppm"
    pages=$(ls out/"$doc"-*.png | wc -l)
    if [ -n "${ORV_UPDATE_GOLDEN:-}" ]; then
        rm -f "$data/print_$doc"-*.png
        for p in out/"$doc"-*.png; do cp "$p" "$data/print_$(basename "$p")"; done
    fi
    want=$(ls "$data/print_$doc"-*.png 2>/dev/null | wc -l)
    [ "$pages" = "$want" ] || fail "$doc: $pages pages, golden $want"
    for p in out/"$doc"-*.png; do
        name=$(basename "$p")
        cp "$p" "$art/print_$name"
        size=$(identify -format '%w %h' "$p")
        set -- $size
        allowed=$(($1 * $2 / 500))
        diff=$(compare -metric AE -fuzz 20% "$p" "$data/print_$name" "$art/diff_print_$name" 2>&1)
        case "$diff" in
        *[!0-9]*|"") fail "$name: pages differ in size ($diff)" ;;
        esac
        [ "$diff" -le "$allowed" ] || fail "$name: $diff pixels differ (allowed $allowed), see $art/diff_print_$name"
        rm -f "$art/diff_print_$name"
    done
done

# RTF and HTML as texts; the pictures are the pages' drawings, held by the PDF pages above
strip() { tr -d '\r\n' <"$1" | sed -e 's/base64,[A-Za-z0-9+\/=]*/base64,/g' -e 's/\\pict[^}]*}/\\pict}/g'; }
for f in einzel.rtf einzel.html; do
    strip "out/$f" >"out/$f.txt"
    [ -n "${ORV_UPDATE_GOLDEN:-}" ] && cp "out/$f.txt" "$data/print_$f.txt"
    cmp -s "out/$f.txt" "$data/print_$f.txt" || {
        cp "out/$f.txt" "$art/print_$f.txt"
        fail "$f differs from its golden text (see $art/print_$f.txt)"
    }
done
grep -q 'Funktionsnachweis' out/einzel.html || fail "HTML without the function proof"

# the shipped examples print as they are, the first thing a new user tries
run '<PRINT PROJEKT=Beispiel DATEI="out/beispiel.pdf" FORMAT=PDF>' || fail "shipped single example: exit $?"
run '<PRINT PROJEKT=BeispielMF DATEI="out/beispielmf.pdf" FORMAT=PDF>' || fail "shipped multiple example: exit $?"
[ -s out/beispiel.pdf ] && [ -s out/beispielmf.pdf ] || fail "shipped examples: no report"

# a target without extension: the format's extension is added, and that file counts
run '<PRINT PROJEKT=Einzel DATEI="out/ohne" FORMAT=PDF>' || fail "target without extension: exit $?"
[ -s out/ohne.pdf ] || fail "target without extension: no out/ohne.pdf"

# an uncalculated project: the message, no report, and the old report stays
echo old >out/roh.pdf
run '<PRINT PROJEKT=Roh DATEI="out/roh.pdf" FORMAT=PDF>' && fail "uncalculated project: exit 0"
[ "$(cat out/roh.pdf)" = old ] || fail "uncalculated project: the old report changed"
grep -q 'Roh.ov1“ ist nicht berechnet und wird nicht gedruckt' log.txt || fail "uncalculated project: no message of its own"
grep -q 'E-Mail' log.txt && fail "uncalculated project: the e-mail's words"

# the calculated fixture with a number that is no number: in the angle of a sharp transition,
# which nothing takes, it prints; in the lowest section's length, which the calculation takes,
# the message names the value and its section, and the old report stays
run '<PRINT PROJEKT=Winkel DATEI="out/winkel.pdf" FORMAT=PDF>' || fail "a no-number nothing takes: exit $?"
[ -s out/winkel.pdf ] || fail "a no-number nothing takes: no report"
echo old >out/laenge.pdf
run '<PRINT PROJEKT=Laenge DATEI="out/laenge.pdf" FORMAT=PDF>' && fail "a no-number the calculation takes: exit 0"
[ "$(cat out/laenge.pdf)" = old ] || fail "a no-number the calculation takes: the old report changed"
grep -q 'Laenge.ov1“ wird nicht gedruckt: Diese Werte sind keine gültige Zahl' log.txt ||
    fail "a no-number the calculation takes: no message of its own"
grep -q 'Abgasanlage senkrecht (1) - gestreckte Länge: keine gültige Zahl' log.txt ||
    fail "a no-number the calculation takes: the value and its section not named"
grep -q 'verlassen. Berechnen Sie dann und speichern Sie das Projekt' log.txt ||
    fail "a no-number the calculation takes: no way to mend a value no page shows"

# the basic data: a temperature the program sets, no number in the set for rear-ventilated
# sections the project does not have, prints; in the outlet temperature the iteration starts
# from, the message names it with its set as a value the next calculation sets anew
run '<PRINT PROJEKT=Gleichstrom DATEI="out/gleichstrom.pdf" FORMAT=PDF>' || fail "a set the project does not take: exit $?"
[ -s out/gleichstrom.pdf ] || fail "a set the project does not take: no report"
run '<PRINT PROJEKT=Muendung DATEI="out/muendung.pdf" FORMAT=PDF>' && fail "a program's value the calculation takes: exit 0"
[ -e out/muendung.pdf ] && fail "a program's value the calculation takes: a report"
grep -q 'Muendung.ov1“ wird nicht gedruckt: Diese Werte, die das Programm setzt, sind keine gültige Zahl' log.txt ||
    fail "a program's value the calculation takes: no message of its own"
grep -q 'Grunddaten der Berechnung - Umgebungsluft - an der Mündung, für Abschnitte mit GEGENSTROM-Hinterlüftung: keine gültige Zahl' log.txt ||
    fail "a program's value the calculation takes: the value and its set not named"
grep -q 'führen Sie die Berechnung durch (Strg+E), die sie neu setzt' log.txt ||
    fail "a program's value the calculation takes: the way on not named"

# a missing project
echo old >out/fehlt.pdf
run '<PRINT PROJEKT=Fehlt DATEI="out/fehlt.pdf" FORMAT=PDF>' && fail "missing project: exit 0"
[ "$(cat out/fehlt.pdf)" = old ] || fail "missing project: the old report changed"
grep -q 'Fehlt" in .* nicht gefunden (PROJEKT mit vollständigem Pfad' log.txt || fail "missing project: no way out named"
rm out/roh.pdf out/fehlt.pdf

# the target is replaced only when it is a regular file: a FIFO, an empty folder, a device, a
# link to a regular file and one to nothing are refused with the print options' message, which
# names the file and the cause, and stay as they were (the device is one of the test's own)
echo alt >out/alt.pdf
run '<PRINT PROJEKT=Einzel DATEI="out/alt.pdf" FORMAT=PDF>' || fail "old report: exit $?"
[ "$(head -c 5 out/alt.pdf)" = "%PDF-" ] || fail "old report: not replaced"
mkfifo out/fifo.pdf
mkdir out/ordner.pdf
echo Ziel >out/ziel.txt
ln -s ziel.txt out/verweis.pdf
ln -s fehlt.pdf out/insleere.pdf
targets="fifo ordner verweis insleere"
if [ "$(id -u)" = 0 ]; then
    mknod out/geraet.pdf c 1 3 || fail "device: mknod"
    targets="$targets geraet"
fi
here=$(pwd -P)
for t in $targets; do
    before=$(ls -ldi --time-style=full-iso "out/$t.pdf")
    "$bin/orvalin" "<PRINT PROJEKT=Einzel DATEI=\"out/$t.pdf\" FORMAT=PDF>" 2>target.log && fail "$t: exit 0"
    cat target.log >>log.txt
    [ "$(ls -ldi --time-style=full-iso "out/$t.pdf")" = "$before" ] || fail "$t: changed ($(ls -ldi "out/$t.pdf"))"
    case $t in
    fifo | geraet) cause="Unter diesem Namen steht keine gewöhnliche Datei." ;;
    ordner) cause="Ein Ordner trägt diesen Namen." ;;
    *) cause="Unter diesem Namen steht eine Verknüpfung (ein symbolischer Link)." ;;
    esac
    grep -qF "Die Datei „$here/out/$t.pdf“ kann nicht geschrieben werden: $cause" target.log ||
        fail "$t: not the message with the file and the cause: $(cat target.log)"
done
[ "$(cat out/ziel.txt)" = Ziel ] || fail "the link's target changed"
[ -e out/fehlt.pdf ] && fail "a file was made where the link points"
[ -z "$(ls out/ordner.pdf)" ] || fail "something was written into the folder"
ls -a out | grep -q '~orv' && fail "temporary files left beside the targets"
rm -rf out/fifo.pdf out/ordner.pdf out/verweis.pdf out/insleere.pdf out/geraet.pdf out/ziel.txt

# A request refused or failed leaves every file as it was, and says so: a folder holding the
# calculated project Kraus.ov1, an older report Kraus.pdf, a text Angebot of the user's and an
# uncalculated project, looked at byte for byte (names, kinds, inodes, contents) after each one.
mkdir kraus
cp "$bin/Einzel.ov1" kraus/Kraus.ov1
cp "$bin/Roh.ov1" kraus/Roh.ov1
echo 'der alte Bericht' >kraus/Kraus.pdf
echo 'Angebot 2026-17: Edelstahl, 11 m' >kraus/Angebot
ln kraus/Kraus.ov1 kraus/Zweitname.pdf
k="$here/kraus"
state() { (cd kraus && find . -printf '%p %y %i %s\n' | sort && find . -type f -exec sha256sum {} + | sort); }
# refuse REQUEST WHAT WORDS: exit 2, the words in the message, the folder as it was
refuse() {
    before=$(state)
    "$bin/orvalin" "$1" 2>refuse.log
    rc=$?
    cat refuse.log >>log.txt
    [ $rc = 2 ] || fail "$2: exit $rc, not 2"
    [ "$(state)" = "$before" ] || fail "$2: the folder changed"
    grep -qF "$3" refuse.log || fail "$2: not the message \"$3\": $(cat refuse.log)"
}
project="Der Name gehört einer Projektdatei (Endung .ov1 oder .ov3), und ein Bericht wird nie unter dem Namen eines Projekts gespeichert."
refuse "<PRINT PROJEKT=\"$k/Kraus\" DATEI=\"$k/Kraus.ov1\">" "the project named as DATEI without FORMAT" \
    "Die Datei „$k/Kraus.ov1“ kann nicht geschrieben werden: $project"
refuse "<PRINT PROJEKT=\"$k/Kraus\" DATEI=\"$k/Kraus.ov1\" FORMAT=PDF>" "the project named as DATEI" \
    "Die Datei „$k/Kraus.ov1“ kann nicht geschrieben werden: $project"
refuse "<PRINT PROJEKT=\"$k/Kraus\" DATEI=\"$k/KRAUS.Ov3\" FORMAT=RTF>" "a project's name that does not exist" \
    "Die Datei „$k/KRAUS.Ov3“ kann nicht geschrieben werden: $project"
refuse "<PRINT PROJEKT=\"$k/Kraus\" DATEI=\"$k/Zweitname.pdf\" FORMAT=PDF>" "the project under a second name" \
    "Die Datei „$k/Zweitname.pdf“ kann nicht geschrieben werden: Unter diesem Namen steht das Projekt, das gedruckt wird"
refuse "<PRINT PROJEKT=\"$k/Kruas\" DATEI=\"$k/Kraus.pdf\" FORMAT=PDF>" "a misspelt project" \
    "orvalin: kein Bericht geschrieben; \"$k/Kraus.pdf\" bleibt, wie es war"
grep -qF "orvalin: Projekt \"$k/Kruas\" nicht gefunden: weder .ov1 noch .ov3" refuse.log ||
    fail "a misspelt project: not named as given"
refuse "<PRINT PROJEKT=\"$k/Roh\" DATEI=\"$k/Kraus.pdf\" FORMAT=PDF>" "an uncalculated project" \
    "orvalin: kein Bericht geschrieben; \"$k/Kraus.pdf\" bleibt, wie es war"
refuse "<PRINT PROJEKT=\"$k/Kraus\" DATEI=\"$k/Kraus.pdf\" FORMAT=PNG>" "an unknown format" \
    "orvalin: kein Bericht geschrieben; \"$k/Kraus.pdf\" bleibt, wie es war"
# a name whose bytes are not UTF-8 (Latin-1 "äö" after a UTF-8 "ü"): refused with those bytes
# shown, never written under another name
refuse "$(printf '<PRINT PROJEKT="%s/Kraus" DATEI="%s/M\303\274ller-\344\366.pdf" FORMAT=PDF>' "$k" "$k")" \
    "a Latin-1 name" \
    "orvalin: DATEI \"$k/Müller-\\xE4\\xF6.pdf\" ist in der Zeichenkodierung der Sitzung (UTF-8) nicht lesbar"
# a full disk (a file-size limit half the report's size): the old report stays, and the message
# that says so is true
blocks=$(($(wc -c <out/einzel.pdf) / 1024))
before=$(state)
(ulimit -f "$blocks" && "$bin/orvalin" "<PRINT PROJEKT=\"$k/Kraus\" DATEI=\"$k/Kraus.pdf\" FORMAT=PDF>" 2>refuse.log)
rc=$?
cat refuse.log >>log.txt
[ $rc = 2 ] || fail "a full disk: exit $rc, not 2"
[ "$(state)" = "$before" ] || fail "a full disk: the folder changed"
grep -qF "Die Datei „$k/Kraus.pdf“ kann nicht geschrieben werden: Der Datenträger ist voll.
Was unter diesem Namen stand, bleibt, wie es war." refuse.log || fail "a full disk: not the message: $(cat refuse.log)"
# a name without extension is refused under the name the report would take, and the closing
# line names that file
refuse "<PRINT PROJEKT=\"$k/Roh\" DATEI=\"$k/Kraus\" FORMAT=PDF>" "an uncalculated project, DATEI without extension" \
    "orvalin: kein Bericht geschrieben; \"$k/Kraus.pdf\" bleibt, wie es war"
# the pages as pictures over an older set of four, a FIFO under the third page's name: no page
# of the older set is replaced, and the third page is named
for n in "" _2 _3 _4; do echo "alte Seite$n" >"kraus/Kraus$n.jpg"; done
rm kraus/Kraus_3.jpg
mkfifo kraus/Kraus_3.jpg
refuse "<PRINT PROJEKT=\"$k/Kraus\" DATEI=\"$k/Kraus.jpg\" FORMAT=PICTURE_JPEG>" "a FIFO under a later page's name" \
    "Die Datei „$k/Kraus_3.jpg“ kann nicht geschrieben werden: Unter diesem Namen steht keine gewöhnliche Datei."
rm kraus/Kraus_3.jpg
echo "alte Seite_3" >kraus/Kraus_3.jpg
run "<PRINT PROJEKT=\"$k/Kraus\" DATEI=\"$k/Kraus.jpg\" FORMAT=PICTURE_JPEG>" || fail "pages as pictures: exit $?"
for n in "" _2 _3; do
    [ "$(head -c 3 "kraus/Kraus$n.jpg" | od -An -tx1 | tr -d ' ')" = ffd8ff ] || fail "page Kraus$n.jpg not a picture"
done
rm kraus/Kraus*.jpg
# what a PRINT killed before its rename left beside the report (a file of the writer's name that
# no running writer holds) goes with the next PRINT to that target; the report is written
echo 'halber Bericht' >kraus/Kraus.pdf.~orvAbC123
echo 'halber Bericht' >kraus/Kraus.pdf.~orvXyZ789
run "<PRINT PROJEKT=\"$k/Kraus\" DATEI=\"$k/Kraus.pdf\" FORMAT=PDF>" || fail "after killed ones: exit $?"
ls -a kraus | grep -q '~orv' && fail "a killed PRINT's file stays: $(ls -a kraus)"
[ "$(head -c 5 kraus/Kraus.pdf)" = "%PDF-" ] || fail "after killed ones: no report"
# two PRINTs onto one target at once both end with a whole report, and nothing stays beside it
for round in 1 2 3; do
    "$bin/orvalin" "<PRINT PROJEKT=\"$k/Kraus\" DATEI=\"$k/Zweimal.pdf\" FORMAT=PDF>" 2>>log.txt &
    first=$!
    "$bin/orvalin" "<PRINT PROJEKT=\"$k/Kraus\" DATEI=\"$k/Zweimal.pdf\" FORMAT=PDF>" 2>>log.txt ||
        fail "two at once, round $round: the second ended $?"
    wait $first || fail "two at once, round $round: the first ended $?"
    pdfinfo kraus/Zweimal.pdf >/dev/null 2>&1 || fail "two at once, round $round: not a whole report"
    ls -a kraus | grep -q '~orv' && fail "two at once, round $round: a temporary file stays"
done
rm kraus/Zweimal.pdf
# the longest names the file system takes (250 and 255 bytes, the one with an umlaut across
# the point where a temporary name would be cut)
long250=$(printf 'L%.0s' $(seq 246)).pdf
long255=$(printf 'L%.0s' $(seq 243))ä$(printf 'c%.0s' $(seq 6)).pdf
for name in "$long250" "$long255"; do
    run "<PRINT PROJEKT=\"$k/Kraus\" DATEI=\"$k/$name\" FORMAT=PDF>" || fail "a name of ${#name} characters: exit $?"
    [ "$(head -c 5 "kraus/$name")" = "%PDF-" ] || fail "a name of ${#name} characters: not written"
    ls -a kraus | grep -q '~orv' && fail "a name of ${#name} characters: a temporary file stays"
    rm "kraus/$name"
done
# the passing twins: a name without extension takes the format's, and only that file is
# written (his Angebot stays); the project's own name without extension writes Kraus.pdf
# beside it
run "<PRINT PROJEKT=\"$k/Kraus\" DATEI=\"$k/Angebot\" FORMAT=PDF>" || fail "Angebot: exit $?"
[ "$(head -c 5 kraus/Angebot.pdf)" = "%PDF-" ] || fail "Angebot: no Angebot.pdf"
[ "$(cat kraus/Angebot)" = 'Angebot 2026-17: Edelstahl, 11 m' ] || fail "Angebot: his file changed"
run "<PRINT PROJEKT=\"$k/Kraus\" DATEI=\"$k/Müller-äö.pdf\" FORMAT=PDF>" || fail "a UTF-8 name: exit $?"
[ "$(head -c 5 "kraus/Müller-äö.pdf")" = "%PDF-" ] || fail "a UTF-8 name: not written under it"
rm "kraus/Müller-äö.pdf"
before=$(sha256sum kraus/Kraus.ov1)
run "<PRINT PROJEKT=\"$k/Kraus\" DATEI=\"$k/Kraus\" FORMAT=PDF>" || fail "Kraus: exit $?"
[ "$(head -c 5 kraus/Kraus.pdf)" = "%PDF-" ] || fail "Kraus: the old report not replaced"
[ "$(sha256sum kraus/Kraus.ov1)" = "$before" ] || fail "Kraus: the project changed"
# a second name of the project without extension: the report goes beside it, as Zweitlink.pdf
ln kraus/Kraus.ov1 kraus/Zweitlink
run "<PRINT PROJEKT=\"$k/Kraus\" DATEI=\"$k/Zweitlink\" FORMAT=PDF>" || fail "Zweitlink: exit $?"
[ "$(head -c 5 kraus/Zweitlink.pdf)" = "%PDF-" ] || fail "Zweitlink: no Zweitlink.pdf"
[ "$(sha256sum <kraus/Zweitlink)" = "$(sha256sum <kraus/Kraus.ov1)" ] || fail "Zweitlink: the project changed"
rm kraus/Zweitlink kraus/Zweitlink.pdf
[ "$(ls kraus | tr '\n' ' ')" = "Angebot Angebot.pdf Kraus.ov1 Kraus.pdf Roh.ov1 Zweitname.pdf " ] ||
    fail "other files in the folder: $(ls -a kraus)"
rm -rf kraus

# the user's margins of an installed program (his copy holds them alone): the program's form
# prints with them, and the footer with the page number stays on every page; a copy that
# cannot be read is said, and the form prints with its own margins
mkdir -p cfg/orvalin
printf '[Layout]\r\nxOffset=5000\r\nyOffset=20000\r\n' >cfg/orvalin/orv1.LST
XDG_CONFIG_HOME="$PWD/cfg" "$bin/orvalin" '<PRINT PROJEKT=Einzel DATEI="out/rand.pdf" FORMAT=PDF>' 2>>log.txt ||
    fail "user's margins: exit $?"
pages=$(pdfinfo out/rand.pdf | sed -n 's/^Pages: *//p')
footers=$(pdftotext out/rand.pdf - | grep -c 'Seite - [0-9]*-')
[ "$pages" -ge 3 ] && [ "$footers" = "$pages" ] || fail "user's margins: $footers footers on $pages pages"
rm cfg/orvalin/orv1.LST
mkdir cfg/orvalin/orv1.LST
XDG_CONFIG_HOME="$PWD/cfg" "$bin/orvalin" '<PRINT PROJEKT=Einzel DATEI="out/ohnerand.pdf" FORMAT=PDF>' 2>>log.txt ||
    fail "unreadable margins: exit $?"
[ -s out/ohnerand.pdf ] || fail "unreadable margins: no report"
grep -q 'Seitenränder' log.txt || fail "unreadable margins: no message"

# a form cut just after the function proof's sketch would print no verdicts and no closing
# sentence: refused, nothing written, and the run fails
sed '/^\[Object FktAnlage\]/,$d' "$bin/data/orv1.LST" >"$bin/orv1.LST"
run '<PRINT PROJEKT=Einzel DATEI="out/kurz.pdf" FORMAT=PDF>' && fail "form without the verdicts: exit 0"
[ ! -e out/kurz.pdf ] || fail "form without the verdicts: a report was written"
rm "$bin/orv1.LST"
exit 0
