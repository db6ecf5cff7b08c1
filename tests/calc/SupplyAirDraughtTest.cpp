// The supply-air draught P_L of the installation room: what its page shows is what the
// calculation, the proof and the listing take, through a change of the occupancy count and in
// files an earlier build wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShippedTables.h"
#include "appliances/AufRaumPages.h"
#include "appliances/CAufRaum.h"
#include "appliances/CAufRaum_MF.h"
#include "appliances/CWaerme.h"
#include "components/CErgebnis.h"
#include "components/CSKopf.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "model/CAusgabeZeile.h"
#include "resources/StringTable.h"
#include "settings/DocInfo.h"
#include "support/TestSupport.h"

using namespace orvtest;

// a namespace of its own: the test files of this folder are built as one unit
namespace supplyairdraught {

constexpr const char *kSingle = "Einzelbelegung-Gaskessel.ov1";
constexpr const char *kShared = "Mehrfachbelegung-3-Feuerstaetten.ov3";

// "Förderdruck Zuluft" typed in the row of room `number` on the rooms' page, taken over.
void TypeRowDraught(COrvalinDoc &doc, int number, double pl) {
    ASSERT_FALSE(doc.AufRaumMF().IsEmpty());
    CPageList pages;
    doc.AufRaumMF().GetAt(0)->CreatePages(&pages, nullptr);
    auto *page = dynamic_cast<CDlgAufraumMF_V2 *>(pages.GetAt(0));
    ASSERT_NE(page, nullptr);
    bool found = false;
    for (int i = 0; i < page->m_Records.GetSize(); ++i) {
        CAufRaum_MF &row = *page->m_Records.GetAt(i);
        if (row.m_nRaumNr == number && RowRecordOf(page->m_Records, i) == i) {
            row.m_PlRef.SetValue(pl);
            row.OnValueEdited(&row.m_PlRef);
            found = true;
        }
    }
    ASSERT_TRUE(found) << "Nr. " << number;
    doc.AufRaumMF().GetAt(0)->ApplyDialog(&pages, nullptr, nullptr);
}

// The single room's page opened and left with "Weiter": as it opens it gives the kinds whose
// draught it sets their value, and by hand the value is the user's; change then acts on it.
template <class F> void PassRoomPage(COrvalinDoc &doc, F change) {
    CPageList pages;
    doc.AufRaum().CreatePages(&pages, nullptr);
    auto *page = dynamic_cast<CDlgAufRaum *>(pages.GetAt(0));
    ASSERT_NE(page, nullptr);
    CAufRaum &copy = page->GetAufRaum();
    if (!copy.ApplyKindRule() && copy.m_ZuluftArt.GetValue() == ZULUFT_MANUELL)
        copy.m_Pl.SetState(WS_EINGABE);
    change(copy);
    copy.SetOwnerStatus(copy.CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
    doc.AufRaum().ApplyDialog(&pages, nullptr, nullptr);
}
void PassRoomPage(COrvalinDoc &doc) {
    PassRoomPage(doc, [](CAufRaum &) {});
}

// A kind chosen on the single room's page, as its radio button does it.
void ChooseKind(COrvalinDoc &doc, int mode) {
    PassRoomPage(doc, [mode](CAufRaum &copy) {
        copy.m_ZuluftArt.SetValue(mode);
        if (!copy.ApplyKindRule())
            copy.m_Pl.SetState(WS_EINGABE);
    });
}

// "Förderdruck Zuluft" typed by hand on the single room's page.
void TypeByHand(COrvalinDoc &doc, double pl) {
    PassRoomPage(doc, [pl](CAufRaum &copy) {
        copy.m_ZuluftArt.SetValue(ZULUFT_MANUELL);
        copy.m_Pl.SetValue(pl);
        copy.m_Pl.SetState(WS_EINGABE);
    });
}

// A value typed on the appliance's page.
void TypeOnAppliance(CWaerme &w, CWDouble &value, double typed) {
    value.SetValue(typed);
    value.SetState(WS_EINGABE);
    w.OnValueEdited(&value);
}

// The calculate command's steps: the values the program keeps by its rules set anew, the
// check, the run.
bool Calculate(COrvalinDoc &doc) {
    doc.SetBerechnet(false);
    doc.RederiveBeforeCalculation();
    return CheckAndCalculate(doc);
}

// The draught, the required draught and the supply-air draught of the full-load and the
// part-load run, with the pressure verdict of each.
struct PressureRun {
    double pz, pze, pb;
    std::string verdict;
};
std::vector<PressureRun> Runs(COrvalinDoc &doc) {
    std::vector<PressureRun> runs;
    for (const auto &r : doc.SKopf().m_Ergebnisse)
        runs.push_back({r->m_Pz, r->m_Pze, r->m_PB, r->m_Fkt_p.c_str()});
    return runs;
}

// The value the listing prints for the room's supply-air draught.
std::string ListedDraught(COrvalinDoc &doc) {
    COrvalinDoc::CScope scope(doc);
    CAusgabeListe lines;
    int counter = 0;
    doc.AufRaum().AddOutputLines(counter, 0, lines);
    for (int i = 0; i < lines.GetSize(); ++i)
        if (lines[i]->m_Bezeichnung == LoadStringId(10003)) {
            CString value = lines[i]->m_Wert1;
            value.TrimRight();
            return value.c_str();
        }
    return "";
}

// What the single room's page shows: the kind and the draught, and whether the program set it.
struct Shown {
    int mode;
    double pl;
    bool program;
};
Shown RoomPage(COrvalinDoc &doc) {
    CPageList pages;
    doc.AufRaum().CreatePages(&pages, nullptr);
    CAufRaum &copy = dynamic_cast<CDlgAufRaum *>(pages.GetAt(0))->GetAufRaum();
    copy.ApplyKindRule();
    return {copy.m_ZuluftArt.GetValue(), copy.m_Pl.GetValue(), copy.m_Pl.GetState() != WS_EINGABE};
}

// The single room as its page shows it, the draught each run takes and the listing's, all the
// same value; the required draughts by hand beside the draughts.
void ExpectSingleRoom(COrvalinDoc &doc, int mode, double pl, bool program, const std::vector<double> &pze) {
    const CAufRaum &r = doc.AufRaum();
    EXPECT_EQ(r.m_ZuluftArt.GetValue(), mode);
    EXPECT_EQ(r.m_Pl.GetValue(), pl);
    EXPECT_EQ(r.m_Pl.GetState() != WS_EINGABE, program);
    const Shown shown = RoomPage(doc);
    EXPECT_EQ(shown.mode, mode);
    EXPECT_EQ(shown.pl, pl);
    EXPECT_EQ(shown.program, program);
    ASSERT_TRUE(Calculate(doc));
    const std::vector<PressureRun> runs = Runs(doc);
    ASSERT_EQ(runs.size(), pze.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].pb, pl) << "Lauf " << i;
        EXPECT_NEAR(runs[i].pze, pze[i], 0.005) << "Lauf " << i;
    }
    EXPECT_EQ(ListedDraught(doc), CString::Formatted("%g", pl).c_str());
}

