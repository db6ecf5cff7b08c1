// The multiple-occupancy structure: the chain of the occupancies, the carry-over of the
// components by position pair when the make-up grows and shrinks, the removal of what a
// smaller make-up no longer has, the room records; the result record, the internal-values
// listing and the cross-section optimisation step.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "DocumentDialogsTestSupport.h"
#include "DocumentTestSupport.h"

using namespace orvtest;

namespace {

// Fills the make-up with one occupancy per number, the first number going to index 0, so {1, 2}
// gives occupancy 1 one appliance and occupancy 2 two. Entries of m_BelegAnzahl beyond the list
// keep their old value. m_AbsSchorn is set back to 0, so a test that wants additional sections
// must set it after this call.
void MakeMF(CAufBauE &a, std::initializer_list<int> counts) {
    a.m_AnzBelegungen.SetValue(static_cast<int>(counts.size()));
    int i = 0;
    for (int n : counts)
        a.m_BelegAnzahl[static_cast<size_t>(i++)].SetValue(n);
    a.m_AbsSchorn.SetValue(0);
}

// The head is recognised by its address and must be tested first, before the kind is looked at.
// Junctions get a bare "J" because the chains tell them apart by their place only. Whatever has no
// case of its own falls to the default and is printed as a section with its first id.
std::string Label(const COrvalinDoc &doc, const CModul *m) {
    if (m == &doc.SKopf())
        return "K";
    if (GetModulKind(m) == MK_ABZWEIGE)
        return "J";
    const std::string pos = std::to_string(m->GetId1()) + "." + std::to_string(m->GetId2());
    switch (GetModulKind(m)) {
    case MK_WAERME:
        return "W" + pos;
    case MK_VERB:
        return "V" + pos;
    default:
        return "S" + std::to_string(m->GetId1());
    }
}

// Depth first: the component itself, then its whole branch, then its successor. The text shows no
// end of a branch. In "S2 J V2.1 W2.1 S1" the S1 is therefore the successor of the junction,
// printed only after the branch with V2.1 and W2.1 is finished.
void Walk(const COrvalinDoc &doc, const CModul *m, std::string &out) {
    if (!m)
        return;
    // The separator goes before each label except the first, so the expected strings have no blank
    // at either end.
    if (!out.empty())
        out += ' ';
    out += Label(doc, m);
    Walk(doc, m->GetBranch(), out);
    Walk(doc, m->GetNext(), out);
}

// A document without a chain gives an empty string, since Walk returns at once on null.
std::string Chain(const COrvalinDoc &doc) {
    std::string out;
    Walk(doc, doc.GetKette(), out);
    return out;
}

// The set drops order and duplicates, so a comparison with it proves which positions exist, but
// not that each exists once. Where that matters the size of the array has to be checked as well.
template <class T> std::set<std::pair<int, int>> Positions(const CTypedObArray<T> &array) {
    std::set<std::pair<int, int>> out;
    for (const auto &p : array)
        out.insert({p->GetId1(), p->GetId2()});
    return out;
}

// Returns the first match or null. The array keeps ownership, so a pointer must not be held across
// a call that may remove components; the tests look the component up again after each change. They
// also dereference the result unchecked, so a missing position crashes the test instead of failing
// an expectation.
template <class T> T *At(const CTypedObArray<T> &array, int id1, int id2) {
    for (const auto &p : array)
        if (p->GetId1() == id1 && p->GetId2() == id2)
            return p.get();
    return nullptr;
}

} // namespace

