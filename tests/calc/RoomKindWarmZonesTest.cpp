// The kind of the installation room decides the zones of the pieces and sections beside it:
// beside a room of a ventilation network ("Lüftungsverbund") the rest of a piece's zones is
// warm, beside a room with a supply-air opening, with a draught given by hand or with a
// combustion-air duct the program's warm share is none and the rest is the room's. Whatever
// way the kind changes (its page, the pages passed or not, a save and reopen, a shared
// chimney's rooms page, the make-up's air supply), the project is calculated with the zones of
// the room as it now stands, a warm share the user typed stays his or is named, and the same
// input gives the same figures.
//
// The shipped single example, worked by hand from its data: as shipped ("Heizraum mit
// Zuluftöffnung", P_L 3 Pa) T_iob 81.86 / 53.85 °C and Pze 19.62 / 15.77 Pa at full / part
// load; beside "Lüftungsverbund" (P_L 4 Pa, the pieces' jacket in the warm area at 20 °C
// instead of the room's 15 °C) T_iob 82.27 / 54.62 °C and Pze 20.62 / 16.77 Pa. With the
// flue gas at 140 / 125 °C, at part load T_iob 52.10 °C lies below T_g 52.63 °C beside the
// room with an opening ("erfüllt nicht alle"), 52.69 °C above it beside the network.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ShippedTables.h"
#include "appliances/AufRaumPages.h"
#include "appliances/CAufRaum.h"
#include "appliances/CAufRaum_MF.h"
#include "components/CErgebnis.h"
#include "components/CSKopf.h"
#include "components/SchornPages.h"
#include "model/CalcContext.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CFile.h"
#include "resources/StringTable.h"
#include "settings/DocInfo.h"
#include "support/TestSupport.h"