// The records of the shared chimney's room Nr. number: its draught and whether the user typed it.
void ExpectRow(COrvalinDoc &doc, int number, double pl, bool typed) {
    int records = 0;
    for (const auto &r : doc.AufRaumMF())
        if (r->m_nRaumNr == number) {
            ++records;
            EXPECT_EQ(r->m_PlRef.GetValue(), pl) << "Nr. " << number;
            EXPECT_EQ(r->m_PlRef.GetState() == WS_EINGABE, typed) << "Nr. " << number;
        }
    EXPECT_GT(records, 0) << "Nr. " << number;
}

// The appliance of one occupancy with 165 / 158 °C and a necessary draught of `pw` typed on its
// page.
void HotterWithDraught(COrvalinDoc &doc, double pw) {
    CWaerme &w = *doc.Waerme().GetAt(0);
    TypeOnAppliance(w, w.m_Tw, 165.0);
    TypeOnAppliance(w, w.m_Tw_TL, 158.0);
    TypeOnAppliance(w, w.m_Pw, pw);
}

// A supply-air draught the user typed for the room of the appliance that stays (the lowest
// occupancy's first, row "Nr. 1") goes with it to one occupancy, on every way there: the single
// room takes it by hand ("manuelle Vorgabe"), which its page, each run and the listing show, and
// the required draught of each run is higher by what it adds to the room's 3 Pa (P_ZE = P_W +
// P_FV + P_B): the shipped shared chimney 6,22 / 4,56 Pa becomes 10,22 / 8,56 Pa, the shipped
// single project's 19,62 / 15,77 Pa becomes 23,62 / 19,77 Pa. Where that tips the pressure
// condition the installation fails: 165 / 158 °C and a necessary draught of 15 Pa give
// 18,01 / 19,91 Pa at full load, and the shipped single project's 22,23 Pa no longer reach
// 23,62 Pa.
TEST(SupplyAirDraught, ATypedDraughtOfTheKeptAppliancesRoomGoesWithItToOneOccupancy) {
    enum class Way { SharedToOne, SharedToTwoToOne, SingleToThreeAndBack, SavedOnTheWay };
    for (const Way way :
         {Way::SharedToOne, Way::SharedToTwoToOne, Way::SingleToThreeAndBack, Way::SavedOnTheWay}) {
        SCOPED_TRACE(static_cast<int>(way));
        ScopedTempFolder tmp;
        const bool fromSingle = way == Way::SingleToThreeAndBack;
        OpenedExample e(fromSingle ? kSingle : kShared);
        ASSERT_TRUE(e.opened);
        COrvalinDoc *doc = &e.doc;
        if (fromSingle)
            ChooseOccupancies(*doc, 3);
        TypeRowDraught(*doc, 1, 7.0);
        // the shared chimney itself takes the typed draught for that room
        ExpectRow(*doc, 1, 7.0, true);
        ExpectRow(*doc, 2, 4.0, false);
        std::unique_ptr<OpenedExample> reopened;
        if (way == Way::SharedToTwoToOne)
            ChooseOccupancies(*doc, 2);
        if (way == Way::SavedOnTheWay) {
            const std::string path = (tmp.path() / "Unterwegs.ov3").string();
            ASSERT_TRUE(doc->DoSave(path.c_str()));
            reopened = std::make_unique<OpenedExample>(path);
            ASSERT_TRUE(reopened->opened);
            doc = &reopened->doc;
        }
        ChooseOccupancies(*doc, 1);
        ASSERT_FALSE(doc->IsMehrfach());
        EXPECT_EQ(doc->AufRaum().GetOwnerStatus(), VRQ_OK);
        if (fromSingle) {
            ExpectSingleRoom(*doc, ZULUFT_MANUELL, 7.0, false, {23.62, 19.77});
            const std::vector<PressureRun> runs = Runs(*doc);
            EXPECT_NEAR(runs[0].pz, 22.23, 0.005);
            EXPECT_EQ(runs[0].verdict, "nein");
            EXPECT_EQ(runs[1].verdict, "ja");
            continue;
        }
        ExpectSingleRoom(*doc, ZULUFT_MANUELL, 7.0, false, {10.22, 8.56});
        HotterWithDraught(*doc, 15.0);
        ASSERT_TRUE(Calculate(*doc));
        const std::vector<PressureRun> runs = Runs(*doc);
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_NEAR(runs[0].pz, 18.01, 0.005);
        EXPECT_NEAR(runs[0].pze, 19.91, 0.005);
        EXPECT_EQ(runs[0].verdict, "nein");
    }
}

