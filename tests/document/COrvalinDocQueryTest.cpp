// The numbered document queries: the table of codes, the chimney and condition texts, and
// the exchange file of the project data.

#include <gtest/gtest.h>

#include <filesystem>

#include "DocumentTestSupport.h"
#include "platform/ini/CIniFile.h"
#include "support/TestSupport.h"

using namespace orvtest;

namespace {

CString Text(const CDocInfoResult &r) {
    return r.AsText() ? *r.AsText() : CString("<no text>");
}

// Same idea for numbers: -12345.0 matches none of the values expected below, so a query that hands
// back no double fails its comparison instead of dereferencing null.
double Number(const CDocInfoResult &r) {
    return r.AsDoublePtr() ? *r.AsDoublePtr() : -12345.0;
}

// Queries 22 and 23 walk the chimney sections and sum lengths and heights. The total comes back
// twice: as an int in thousandths from the query itself, and unscaled through GetQueryNumber,
// which belongs to the latest query and has to be read before the next one.
TEST(COrvalinDocQueryTest, TotalHeightAndLengthOfTheChimney) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    EXPECT_EQ(doc.QueryDocInfo(23, 0, nullptr).AsInt(), 0); // no sections
    CSchorn &a = AddSchorn(doc, 1, 1, 0, 0.2);
    CSchorn &b = AddSchorn(doc, 2, 1, 0, 0.2);
    a.m_H.SetValue(0.0); // a section without height counts 3 m
    b.m_H.SetValue(4.5);
    a.m_LSchacht.SetValue(0.0);
    b.m_LSchacht.SetValue(0.0);
    // 3 + 4.5 = 7.5, returned as 7500. Both shaft lengths were set to 0 first, because they are
    // added to the height as well.
    EXPECT_EQ(doc.QueryDocInfo(23, 0, nullptr).AsInt(), 7500);
    EXPECT_DOUBLE_EQ(doc.GetQueryNumber(), 7.5);

    a.m_L.SetValue(2.3);
    b.m_L.SetValue(4.1);
    b.m_LSchacht.SetValue(0.7);
    // 2.3 + 4.1 of the sections plus the shaft length 0.7 make 7.1. The sum of these decimals is
    // not exact in binary, hence the comparison with a tolerance for the double and the exact one
    // for the int.
    EXPECT_EQ(doc.QueryDocInfo(22, 0, nullptr).AsInt(), 7100);
    EXPECT_NEAR(doc.GetQueryNumber(), 7.1, 1e-12);
    EXPECT_EQ(doc.QueryDocInfo(23, 0, nullptr).AsInt(), 8200); // 3 + 4.5 + 0.7

    // every query first clears the shared number
    doc.QueryDocInfo(2, 0, nullptr);
    EXPECT_DOUBLE_EQ(doc.GetQueryNumber(), 0.0);
    // Query 68 adds different lengths of different sections, 1.5 from the first and 2.0 from the
    // second, and answers with a double rather than an int in thousandths.
    a.m_LFrei.SetValue(1.5);
    b.m_LKalt.SetValue(2.0);
    EXPECT_DOUBLE_EQ(Number(doc.QueryDocInfo(68, 0, nullptr)), 3.5);
}

TEST(COrvalinDocQueryTest, MaxDistanceIsAGetterWithoutSideEffect) {
    // The setting is written without a leading zero and still has to read as 0.25. It lies below
    // 0.4, so the value used for a single occupancy and the stored setting can be told apart.
    DocumentTestEnv env("[Global]\r\nMaxDistance=.25\r\n");
    COrvalinDoc doc;
    EXPECT_DOUBLE_EQ(Number(doc.QueryDocInfo(74, 0, nullptr)), 0.4); // single: the calculation uses 0.4
    EXPECT_DOUBLE_EQ(doc.GetMaxDistance(), 0.25);                    // the setting stays
    // The same document now answers with the setting. Had the earlier query stored its 0.4 in the
    // document, this would show it.
    doc.SetMehrfach(true);
    EXPECT_DOUBLE_EQ(Number(doc.QueryDocInfo(74, 0, nullptr)), 0.25);
    // the caller's copy of the result cannot change the setting
    *doc.QueryDocInfo(74, 0, nullptr).AsDoublePtr() = 9.0;
    EXPECT_DOUBLE_EQ(Number(doc.QueryDocInfo(74, 0, nullptr)), 0.25);
}