// a namespace of its own: the test programs compile their files as one
namespace room_kind_warm_zones {

using namespace orvtest;

constexpr const char *kSingle = "Einzelbelegung-Gaskessel.ov1";
constexpr const char *kShared = "Mehrfachbelegung-3-Feuerstaetten.ov3";
const char *const kKindNames[] = {"Heizraum mit Zuluftöffnung", "Lüftungsverbund", "manuelle Vorgabe",
                                  "Verbrennungsluftleitung"};

// The room's page left with "Weiter" after the kind was chosen on it, as its options set the
// draught: the program's 3 / 4 Pa, 3 Pa typed by hand, or a duct (the measure's default duct,
// complete) whose loss the calculation gives.
void ChooseRoomKind(COrvalinDoc &doc, int kind) {
    CPageList pages;
    doc.AufRaum().CreatePages(&pages, nullptr);
    auto *page = dynamic_cast<CDlgAufRaum *>(pages.GetAt(0));
    ASSERT_NE(page, nullptr);
    CAufRaum &copy = page->GetAufRaum();
    copy.m_ZuluftArt.SetValue(kind);
    switch (kind) {
    case ZULUFT_HEIZRAUM:
    case ZULUFT_VERBUND:
        copy.ApplyKindRule();
        break;
    case ZULUFT_MANUELL:
        copy.m_Pl.SetValue(3.0);
        copy.m_Pl.SetState(WS_EINGABE);
        break;
    case ZULUFT_VERBLUFT:
        copy.SetDefaultVerbLuft();
        copy.m_Pl.SetValue(0.0);
        copy.m_Pl.SetState(WS_ERGEBNIS);
        copy.m_VerbLuft.SetOwnerStatus(VRQ_OK);
        break;
    default:
        break;
    }
    copy.SetOwnerStatus(VRQ_OK);
    doc.AufRaum().ApplyDialog(&pages, nullptr, nullptr);
}

// The pages of a component opened and left with "Weiter".
template <class C> void LeaveWithWeiter(C &component) {
    CPageList pages;
    component.CreatePages(&pages, nullptr);
    component.ApplyDialog(&pages, nullptr, nullptr);
}

// Every page of the connecting pieces and chimney sections passed, nothing typed.
void PassThePipePages(COrvalinDoc &doc) {
    for (const auto &v : doc.Verb())
        LeaveWithWeiter(*v);
    for (const auto &s : doc.Schorn())
        LeaveWithWeiter(*s);
}

// A value typed on a page of the component.
template <class T> void Type(T &owner, CWDouble &value, double typed) {
    value.SetValue(typed);
    value.SetState(WS_EINGABE);
    owner.OnValueEdited(&value);
}

// The figures of the proof at full and at part load.
struct Figures {
    double tiob[2] = {0.0, 0.0}, tg[2] = {0.0, 0.0}, pze[2] = {0.0, 0.0}, pb[2] = {0.0, 0.0};
    bool temperature[2] = {false, false};
    bool met = false;
};

Figures Read(COrvalinDoc &doc) {
    Figures f;
    for (int load = 0; load < 2; ++load) {
        const int k = doc.SKopf().FindErgebnis(load == 0 ? LF_VOLLLAST : LF_TEILLAST);
        EXPECT_GE(k, 0);
        if (k < 0)
            continue;
        const CErgebnis &r = *doc.SKopf().m_Ergebnisse.GetAt(k);
        f.tiob[load] = r.m_Tiob;
        f.tg[load] = r.m_Tg;
        f.pze[load] = r.m_Pze;
        f.pb[load] = r.m_PB;
        f.temperature[load] = r.m_Bedingung[BED_TEMPERATUR] != 0;
    }
    f.met = doc.SKopf().AllConditionsMet() != 0;
    return f;
}

// "Berechnen" (Strg+E): the project calculated, its figures.
Figures Calculate(COrvalinDoc &doc) {
    CCalcCommand::OnCalculate(doc);
    EXPECT_TRUE(doc.IsCalculated());
    return Read(doc);
}

void ExpectSameFigures(const Figures &a, const Figures &b) {
    for (int load = 0; load < 2; ++load) {
        EXPECT_NEAR(a.tiob[load], b.tiob[load], 1e-9) << load;
        EXPECT_NEAR(a.pze[load], b.pze[load], 1e-9) << load;
    }
    EXPECT_EQ(a.met, b.met);
}

// The file record of each piece and section.
std::vector<std::vector<uint8_t>> PipeRecords(COrvalinDoc &doc) {
    std::vector<std::vector<uint8_t>> records;
    auto add = [&records](CRohr &r) {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        r.Serialize(ar);
        records.push_back(file.Detach());
    };
    for (const auto &v : doc.Verb())
        add(*v);
    for (const auto &s : doc.Schorn())
        add(*s);
    return records;
}

bool Ventilated(int kind) {
    return kind != ZULUFT_VERBUND;
}

// The zones of a piece beside the room of the kind: the warm share (40 % where typed) and the
// room's rest; beside a room that is not ventilated the warm rest, the program's unless a file
// stored it as entered there (asStored).
void ExpectZonesOfKind(const CRohr &r, int kind, double typedShare, bool asStored = false) {
    if (!Ventilated(kind)) {
        EXPECT_DOUBLE_EQ(r.m_AnteilWarm.GetValue(), 100.0);
        if (!asStored) {
            EXPECT_NE(r.m_AnteilWarm.GetState(), WS_EINGABE) << "the warm rest is the program's";
        }
        EXPECT_DOUBLE_EQ(r.m_LWarm.GetValue(), r.m_L.GetValue());
        EXPECT_EQ(r.m_AnteilRaum.GetValue(), 0.0);
        EXPECT_EQ(r.m_LRaum.GetValue(), 0.0);
        return;
    }
    const double warm = typedShare;
    EXPECT_DOUBLE_EQ(r.m_AnteilWarm.GetValue(), warm);
    EXPECT_DOUBLE_EQ(r.m_LWarm.GetValue(), warm * r.m_L.GetValue() / 100.0);
    EXPECT_DOUBLE_EQ(r.m_AnteilRaum.GetValue(), 100.0 - warm);
    EXPECT_DOUBLE_EQ(r.m_LRaum.GetValue(), (100.0 - warm) * r.m_L.GetValue() / 100.0);
    if (typedShare > 0.0) {
        EXPECT_EQ(r.m_AnteilWarm.GetState(), WS_EINGABE) << "the typed share is the user's again";
    }
}

// The rooms page of a shared chimney, the kind (0 "Heizraum", 1 "Lüftungsverbund") chosen in the
// row of the room of the number, and its draught typed where given, "Weiter".
void ChooseRowKind(COrvalinDoc &doc, int number, int kind, double typedDraught = -1.0) {
    CAufRaum_MF &first = *doc.AufRaumMF().GetAt(0);
    CPageList pages;
    first.CreatePages(&pages, nullptr);
    auto *page = dynamic_cast<CDlgAufraumMF_V2 *>(pages.GetAt(0));
    ASSERT_NE(page, nullptr);
    for (const auto &r : page->m_Records)
        if (r->m_nRaumNr == number) {
            r->m_RaumArt.SetValue(kind);
            r->SetProposal(&r->m_PlRef);
            if (typedDraught >= 0.0) {
                r->m_PlRef.SetValue(typedDraught);
                r->OnValueEdited(&r->m_PlRef);
            }
        }
    first.ApplyDialog(&pages, nullptr, nullptr);
}

void ExpectZonesOfKind(const CRohr &r, int kind, bool typed, bool asStored = false) {
    ExpectZonesOfKind(r, kind, typed ? 40.0 : 0.0, asStored);
}

// The shipped single example opened, its connecting piece's warm share typed (40 %) where asked.
struct SingleExample : OpenedExample {
    explicit SingleExample(bool typed, double share = 40.0) : OpenedExample(kSingle) {
        if (typed) {
            CVerb &piece = *doc.Verb().GetAt(0);
            Type(piece, piece.m_AnteilWarm, share);
        }
    }
};

// Each kind to each other kind and back, with the pieces' pages passed or not, with a warm
// share typed on the connecting piece or none: after each change the pieces follow the room
// as it now stands and the calculation takes them; back in the first kind, the pieces hold
// what they held there, and the figures are those calculated there. Without a typed share the
// figures are the worked ones; the typed one is merged beside "Lüftungsverbund" and comes back
// beside the other kinds. The draught a kind asks only moves Pze by the room's P_B.
TEST(RoomKindWarmZones, EachKindToEachOtherAndBackFollowsTheRoomAsItNowStands) {
    const double tiobVentilated[2] = {81.86, 53.85}, tiobNetwork[2] = {82.27, 54.62};
    // Pze less the room's draught: 19.62 / 15.77 Pa beside the shipped room's 3 Pa
    const double pzeWithoutRoom[2] = {16.62, 12.77};
    for (const bool typed : {false, true})
        for (const bool pages : {false, true})
            for (int from = 0; from < 4; ++from)
                for (int to = 0; to < 4; ++to) {
                    if (to == from)
                        continue;
                    SCOPED_TRACE(testing::Message() << kKindNames[from] << " -> " << kKindNames[to]
                                                    << (pages ? ", Seiten durchlaufen" : "")
                                                    << (typed ? ", Warmbereich 40 % eingegeben" : ""));
                    SingleExample e(typed);
                    ASSERT_TRUE(e.opened);
                    COrvalinDoc &doc = e.doc;
                    doc.SetModifiedFlag(true);
                    // the typed share's own figures, beside the shipped room
                    const Figures shipped = Calculate(doc);
                    auto change = [&](int kind) {
                        ASSERT_NO_FATAL_FAILURE(ChooseRoomKind(doc, kind));
                        EXPECT_FALSE(doc.IsCalculated()) << "a changed kind leaves no results";
                        if (pages)
                            PassThePipePages(doc);
                    };
                    if (from != ZULUFT_HEIZRAUM) {
                        ASSERT_NO_FATAL_FAILURE(change(from));
                    }
                    const Figures first = Calculate(doc);
                    const auto records = PipeRecords(doc);

                    ASSERT_NO_FATAL_FAILURE(change(to));
                    for (const auto &v : doc.Verb())
                        ExpectZonesOfKind(*v, to, typed);
                    for (const auto &s : doc.Schorn())
                        ExpectZonesOfKind(*s, to, false);
                    const Figures there = Calculate(doc);
                    for (int load = 0; load < 2; ++load) {
                        if (!typed)
                            EXPECT_NEAR(there.tiob[load],
                                        Ventilated(to) ? tiobVentilated[load] : tiobNetwork[load], 0.005)
                                << load;
                        else if (Ventilated(to))
                            EXPECT_NEAR(there.tiob[load], shipped.tiob[load], 1e-9) << load;
                        else
                            EXPECT_NEAR(there.tiob[load], tiobNetwork[load], 0.005) << load;
                        EXPECT_NEAR(there.pze[load] - there.pb[load], pzeWithoutRoom[load], 0.005) << load;
                    }
                    // the draughts the page gives the two kinds: 19.62 / 15.77 and 20.62 / 16.77 Pa
                    for (int load = 0; load < 2; ++load) {
                        if (to == ZULUFT_HEIZRAUM) {
                            EXPECT_NEAR(there.pze[load], pzeWithoutRoom[load] + 3.0, 0.005);
                        } else if (to == ZULUFT_VERBUND) {
                            EXPECT_NEAR(there.pze[load], pzeWithoutRoom[load] + 4.0, 0.005);
                        }
                    }

                    ASSERT_NO_FATAL_FAILURE(change(from));
                    ExpectSameFigures(Calculate(doc), first);
                    EXPECT_EQ(PipeRecords(doc), records);
                    for (const auto &b : e.env.ui.boxes)
                        ADD_FAILURE() << b.text.c_str();
                }
}

// A user's walk at 140 / 125 °C: the verdict belongs to the room as it stands, by every
// way there (at once, after the pages, after a save and reopen), and the pages change nothing
// of a calculated project whose zones follow its room.
TEST(RoomKindWarmZones, TheVerdictAt140And125FollowsTheRoomByEveryWay) {
    SingleExample e(false);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    CWaerme &w = *doc.Waerme().GetAt(0);
    Type(w, w.m_Tw, 140.0);
    Type(w, w.m_Tw_TL, 125.0);
    doc.SetModifiedFlag(true);
    auto expectVerdict = [&doc](const Figures &f, bool network) {
        EXPECT_NEAR(f.tg[1], 52.63, 0.005);
        EXPECT_NEAR(f.tiob[1], network ? 52.69 : 52.10, 0.005);
        EXPECT_EQ(f.temperature[1], network);
        EXPECT_EQ(f.met, network);
        EXPECT_TRUE(doc.IsCalculated());
    };
    auto passAndKeep = [&doc](bool network) {
        // a calculated project whose zones follow its room: the pages change nothing
        PassThePipePages(doc);
        EXPECT_TRUE(doc.IsCalculated());
        EXPECT_FALSE(CCalcCommand::OnCalculate(doc)) << "nothing to calculate";
        EXPECT_NEAR(Read(doc).tiob[1], network ? 52.69 : 52.10, 0.005);
    };
    auto reopen = [&doc] { doc.LoadFromBytes(doc.StoreToBytes(), CString("Projekt.ov1")); };

    expectVerdict(Calculate(doc), false);
    ChooseRoomKind(doc, ZULUFT_VERBUND);
    expectVerdict(Calculate(doc), true);
    passAndKeep(true);
    reopen();
    expectVerdict(Read(doc), true);
    ChooseRoomKind(doc, ZULUFT_HEIZRAUM);
    EXPECT_FALSE(doc.IsCalculated());
    PassThePipePages(doc);
    expectVerdict(Calculate(doc), false);
    passAndKeep(false);
    reopen();
    expectVerdict(Read(doc), false);
    ChooseRoomKind(doc, ZULUFT_VERBUND);
    PassThePipePages(doc);
    expectVerdict(Calculate(doc), true);
}

// A project calculated by an earlier build after its room's kind changed: the pieces keep the
// warm rest of the other kind, and the results the file holds were calculated with it. It opens
// not calculated, its pieces as read, their pages show the zones of its room, and the next
// calculation gives the room's figures. So does a hand-made file whose warm rest beside the
// network holds another length than the share gives. Its twin, whose zones follow its room,
// opens calculated, and so does one whose room's zone alone was left stale (none beside the room
// with an opening, the whole piece beside the network: the calculation takes what the other
// zones leave), which the next calculation sets.
TEST(RoomKindWarmZones, AFileCalculatedWithTheWarmZonesOfAnotherRoomOpensNotCalculated) {
    enum class Stale { None, OtherKind, WarmLength, RoomShare };
    const struct {
        int kind;
        Stale stale;
        double tiob[2];
    } cases[] = {
        {ZULUFT_HEIZRAUM, Stale::OtherKind, {81.86, 53.85}},
        {ZULUFT_HEIZRAUM, Stale::None, {81.86, 53.85}},
        {ZULUFT_HEIZRAUM, Stale::RoomShare, {81.86, 53.85}},
        {ZULUFT_VERBUND, Stale::OtherKind, {82.27, 54.62}},
        {ZULUFT_VERBUND, Stale::None, {82.27, 54.62}},
        {ZULUFT_VERBUND, Stale::WarmLength, {82.27, 54.62}},
        {ZULUFT_VERBUND, Stale::RoomShare, {82.27, 54.62}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << kKindNames[c.kind] << ", " << static_cast<int>(c.stale));
        SingleExample e(false);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        if (c.kind != ZULUFT_HEIZRAUM) {
            ChooseRoomKind(doc, c.kind);
            Calculate(doc);
        }
        CVerb &piece = *doc.Verb().GetAt(0);
        switch (c.stale) {
        case Stale::None:
            break;
        case Stale::OtherKind: {
            // the zones the other kind of room gives, as the earlier build left them
            const int other = c.kind == ZULUFT_VERBUND ? ZULUFT_HEIZRAUM : ZULUFT_VERBUND;
            doc.AufRaum().m_ZuluftArt.SetValue(other);
            for (const auto &v : doc.Verb())
                v->UpdateZoneLengths();
            for (const auto &sec : doc.Schorn())
                sec->UpdateZoneLengths();
            doc.AufRaum().m_ZuluftArt.SetValue(c.kind);
            doc.AufRaum().ApplyKindRule();
            break;
        }
        case Stale::WarmLength:
            piece.m_LWarm.SetValue(0.5 * piece.m_L.GetValue());
            break;
        case Stale::RoomShare: {
            // the room's zone alone as the other kind gives it
            const bool none = c.kind == ZULUFT_HEIZRAUM;
            piece.m_AnteilRaum.SetValue(none ? 0.0 : 100.0);
            piece.m_LRaum.SetValue(none ? 0.0 : piece.m_L.GetValue());
            break;
        }
        }
        if (c.stale != Stale::None) {
            doc.SetModifiedFlag(true);
            // the earlier build's run: no zones derived before it
            ASSERT_TRUE(CheckAndCalculate(doc));
        }
        ASSERT_TRUE(doc.IsCalculated());
        const auto records = PipeRecords(doc);
        doc.LoadFromBytes(doc.StoreToBytes(), CString("Projekt.ov1"));
        const bool trusted = c.stale == Stale::None || c.stale == Stale::RoomShare;
        EXPECT_EQ(doc.IsCalculated(), trusted);
        EXPECT_EQ(PipeRecords(doc), records) << "the pieces as the file holds them";
        doc.SetModifiedFlag(false); // as a file opens
        // the piece's page shows the warm zone of its room
        CPageList pages;
        piece.CreatePages(&pages, nullptr);
        auto *shown = dynamic_cast<CDlgBauart *>(pages.GetAt(0));
        ASSERT_NE(shown, nullptr);
        if (c.stale != Stale::RoomShare)
            ExpectZonesOfKind(shown->GetVerb(), c.kind, false);
        EXPECT_DOUBLE_EQ(shown->GetVerb().m_AnteilWarm.GetValue(), c.kind == ZULUFT_VERBUND ? 100.0 : 0.0);
        // left with "Weiter", the page gives the piece what it shows
        piece.ApplyDialog(&pages, nullptr, nullptr);
        EXPECT_EQ(doc.IsModified(), !trusted);
        // so does the page of the section beside the room
        CSchorn &section = *doc.Schorn().GetAt(0);
        CPageList sectionPages;
        section.CreatePages(&sectionPages, nullptr);
        auto *sectionShown = dynamic_cast<CDlgBauart *>(sectionPages.GetAt(0));
        ASSERT_NE(sectionShown, nullptr);
        ExpectZonesOfKind(sectionShown->GetSchorn(), c.kind, false);
        section.ApplyDialog(&sectionPages, nullptr, nullptr);
        ExpectZonesOfKind(section, c.kind, false);
        EXPECT_EQ(doc.IsModified(), !trusted);
        // calculated (again, after an edit): the zones and figures of the room
        doc.SetModifiedFlag(true);
        const Figures f = Calculate(doc);
        for (int load = 0; load < 2; ++load)
            EXPECT_NEAR(f.tiob[load], c.tiob[load], 0.005) << load;
        ExpectZonesOfKind(piece, c.kind, false);
    }
}

// A single file whose pieces and section hold the warm rest beside "Lüftungsverbund" as entered
// (as an earlier build stored the rest beside a room that is not ventilated), its room changed
// to "Heizraum mit Zuluftöffnung" on its page, with the pages passed or not, then saved and
// reopened: the rest stored so is nobody's typing, beside the room with an opening it is the
// room's, and the project gives the shipped figures, T_iob 81.86 / 53.85 °C, Pze 19.62 /
// 15.77 Pa, with no box.
TEST(RoomKindWarmZones, ARestStoredAsEnteredBesideTheNetworkIsTheRoomsBesideAHeizraum) {
    for (const bool pages : {false, true}) {
        SCOPED_TRACE(pages ? "Seiten durchlaufen" : "");
        SingleExample e(false);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        ASSERT_NO_FATAL_FAILURE(ChooseRoomKind(doc, ZULUFT_VERBUND));
        auto asEntered = [](CRohr &r) {
            r.m_AnteilWarm.SetState(WS_EINGABE);
            r.m_LWarm.SetState(WS_EINGABE);
        };
        for (const auto &v : doc.Verb())
            asEntered(*v);
        for (const auto &s : doc.Schorn())
            asEntered(*s);
        doc.LoadFromBytes(doc.StoreToBytes(), CString("Projekt.ov1"));
        for (const auto &v : doc.Verb())
            ExpectZonesOfKind(*v, ZULUFT_VERBUND, false, true);
        ASSERT_NO_FATAL_FAILURE(ChooseRoomKind(doc, ZULUFT_HEIZRAUM));
        if (pages)
            PassThePipePages(doc);
        for (const auto &v : doc.Verb())
            ExpectZonesOfKind(*v, ZULUFT_HEIZRAUM, false);
        for (const auto &s : doc.Schorn())
            ExpectZonesOfKind(*s, ZULUFT_HEIZRAUM, false);
        const double tiob[2] = {81.86, 53.85}, pze[2] = {19.62, 15.77};
        const Figures f = Calculate(doc);
        for (int load = 0; load < 2; ++load) {
            EXPECT_NEAR(f.tiob[load], tiob[load], 0.005) << load;
            EXPECT_NEAR(f.pze[load], pze[load], 0.005) << load;
        }
        doc.LoadFromBytes(doc.StoreToBytes(), CString("Projekt.ov1"));
        EXPECT_TRUE(doc.IsCalculated());
        ExpectSameFigures(Read(doc), f);
        for (const auto &b : e.env.ui.boxes)
            ADD_FAILURE() << b.text.c_str();
    }
}

// A file saved not calculated with the warm rest of another kind of room, or beside the network
// with a warm length the share does not give or a room's zone beside the warm rest, opened and
// calculated at once: the calculation
// takes the zones of its room, and the project is then modified (the zones it holds are not the
// file's), where its twins holding their room's zones stay as the file has them.
TEST(RoomKindWarmZones, TheCalculationThatDerivesTheZonesLeavesTheProjectModified) {
    const struct {
        int kind;
        bool otherKind, warmLength, roomShare;
        double tiob;
    } cases[] = {
        {ZULUFT_HEIZRAUM, false, false, false, 53.85}, {ZULUFT_HEIZRAUM, true, false, false, 53.85},
        {ZULUFT_VERBUND, false, false, false, 54.62},  {ZULUFT_VERBUND, false, true, false, 54.62},
        {ZULUFT_VERBUND, false, false, true, 54.62},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << kKindNames[c.kind] << (c.otherKind ? ", Zonen der anderen Art" : "")
                     << (c.warmLength ? ", Länge des Warmbereichs" : "")
                     << (c.roomShare ? ", Aufstellraum 100 %" : ""));
        SingleExample e(false);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        if (c.kind != ZULUFT_HEIZRAUM)
            ChooseRoomKind(doc, c.kind);
        if (c.otherKind) {
            doc.AufRaum().m_ZuluftArt.SetValue(ZULUFT_VERBUND);
            for (const auto &v : doc.Verb())
                v->UpdateZoneLengths();
            for (const auto &sec : doc.Schorn())
                sec->UpdateZoneLengths();
            doc.AufRaum().m_ZuluftArt.SetValue(c.kind);
        }
        CVerb &piece = *doc.Verb().GetAt(0);
        if (c.warmLength)
            piece.m_LWarm.SetValue(0.5 * piece.m_L.GetValue());
        if (c.roomShare) {
            piece.m_AnteilRaum.SetValue(100.0);
            piece.m_LRaum.SetValue(piece.m_L.GetValue());
        }
        doc.SetBerechnet(false);
        doc.LoadFromBytes(doc.StoreToBytes(), CString("Projekt.ov1"));
        doc.SetModifiedFlag(false); // as a file opens
        ASSERT_FALSE(doc.IsCalculated());
        const Figures f = Calculate(doc);
        EXPECT_NEAR(f.tiob[1], c.tiob, 0.005);
        EXPECT_EQ(doc.IsModified(), c.otherKind || c.warmLength || c.roomShare);
        ExpectZonesOfKind(*doc.Verb().GetAt(0), c.kind, false);
    }
}