// Nothing typed for the kept appliance's room: the single room keeps its kind and the draught
// the kind gives, the program's (the shipped shared chimney: "Heizraum mit Zuluftöffnung" 3 Pa,
// 6,22 / 4,56 Pa). A draught typed for the room of an appliance that goes reaches no room of the
// single project.
TEST(SupplyAirDraught, ADraughtTypedForTheRoomOfAnApplianceThatGoesStaysBehind) {
    for (const bool typedElsewhere : {false, true}) {
        SCOPED_TRACE(typedElsewhere ? "Nr. 2 und 3 getippt" : "nichts getippt");
        OpenedExample e(kShared);
        ASSERT_TRUE(e.opened);
        if (typedElsewhere) {
            TypeRowDraught(e.doc, 2, 9.0);
            TypeRowDraught(e.doc, 3, 9.0);
        }
        ChooseOccupancies(e.doc, 1);
        ExpectSingleRoom(e.doc, ZULUFT_HEIZRAUM, 3.0, true, {6.22, 4.56});
    }
}

// A draught typed by hand for the single room goes with the appliance to a shared chimney: the
// row of its room shows it as typed, the other rooms keep what their kind gives, and the way back
// gives the single room the value its row holds then: the same, one typed anew on the way, also
// after a save on the way. One the user withdrew on the single room's page (a kind chosen there)
// comes back as the kind of the shared chimney's room gives it.
TEST(SupplyAirDraught, ADraughtTypedByHandGoesToTheRowOfItsRoomAndBack) {
    enum class Way { Back, TypedAnewThere, SavedThere };
    for (const Way way : {Way::Back, Way::TypedAnewThere, Way::SavedThere}) {
        SCOPED_TRACE(static_cast<int>(way));
        ScopedTempFolder tmp;
        OpenedExample e(kSingle);
        ASSERT_TRUE(e.opened);
        COrvalinDoc *doc = &e.doc;
        TypeByHand(*doc, 5.0);
        ChooseOccupancies(*doc, 3);
        ExpectRow(*doc, 1, 5.0, true);
        ExpectRow(*doc, 2, 4.0, false);
        ExpectRow(*doc, 3, 4.0, false);
        double back = 5.0;
        std::unique_ptr<OpenedExample> reopened;
        if (way == Way::TypedAnewThere) {
            TypeRowDraught(*doc, 1, 6.0);
            back = 6.0;
        }
        if (way == Way::SavedThere) {
            const std::string path = (tmp.path() / "Unterwegs.ov3").string();
            ASSERT_TRUE(doc->DoSave(path.c_str()));
            reopened = std::make_unique<OpenedExample>(path);
            ASSERT_TRUE(reopened->opened);
            doc = &reopened->doc;
            ExpectRow(*doc, 1, 5.0, true);
        }
        ChooseOccupancies(*doc, 1);
        // the shipped single project's 19,62 / 15,77 Pa at 3 Pa
        ExpectSingleRoom(*doc, ZULUFT_MANUELL, back, false, {16.62 + back, 12.77 + back});
    }
    // withdrawn: the single room given its kind again on its page before the way back
    OpenedExample e(kShared);
    ASSERT_TRUE(e.opened);
    TypeRowDraught(e.doc, 1, 7.0);
    ChooseOccupancies(e.doc, 1);
    ASSERT_EQ(e.doc.AufRaum().m_ZuluftArt.GetValue(), ZULUFT_MANUELL);
    ChooseKind(e.doc, ZULUFT_HEIZRAUM);
    ExpectSingleRoom(e.doc, ZULUFT_HEIZRAUM, 3.0, true, {6.22, 4.56});
    ChooseOccupancies(e.doc, 3);
    ExpectRow(e.doc, 1, 4.0, false);
}