TEST(COrvalinDocQueryTest, SettingsAndIterationValuesRoundTrip) {
    DocumentTestEnv env("[Global]\r\nMaxIteration=321\r\nDinKorrektur=0\r\n[WDW]\r\nSchichten=0\r\n");
    COrvalinDoc doc;
    // The ini text above sets MaxIteration to 321 and the two switches to 0, and a freshly built
    // document must already report them without any further call.
    EXPECT_EQ(doc.QueryDocInfo(95, 0, nullptr).AsInt(), 321);
    EXPECT_EQ(doc.QueryDocInfo(94, 0, nullptr).AsInt(), 0);
    EXPECT_EQ(doc.QueryDocInfo(78, 0, nullptr).AsInt(), 0);
    // Pairs the code that stores a value with the one that reads it back. The order of the two
    // numbers is not regular: 41 and 60 store what the code just below them reads, while 77 stores
    // what 78 reads.
    struct Case {
        int set, get, value;
    };
    for (const Case &c : {Case{41, 40, 1}, Case{60, 59, 1}, Case{77, 78, 1}}) {
        // For these codes the second argument carries the new value itself. The streamed code
        // names the failing pair.
        doc.QueryDocInfo(c.set, c.value, nullptr);
        EXPECT_EQ(doc.QueryDocInfo(c.get, 0, nullptr).AsInt(), c.value) << c.set;
    }

    // Before anything is stored, query 73 answers 13.5 for index 1 and 24.0 for index 2, so the
    // values written next differ from both starting values.
    EXPECT_DOUBLE_EQ(Number(doc.QueryDocInfo(73, 1, nullptr)), 13.5);
    EXPECT_DOUBLE_EQ(Number(doc.QueryDocInfo(73, 2, nullptr)), 24.0);
    // Query 75 takes its number through the third argument, and the index picks which of the two
    // values is set. The variable is reused for the second call, so index 1 reading 55.0
    // afterwards shows that the number was copied and no pointer to x was kept.
    double x = 55.0;
    doc.QueryDocInfo(75, 1, &x);
    x = 66.0;
    doc.QueryDocInfo(75, 2, &x);
    EXPECT_DOUBLE_EQ(Number(doc.QueryDocInfo(73, 1, nullptr)), 55.0);
    // The low 16 bits hold the index and the high ones a case: 1 | (3 << 16) is 0x30001, which
    // must give the same 55.0 as a plain 1.
    EXPECT_DOUBLE_EQ(Number(doc.QueryDocInfo(76, 1 | (3 << 16), nullptr)), 55.0); // case index ignored
    EXPECT_DOUBLE_EQ(Number(doc.QueryDocInfo(76, 2, nullptr)), 66.0);
    // Storing -999.0 for index 1 takes its own value away: query 76 then answers with the 66.0
    // held for index 2. A caller reading 76 therefore can't assume that the number was entered for
    // the index it asked for.
    x = -999.0;
    doc.QueryDocInfo(75, 1, &x);
    EXPECT_DOUBLE_EQ(Number(doc.QueryDocInfo(76, 1, nullptr)), 66.0);

    doc.QueryDocInfo(82, 4711, nullptr);
    EXPECT_EQ(doc.GetWert82(), 4711);
    doc.QueryDocInfo(87, 3, nullptr);
    EXPECT_EQ(doc.GetWert87(), 3);
}