// A project saved with a connecting piece the user has not completed (its page never left, its
// zones as a new piece has them) or with a cold zone that is no number: "Berechnen" is refused
// by the input check, and the refusal leaves the zones as the file holds them and the project
// unmodified; the zones of such a piece are its page's to give, once it is complete.
TEST(RoomKindWarmZones, ARefusedCalculationLeavesThePiecesZonesTheRuleCannotTake) {
    for (const bool noNumber : {false, true}) {
        SCOPED_TRACE(noNumber ? "Kaltbereich keine Zahl" : "Verbindungsstück nicht geprüft");
        SingleExample e(false);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        CVerb &piece = *doc.Verb().GetAt(0);
        if (noNumber) {
            piece.m_AnteilKalt.SetValue(std::nan(""));
            piece.m_AnteilKalt.SetState(WS_EINGABE);
        } else {
            piece.SetOwnerStatus(VRQ_UNGEPRUEFT);
            piece.m_AnteilRaum.SetValue(0.0);
            piece.m_LRaum.SetValue(0.0);
        }
        doc.SetBerechnet(false);
        doc.LoadFromBytes(doc.StoreToBytes(), CString("Projekt.ov1"));
        doc.SetModifiedFlag(false); // as a file opens
        // the zones of each piece and section (the check marks the field it names)
        auto zones = [&doc] {
            std::vector<double> values;
            auto add = [&values](const CRohr &r) {
                for (const CWDouble *v : {&r.m_AnteilWarm, &r.m_LWarm, &r.m_AnteilRaum, &r.m_LRaum})
                    values.push_back(v->GetValue());
            };
            for (const auto &v : doc.Verb())
                add(*v);
            for (const auto &sec : doc.Schorn())
                add(*sec);
            return values;
        };
        const std::vector<double> before = zones();
        EXPECT_FALSE(CCalcCommand::OnCalculate(doc));
        EXPECT_FALSE(doc.IsCalculated());
        EXPECT_FALSE(doc.IsModified()) << "a refused calculation changes nothing";
        EXPECT_EQ(zones(), before);
    }
}