// Where all appliances stand in one room the single room's page is theirs: what it shows stays
// through the change to one occupancy, whatever the records of the rooms hold.
TEST(SupplyAirDraught, OneRoomForAllKeepsItsOwnPageThroughTheChange) {
    OpenedExample e(kShared);
    ASSERT_TRUE(e.opened);
    TypeRowDraught(e.doc, 1, 7.0);
    TakeOverMakeUpPages(e.doc, [](CAufBauE &copy) {
        for (int b = 0; b < 3; ++b)
            copy.m_TabAufstellraum.At(b, 0).SetValue(1);
    });
    ASSERT_TRUE(e.doc.IsEinRaum());
    TypeByHand(e.doc, 6.0);
    ChooseOccupancies(e.doc, 1);
    ExpectSingleRoom(e.doc, ZULUFT_MANUELL, 6.0, false, {9.22, 7.56});
}

// A single room as an earlier build left it in a file: its kind, its draught held (typed), or a
// duct; calculated with what it held and saved.
struct HeldRoom {
    const char *name;
    int mode;
    double held;
    // what the room's page gives it, and whether the results the file holds are the room's
    double page;
    bool stillCalculated;
};
const HeldRoom kHeldRooms[] = {
    {"Heizraum mit 0 Pa", ZULUFT_HEIZRAUM, 0.0, 3.0, false},
    {"Heizraum mit 7 Pa", ZULUFT_HEIZRAUM, 7.0, 3.0, false},
    {"Heizraum mit 4 Pa", ZULUFT_HEIZRAUM, 4.0, 3.0, false},
    {"Heizraum mit 3 Pa getippt", ZULUFT_HEIZRAUM, 3.0, 3.0, true},
    {"Lüftungsverbund mit 0 Pa", ZULUFT_VERBUND, 0.0, 4.0, false},
    {"Lüftungsverbund mit 7 Pa", ZULUFT_VERBUND, 7.0, 4.0, false},
    {"Lüftungsverbund mit 3 Pa", ZULUFT_VERBUND, 3.0, 4.0, false},
    {"manuelle Vorgabe 7 Pa", ZULUFT_MANUELL, 7.0, 7.0, true},
};