TEST(COrvalinDocMFTest, ChainOfTheOccupancies) {
    // The environment is declared before the document, so it is there when the document is
    // constructed and is destroyed only after it.
    DocumentTestEnv env;
    COrvalinDoc doc;
    doc.SetMehrfach(true);
    MakeMF(doc.AufBauE(), {1, 2});
    doc.BuildMultiStructure();
    // each occupancy: its chimney section, its junction and a branch down to its heat
    // generators; two appliances share a junction of their own
    EXPECT_EQ(Chain(doc), "K S2 J V2.3 J V2.2 W2.2 V2.1 W2.1 S1 J V1.1 W1.1");
    EXPECT_EQ(doc.Schorn().GetSize(), 2);
    // Occupancy 1 needs one piece. Occupancy 2 needs three: one for each appliance and the shared
    // 2.3 up to the chimney junction.
    EXPECT_EQ(doc.Verb().GetSize(), 4);
    EXPECT_EQ(doc.Waerme().GetSize(), 3);
    EXPECT_EQ(doc.AufRaumMF().GetSize(), 3);
    // The current indices stand on the last element of their arrays: 4 pieces give 3, 3 heat
    // generators give 2, 2 sections give 1.
    EXPECT_EQ(doc.GetAktVerb(), 3);
    EXPECT_EQ(doc.GetAktWrz(), 2);
    EXPECT_EQ(doc.GetAktSchorn(), 1);
    ASSERT_NE(doc.GetNavRoot(), nullptr);
    EXPECT_EQ(doc.GetNavRoot()->m_bMulti, 1);
    EXPECT_EQ(doc.GetNavRoot()->m_pBelegung, &doc.AufBauE());
    EXPECT_EQ(doc.GetSketchSchornCount(), 0);
    // the piece before a junction carries the junction fitting
    EXPECT_EQ(At(doc.Verb(), 2, 3)->m_HatEintritt, 1);
}

TEST(COrvalinDocMFTest, AnOccupancyWithoutAppliancesGetsNothing) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    MakeMF(doc.AufBauE(), {1, 0, 1});
    // Must come after MakeMF, which resets the value to 0. It yields the extra section S4 between
    // the head and S3.
    doc.AufBauE().m_AbsSchorn.SetValue(1);
    doc.BuildMultiStructure();
    // Occupancy 2 has no appliance and so no junction, piece or heat generator. The section in
    // front of the junction of occupancy 1 is S2 here, so a section's number can't be taken as the
    // number of the occupancy it serves.
    EXPECT_EQ(Chain(doc), "K S4 S3 J V3.1 W3.1 S2 J V1.1 W1.1");
    EXPECT_EQ(doc.Abzweige().GetSize(), 2);
    EXPECT_EQ(doc.GetSketchSchornCount(), 1);
}

TEST(COrvalinDocMFTest, MakeUpGrowsAndShrinksKeepingDataByPosition) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    doc.SetMehrfach(true);
    MakeMF(doc.AufBauE(), {1, 1});
    doc.AufBauE().SetOwnerStatus(VRQ_OK);
    doc.BuildMultiStructure();
    // The values spell out the position, 21.0 for 2.1 and so on, so data that lands on a wrong
    // component shows up in the expectations below.
    At(doc.Waerme(), 1, 1)->m_Qn.SetValue(11.0);
    At(doc.Waerme(), 2, 1)->m_Qn.SetValue(21.0);
    At(doc.Verb(), 1, 1)->m_L.SetValue(1.1);
    At(doc.Verb(), 2, 1)->m_L.SetValue(2.1);
    doc.Schorn().GetAt(0)->m_L.SetValue(4.0); // first id 2

    // The change is made on a copy, so the document still holds the old make-up when ApplyAufBauE
    // is called with the new one.
    CAufBauE grown;
    grown.CopyFrom(doc.AufBauE());
    grown.m_BelegAnzahl[1].SetValue(2);
    doc.ApplyAufBauE(&grown, 1, 1);
    EXPECT_EQ(Positions(doc.Waerme()), (std::set<std::pair<int, int>>{{1, 1}, {2, 1}, {2, 2}}));
    EXPECT_DOUBLE_EQ(At(doc.Waerme(), 1, 1)->m_Qn.GetValue(), 11.0);
    EXPECT_DOUBLE_EQ(At(doc.Waerme(), 2, 1)->m_Qn.GetValue(), 21.0);
    EXPECT_DOUBLE_EQ(At(doc.Verb(), 1, 1)->m_L.GetValue(), 1.1);
    EXPECT_DOUBLE_EQ(At(doc.Verb(), 2, 1)->m_L.GetValue(), 2.1);
    EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(0)->m_L.GetValue(), 4.0);
    EXPECT_EQ(doc.AufRaumMF().GetSize(), 3);
    EXPECT_FALSE(doc.IsCalculated());

    // The new position gets data of its own before the shrink. If the wrong component were
    // dropped, 2.1 would afterwards show 22.0 instead of 21.0.
    At(doc.Waerme(), 2, 2)->m_Qn.SetValue(22.0);
    At(doc.Verb(), 2, 2)->m_L.SetValue(2.2);
    CAufBauE shrunk;
    shrunk.CopyFrom(doc.AufBauE());
    shrunk.m_BelegAnzahl[1].SetValue(1);
    doc.ApplyAufBauE(&shrunk, 1, 1);
    EXPECT_EQ(Positions(doc.Waerme()), (std::set<std::pair<int, int>>{{1, 1}, {2, 1}}));
    // With one appliance left in occupancy 2, the shared piece 2.3 has to go along with 2.2.
    EXPECT_EQ(Positions(doc.Verb()), (std::set<std::pair<int, int>>{{1, 1}, {2, 1}}));
    EXPECT_DOUBLE_EQ(At(doc.Waerme(), 2, 1)->m_Qn.GetValue(), 21.0);
    EXPECT_DOUBLE_EQ(At(doc.Verb(), 2, 1)->m_L.GetValue(), 2.1);
    EXPECT_EQ(Chain(doc), "K S2 J V2.1 W2.1 S1 J V1.1 W1.1");
}