TEST(COrvalinDocQueryTest, CodesOutsideTheTableGiveNothing) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    // One code below the table, two gaps inside it and two beyond its end. The result itself must
    // test false, which differs from a valid query that answers 0.
    for (int code : {-1, 52, 53, 96, 1000})
        EXPECT_FALSE(doc.QueryDocInfo(code, 1, nullptr)) << code;
    EXPECT_EQ(doc.QueryDocInfo(91, 0, nullptr).AsInt(), 0);
    // These three queries hand out the document's own objects, so the addresses are compared. A
    // caller that writes through such a result changes the document.
    EXPECT_EQ(doc.QueryDocInfo(9, 0, nullptr).AsObject(), &doc.SKopf());
    EXPECT_EQ(doc.QueryDocInfo(51, 0, nullptr).As<CAufBauE>(), &doc.AufBauE());
    EXPECT_EQ(doc.QueryDocInfo(37, 0, nullptr).As<COrvalinDoc>(), &doc);
    EXPECT_EQ(doc.QueryDocInfo(13, 0, nullptr).AsInt(), -1);
}

TEST(COrvalinDocQueryTest, MakeUpValues) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    CAufBauE &a = doc.AufBauE();
    a.m_AbsSchorn.SetValue(2);
    a.m_Aufsatz.SetValue(1);
    a.m_Hosenstueck.SetValue(2);
    a.m_Lage.SetValue(2);
    a.m_Zuluft.SetValue(1);
    a.m_ArtFeuerstaette.SetValue(1);
    // The configuration word is chosen together with the one set further down: 0x20001230 and
    // 0x20001330 differ in one hex digit, the third from the right, and query 16 has to react to
    // just that change.
    a.m_Config.SetValue(static_cast<int>(0x20001230));
    EXPECT_EQ(doc.QueryDocInfo(32, 0, nullptr).AsInt(), 3);
    EXPECT_EQ(doc.QueryDocInfo(33, 0, nullptr).AsInt(), 1);
    EXPECT_EQ(doc.QueryDocInfo(38, 0, nullptr).AsInt(), 2);
    EXPECT_EQ(doc.QueryDocInfo(1, 0, nullptr).AsInt(), 1);
    EXPECT_EQ(doc.QueryDocInfo(15, 0, nullptr).AsInt(), 1);
    EXPECT_EQ(doc.QueryDocInfo(16, 0, nullptr).AsInt(), 1);
    EXPECT_EQ(doc.QueryDocInfo(43, 0, nullptr).AsInt(), 1);
    a.m_Config.SetValue(static_cast<int>(0x20001330));
    EXPECT_EQ(doc.QueryDocInfo(16, 0, nullptr).AsInt(), 0);

    // switching the occupancy mode returns the old flag
    EXPECT_EQ(doc.QueryDocInfo(85, 3, nullptr).AsInt(), 0);
    // Query 85 switched to multiple occupancy with its argument 3 as the number of occupancies,
    // and query 2 reads the new mode. The way back by query 84 sets the count to 1 instead of
    // leaving the 3.
    EXPECT_EQ(doc.QueryDocInfo(2, 0, nullptr).AsInt(), 1);
    EXPECT_EQ(a.m_AnzBelegungen.GetValue(), 3);
    EXPECT_EQ(doc.QueryDocInfo(84, 0, nullptr).AsInt(), 1);
    EXPECT_EQ(doc.QueryDocInfo(2, 0, nullptr).AsInt(), 0);
    EXPECT_EQ(a.m_AnzBelegungen.GetValue(), 1);

    // a group's cascade value counts only with two appliances or more
    a.m_BelegAnzahl[1].SetValue(2);
    a.m_BelegArt[1].SetValue(1);
    a.m_BelegAnzahl[2].SetValue(1);
    a.m_BelegArt[2].SetValue(1);
    // Groups 1 and 2 carry the same value in m_BelegArt but hold two appliances and one, so the
    // answers 1 and 0 come from the count alone. Index 99 lies outside the groups and must give 0
    // too.
    EXPECT_EQ(doc.QueryDocInfo(39, 1, nullptr).AsInt(), 1);
    EXPECT_EQ(doc.QueryDocInfo(39, 2, nullptr).AsInt(), 0);
    EXPECT_EQ(doc.QueryDocInfo(39, 99, nullptr).AsInt(), 0);

    // the occupancy marks: cleared by 93, tested by 92
    CRecordingView view;
    // The view is a local object declared after the document and is destroyed before it. It has to
    // be removed again below, or the document would be left with a pointer to a dead view.
    doc.AddView(&view);
    a.m_TabTeilEinzel.At(0, 1).SetValue(2);
    // Query 92 answers 0 while a mark is set and 1 once none is left, so the mark 2 at (0, 1) has
    // to turn the answer over when query 93 clears it.
    EXPECT_EQ(doc.QueryDocInfo(92, 0, nullptr).AsInt(), 0);
    doc.QueryDocInfo(93, 0, nullptr);
    EXPECT_EQ(doc.QueryDocInfo(92, 0, nullptr).AsInt(), 1);
    // Comparing the whole list proves that clearing the marks sends exactly one hint and that
    // neither test by query 92 sends any.
    EXPECT_EQ(view.hints, (std::vector<int>{HINT_REPLACED}));
    doc.RemoveView(&view);

    // query 86: the outlet's ambient temperature of every case, as entered
    double t = -12.0;
    // Here the address of the number goes in as the second argument, unlike query 75, which takes
    // it as the third.
    doc.QueryDocInfo(86, &t, nullptr);
    // State 0 is checked along with the value: the temperature has to arrive in each case as if
    // typed in by the user, not as a calculated or preset one.
    for (const CWDouble &v : a.GetGrunddaten().m_Tuo) {
        EXPECT_DOUBLE_EQ(v.GetValue(), -12.0);
        EXPECT_EQ(v.GetState(), 0);
    }
}