void SaveWithHeldRoom(const std::string &path, const HeldRoom &h) {
    OpenedExample e(kSingle);
    ASSERT_TRUE(e.opened);
    CAufRaum &r = e.doc.AufRaum();
    r.m_ZuluftArt.SetValue(h.mode);
    r.m_Pl.SetValue(h.held);
    r.m_Pl.SetState(WS_EINGABE);
    ASSERT_TRUE(Calculate(e.doc));
    for (const PressureRun &run : Runs(e.doc))
        ASSERT_EQ(run.pb, h.held) << "the earlier build's calculation takes what the room holds";
    ASSERT_TRUE(e.doc.DoSave(path.c_str()));
}

// A single file whose room holds a supply-air draught its kind never gives (an earlier build's:
// "Heizraum mit Zuluftöffnung" with 0 Pa after a shared chimney's switch, or a hand-made one)
// opens with the kind's draught, as its page shows it: in a window and for the print request
// not calculated (its results came from another value), without a question on closing and with
// the file as it was. The calculation, the listing and the page then agree: 3 Pa beside the
// opening, 4 Pa in the ventilation network (the shipped project's 19,62 / 15,77 Pa at 3 Pa,
// 20,62 / 16,77 Pa at 4 Pa), before and after a pass of the room's page and after a save and a
// reopen. A room whose file holds its kind's draught, or one given by hand, opens calculated with
// its own.
TEST(SupplyAirDraught, AFileWhoseRoomHoldsADraughtItsKindNeverGivesTakesTheKinds) {
    for (const HeldRoom &h : kHeldRooms) {
        SCOPED_TRACE(h.name);
        ScopedTempFolder tmp;
        const std::string path = (tmp.path() / "Frueher.ov1").string(),
                          again = (tmp.path() / "Wieder.ov1").string();
        ASSERT_NO_FATAL_FAILURE(SaveWithHeldRoom(path, h));
        const std::vector<uint8_t> bytes = ReadBytes(path);
        for (const bool print : {true, false}) {
            COrvalinDoc::SetPrintMode(print);
            OpenedExample opened(path);
            COrvalinDoc::SetPrintMode(false);
            ASSERT_TRUE(opened.opened);
            EXPECT_EQ(opened.doc.IsCalculated(), h.stillCalculated ? 1 : 0);
            EXPECT_EQ(opened.doc.AufRaum().m_Pl.GetValue(), h.page);
            EXPECT_FALSE(opened.doc.IsModified());
        }
        EXPECT_EQ(ReadBytes(path), bytes);

        OpenedExample e(path);
        ASSERT_TRUE(e.opened);
        const std::vector<double> pze{16.62 + h.page, 12.77 + h.page};
        ExpectSingleRoom(e.doc, h.mode, h.page, h.mode != ZULUFT_MANUELL, pze);
        // a pass of the room's page changes nothing
        PassRoomPage(e.doc);
        EXPECT_FALSE(e.doc.IsModified());
        ExpectSingleRoom(e.doc, h.mode, h.page, h.mode != ZULUFT_MANUELL, pze);
        ASSERT_TRUE(e.doc.DoSave(again.c_str()));
        OpenedExample reopened(again);
        ASSERT_TRUE(reopened.opened);
        EXPECT_TRUE(reopened.doc.IsCalculated());
        for (const PressureRun &run : Runs(reopened.doc))
            EXPECT_EQ(run.pb, h.page);
        ExpectSingleRoom(reopened.doc, h.mode, h.page, h.mode != ZULUFT_MANUELL, pze);
    }
}