TEST(COrvalinDocMFTest, RemovalOfPiecesFindsTheLimitOfEachOccupancy) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    MakeMF(doc.AufBauE(), {2, 3});
    doc.BuildMultiStructure();
    // In this layout n appliances take 2n - 1 pieces: 2 give 1.1 to 1.3, and 3 give 2.1 to 2.5.
    ASSERT_EQ(Positions(doc.Verb()), (std::set<std::pair<int, int>>{
                                         {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}));
    CAufBauE smaller;
    smaller.CopyFrom(doc.AufBauE());
    smaller.m_BelegAnzahl[0].SetValue(1);
    smaller.m_BelegAnzahl[1].SetValue(2);
    doc.AdjustBelegungMF(smaller);
    // occupancy 1 loses the pieces from its second appliance on, occupancy 2 only those of
    // its third appliance: each by its own limit
    EXPECT_EQ(Positions(doc.Waerme()), (std::set<std::pair<int, int>>{{1, 1}, {2, 1}, {2, 2}}));
    // One appliance leaves one piece, two leave three. If the limit of occupancy 1 were used for
    // both, 2.2 and 2.3 would be lost too.
    EXPECT_EQ(Positions(doc.Verb()), (std::set<std::pair<int, int>>{{1, 1}, {2, 1}, {2, 2}, {2, 3}}));
    // The removal leaves the document without a chain, so BuildMultiStructure has to run before
    // the chain can be walked again.
    EXPECT_EQ(doc.GetKette(), nullptr);
}

TEST(COrvalinDocMFTest, FewerOccupanciesAndSectionsRemoveTheirComponents) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    MakeMF(doc.AufBauE(), {1, 1, 1});
    doc.AufBauE().m_AbsSchorn.SetValue(2);
    doc.BuildMultiStructure();
    for (const auto &s : doc.Schorn())
        s->SetOwnerStatus(VRQ_OK);
    CAufBauE smaller;
    smaller.CopyFrom(doc.AufBauE());
    smaller.m_AnzBelegungen.SetValue(2);
    smaller.m_AbsSchorn.SetValue(1);
    doc.AdjustSchornCountMF(smaller);
    // the top sections were 5 and 4: the one with first id 2 + 2 = 4 goes, and occupancy 3
    std::set<int> ids;
    for (const auto &s : doc.Schorn())
        ids.insert(s->GetId1());
    // The remaining sections keep their ids. 5 stays 5 although 3 and 4 are gone, so the ids may
    // have gaps after this call.
    EXPECT_EQ(ids, (std::set<int>{1, 2, 5}));
    EXPECT_EQ(Positions(doc.Waerme()), (std::set<std::pair<int, int>>{{1, 1}, {2, 1}}));
    EXPECT_EQ(Positions(doc.Verb()), (std::set<std::pair<int, int>>{{1, 1}, {2, 1}}));
    for (const auto &s : doc.Schorn())
        EXPECT_EQ(s->GetOwnerStatus(), 3);
}