TEST(COrvalinDocQueryTest, PipeSectionsByKindAndPosition) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    COrvalinDoc::ResizeVerbArray(doc.Verb(), 3, false);
    for (int i = 0; i < 3; ++i)
        AddSchorn(doc, i + 1, 1, 0, 0.2);
    // Shortens the object queries below to code and kind. The result is compared by address, so an
    // equal section at another position would not pass.
    auto obj = [&](int code, int kind) { return doc.QueryDocInfo(code, kind, nullptr).AsObject(); };
    CObject *v0 = doc.Verb().GetAt(0);
    CObject *v1 = doc.Verb().GetAt(1);
    CObject *v2 = doc.Verb().GetAt(2);
    CObject *s0 = doc.Schorn().GetAt(0);
    CObject *s1 = doc.Schorn().GetAt(1);
    CObject *s2 = doc.Schorn().GetAt(2);
    struct Case {
        int code, kind;
        CObject *expected;
    };
    // In codes 55 and 56 the kind selects both the array and the position: 1 and 2 mean connecting
    // pieces, 5 and 6 chimney sections, and 56 lies one position further than 55. So 55/2 and 56/1
    // both give v1, and 56/6 gives s2. In 57 and 58 the kind picks just the array, 1 or 2, and the
    // code the first or second section. Kind 3 of code 55 has no section and gives null.
    for (const Case &c :
         {Case{55, 1, v0}, Case{55, 2, v1}, Case{55, 5, s0}, Case{55, 6, s1}, Case{55, 3, nullptr},
          Case{56, 1, v1}, Case{56, 2, v2}, Case{56, 5, s1}, Case{56, 6, s2}, Case{57, 1, v0},
          Case{57, 2, s0}, Case{58, 1, v1}, Case{58, 2, s1}, Case{49, 6, s2}})
        EXPECT_EQ(obj(c.code, c.kind), c.expected) << c.code << "/" << c.kind;
    EXPECT_EQ(doc.QueryDocInfo(48, 0, nullptr).AsInt(), 3);

    // the second chimney section of two counts only without a top piece
    doc.Schorn().DeleteRange(2, 1);
    doc.AufBauE().m_Aufsatz.SetValue(1);
    EXPECT_EQ(obj(58, 2), nullptr);
    doc.AufBauE().m_Aufsatz.SetValue(0);
    EXPECT_EQ(obj(58, 2), s1);

    // texts of a section by its position pair; an unchecked one is not found
    CSchorn &s = *doc.Schorn().GetAt(1);
    s.m_Dh.SetValue(0.25);
    // The pair (2, 1) repeats the position numbers this section got from AddSchorn, while its
    // array index is 1. Mixing up the two countings would address another section.
    EXPECT_NE(Text(doc.QueryDocInfo(31, CDocInfoArg(2, 1), nullptr)).Find("Dh="), -1);
    EXPECT_NE(Text(doc.QueryDocInfo(30, CDocInfoArg(2, 1), nullptr)).Find(" H="), -1);
    // Taking the checked status away is enough to make the text empty, although the section still
    // exists with its diameter. The result still carries a text, or the helper would give its
    // placeholder.
    s.SetOwnerStatus(VRQ_UNGEPRUEFT);
    EXPECT_EQ(Text(doc.QueryDocInfo(31, CDocInfoArg(2, 1), nullptr)), CString());
    EXPECT_EQ(Text(doc.QueryDocInfo(29, CDocInfoArg(1, 1), nullptr)), CString());
}