// The siblings: a room whose air comes through a duct takes the duct's loss, and its file opens
// calculated with it; a shared chimney whose appliances all stand in one room, that room held
// as "Lüftungsverbund" with 7 Pa (as the rooms' typed draught became it in an earlier build),
// opens not calculated and its calculation takes the 4 Pa its page shows.
TEST(SupplyAirDraught, ADuctKeepsItsLossAndOneRoomOfASharedChimneyTakesItsKinds) {
    ScopedTempFolder tmp;
    {
        const std::string path = (tmp.path() / "Leitung.ov1").string();
        std::vector<PressureRun> taken;
        {
            OpenedExample e(kSingle);
            ASSERT_TRUE(e.opened);
            e.doc.AufRaum().SetDefaultVerbLuft();
            e.doc.AufRaum().m_VerbLuft.SetOwnerStatus(VRQ_OK);
            ASSERT_TRUE(Calculate(e.doc));
            taken = Runs(e.doc);
            ASSERT_GT(taken[0].pb, 0.0);
            ASSERT_TRUE(e.doc.DoSave(path.c_str()));
        }
        OpenedExample e(path);
        ASSERT_TRUE(e.opened);
        EXPECT_TRUE(e.doc.IsCalculated());
        ASSERT_TRUE(Calculate(e.doc));
        const std::vector<PressureRun> again = Runs(e.doc);
        ASSERT_EQ(again.size(), taken.size());
        for (size_t i = 0; i < taken.size(); ++i)
            EXPECT_EQ(again[i].pb, taken[i].pb);
    }
    const std::string path = (tmp.path() / "EinRaum.ov3").string();
    {
        OpenedExample e(kShared);
        ASSERT_TRUE(e.opened);
        TakeOverMakeUpPages(e.doc, [](CAufBauE &copy) {
            for (int b = 0; b < 3; ++b)
                copy.m_TabAufstellraum.At(b, 0).SetValue(1);
        });
        ASSERT_TRUE(e.doc.IsEinRaum());
        CAufRaum &r = e.doc.AufRaum();
        r.m_ZuluftArt.SetValue(ZULUFT_VERBUND);
        r.m_Pl.SetValue(7.0);
        r.m_Pl.SetState(WS_EINGABE);
        r.SetOwnerStatus(VRQ_OK);
        for (const auto &room : e.doc.AufRaumMF())
            room->SetOwnerStatus(VRQ_OK);
        ASSERT_TRUE(Calculate(e.doc));
        ASSERT_EQ(e.doc.AufRaumMF().GetAt(0)->m_PlRef.GetValue(), 7.0);
        ASSERT_TRUE(e.doc.DoSave(path.c_str()));
    }
    OpenedExample e(path);
    ASSERT_TRUE(e.opened);
    EXPECT_FALSE(e.doc.IsCalculated());
    EXPECT_EQ(e.doc.AufRaum().m_Pl.GetValue(), 4.0);
    EXPECT_EQ(RoomPage(e.doc).pl, 4.0);
    ASSERT_TRUE(Calculate(e.doc));
    EXPECT_EQ(e.doc.AufRaumMF().GetAt(0)->m_PlRef.GetValue(), 4.0);
}

// The shipped shared chimney taken to one occupancy by an earlier build, which left its single
// room "Heizraum mit Zuluftöffnung" with 0 Pa, with 165 / 158 °C and a necessary draught of 19 Pa,
// calculated there with P_B 0 (16,91 Pa required, met) and saved. Opened here it is not
// calculated; with 19,5 Pa typed the room's 3 Pa give 16,91 + 0,5 + 3 = 20,41 Pa, above the
// draught of 18,01 Pa: the pressure condition is not met, whether or not the room's page was
// passed before the calculation (as the earlier build gave 17,41 Pa, met, until the page was
// passed).
TEST(SupplyAirDraught, AnEarlierBuildsSwitchedFileFailsWithTheDraughtItsRoomsPageShows) {
    ScopedTempFolder tmp;
    const std::string path = (tmp.path() / "Umgestellt.ov1").string();
    {
        OpenedExample e(kShared);
        ASSERT_TRUE(e.opened);
        ChooseOccupancies(e.doc, 1);
        e.doc.AufRaum().m_Pl.SetValue(0.0);
        HotterWithDraught(e.doc, 19.0);
        ASSERT_TRUE(Calculate(e.doc));
        const std::vector<PressureRun> runs = Runs(e.doc);
        ASSERT_EQ(runs[0].pb, 0.0);
        EXPECT_NEAR(runs[0].pze, 16.91, 0.005);
        EXPECT_EQ(runs[0].verdict, "ja");
        ASSERT_TRUE(e.doc.DoSave(path.c_str()));
    }
    for (const bool pagePassed : {false, true}) {
        OpenedExample e(path);
        ASSERT_TRUE(e.opened);
        EXPECT_FALSE(e.doc.IsCalculated());
        CWaerme &w = *e.doc.Waerme().GetAt(0);
        TypeOnAppliance(w, w.m_Pw, 19.5);
        if (pagePassed)
            PassRoomPage(e.doc);
        ASSERT_TRUE(Calculate(e.doc));
        const std::vector<PressureRun> runs = Runs(e.doc);
        EXPECT_EQ(runs[0].pb, 3.0);
        EXPECT_NEAR(runs[0].pz, 18.01, 0.005);
        EXPECT_NEAR(runs[0].pze, 20.41, 0.005);
        EXPECT_EQ(runs[0].verdict, "nein");
    }
}

} // namespace supplyairdraught