TEST(COrvalinDocMFTest, SwitchOfThePressureModeReachesEveryComponent) {
    // Both directions are run, each with a fresh environment and document. The make-up starts at 1
    // - to, so the edit is a real change each time.
    for (int to : {1, 0}) {
        SCOPED_TRACE(to);
        DocumentTestEnv env;
        COrvalinDoc doc;
        MakeMF(doc.AufBauE(), {1});
        doc.AufBauE().m_Druck.SetValue(1 - to);
        doc.BuildMultiStructure();
        // All statuses start at VRQ_OK, so the VRQ_FEHLER expected below must come from
        // ApplyAufBauE and not from the build.
        for (const auto &w : doc.Waerme())
            w->SetOwnerStatus(VRQ_OK);
        doc.Schorn().GetAt(0)->SetOwnerStatus(VRQ_OK);
        doc.Verb().GetAt(0)->SetOwnerStatus(VRQ_OK);
        CAufBauE edited;
        edited.CopyFrom(doc.AufBauE());
        edited.m_Druck.SetValue(to);
        doc.ApplyAufBauE(&edited, 1, 1);
        EXPECT_EQ(doc.Waerme().GetAt(0)->m_PwuFlag, to);
        EXPECT_EQ(doc.Waerme().GetAt(0)->GetOwnerStatus(), VRQ_FEHLER);
        EXPECT_EQ(doc.Schorn().GetAt(0)->GetOwnerStatus(), VRQ_FEHLER);
        EXPECT_EQ(doc.Verb().GetAt(0)->GetOwnerStatus(), VRQ_FEHLER);
    }
}

TEST(COrvalinDocMFTest, OneRoomAndItsSplit) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    MakeMF(doc.AufBauE(), {2});
    doc.BuildMultiStructure();
    EXPECT_EQ(doc.IsEinRaum(), 1);
    for (const auto &r : doc.AufRaumMF())
        EXPECT_EQ(r->m_nEinRaum, 1);
    doc.AufRaum().m_ZuluftArt.SetValue(1);
    // One differing cell in the room table is enough to end the one-room case. The structure is
    // then rebuilt on the same document, so the flag has to change back from 1 to 0 in the
    // document and in each room record.
    doc.AufBauE().m_TabAufstellraum.At(0, 1).SetValue(2);
    doc.BuildMultiStructure();
    EXPECT_EQ(doc.IsEinRaum(), 0);
    EXPECT_DOUBLE_EQ(doc.AufRaum().m_Pl.GetValue(), 4.0);
    for (const auto &r : doc.AufRaumMF()) {
        // The 4.0 found in the document's own room record must also arrive as the reference value
        // in each record of the multiple occupancy.
        EXPECT_DOUBLE_EQ(r->m_PlRef.GetValue(), 4.0);
        EXPECT_DOUBLE_EQ(r->m_Exponent.GetValue(), 1.5);
        EXPECT_EQ(r->m_nEinRaum, 0);
    }
}

// ---------------------------------------------------------------- results

TEST(COrvalinDocMFTest, CollectedResultsWithoutRecords) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    MakeMF(doc.AufBauE(), {1, 1});
    doc.BuildMultiStructure();
    // The result record must exist before the collection, which writes into it. R refers to that
    // same record.
    doc.SKopf().NewErgebnisMF();
    ASSERT_NE(doc.SKopf().m_pErgebnisMF, nullptr);
    CErgebnis_MF &R = *doc.SKopf().m_pErgebnisMF;
    // A marker value: if the collection touched the second value of this cell, the 77.0 would be
    // gone.
    R.GetMatrix(CErgebnis_MF::MX_GRENZ_VOLL).Cell(0, 0).m_dWert[1] = 77.0;
    const int cases[7] = {0, -1, -1, -1, 0, 0, -1};
    std::copy(std::begin(cases), std::end(cases), doc.SKopf().m_MFFall);
    doc.SetTempFallBerechnet(false);
    doc.CollectResultsMF();
    // without the switch for the largest negative pressure only the first value is marked
    for (int m : {CErgebnis_MF::MX_GRENZ_VOLL, CErgebnis_MF::MX_GRENZ_TEIL}) {
        EXPECT_DOUBLE_EQ(R.GetMatrix(m).Cell(0, 0).m_dWert[0], -1.0);
        EXPECT_DOUBLE_EQ(R.GetMatrix(m).Cell(1, 0).m_dWert[0], -1.0);
    }
    EXPECT_DOUBLE_EQ(R.GetMatrix(CErgebnis_MF::MX_GRENZ_VOLL).Cell(0, 0).m_dWert[1], 77.0);
    // a heat generator without the record of the case has no solution at its own cell
    for (int row : {0, 1}) {
        EXPECT_DOUBLE_EQ(R.GetMatrix(CErgebnis_MF::MX_ALLE_VOLL).Cell(row, 0).m_dWert[0], 0.0);
        EXPECT_EQ(R.GetMatrix(CErgebnis_MF::MX_ALLE_VOLL).Cell(row, 0).m_nLoesung, 0);
    }
    for (int row : {0, 1}) {
        // Both rows hold -999.0 and still count as written, so m_nGeschrieben alone does not tell
        // that a row has real values.
        EXPECT_DOUBLE_EQ(R.GetAbschnitt(row).m_dWert[0], -999.0);
        EXPECT_DOUBLE_EQ(R.GetAbschnitt(row).m_dWert[1], -999.0);
        EXPECT_EQ(R.GetAbschnitt(row).m_nGeschrieben, 1);
    }
}