TEST(COrvalinDocQueryTest, TheDamperOfTheConnectingPieceBeforeAComponent) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    COrvalinDoc::ResizeVerbArray(doc.Verb(), 2, false);
    CSchorn &target = AddSchorn(doc, 1, 1, 0, 0.2);
    CVerb &v = *doc.Verb().GetAt(1);
    // This link is what the queries follow: they get the component and look for the connecting
    // piece whose branch points at it. Piece 1 is linked and piece 0 is not, so the search has to
    // go past the first one.
    v.SetBranch(&target);
    EXPECT_EQ(doc.QueryDocInfo(70, &target, nullptr).AsObject(), &v);
    EXPECT_EQ(doc.QueryDocInfo(63, &target, nullptr).AsInt(), 0);
    // The cast passes a null object rather than a number as the argument. No component means no
    // damper, so the answer is 0.
    EXPECT_EQ(doc.QueryDocInfo(63, static_cast<CObject *>(nullptr), nullptr).AsInt(), 0);

    // A text is entered beforehand so that its removal can be seen: query 71 puts its own damper
    // in place of the former data and clears this description.
    v.m_Zeta.m_KlappeText1.SetValue("thermische Klappe");
    EXPECT_EQ(doc.QueryDocInfo(71, &target, nullptr).AsInt(), 1);
    // Query 71 changes the connecting piece found, not the component passed in. It enters kind 4
    // with 1.2 for the open and 1000 for the closed damper, and the closed value gets state 2.
    EXPECT_EQ(v.m_Zeta.m_KlappeVorhanden.GetValue(), 4);
    EXPECT_DOUBLE_EQ(v.m_Zeta.m_KlappeAuf.GetValue(), 1.2);
    EXPECT_DOUBLE_EQ(v.m_Zeta.m_KlappeZu.GetValue(), 1000.0);
    EXPECT_EQ(v.m_Zeta.m_KlappeZu.GetState(), 2);
    EXPECT_EQ(v.m_Zeta.m_KlappeText1.GetValue(), CString());
    EXPECT_EQ(doc.QueryDocInfo(63, &target, nullptr).AsInt(), 1); // shut while closed

    // No connecting piece leads to this section, so query 71 must report 0 and change nothing, and
    // query 70 must find no piece.
    CSchorn stranger;
    EXPECT_EQ(doc.QueryDocInfo(71, &stranger, nullptr).AsInt(), 0);
    EXPECT_EQ(doc.QueryDocInfo(70, &stranger, nullptr).AsObject(), nullptr);
}