// A warm share typed beside the room with an opening (40 % of the connecting piece, or the
// whole 100 %, which is what the network's rule gives there too) that the network's warm rest
// took comes back beside a ventilated room where it still fits beside the cold and outdoor
// zones typed on the way (exactly too), with the share of a length changed on the way; where it
// does not fit the warm share is the program's none and a box names the piece, the share typed
// and the one it now has.
TEST(RoomKindWarmZones, ATypedWarmShareComesBackWhereItFitsOrIsNamed) {
    const struct {
        const char *name;
        double typed, cold, length;
        double warm, room;
        bool back;
    } cases[] = {
        {"nichts", 40.0, 0.0, -1.0, 40.0, 60.0, true},
        {"Kaltbereich 60 %", 40.0, 60.0, -1.0, 40.0, 0.0, true},
        {"Kaltbereich 70 %", 40.0, 70.0, -1.0, 0.0, 30.0, false},
        {"Länge 2 m", 40.0, 0.0, 2.0, 40.0, 60.0, true},
        {"Warmbereich 100 %", 100.0, 0.0, -1.0, 100.0, 0.0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SingleExample e(true, c.typed);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        ChooseRoomKind(doc, ZULUFT_VERBUND);
        CVerb &piece = *doc.Verb().GetAt(0);
        // beside the network the warm rest is the program's, the whole rest typed too
        ExpectZonesOfKind(piece, ZULUFT_VERBUND, false);
        if (c.cold > 0.0)
            Type(piece, piece.m_AnteilKalt, c.cold);
        if (c.length > 0.0)
            Type(piece, piece.m_L, c.length);
        e.env.ui.boxes.clear();
        ChooseRoomKind(doc, ZULUFT_HEIZRAUM);
        EXPECT_DOUBLE_EQ(piece.m_AnteilWarm.GetValue(), c.warm);
        EXPECT_DOUBLE_EQ(piece.m_LWarm.GetValue(), c.warm * piece.m_L.GetValue() / 100.0);
        EXPECT_EQ(piece.m_AnteilWarm.GetState() == WS_EINGABE, c.back);
        EXPECT_NEAR(piece.m_AnteilRaum.GetValue(), c.room, 1e-9);
        if (c.back) {
            EXPECT_TRUE(e.env.ui.boxes.empty());
            continue;
        }
        ASSERT_EQ(e.env.ui.boxes.size(), 1u);
        CString text = e.env.ui.boxes[0].text;
        text.Replace("\u00A0", " ");
        EXPECT_EQ(text.Find(LoadStringId(29380)), 0) << text.c_str();
        EXPECT_NE(text.Find(": Warmbereich eingegeben 40 %, jetzt 0 %*"), -1) << text.c_str();
        EXPECT_NE(text.Find("Verbindungsst"), -1) << text.c_str();
        EXPECT_EQ(text.Find("Abgasanlage"), -1) << "only the piece whose share did not come back";
    }
}

// Where the zones are entered as lengths, the warm zone typed as 0.4 m comes back as that
// length on a piece whose length changed on the way (to 2 m: 20 %), as a typed length stays.
TEST(RoomKindWarmZones, ATypedWarmLengthComesBackAsALength) {
    SingleExample e(false);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    CVerb &piece = *doc.Verb().GetAt(0);
    piece.m_LaengenEingabe = 1;
    Type(piece, piece.m_LWarm, 0.4);
    ChooseRoomKind(doc, ZULUFT_VERBUND);
    EXPECT_DOUBLE_EQ(piece.m_LWarm.GetValue(), piece.m_L.GetValue());
    Type(piece, piece.m_L, 2.0);
    ChooseRoomKind(doc, ZULUFT_HEIZRAUM);
    EXPECT_DOUBLE_EQ(piece.m_LWarm.GetValue(), 0.4);
    EXPECT_DOUBLE_EQ(piece.m_AnteilWarm.GetValue(), 20.0);
    EXPECT_EQ(piece.m_LWarm.GetState(), WS_EINGABE);
    EXPECT_DOUBLE_EQ(piece.m_LRaum.GetValue(), 1.6);
    EXPECT_TRUE(e.env.ui.boxes.empty());
}

// A warm share typed beside the room with an opening, taken into the network's warm rest, the
// project calculated, saved and opened again beside the network: it opens calculated with the
// network's zones and figures, and saved again unchanged it keeps its bytes (the file holds the
// share as typed beside the room's rest, which the calculation books warm, as older versions
// read it); back beside the room with an opening the share is the user's again, with the
// figures of the same way taken without the save. The piece's length changed on the way (2 m:
// the share stays 40 %, its length follows, beside a cold share typed 10 % the room's is 50 %),
// the share comes back so too.
TEST(RoomKindWarmZones, ATypedShareTheNetworkTookComesBackAfterASaveAndReopen) {
    const struct { double length, cold, room; } cases[] = {{-1.0, 0.0, 60.0}, {2.0, 10.0, 50.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "Länge " << c.length << ", Kaltbereich " << c.cold);
        const double length = c.length;
        // the way without the save: the pieces and figures back beside the room with an opening
        std::vector<std::vector<uint8_t>> pieces;
        Figures without;
        {
            SingleExample control(true);
            ASSERT_TRUE(control.opened);
            CVerb &typed = *control.doc.Verb().GetAt(0);
            if (c.cold > 0.0)
                Type(typed, typed.m_AnteilKalt, c.cold);
            ChooseRoomKind(control.doc, ZULUFT_VERBUND);
            if (length > 0.0)
                Type(*control.doc.Verb().GetAt(0), control.doc.Verb().GetAt(0)->m_L, length);
            Calculate(control.doc);
            ChooseRoomKind(control.doc, ZULUFT_HEIZRAUM);
            pieces = PipeRecords(control.doc);
            without = Calculate(control.doc);
        }
        SingleExample e(true);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        CVerb &piece = *doc.Verb().GetAt(0);
        if (c.cold > 0.0)
            Type(piece, piece.m_AnteilKalt, c.cold);
        ChooseRoomKind(doc, ZULUFT_VERBUND);
        if (length > 0.0)
            Type(piece, piece.m_L, length);
        const Figures network = Calculate(doc);
        const std::vector<uint8_t> bytes = doc.StoreToBytes();
        {
            // the piece's record as a reader without the hold reads it: its zones fill the piece,
            // the room's the rest beside the typed share
            CVerb read;
            CMemFile file(PipeRecords(doc).front());
            CArchive ar(&file, CArchive::load);
            read.Serialize(ar);
            EXPECT_DOUBLE_EQ(read.m_AnteilWarm.GetValue(), 40.0);
            EXPECT_NEAR(read.m_AnteilKalt.GetValue() + read.m_AnteilFrei.GetValue() +
                            read.m_AnteilWarm.GetValue() + read.m_AnteilRaum.GetValue(),
                        100.0, 1e-9);
            EXPECT_NEAR(read.m_LKalt.GetValue() + read.m_LFrei.GetValue() + read.m_LWarm.GetValue() +
                            read.m_LRaum.GetValue(),
                        read.m_L.GetValue(), 1e-9);
        }
        doc.LoadFromBytes(bytes, CString("Projekt.ov1"));
        EXPECT_TRUE(doc.IsCalculated());
        // beside the network the rest is warm, the program's
        EXPECT_DOUBLE_EQ(piece.m_AnteilWarm.GetValue(), 100.0 - c.cold);
        EXPECT_NE(piece.m_AnteilWarm.GetState(), WS_EINGABE);
        EXPECT_EQ(piece.m_AnteilRaum.GetValue(), 0.0);
        EXPECT_EQ(doc.StoreToBytes(), bytes) << "opened and saved, nothing changed";
        ExpectSameFigures(Calculate(doc), network);
        EXPECT_EQ(doc.StoreToBytes(), bytes) << "calculated again, as it was";
        e.env.ui.boxes.clear();
        ChooseRoomKind(doc, ZULUFT_HEIZRAUM);
        EXPECT_TRUE(e.env.ui.boxes.empty());
        EXPECT_DOUBLE_EQ(piece.m_AnteilWarm.GetValue(), 40.0);
        EXPECT_EQ(piece.m_AnteilWarm.GetState(), WS_EINGABE);
        EXPECT_DOUBLE_EQ(piece.m_LWarm.GetValue(), 0.4 * piece.m_L.GetValue());
        EXPECT_DOUBLE_EQ(piece.m_AnteilRaum.GetValue(), c.room);
        EXPECT_EQ(PipeRecords(doc), pieces);
        ExpectSameFigures(Calculate(doc), without);
    }
    // An earlier build's file: the kind changed to the network with no zone derived, the room's
    // zone stored as that build computed it (a trace off the rest): read, the share is held and
    // the rest warm; saved again unchanged, the file keeps its bytes.
    SingleExample e(true);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    CVerb &piece = *doc.Verb().GetAt(0);
    piece.m_AnteilRaum.SetValue(60.0 + 1e-9);
    doc.AufRaum().m_ZuluftArt.SetValue(ZULUFT_VERBUND);
    doc.AufRaum().ApplyKindRule();
    const auto records = PipeRecords(doc);
    doc.LoadFromBytes(doc.StoreToBytes(), CString("Projekt.ov1"));
    EXPECT_EQ(PipeRecords(doc), records) << "the pieces as the file holds them";
    const std::vector<uint8_t> earlier = doc.StoreToBytes();
    EXPECT_EQ(piece.m_AnteilWarm.GetState(), WS_PROGRAMM) << "the rest the calculation takes";
    doc.LoadFromBytes(earlier, CString("Projekt.ov1"));
    ExpectZonesOfKind(piece, ZULUFT_VERBUND, false);
    EXPECT_EQ(doc.StoreToBytes(), earlier);
    ChooseRoomKind(doc, ZULUFT_HEIZRAUM);
    EXPECT_DOUBLE_EQ(piece.m_AnteilWarm.GetValue(), 40.0);
    EXPECT_EQ(piece.m_AnteilWarm.GetState(), WS_EINGABE);
}

// A warm share typed beside the room with an opening, taken into the network's warm rest, and
// the project taken to a shared chimney of three occupancies and back on the make-up's
// occupancy table (the rooms of the shared chimney as it proposes them): back beside the room
// with an opening the typed share is the user's again, and the figures are those before.
TEST(RoomKindWarmZones, ATypedShareTheNetworkTookComesBackAfterATripToASharedChimney) {
    InstalledMultiCalculation installed;
    SingleExample e(true);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    doc.SetModifiedFlag(true);
    const Figures before = Calculate(doc);
    const auto records = PipeRecords(doc);
    ChooseRoomKind(doc, ZULUFT_VERBUND);
    ChooseOccupancies(doc, 3);
    ASSERT_TRUE(doc.IsMehrfach());
    ChooseOccupancies(doc, 1);
    ASSERT_FALSE(doc.IsMehrfach());
    ASSERT_EQ(doc.AufRaum().m_ZuluftArt.GetValue(), ZULUFT_VERBUND);
    ExpectZonesOfKind(*doc.Verb().GetAt(0), ZULUFT_VERBUND, true);
    ChooseRoomKind(doc, ZULUFT_HEIZRAUM);
    ExpectZonesOfKind(*doc.Verb().GetAt(0), ZULUFT_HEIZRAUM, true);
    ExpectSameFigures(Calculate(doc), before);
    EXPECT_EQ(PipeRecords(doc), records);
}

// A warm share typed in one occupancy (40 % of the connecting piece), the project taken to a
// shared chimney of three occupancies, whose rooms it proposes as "Lüftungsverbund": the piece's
// rest is warm there, and row "Nr. 1" switched to "Heizraum" on the rooms page gives the typed
// share back, the user's again.
TEST(RoomKindWarmZones, ATypedShareTakenToASharedChimneysNetworkComesBackBesideItsHeizraum) {
    InstalledMultiCalculation installed;
    SingleExample e(true);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    ASSERT_NO_FATAL_FAILURE(ChooseOccupancies(doc, 3));
    ASSERT_TRUE(doc.IsMehrfach());
    CVerb *own = nullptr;
    for (const auto &v : doc.Verb())
        if (v->GetId1() == 1)
            own = v.get();
    ASSERT_NE(own, nullptr);
    for (const auto &r : doc.AufRaumMF())
        ASSERT_EQ(r->m_RaumArt.GetValue(), 1);
    ExpectZonesOfKind(*own, ZULUFT_VERBUND, true);
    ASSERT_NO_FATAL_FAILURE(ChooseRowKind(doc, 1, 0));
    ExpectZonesOfKind(*own, ZULUFT_HEIZRAUM, true);
    EXPECT_TRUE(e.env.ui.boxes.empty());
}

// Occupancy 1's room of the shipped shared chimney made a "Heizraum" on the rooms page and the
// warm share 40 % typed on that occupancy's piece, the piece returned (none where it has none).
CVerb *TypeFortyBesideAHeizraum(COrvalinDoc &doc) {
    CVerb *own = nullptr;
    for (const auto &v : doc.Verb())
        if (v->GetId1() == 1)
            own = v.get();
    if (!own)
        return nullptr;
    ChooseRowKind(doc, 1, 0);
    Type(*own, own->m_AnteilWarm, 40.0);
    return own;
}

// The shipped shared chimney: a warm share typed on occupancy 1's piece beside its "Heizraum"
// (40 %), its room back to "Lüftungsverbund" (the piece's rest warm), then the project taken to
// one occupancy: beside the single project's room with an opening, at once or once its page
// gives it that kind, the typed share is the user's again, as before the network.
TEST(RoomKindWarmZones, ATypedShareASharedChimneysNetworkTookComesBackInOneOccupancy) {
    InstalledMultiCalculation installed;
    OpenedExample e(kShared);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    CVerb *own = TypeFortyBesideAHeizraum(doc);
    ASSERT_NE(own, nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseRowKind(doc, 1, 1));
    ExpectZonesOfKind(*own, ZULUFT_VERBUND, false);
    ASSERT_NO_FATAL_FAILURE(ChooseOccupancies(doc, 1));
    ASSERT_FALSE(doc.IsMehrfach());
    ASSERT_EQ(doc.Verb().GetSize(), 1);
    ASSERT_NO_FATAL_FAILURE(ChooseRoomKind(doc, ZULUFT_HEIZRAUM));
    ExpectZonesOfKind(*doc.Verb().GetAt(0), ZULUFT_HEIZRAUM, true);
}

// The same, with the cold zone typed 70 % on the piece beside the network and the room's draught
// typed on its row: at the switch to one occupancy, beside the single project's ventilated
// room, the typed share no longer fits; the switch names it and the warm share is the program's.
TEST(RoomKindWarmZones, ATypedShareThatNoLongerFitsIsNamedAtTheSwitchToOneOccupancy) {
    InstalledMultiCalculation installed;
    OpenedExample e(kShared);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    CVerb *own = TypeFortyBesideAHeizraum(doc);
    ASSERT_NE(own, nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseRowKind(doc, 1, 1, 3.0));
    Type(*own, own->m_AnteilKalt, 70.0);
    e.env.ui.boxes.clear();
    ASSERT_NO_FATAL_FAILURE(ChooseOccupancies(doc, 1));
    ASSERT_FALSE(doc.IsMehrfach());
    ASSERT_NE(doc.AufRaum().m_ZuluftArt.GetValue(), ZULUFT_VERBUND);
    const CVerb &piece = *doc.Verb().GetAt(0);
    EXPECT_EQ(piece.m_AnteilWarm.GetValue(), 0.0);
    EXPECT_NE(piece.m_AnteilWarm.GetState(), WS_EINGABE);
    EXPECT_DOUBLE_EQ(piece.m_AnteilRaum.GetValue(), 30.0);
    CString told;
    for (const auto &b : e.env.ui.boxes)
        if (b.text.Find(LoadStringId(29380)) == 0)
            told = b.text;
    told.Replace("\u00A0", " ");
    EXPECT_NE(told.Find(": Warmbereich eingegeben 40 %, jetzt 0 %*"), -1) << told.c_str();
}

// The room changed by no page of it, as the measure "Verbrennungsluftleitung" of the
// optimisation changes it (the default duct): the next calculation takes the zones of the room
// as it now stands. A warm share typed beside the room with an opening, which the network's
// warm rest took, comes back beside the duct; where the cold zone typed beside the network
// leaves it no room, the calculation names it.
TEST(RoomKindWarmZones, ARoomChangedByAMeasureGivesTheCalculationItsZones) {
    for (const double cold : {0.0, 100.0}) {
        SCOPED_TRACE(cold);
        SingleExample e(true);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        doc.SetModifiedFlag(true);
        const Figures typed = Calculate(doc);
        ChooseRoomKind(doc, ZULUFT_VERBUND);
        CVerb &piece = *doc.Verb().GetAt(0);
        if (cold > 0.0)
            Type(piece, piece.m_AnteilKalt, cold);
        e.env.ui.boxes.clear();
        doc.AufRaum().SetDefaultVerbLuft();
        doc.AufRaum().m_VerbLuft.SetOwnerStatus(VRQ_OK);
        doc.SetModifiedFlag(true);
        const Figures f = Calculate(doc);
        if (cold == 0.0) {
            ExpectZonesOfKind(piece, ZULUFT_VERBLUFT, true);
            for (int load = 0; load < 2; ++load)
                EXPECT_NEAR(f.tiob[load], typed.tiob[load], 1e-9) << load;
            EXPECT_TRUE(e.env.ui.boxes.empty());
            continue;
        }
        EXPECT_EQ(piece.m_AnteilWarm.GetValue(), 0.0);
        EXPECT_NE(piece.m_AnteilWarm.GetState(), WS_EINGABE);
        ASSERT_EQ(e.env.ui.boxes.size(), 1u);
        CString text = e.env.ui.boxes[0].text;
        text.Replace("\u00A0", " ");
        EXPECT_EQ(text.Find(LoadStringId(29380)), 0) << text.c_str();
        EXPECT_NE(text.Find(": Warmbereich eingegeben 40 %, jetzt 0 %*"), -1) << text.c_str();
    }
}

// Beside a room-sealed installation no room is ventilated: the make-up's air supply changed
// gives the pieces the warm rest, and back the room's rest, as the pages and the calculation
// then take them.
TEST(RoomKindWarmZones, TheMakeUpsAirSupplyDecidesTheRoomsToo) {
    SingleExample e(true);
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    const auto records = PipeRecords(doc);
    TakeMakeUp(doc, [](CAufBauE &a) { a.m_Zuluft.SetValue(1); });
    for (const auto &v : doc.Verb())
        ExpectZonesOfKind(*v, ZULUFT_VERBUND, true);
    for (const auto &s : doc.Schorn())
        ExpectZonesOfKind(*s, ZULUFT_VERBUND, false);
    TakeMakeUp(doc, [](CAufBauE &a) { a.m_Zuluft.SetValue(0); });
    EXPECT_EQ(PipeRecords(doc), records);
}

// The rooms of a shared chimney, each of its occupancy: "Nr. 1" changed on the rooms page
// ("Lüftungsverbund" as shipped, "Heizraum" and back) changes the zones of occupancy 1's piece
// and section only, by its rule; the shipped warm rest, stored as entered there, is the
// program's beside the room with an opening, and a share typed there comes back after the
// network. The figures are the same with the pages passed or not, and after a save and reopen.
TEST(RoomKindWarmZones, ASharedChimneysRoomOfAnOccupancyDecidesItsPiecesZones) {
    InstalledMultiCalculation installed;
    auto results = [](COrvalinDoc &doc) {
        std::vector<double> values;
        for (const auto &v : doc.Verb())
            values.push_back(v->m_Tu.GetValue());
        for (const auto &s : doc.Schorn())
            values.push_back(s->m_Tu.GetValue());
        values.push_back(doc.SKopf().AllConditionsMet());
        return values;
    };
    // the warm share typed on occupancy 1's piece beside its "Heizraum": none, 40 %, the whole
    // rest
    for (const double typed : {0.0, 40.0, 100.0})
        for (const bool pages : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (pages ? "Seiten durchlaufen, " : "") << "Warmbereich " << typed);
            OpenedExample e(kShared);
            ASSERT_TRUE(e.opened);
            COrvalinDoc &doc = e.doc;
            CVerb *own = nullptr;
            for (const auto &v : doc.Verb())
                if (v->GetId1() == 1)
                    own = v.get();
            ASSERT_NE(own, nullptr);
            doc.SetModifiedFlag(true);
            CCalcCommand::OnCalculate(doc);
            const std::vector<double> shippedResults = results(doc);
            ChooseRowKind(doc, 1, 0);
            EXPECT_FALSE(doc.IsCalculated());
            if (typed > 0.0)
                Type(*own, own->m_AnteilWarm, typed);
            if (pages)
                PassThePipePages(doc);
            // the others' rooms unchanged: their rest as shipped
            for (const auto &v : doc.Verb())
                ExpectZonesOfKind(*v, v->GetId1() == 1 ? ZULUFT_HEIZRAUM : ZULUFT_VERBUND, typed, true);
            for (const auto &s : doc.Schorn())
                ExpectZonesOfKind(*s, s->GetId1() == 1 ? ZULUFT_HEIZRAUM : ZULUFT_VERBUND, false, true);
            CCalcCommand::OnCalculate(doc);
            ASSERT_TRUE(doc.IsCalculated());
            const std::vector<double> boilerRoom = results(doc);
            const auto boilerRoomRecords = PipeRecords(doc);
            // the ambient of a jacket: the room's 15 °C beside the room with an opening, 20 °C in
            // the warm area (the shipped basic data)
            const double warm = typed;
            for (const auto &v : doc.Verb())
                EXPECT_NEAR(v->m_Tu.GetValue(),
                            v->GetId1() == 1 ? (warm * 20.0 + (100.0 - warm) * 15.0) / 100.0 : 20.0, 1e-9);

            ChooseRowKind(doc, 1, 1);
            if (pages)
                PassThePipePages(doc);
            for (const auto &v : doc.Verb())
                ExpectZonesOfKind(*v, ZULUFT_VERBUND, false, v->GetId1() != 1);
            CCalcCommand::OnCalculate(doc);
            ASSERT_TRUE(doc.IsCalculated());
            for (const auto &v : doc.Verb())
                EXPECT_EQ(v->m_Tu.GetValue(), 20.0);
            // the shipped input again: the shipped results
            EXPECT_EQ(results(doc), shippedResults);

            ChooseRowKind(doc, 1, 0);
            if (pages)
                PassThePipePages(doc);
            CCalcCommand::OnCalculate(doc);
            ASSERT_TRUE(doc.IsCalculated());
            EXPECT_EQ(results(doc), boilerRoom);
            EXPECT_EQ(PipeRecords(doc), boilerRoomRecords);
            doc.LoadFromBytes(doc.StoreToBytes(), CString("Projekt.ov3"));
            EXPECT_TRUE(doc.IsCalculated());
            EXPECT_EQ(results(doc), boilerRoom);
            for (const auto &b : e.env.ui.boxes)
                ADD_FAILURE() << b.text.c_str();
        }
}

} // namespace room_kind_warm_zones