TEST(COrvalinDocMFTest, SevenColumnsMakeTwoBlocks) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    MakeMF(doc.AufBauE(), {1});
    doc.BuildMultiStructure();
    CWaerme *w = doc.Waerme().GetAt(0);
    w->m_PuMaxFlag.SetValue(1);
    w->m_Teillast.SetValue(1);
    w->m_Einstellwert.SetValue(0);
    for (int i = 0; i < 7; ++i)
        doc.MFFall()[i] = i;
    doc.Sauger().m_Merker1 = 1;
    CAusgabeListe lines;
    int counter = 0;
    doc.BuildInternalValuesTable(lines, counter);
    // One title, seven descriptions and two table headers make at least 10 lines. The check also
    // guards the fixed indices used below.
    ASSERT_GE(lines.GetSize(), 10);
    EXPECT_EQ(lines.GetAt(0)->m_Bezeichnung, "Interne Werte der Berechnung");
    const char *descriptions[7] = {"Alle Feuerstätten bei max. Leistung",
                                   "Alle Feuerstätten bei min. Leistung",
                                   "Feuerstätte 1.1 bei max. Leistung",
                                   "Feuerstätte 1.1 bei min. Leistung",
                                   "Druckbedingung : max. Unterdruck, Volllast",
                                   "Druckbedingung : max. Unterdruck, Teillast",
                                   "Betrieb für Temperaturbedingung"};
    for (int i = 0; i < 7; ++i) {
        const CAusgabeZeile *l = lines.GetAt(1 + i);
        EXPECT_EQ(l->m_nArt, 1);
        EXPECT_EQ(l->m_Bezeichnung, CString::Formatted("Spalte %d", i + 1));
        EXPECT_EQ(l->m_Wert1, descriptions[i]);
    }
    std::vector<const CAusgabeZeile *> headers;
    // The search starts behind the title and the descriptions, at index 1 + 7 = 8. Table headers
    // carry "Spalte" in m_Wert1, whereas the descriptions carry it in m_Bezeichnung.
    for (int i = 8; i < lines.GetSize(); ++i)
        if (lines.GetAt(i)->m_Wert1.Left(6) == "Spalte")
            headers.push_back(lines.GetAt(i));
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0]->m_Wert1, "Spalte 1");
    // A block holds five columns, so seven are split into 5 + 2, and the third field of the second
    // header stays empty.
    EXPECT_EQ(headers[0]->m_Wert5, "Spalte 5");
    EXPECT_EQ(headers[1]->m_Wert1, "Spalte 6");
    EXPECT_EQ(headers[1]->m_Wert2, "Spalte 7");
    EXPECT_TRUE(headers[1]->m_Wert3.IsEmpty());

    // without the fan's operating switch only the first column is tabulated and described
    doc.Sauger().m_Merker1 = 0;
    // List and counter start afresh as in the first run, so the fan's switch is the only
    // difference between the two listings.
    CAusgabeListe one;
    counter = 0;
    doc.BuildInternalValuesTable(one, counter);
    int oneHeaders = 0;
    for (const auto &l : one)
        if (l->m_Wert1 == "Spalte 1") {
            ++oneHeaders;
            EXPECT_TRUE(l->m_Wert2.IsEmpty());
        }
    EXPECT_EQ(oneHeaders, 1);
    EXPECT_EQ(one.GetAt(1)->m_Bezeichnung, "Spalte 1");
    EXPECT_EQ(one.GetAt(1)->m_Wert1, descriptions[0]);
    for (const auto &l : one)
        EXPECT_NE(l->m_Bezeichnung, "Spalte 2");
}