TEST(COrvalinDocQueryTest, OutletDataOnlyForTheTopSection) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    CSchorn &s1 = AddSchorn(doc, 1, 1, 0, 0.2);
    CSchorn &s2 = AddSchorn(doc, 2, 1, 0, 0.2);
    doc.SKopf().m_Muendung.m_ZetaAustritt.SetValue(1.1);
    doc.SKopf().m_Muendung.m_ZetaEintritt.SetValue(0.4);
    // A section below the top gets no pointer at all instead of a block of zeros, so callers have
    // to test for null before reading.
    EXPECT_EQ(doc.QueryDocInfo(64, &s1, nullptr).AsDoublePtr(), nullptr);
    const double *block = doc.QueryDocInfo(64, &s2, nullptr).AsDoublePtr();
    // Stops the test here on null, because the next line indexes into the block.
    ASSERT_NE(block, nullptr);
    // The outlet's m_ZetaAustritt sits at index 10 of the block. Users of query 64 depend on that
    // position, so the order of the values can't be changed freely.
    EXPECT_DOUBLE_EQ(block[10], 1.1);
    EXPECT_DOUBLE_EQ(Number(doc.QueryDocInfo(65, &s2, nullptr)), 0.4);
    // with a top piece the outlet's air side belongs to the section below it
    doc.AufBauE().m_Aufsatz.SetValue(1);
    // The top piece moves the air side one section down: s2, which gave 0.4 a moment ago, now
    // gives null, and s1 gives the 0.4.
    EXPECT_EQ(doc.QueryDocInfo(65, &s2, nullptr).AsDoublePtr(), nullptr);
    EXPECT_DOUBLE_EQ(Number(doc.QueryDocInfo(65, &s1, nullptr)), 0.4);
}

TEST(COrvalinDocQueryTest, DescriptionOfTheFlueGasSystem) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    CAufBauE &a = doc.AufBauE();
    a.m_Druck.SetValue(0);
    a.m_Lage.SetValue(0);
    a.m_Feuchte.SetValue(0);
    a.m_Zuluft.SetValue(0);
    // The argument is a set of bits: 1 asks for the pressure part, 2 for place, moisture and air
    // supply, 3 for both, and 0 leaves an empty text.
    EXPECT_EQ(doc.GetAbgasanlageText(0), CString());
    EXPECT_EQ(doc.GetAbgasanlageText(1), CString("Abgasanlage Unterdruck"));
    EXPECT_EQ(doc.GetAbgasanlageText(2), CString("im Gebäude, trockene Betriebsweise, raumluftabhängig"));
    a.m_Druck.SetValue(1);
    a.m_Lage.SetValue(2);
    a.m_Feuchte.SetValue(1);
    a.m_Zuluft.SetValue(1);
    EXPECT_EQ(doc.GetAbgasanlageText(3),
              CString("Abgasanlage Überdruck , freistehend, feuchte Betriebsweise, raumluftunabhängig"));
    a.m_Lage.SetValue(7);
    // A place number without a text is left out, but the separator in front of the next part
    // stays, so the text begins with a comma.
    EXPECT_EQ(doc.GetAbgasanlageText(2), CString(", feuchte Betriebsweise, raumluftunabhängig"));

    // the conditions of multiple occupancy without a result record are not met
    EXPECT_EQ(Text(doc.QueryDocInfo(35, 0, nullptr)),
              CString("Druckbedingung :\t\tnicht erfüllt\r\nTemperaturbedingung :\t\tnicht erfüllt"));
    // Query 36 gives the same verdict as a number: with no result record it reports 0, in line
    // with the two conditions named as not met above.
    EXPECT_EQ(doc.QueryDocInfo(36, 0, nullptr).AsInt(), 0);
}

TEST(COrvalinDocQueryTest, ChimneyTextWithTotals) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    // Without a section there is nothing to describe, and the answer is an empty text, not a
    // missing one.
    EXPECT_EQ(Text(doc.QueryDocInfo(34, 0, nullptr)), CString());
    CSchorn &a = AddSchorn(doc, 1, 1, 0, 0.2);
    CSchorn &b = AddSchorn(doc, 2, 1, 0, 0.2);
    a.m_BauartName.SetValue("Edelstahl");
    a.m_QForm.SetValue(0);
    // The two sections get different measures so that the totals show where the summing stops: up
    // to the first section they are 4 and 5, over both they would be 6 and 8.
    a.m_H.SetValue(4.0);
    a.m_L.SetValue(5.0);
    a.m_LSchacht.SetValue(0.0);
    b.m_H.SetValue(2.0);
    b.m_L.SetValue(2.5);
    b.m_LSchacht.SetValue(0.5);
    const CString t = Text(doc.QueryDocInfo(34, 0, nullptr));
    const CString unit = a.m_L.GetUnitText();
    // the text is made at the section of first position 1: the totals up to there
    EXPECT_EQ(t.Find(doc.GetAbgasanlageText(3) + "\r\nBauart :\tEdelstahl\r\nQuerschnitt :\trund : "), 0)
        << t.c_str();
    // The expected figures are formatted by the program's own value class. Copying from a.m_L
    // brings along its unit and number format, so the test doesn't fix a number of decimals or a
    // decimal sign.
    CWDouble h, l;
    h.CopyFrom(a.m_L);
    l.CopyFrom(a.m_L);
    h.SetValue(4.0);
    l.SetValue(5.0);
    EXPECT_NE(t.Find("\r\n\r\nges.Höhe :\t" + h.GetText() + " " + unit + "\r\nges.Länge :\t" + l.GetText() +
                     " " + unit),
              -1)
        << t.c_str();

    // a section entered on the pages has no taken-over system name: its wall layer 1 names it
    a.m_BauartName.SetValue("");
    a.m_Wand.m_Schicht[0].m_Name.SetValue("Stahl doppelwandig");
    // Finding the line exactly at the length of the system description proves that it follows
    // directly, with no empty name line left in between.
    EXPECT_EQ(Text(doc.QueryDocInfo(34, 0, nullptr)).Find("\r\nBauart :\tStahl doppelwandig\r\n"),
              doc.GetAbgasanlageText(3).GetLength())
        << Text(doc.QueryDocInfo(34, 0, nullptr)).c_str();
}

// --------------------------------------------------------------- vrq_allgemein.ini