TEST(COrvalinDocMFTest, PlaceholderAndLayoutAverage) {
    // Only the first occurrence is replaced; a second marker of the same name stays in the text.
    // Text without the marker comes back unchanged.
    EXPECT_EQ(COrvalinDoc::ReplacePlaceholder("a @X@ b @X@", "X", "1"), "a 1 b @X@");
    EXPECT_EQ(COrvalinDoc::ReplacePlaceholder("kein Marker", "X", "1"), "kein Marker");
    DocumentTestEnv env;
    COrvalinDoc doc;
    doc.AufBauE().m_Config.SetValue(0x10000000);
    // This layout gives the second value, 4.0, where the next one gives the mean, (2 + 4) / 2 = 3.
    EXPECT_DOUBLE_EQ(doc.AverageForLayout(2.0, 4.0), 4.0);
    doc.AufBauE().m_Config.SetValue(0x20010130);
    EXPECT_DOUBLE_EQ(doc.AverageForLayout(2.0, 4.0), 3.0);
}

TEST(COrvalinDocMFTest, OptimisationStepKeepsItsLastCrossSectionPerDocument) {
    DocumentTestEnv env;
    RecordingDocumentDialogs dialogs;
    COrvalinDoc doc;
    MakeMF(doc.AufBauE(), {1, 1});
    doc.BuildMultiStructure();
    for (const auto &s : doc.Schorn()) {
        s->m_QForm.SetValue(0);
        s->m_Dh.SetValue(0.15);
    }
    for (const auto &w : doc.Waerme())
        w->m_M_EW.SetValue(0.01);
    doc.SetOptimierung(true);
    double d = 0.0, w1 = 0.0, w2 = 0.0;
    // Cancel in the first step ends the optimisation and changes nothing
    EXPECT_EQ(doc.OptimiseQuerschnittMF(d, w1, w2), 0);
    EXPECT_EQ(doc.IsOptimierung(), 0);
    // The area offered to the dialog follows from the sum of both mass flows, 0.01 + 0.01 = 0.02,
    // which gives about 0.0155. It is recorded although the dialog is cancelled.
    EXPECT_NEAR(dialogs.optiArea, 0.24 * std::pow(0.02, 0.7), 1e-12);
    EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(0)->m_Dh.GetValue(), 0.15);

    dialogs.optiAnswer = true;
    dialogs.optiD = 0.2;
    // The three values are passed as zeros again, so the second step starts with the same
    // arguments as the cancelled one.
    d = w1 = w2 = 0.0;
    EXPECT_EQ(doc.OptimiseQuerschnittMF(d, w1, w2), 1);
    for (const auto &s : doc.Schorn()) {
        EXPECT_DOUBLE_EQ(s->m_Dh.GetValue(), 0.2);
        // The area is derived from the new diameter: pi * 0.1 * 0.1 is about 0.0314. Setting m_Dh
        // without m_A would leave the two contradicting each other.
        EXPECT_NEAR(s->m_A.GetValue(), 3.141592654 * 0.01, 1e-6);
    }
    EXPECT_DOUBLE_EQ(doc.LetzterQuerschnittMF().d, 0.2);
    // another document starts from its own sections
    COrvalinDoc other;
    // A last cross-section shared between documents would show 0.2 here.
    EXPECT_DOUBLE_EQ(other.LetzterQuerschnittMF().d, 0.0);
}

TEST(COrvalinDocMFTest, PiecesThatCarryTheirOwnJunction) {
    // with the start index 1 a piece towards the next appliance carries the junction itself
    DocumentTestEnv env("[Global]\r\n[VERB]\r\nStartIndex=1\r\n");
    COrvalinDoc doc;
    MakeMF(doc.AufBauE(), {2});
    doc.AufBauE().m_TabAbsVerb.At(0, 0).SetValue(2);
    ASSERT_NO_THROW(doc.BuildMultiStructure());
    EXPECT_EQ(Positions(doc.Waerme()), (std::set<std::pair<int, int>>{{1, 1}, {1, 2}}));
    for (const auto &v : doc.Verb())
        EXPECT_EQ(v->GetId1(), 1);
    // Unlike the default layout, W1.2 follows the second junction directly without a piece of its
    // own, and the shared piece has the number 4 instead of 3.
    EXPECT_EQ(Chain(doc), "K S1 J V1.4 J W1.2 V1.2 W1.1");
    EXPECT_EQ(At(doc.Verb(), 1, 4)->m_HatEintritt, 1);
}