TEST(COrvalinDocQueryTest, ExchangeFileKeepsEveryValueOnItsOwnLine) {
    DocumentTestEnv env;
    TempDir dir;
    COrvalinDoc doc;
    CProjekt &p = doc.Projekt();
    // Written as it stands, this value would open a second [Projekt] section and set PNr again.
    // The line breaks have to be replaced so that the whole entry stays the value of one key.
    p.m_Nummer.SetValue("4711\r\n[Projekt]\r\nPNr=0815");
    p.m_Bearbeiter.SetValue("Meier=Schulze");
    p.m_Datum.SetValue("12.12.2026");
    p.m_EName1.SetValue("Name\nmit Umbruch");
    p.m_EOrt.SetValue("Köln");
    p.m_SPlz.SetValue("50667");
    doc.AufBauE().GetGrunddaten().m_GeoH.SetValue(325.0);
    // Gives five lines, among them one with an equals sign, an empty one and one that looks like a
    // section header. Each has to come back under its own numbered key.
    doc.SetBemerkung("erste\r\nzweite=2\r\n\r\n[Standort]\r\nletzte");

    const std::string path = dir.file("vrq_allgemein.ini");
    ASSERT_TRUE(doc.WriteAllgemeinIni(path.c_str()));
    // The braces matter: with round ones this line would declare a function named ini instead of
    // an object.
    CIniFile ini{CString(path)};
    EXPECT_EQ(ini.GetSections(), (std::vector<CString>{"Projekt", "Empfaenger", "Standort", "Bemerkung"}));
    EXPECT_EQ(ini.GetKeys("Projekt"), (std::vector<CString>{"PNr", "Bearbeiter", "datum"}));
    // Carriage return and line feed each become one blank, so every "\r\n" leaves two. The name
    // with a lone "\n" below gets a single blank.
    EXPECT_EQ(ini.GetString("Projekt", "PNr", "-"), CString("4711  [Projekt]  PNr=0815"));
    EXPECT_EQ(ini.GetString("Projekt", "Bearbeiter", "-"), CString("Meier=Schulze"));
    EXPECT_EQ(ini.GetString("Empfaenger", "Name1", "-"), CString("Name mit Umbruch"));
    EXPECT_EQ(ini.GetString("Empfaenger", "Ort", "-"), CString("Köln"));
    EXPECT_EQ(ini.GetString("Standort", "PLZ", "-"), CString("50667"));
    EXPECT_EQ(ini.GetString("Standort", "GEO", "-"), CString("325"));
    // Keys are written even when their field was left empty, here the two names and the street, so
    // a reader finds the same keys for any project.
    EXPECT_EQ(ini.GetKeys("Standort"), (std::vector<CString>{"Name1", "Name2", "Str", "PLZ", "Ort", "GEO"}));
    EXPECT_EQ(ini.GetKeys("Bemerkung"),
              (std::vector<CString>{"Zeile1", "Zeile2", "Zeile3", "Zeile4", "Zeile5"}));
    EXPECT_EQ(ini.GetString("Bemerkung", "Zeile2", "-"), CString("zweite=2"));
    // The default "-" separates an empty value from a missing key: an empty remark line must still
    // have its entry, or the numbering would lose a line.
    EXPECT_EQ(ini.GetString("Bemerkung", "Zeile3", "-"), CString());
    EXPECT_EQ(ini.GetString("Bemerkung", "Zeile4", "-"), CString("[Standort]"));
    EXPECT_EQ(ini.GetString("Bemerkung", "Zeile5", "-"), CString("letzte"));
    // one line per key and section header, nothing else (blank lines apart)
    const std::string text = ReadText(path);
    int lines = 0;
    // Counts lines with content, whatever reader is used. A line feed alone has end == at and a
    // "\r\n" has a single '\r' before it, so neither counts, while a line of one other character
    // does. The last line may lack its line feed, which is why the end is limited to the size of
    // the text.
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        if (end > at + 1 || (end == at + 1 && text[at] != '\r'))
            ++lines;
        at = end + 1;
    }
    // Four headers and then the keys of Projekt, Empfaenger, Standort and Bemerkung, 23 in all. A
    // value that broke into a second line would raise the count even if the ini reader ignored it.
    EXPECT_EQ(lines, 4 + 3 + 5 + 6 + 5);

    // a remark ending with a line break writes no empty last line; an old file is replaced
    doc.SetBemerkung("nur eine\r\n");
    // The file still holds Zeile1 to Zeile5 from the first call. Just one key may remain, so
    // writing has to drop the old content and not merge into it.
    ASSERT_TRUE(doc.WriteAllgemeinIni(path.c_str()));
    EXPECT_EQ(CIniFile(CString(path)).GetKeys("Bemerkung"), (std::vector<CString>{"Zeile1"}));
    // a file that cannot be written reports it
    EXPECT_FALSE(doc.WriteAllgemeinIni(dir.file("fehlt/vrq_allgemein.ini").c_str()));
}

TEST(COrvalinDocQueryTest, Query54WritesBesideTheProgramAndNamesTheFile) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    doc.Projekt().m_Nummer.SetValue("P-1");
    EXPECT_EQ(doc.QueryDocInfo(54, 0, nullptr).AsInt(), 0);
    // Query 54 chooses the place itself, so the file is looked up in the folder the document class
    // reports. It isn't in a temporary directory, and the test has to delete it at the end.
    const CString path = COrvalinDoc::GetAllgemeinIniFolder() + "/vrq_allgemein.ini";
    EXPECT_EQ(CIniFile(path).GetString("Projekt", "PNr", "-"), CString("P-1"));
    std::filesystem::remove(path.c_str());
}

} // namespace
