// A value of a component that no calculation can take: a value of a damaged or hand-made file
// that is no finite number, in a page the file says was left complete. The input check names it
// before anything is calculated, on the page of its component (the basic data, the room, the
// appliance, the secondary-air device, the exhaust-air opening, a connecting piece, a chimney
// section, the chimney head and its outlet, the heat exchanger, every fitting, in single and
// multiple occupancy), fields without limits included; a value no page shows is named in the
// message with the page of its component, whose take-over sets it anew. The file keeps its
// bytes, and a file saved calculated and damaged afterwards opens as not calculated. The same
// field with a finite number calculates, also one beyond its limits, as a file's value always
// did.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "MarkedFileSupport.h"
#include "ShippedTables.h"
#include "appliances/CAufRaum.h"
#include "appliances/CAufRaum_MF.h"
#include "appliances/CWaerme.h"
#include "components/CAbgasAbluft.h"
#include "components/CNebenLuft.h"
#include "components/CSKopf.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "components/CWTauscher.h"
#include "model/CGrunddaten.h"
#include "resources/StringTable.h"

// a namespace of its own: the test programs compile their files as one
namespace fields_no_numbers {

using orvtest::kMarker;
using orvtest::OffsetOfMarker;
using orvtest::WithDevice;
using orvtest::WithExchanger;
using orvtest::WithOpening;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr const char *kSingle = "Einzelbelegung-Gaskessel.ov1";
constexpr const char *kShared = "Mehrfachbelegung-3-Feuerstaetten.ov3";
// an air-flue system, concentric (beside the examples)
constexpr const char *kConcentric = "../tests/data/document/Luft-Abgas-System-konzentrisch.ov1";

void WithRoundOpening(COrvalinDoc &doc) {
    WithOpening(doc);
    doc.AbgasAbluft().m_QForm.SetValue(0);
    doc.AbgasAbluft().m_Dh.SetValue(0.12);
}
// The single example's chimney as a liner in a round shaft of 0.20 m, its wall 0.1 m of
// R = 0.2 m2K/W.
void WithShaft(COrvalinDoc &doc) {
    doc.AufBauE().m_Config.SetValue(0x10000110);
    for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
        CSchorn &s = *doc.Schorn().GetAt(i);
        orvtest::PutIntoRoundShaft(s, 0.012);
        s.m_RauigkeitSchacht.SetValue(0.005);
        // the liner as its material, not as a system of the table (whose kind has no shaft)
        s.m_Wand.m_Schicht[0].m_nSysNr = 0;
        s.m_Wand.m_Schicht[0].m_nAusBauart = 0;
        s.m_Wand.m_Schicht[4].m_nAusBauart = 0;
        s.UpdateShaftGeometry();
    }
}

// The chimney head insulated outdoors, its pages left complete: the top section stands outdoors.
void WithHeadInsulation(COrvalinDoc &doc) {
    CSchorn &top = *doc.Schorn().GetAt(0);
    top.m_AnteilFrei.SetValue(100.0);
    top.m_AnteilRaum.SetValue(0.0);
    doc.SKopf().m_DaemmArt.SetValue(1);
    doc.SKopf().SetOwnerStatus(VRQ_OK);
}
// The head's pages (the outlet's among them) left complete.
void OutletChecked(COrvalinDoc &doc) {
    doc.SKopf().SetOwnerStatus(VRQ_OK);
}
// A bend of 45 degrees among the connecting piece's fittings; its coefficient follows the angle.
void WithBend(COrvalinDoc &doc) {
    CZetaEintrag &e = doc.Verb().GetAt(0)->m_Zeta.Eintrag(0);
    e.m_nTyp = ZT_KNICK_A;
    e.m_Anzahl.SetValue(1);
    e.m_Text.SetValue("Knick");
    e.m_Winkel.SetValue(45.0);
    e.m_Zeta.SetValue(CZeta::BendTableZeta(ZT_KNICK_A, 45.0, 1));
    doc.Verb().GetAt(0)->m_Zeta.SetOwnerStatus(VRQ_OK);
}
// The lower chimney section's transition large -> small entered by hand.
void WithEnteredTransition(COrvalinDoc &doc) {
    CZeta &z = doc.Schorn().GetAt(1)->m_Zeta;
    z.m_GKModus.SetValue(2);
    z.m_GKZeta.SetValue(0.3);
    z.SetOwnerStatus(VRQ_OK);
}
// The installation room's supply-air draught given by hand ("manuelle Vorgabe"), where the user
// types it: the kinds of room that set it have it by their rule, whatever a file holds.
void WithManualRoom(COrvalinDoc &doc) {
    CAufRaum &room = doc.AufRaum();
    room.m_ZuluftArt.SetValue(ZULUFT_MANUELL);
    room.m_Pl.SetState(WS_EINGABE);
}
// The installation room takes its air through a duct of the program's values with a bend of
// 45 degrees among its fittings.
void WithRoomDuct(COrvalinDoc &doc) {
    CAufRaum &room = doc.AufRaum();
    room.SetDefaultVerbLuft();
    room.m_ZuluftArt.SetValue(ZULUFT_VERBLUFT);
    CZetaEintrag &e = room.m_VerbLuft.m_Zeta.Eintrag(0);
    e.m_nTyp = ZT_KNICK_A;
    e.m_Anzahl.SetValue(1);
    e.m_Text.SetValue("Knick");
    e.m_Winkel.SetValue(45.0);
    e.m_Zeta.SetValue(CZeta::BendTableZeta(ZT_KNICK_A, 45.0, 1));
    room.m_VerbLuft.m_Zeta.SetOwnerStatus(VRQ_OK);
    room.m_VerbLuft.SetOwnerStatus(VRQ_OK);
    room.SetOwnerStatus(VRQ_OK);
}

std::vector<char> Bytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

bool Holds(const CIdList &ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

struct Row {
    const char *file;
    void (*setup)(COrvalinDoc &); // the example as the row needs it, or null
    int page;                     // the page the check leads to
    int index;                    // the section it selects there, -1 for none
    CVRQBase &(*owner)(COrvalinDoc &);
    CVRQBase *(*part)(COrvalinDoc &); // the part on a page of its own that holds the field, or null
    CWDouble &(*field)(COrvalinDoc &);
    int id;           // the field's control
    const char *name; // what its message names; null for a field without a message (marked only)
    double bad, good;
    // what the box names below its message, where it names the value (a room's, with its room)
    const char *box = nullptr;
};

CVRQBase &Device(COrvalinDoc &d) {
    return d.NebenLuft();
}
CVRQBase &Opening(COrvalinDoc &d) {
    return d.AbgasAbluft();
}
CVRQBase &Room(COrvalinDoc &d) {
    return d.AufRaum();
}
CVRQBase &Room2(COrvalinDoc &d) {
    return *d.AufRaumMF().GetAt(1);
}
CVRQBase &Verb0(COrvalinDoc &d) {
    return *d.Verb().GetAt(0);
}
CVRQBase &Verb1(COrvalinDoc &d) {
    return *d.Verb().GetAt(1);
}
CVRQBase &Schorn0(COrvalinDoc &d) {
    return *d.Schorn().GetAt(0);
}
CVRQBase &Schorn1(COrvalinDoc &d) {
    return *d.Schorn().GetAt(1);
}
CVRQBase &Schorn2(COrvalinDoc &d) {
    return *d.Schorn().GetAt(2);
}
CVRQBase &Basics(COrvalinDoc &d) {
    return d.AufBauE().GetGrunddaten();
}
CVRQBase &Head(COrvalinDoc &d) {
    return d.SKopf();
}
// the outlet's page is one of the head's
CVRQBase *Outlet(COrvalinDoc &d) {
    return &d.SKopf().m_Muendung;
}
CVRQBase &Exchanger(COrvalinDoc &d) {
    return d.WTauscher();
}
CVRQBase &Boiler(COrvalinDoc &d) {
    return *d.Waerme().GetAt(0);
}
CVRQBase *Verb0Fittings(COrvalinDoc &d) {
    return &d.Verb().GetAt(0)->m_Zeta;
}
CVRQBase *RoomDuctFittings(COrvalinDoc &d) {
    return &d.AufRaum().m_VerbLuft.m_Zeta;
}
CVRQBase *BoilerCurves(COrvalinDoc &d) {
    return &d.Waerme().GetAt(0)->m_Kennlinie;
}
CVRQBase *OpeningFittings(COrvalinDoc &d) {
    return &d.AbgasAbluft().m_Zeta;
}
CVRQBase *Schorn1Fittings(COrvalinDoc &d) {
    return &d.Schorn().GetAt(1)->m_Zeta;
}

const Row kRows[] = {
    // the secondary-air device: a0 below every number (the setting would be max(a0, need)), and
    // a0 above its limit, which a file may hold as before
    {kSingle, WithDevice, CHK_NEBENLUFT, -1, Device, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.NebenLuft().m_a0; }, 1101, "min. Einstelldruck", -kInf,
     150.0},
    {kSingle, WithDevice, CHK_NEBENLUFT, -1, Device, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.NebenLuft().m_RelFeuchte; }, 1105, "Relative Feuchte", kNaN,
     60.0},
    {kSingle, WithDevice, CHK_NEBENLUFT, -1, Device, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.NebenLuft().m_Exponent; }, 1108, "Exponent", kInf, 2.0},
    // the exhaust-air opening: its widths, a round one's diameter, the exhaust air's humidity and
    // temperature, a coefficient of its fittings (on the fittings' page)
    {kSingle, WithOpening, CHK_ABGASABLUFT, -1, Opening, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AbgasAbluft().m_Weite1; }, 1590, "lichte Weite", kInf, 0.1},
    {kSingle, WithOpening, CHK_ABGASABLUFT, -1, Opening, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AbgasAbluft().m_Weite2; }, 1592, "lichte Weite", -kInf,
     0.15},
    {kSingle, WithRoundOpening, CHK_ABGASABLUFT, -1, Opening, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AbgasAbluft().m_Dh; }, 1590, "Durchmesser", kInf, 0.12},
    {kSingle, WithOpening, CHK_ABGASABLUFT, -1, Opening, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AbgasAbluft().m_RelFeuchte; }, 1105, "Relative Feuchte",
     kNaN, 60.0},
    {kSingle, WithOpening, CHK_ABGASABLUFT, -1, Opening, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AbgasAbluft().m_RelFeuchte; }, 1105, "Relative Feuchte",
     -kInf, 40.0},
    {kSingle, WithOpening, CHK_ABGASABLUFT, -1, Opening, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AbgasAbluft().m_TLein; }, 1104, "Eintrittstemperatur", kInf,
     20.0},
    {kSingle, WithOpening, CHK_ABGASABLUFT, -1, Opening, OpeningFittings,
     [](COrvalinDoc &d) -> CWDouble & { return d.AbgasAbluft().m_Zeta.m_SchallDruck; }, 1108, nullptr, kNaN,
     0.0},
    // the room
    {kSingle, WithManualRoom, CHK_AUFRAUM, -1, Room, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AufRaum().m_Pl; }, 1124, "Förderdruck Zuluft", kNaN, 4.0},
    // the connecting piece: length, height, diameter, a zone's share, its wall, its roughness
    {kSingle, nullptr, CHK_VERB, 0, Verb0, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_L; }, 1036, "gestreckte Länge", kInf,
     1.2},
    {kSingle, nullptr, CHK_VERB, 0, Verb0, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_H; }, 1037, "wirksame Höhe", kNaN, 0.8},
    {kSingle, nullptr, CHK_VERB, 0, Verb0, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_Dh; }, 1039, "Durchmesser", -kInf, 0.13},
    {kSingle, nullptr, CHK_VERB, 0, Verb0, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_AnteilKalt; }, 1043,
     "Mantelfläche Kaltbereich", kNaN, 0.0},
    {kSingle, nullptr, CHK_VERB, 0, Verb0, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_Wand.m_Schicht[0].m_Dicke; }, 1088,
     "Wangendicke", kInf, 0.002},
    {kSingle, nullptr, CHK_VERB, 0, Verb0, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_Rauigkeit; }, 1044, "Rauhigkeit", kNaN,
     0.002},
    // the lower chimney section: length, diameter, the share in the warm zone, a value of its
    // fittings (on the fittings' page)
    {kSingle, nullptr, CHK_SCHORN, 1, Schorn1, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(1)->m_L; }, 1036, "gestreckte Länge", kNaN,
     6.5},
    {kSingle, nullptr, CHK_SCHORN, 1, Schorn1, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(1)->m_Dh; }, 1039, "Durchmesser", kInf, 0.16},
    {kSingle, nullptr, CHK_SCHORN, 1, Schorn1, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(1)->m_AnteilWarm; }, 4712, "Mantelfläche",
     -kInf, 0.0},
    {kSingle, nullptr, CHK_SCHORN, 1, Schorn1, Schorn1Fittings,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(1)->m_Zeta.m_SchallDruck; }, 1108, nullptr,
     kInf, 0.0},
    // the chimney as a liner: the top section's length above the shaft, the shaft's diameter
    {kSingle, WithShaft, CHK_SCHORN, 0, Schorn0, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(0)->m_LSchacht; }, 1047, "Länge über Schacht",
     kNaN, 0.5},
    {kSingle, WithShaft, CHK_SCHORN, 1, Schorn1, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(1)->m_DhSchacht; }, 1051, "Durchmesser", kInf,
     0.22},
    // a shared chimney: an occupancy's room, a connecting piece and a chimney section beyond
    // the first
    {kShared, nullptr, CHK_AUFRAUM, -1, Room2, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AufRaumMF().GetAt(1)->m_PlRef; }, 1124, "Förderdruck Zuluft",
     kNaN, 3.0, "Aufstellraum Nr. 2 - notwendiger Förderdruck Zuluft: keine gültige Zahl\r\n"},
    {kShared, nullptr, CHK_VERB, 1, Verb1, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(1)->m_L; }, 1036, "gestreckte Länge", -kInf,
     1.5},
    {kShared, nullptr, CHK_SCHORN, 2, Schorn2, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(2)->m_Dh; }, 1039, "Durchmesser", kNaN, 0.2},
    // the basic data: the height and the correction factor for missing steady state
    {kSingle, nullptr, CHK_GRUNDDATEN, -1, Basics, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AufBauE().GetGrunddaten().m_GeoH; }, 1064,
     "Geodätische Höhe", kNaN, 400.0},
    {kSingle, nullptr, CHK_GRUNDDATEN, -1, Basics, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AufBauE().GetGrunddaten().m_Sh; }, 1069, "Korrekturfaktor",
     kInf, 0.5},
    // the outlet on the chimney head's pages: the coefficients of the air entry (an air-flue
    // system's page shows it) and of the exit, and the roof pitch
    {kConcentric, OutletChecked, CHK_SKOPF, -1, Head, Outlet,
     [](COrvalinDoc &d) -> CWDouble & { return d.SKopf().m_Muendung.m_ZetaEintritt; }, 1226, "Zeta", kNaN,
     0.5},
    {kSingle, OutletChecked, CHK_SKOPF, -1, Head, Outlet,
     [](COrvalinDoc &d) -> CWDouble & { return d.SKopf().m_Muendung.m_ZetaAustritt; }, 1225, "Zeta", -kInf,
     1.0},
    {kSingle, OutletChecked, CHK_SKOPF, -1, Head, Outlet,
     [](COrvalinDoc &d) -> CWDouble & { return d.SKopf().m_Muendung.m_Alpha; }, 1220, "Dachneigung", kInf,
     30.0},
    // the chimney head's insulation outdoors: its resistance
    {kSingle, WithHeadInsulation, CHK_SKOPF, -1, Head, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.SKopf().m_Wdw; }, 1105, "Wärmedurchlaßwiderstand", kNaN,
     0.1},
    // the heat exchanger: its full-load draught and its inlet's size
    {kSingle, WithExchanger, CHK_WTAUSCHER, -1, Exchanger, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.WTauscher().m_PwVL; }, 1038, "notwendiger Förderdruck", kNaN,
     3.0},
    {kSingle, WithExchanger, CHK_WTAUSCHER, -1, Exchanger, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.WTauscher().m_DE; }, 1047, "Durchmesser", -kInf, 0.13},
    // the appliance's heat input, which follows from its output and efficiency
    {kSingle, nullptr, CHK_WAERME, -1, Boiler, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Waerme().GetAt(0)->m_Qf; }, 103, "Feuerungswärmeleistung",
     kNaN, 27.7842},
    // the connecting piece: the warm zone beside a ventilated room, and a fitting's angle (no
    // limits)
    {kSingle, nullptr, CHK_VERB, 0, Verb0, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_AnteilWarm; }, 4712, "Mantelfläche", kNaN,
     0.0},
    {kSingle, WithBend, CHK_VERB, 0, Verb0, Verb0Fittings,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_Zeta.Eintrag(0).m_Winkel; }, 1149,
     "Winkel", kNaN, 45.0},
    // the lower chimney section: a transition coefficient entered by hand (no limits)
    {kSingle, WithEnteredTransition, CHK_SCHORN, 1, Schorn1, Schorn1Fittings,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(1)->m_Zeta.m_GKZeta; }, 1105,
     "Wert im markierten Feld", kNaN, 0.3},
    // the room's duct: the angle of one of its own fittings
    {kSingle, WithRoomDuct, CHK_AUFRAUM, -1, Room, RoomDuctFittings,
     [](COrvalinDoc &d) -> CWDouble & { return d.AufRaum().m_VerbLuft.m_Zeta.Eintrag(0).m_Winkel; }, 1149,
     "Winkel", kInf, 45.0},
    // a shared chimney: a coefficient of an appliance's curves
    {kShared, nullptr, CHK_WAERME, -1, Boiler, BoilerCurves,
     [](COrvalinDoc &d) -> CWDouble & { return d.Waerme().GetAt(0)->m_Kennlinie.GetSatz(1).m_c0; }, 1235,
     "Wert im markierten Feld", kNaN, 130.0},
};

int SelectedIndex(COrvalinDoc &doc, int page) {
    return page == CHK_VERB ? doc.GetAktVerb() : page == CHK_SCHORN ? doc.GetAktSchorn() : -1;
}

// Each field of the table, saved into a file with a value that is no number and read back: the
// check names it on its component's page, as one with errors, its value and the file as they
// were. Beside each stands its twin, the same field with a finite number, which calculates.
TEST(FieldsThatAreNoNumbers, AFileThatHoldsOneIsRefusedOnTheFieldsPageAndKeepsItsBytes) {
    for (const Row &r : kRows) {
        for (const bool bad : {true, false}) {
            const double value = bad ? r.bad : r.good;
            SCOPED_TRACE(testing::Message() << r.file << ", field " << r.id << " of page " << r.page
                                            << (r.part ? " (its part)" : "") << " = " << value);
            orvtest::OpenedExample e(r.file);
            ASSERT_TRUE(e.opened);
            if (r.setup)
                r.setup(e.doc);
            ASSERT_EQ(r.owner(e.doc).GetOwnerStatus(), VRQ_OK);
            r.field(e.doc).SetValue(value);
            e.doc.SetBerechnet(false);
            g_BerechnungAktuell = 0;
            const std::string path = (e.folder.programFolder() / "Feld.ov").string();
            ASSERT_TRUE(e.doc.DoSave(path.c_str()));
            const std::vector<char> saved = Bytes(path);

            orvtest::OpenedExample back(r.file);
            ASSERT_TRUE(back.doc.OnOpenDocument(path.c_str()));
            COrvalinDoc &doc = back.doc;
            CVRQBase &owner = r.owner(doc);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(r.field(doc).GetValue()),
                      std::bit_cast<std::uint64_t>(value));
            ASSERT_EQ(owner.GetOwnerStatus(), VRQ_OK) << "the file says the page was left complete";

            const bool calculated = orvtest::CheckAndCalculate(doc);
            if (bad) {
                EXPECT_FALSE(calculated);
                EXPECT_FALSE(doc.IsCalculated());
                EXPECT_EQ(back.Page(), r.page);
                EXPECT_EQ(SelectedIndex(doc, r.page), r.index);
                ASSERT_EQ(back.env.ui.boxes.size(), 1u);
                EXPECT_EQ(back.env.ui.boxes[0].text,
                          r.box ? LoadStringId(186) + "\r\n\r\n" + r.box : LoadStringId(186));
                EXPECT_EQ(owner.GetOwnerStatus(), VRQ_FEHLER);
                EXPECT_EQ(std::bit_cast<std::uint64_t>(r.field(doc).GetValue()),
                          std::bit_cast<std::uint64_t>(value));
                // what its page shows: the field marked, its message in the prompt line; a
                // part's field on the part's own page, which counts as one with errors too
                CVRQBase &page = r.part ? *r.part(doc) : owner;
                EXPECT_EQ(page.GetOwnerStatus(), VRQ_FEHLER);
                CString messages;
                CIdList ids;
                EXPECT_NE(page.CheckLimits(&messages, &ids), 0);
                EXPECT_TRUE(Holds(ids, r.id)) << messages.c_str();
                if (r.name) {
                    EXPECT_NE(messages.Find(r.name), -1) << messages.c_str();
                }
            } else {
                EXPECT_TRUE(calculated);
                EXPECT_TRUE(doc.IsCalculated());
                EXPECT_EQ(back.Page(), 0);
                EXPECT_EQ(owner.GetOwnerStatus(), VRQ_OK);
            }
            EXPECT_EQ(Bytes(path), saved);
        }
    }
}

// The pages of a component left with OK, as the user leaves them.
template <class C> void TakeOver(C &component) {
    CPageList pages;
    component.CreatePages(&pages, nullptr);
    component.ApplyDialog(&pages, nullptr, nullptr);
}

struct HiddenRow {
    const char *file;
    void (*setup)(COrvalinDoc &); // the example as the row needs it, or null
    int page;                     // the page the check leads to
    int index;                    // the section it selects there, -1 for none
    CWDouble &(*value)(COrvalinDoc &);
    const char *name;                // how the message names it
    void (*takeOver)(COrvalinDoc &); // the pages of its component left with OK
};

const HiddenRow kHiddenRows[] = {
    // the basic data's gas constant of air and air temperature of the largest draught
    {kSingle, nullptr, CHK_GRUNDDATEN, -1,
     [](COrvalinDoc &d) -> CWDouble & { return d.AufBauE().GetGrunddaten().m_RL; }, "Gaskonstante Außenluft",
     [](COrvalinDoc &d) { TakeOver(d.AufBauE().GetGrunddaten()); }},
    {kSingle, nullptr, CHK_GRUNDDATEN, -1,
     [](COrvalinDoc &d) -> CWDouble & { return d.AufBauE().GetGrunddaten().m_T3; },
     "Außenlufttemperatur bei max. zulässigem Unterdruck",
     [](COrvalinDoc &d) { TakeOver(d.AufBauE().GetGrunddaten()); }},
    // the appliance's outlet: its area from its size, its length
    {kSingle, nullptr, CHK_WAERME, -1,
     [](COrvalinDoc &d) -> CWDouble & { return d.Waerme().GetAt(0)->m_AStutzen; }, "Querschnittsfläche",
     [](COrvalinDoc &d) { TakeOver(*d.Waerme().GetAt(0)); }},
    {kSingle, nullptr, CHK_WAERME, -1,
     [](COrvalinDoc &d) -> CWDouble & { return d.Waerme().GetAt(0)->m_LStutzen; }, "Länge Abgasstutzen",
     [](COrvalinDoc &d) { TakeOver(*d.Waerme().GetAt(0)); }},
    // the outlet's coefficient of the air entry, which a system without air supply prints and
    // its page does not show
    {kSingle, nullptr, CHK_SKOPF, -1,
     [](COrvalinDoc &d) -> CWDouble & { return d.SKopf().m_Muendung.m_ZetaEintritt; },
     "ζ-Eintritt Verbrennungsluft", [](COrvalinDoc &d) { TakeOver(d.SKopf()); }},
    // the wind pressure, which follows the outlet's position (its page shows it), in both kinds
    // of project
    {kSingle, nullptr, CHK_SKOPF, -1,
     [](COrvalinDoc &d) -> CWDouble & { return d.SKopf().m_Muendung.m_Winddruck; }, "Winddruck",
     [](COrvalinDoc &d) { TakeOver(d.SKopf()); }},
    {kShared, nullptr, CHK_SKOPF, -1,
     [](COrvalinDoc &d) -> CWDouble & { return d.SKopf().m_Muendung.m_Winddruck; }, "Winddruck",
     [](COrvalinDoc &d) { TakeOver(d.SKopf()); }},
    // the connecting piece's layer not in use, whose thickness the wall counts
    {kSingle, nullptr, CHK_VERB, 0,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_Wand.m_Schicht[2].m_Dicke; },
     "Schicht 3 - Wangendicke", [](COrvalinDoc &d) { TakeOver(*d.Verb().GetAt(0)); }},
    // the connecting piece's angle of its entry into the chimney
    {kSingle, nullptr, CHK_VERB, 0,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_EintrittWinkel; },
     "Winkel Einführung in den Schornstein", [](COrvalinDoc &d) { TakeOver(*d.Verb().GetAt(0)); }},
    // the zones as the pages do not show them: the room's rest of the connecting piece, the
    // lower chimney section's length outdoors beside its share entered
    {kSingle, nullptr, CHK_VERB, 0,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_AnteilRaum; },
     "Anteil Mantelfläche im Aufstellraum", [](COrvalinDoc &d) { TakeOver(*d.Verb().GetAt(0)); }},
    {kSingle, nullptr, CHK_SCHORN, 1,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(1)->m_LFrei; }, "gestreckte Länge im Freien",
     [](COrvalinDoc &d) { TakeOver(*d.Schorn().GetAt(1)); }},
    // the connecting piece's area and its length above the shaft
    {kSingle, nullptr, CHK_VERB, 0, [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_A; },
     "Querschnittsfläche", [](COrvalinDoc &d) { TakeOver(*d.Verb().GetAt(0)); }},
    {kSingle, nullptr, CHK_VERB, 0,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_LSchacht; },
     "getreckte Länge über Schacht", [](COrvalinDoc &d) { TakeOver(*d.Verb().GetAt(0)); }},
    // the lower chimney section's perimeter and its junction entry, which a single project's sum
    // takes as it stands
    {kSingle, nullptr, CHK_SCHORN, 1, [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(1)->m_U; },
     "Umfang", [](COrvalinDoc &d) { TakeOver(*d.Schorn().GetAt(1)); }},
    {kSingle, nullptr, CHK_SCHORN, 1,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(1)->m_Zeta.Eintrag(CZeta::kAbzweig).m_Zeta; },
     "Einzelwiderstand Zusammenführung", [](COrvalinDoc &d) { TakeOver(*d.Schorn().GetAt(1)); }},
    // the heat exchanger's inlet area
    {kSingle, WithExchanger, CHK_WTAUSCHER, -1,
     [](COrvalinDoc &d) -> CWDouble & { return d.WTauscher().m_AE; },
     "Abgasstutzen Eintritt - Querschnittsfläche", [](COrvalinDoc &d) { TakeOver(d.WTauscher()); }},
    // a shared chimney's room: the exponent of its draught, which follows the kind of room,
    // named with its room
    {kShared, nullptr, CHK_AUFRAUM, -1,
     [](COrvalinDoc &d) -> CWDouble & { return d.AufRaumMF().GetAt(1)->m_Exponent; },
     "Aufstellraum Nr. 2 - Exponent", [](COrvalinDoc &d) { TakeOver(*d.AufRaumMF().GetAt(0)); }},
};

// A value no page shows, saved into a file as no number and read back: the check names it in
// its message and leads to the page of its component, the file as it was; the page left with
// OK sets the value anew, and the project calculates. Beside each stands its twin, the value as
// the example has it, which calculates.
TEST(FieldsThatAreNoNumbers, AValueNoPageShowsIsNamedWithItsComponentsPageWhoseTakeOverSetsItAnew) {
    for (const HiddenRow &r : kHiddenRows) {
        for (const bool bad : {true, false}) {
            SCOPED_TRACE(testing::Message() << r.file << ", " << r.name << (bad ? "" : " (twin)"));
            orvtest::OpenedExample e(r.file);
            ASSERT_TRUE(e.opened);
            if (r.setup)
                r.setup(e.doc);
            const double kept = r.value(e.doc).GetValue();
            ASSERT_TRUE(std::isfinite(kept));
            if (bad)
                r.value(e.doc).SetValue(kNaN);
            e.doc.SetBerechnet(false);
            g_BerechnungAktuell = 0;
            const std::string path = (e.folder.programFolder() / "Verdeckt.ov").string();
            ASSERT_TRUE(e.doc.DoSave(path.c_str()));
            const std::vector<char> saved = Bytes(path);

            orvtest::OpenedExample back(r.file);
            ASSERT_TRUE(back.doc.OnOpenDocument(path.c_str()));
            COrvalinDoc &doc = back.doc;
            if (!bad) {
                EXPECT_TRUE(orvtest::CheckAndCalculate(doc));
                EXPECT_EQ(back.Page(), 0);
                EXPECT_EQ(Bytes(path), saved);
                continue;
            }
            EXPECT_FALSE(orvtest::CheckAndCalculate(doc));
            EXPECT_FALSE(doc.IsCalculated());
            EXPECT_EQ(back.Page(), r.page);
            EXPECT_EQ(SelectedIndex(doc, r.page), r.index);
            ASSERT_EQ(back.env.ui.boxes.size(), 1u);
            EXPECT_EQ(back.env.ui.boxes[0].text,
                      LoadStringId(186) + "\r\n\r\n" + r.name + ": keine gültige Zahl\r\n");
            EXPECT_TRUE(std::isnan(r.value(doc).GetValue()));
            EXPECT_EQ(Bytes(path), saved);

            r.takeOver(doc);
            // what it follows from, or the value of a new component: here what the file held
            EXPECT_NEAR(r.value(doc).GetValue(), kept, 1e-12 * std::max(1.0, std::fabs(kept)));
            back.env.ui.boxes.clear();
            EXPECT_TRUE(orvtest::CheckAndCalculate(doc));
            EXPECT_TRUE(doc.IsCalculated());
            for (const auto &b : back.env.ui.boxes)
                ADD_FAILURE() << b.text.c_str();
            EXPECT_EQ(Bytes(path), saved);
        }
    }
}

// A layer whose values follow the temperature from the material table: a value of that table
// that is no number is named (no page shows it) under the section's page, the file as it was;
// the layer's material chosen again fills the table anew. Its twin, the file as it came,
// calculates.
TEST(FieldsThatAreNoNumbers, AValueOfALayersMaterialTableIsNamedWithTheSectionsPage) {
    const std::filesystem::path file = std::filesystem::path(ORV_SOURCE_DIR) / "tests" / "data" / "document" /
                                       "Luft-Abgas-System-konzentrisch.ov1";
    for (const bool bad : {true, false}) {
        SCOPED_TRACE(bad ? "damaged" : "twin");
        orvtest::OpenedExample e(kSingle);
        ASSERT_TRUE(e.doc.OnOpenDocument(file.c_str()));
        CVerb &piece = *e.doc.Verb().GetAt(0);
        SCHICHT *tabled = nullptr;
        for (SCHICHT &layer : piece.m_Wand.m_Schicht)
            if (layer.m_nTabelle && !tabled)
                tabled = &layer;
        ASSERT_NE(tabled, nullptr);
        if (bad)
            tabled->m_Tab[1][ST_WLZ] = kNaN;
        e.doc.SetBerechnet(false);
        const std::string path = (e.folder.programFolder() / "Schicht.ov").string();
        ASSERT_TRUE(e.doc.DoSave(path.c_str()));
        const std::vector<char> saved = Bytes(path);

        orvtest::OpenedExample back(kSingle);
        ASSERT_TRUE(back.doc.OnOpenDocument(path.c_str()));
        EXPECT_EQ(orvtest::CheckAndCalculate(back.doc), !bad);
        if (bad) {
            EXPECT_EQ(back.Page(), CHK_VERB);
            ASSERT_EQ(back.env.ui.boxes.size(), 1u);
            EXPECT_EQ(back.env.ui.boxes[0].text,
                      LoadStringId(186) + "\r\n\r\n" + tabled->m_Name.GetValue() +
                          " - Stoffwerte der Materialtabelle: keine gültige Zahl\r\n");
        }
        EXPECT_EQ(Bytes(path), saved);
    }
}

struct DamagedRow {
    const char *file;
    void (*setup)(COrvalinDoc &);
    CWDouble &(*field)(COrvalinDoc &);
    int page;
    double bad;
};

const DamagedRow kDamagedRows[] = {
    {kSingle, nullptr, [](COrvalinDoc &d) -> CWDouble & { return d.SKopf().m_Muendung.m_ZetaEintritt; },
     CHK_SKOPF, kNaN},
    {kSingle, nullptr, [](COrvalinDoc &d) -> CWDouble & { return d.SKopf().m_Muendung.m_Winddruck; },
     CHK_SKOPF, kNaN},
    {kSingle, nullptr, [](COrvalinDoc &d) -> CWDouble & { return d.AufBauE().GetGrunddaten().m_GeoH; },
     CHK_GRUNDDATEN, kInf},
    {kSingle, WithExchanger, [](COrvalinDoc &d) -> CWDouble & { return d.WTauscher().m_DA; }, CHK_WTAUSCHER,
     -kInf},
    {kSingle, WithBend,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_Zeta.Eintrag(0).m_Winkel; }, CHK_VERB,
     kNaN},
    {kSingle, nullptr, [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_A; }, CHK_VERB, kNaN},
    {kShared, nullptr, [](COrvalinDoc &d) -> CWDouble & { return d.AufRaumMF().GetAt(2)->m_Exponent; },
     CHK_AUFRAUM, kInf},
    {kShared, nullptr, [](COrvalinDoc &d) -> CWDouble & { return d.SKopf().m_Muendung.m_ZetaAustritt; },
     CHK_SKOPF, kNaN},
};

// A project saved after a calculation, its file damaged afterwards in one value of its input:
// it opens as not calculated (in a window and for the print request alike), so that no result
// stands or is printed beside a value that is no number, and the calculation names the value.
// The file keeps its bytes. Its twin, the file as saved, opens calculated.
TEST(FieldsThatAreNoNumbers, ACalculatedFileDamagedAfterItsSaveOpensNotCalculated) {
    for (const DamagedRow &r : kDamagedRows) {
        SCOPED_TRACE(testing::Message() << r.file << ", page " << r.page << " = " << r.bad);
        orvtest::OpenedExample e(r.file);
        ASSERT_TRUE(e.opened);
        if (r.setup)
            r.setup(e.doc);
        ASSERT_TRUE(orvtest::CheckAndCalculate(e.doc));
        const std::filesystem::path folder = e.folder.programFolder();
        const std::string saved = (folder / "Berechnet.ov").string(),
                          damaged = (folder / "Beschaedigt.ov").string();
        ASSERT_TRUE(e.doc.DoSave(saved.c_str()));
        // where the value stands in the file
        CWDouble &field = r.field(e.doc);
        const double kept = field.GetValue();
        field.SetValue(std::bit_cast<double>(kMarker));
        const std::string marked = (folder / "Markiert.ov").string();
        ASSERT_TRUE(e.doc.DoSave(marked.c_str()));
        field.SetValue(kept);
        std::vector<char> bytes = Bytes(saved);
        const size_t at = OffsetOfMarker(Bytes(marked));
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(Bytes(marked).size(), bytes.size());
        std::memcpy(&bytes[at], &r.bad, sizeof r.bad);
        {
            std::ofstream out(damaged, std::ios::binary);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }

        for (const bool print : {false, true}) {
            SCOPED_TRACE(print ? "print request" : "window");
            COrvalinDoc::SetPrintMode(print);
            orvtest::OpenedExample twin(r.file);
            EXPECT_TRUE(twin.doc.OnOpenDocument(saved.c_str()));
            EXPECT_TRUE(twin.doc.IsCalculated());
            orvtest::OpenedExample back(r.file);
            EXPECT_TRUE(back.doc.OnOpenDocument(damaged.c_str()));
            COrvalinDoc::SetPrintMode(false);
            EXPECT_FALSE(back.doc.IsCalculated());
            EXPECT_EQ(std::bit_cast<std::uint64_t>(r.field(back.doc).GetValue()),
                      std::bit_cast<std::uint64_t>(r.bad));
            if (!print) {
                EXPECT_FALSE(orvtest::CheckAndCalculate(back.doc));
                EXPECT_EQ(back.Page(), r.page);
                EXPECT_FALSE(back.doc.IsCalculated());
            }
        }
        EXPECT_EQ(Bytes(damaged), bytes);
    }
}

// Whatever a component's choices make its range check look at, and whatever else of its record
// a calculation or a printout takes as it stands (fields without limits among them), a value
// there that is no number is named by the input check with the field (or part) its page marks
// for it; a finite value out of its limits is not, and where the range check does not look at
// it, its page does not either. Every component of both examples, with the device, the opening
// in both shapes, a connecting piece and a chimney section with their zones entered as lengths,
// a chimney section of each construction kind, the head's insulation from layers and the outlet
// with obstacles.
TEST(FieldsThatAreNoNumbers, EveryValueTheRangeCheckLooksAtIsNamedWhenItIsNoNumber) {
    for (const char *file : {kSingle, kShared}) {
        for (int variant = 0; variant < 4; ++variant) {
            SCOPED_TRACE(testing::Message() << file << ", variant " << variant);
            orvtest::OpenedExample e(file);
            ASSERT_TRUE(e.opened);
            COrvalinDoc &doc = e.doc;
            std::vector<CVRQBase *> owners;
            if (!doc.IsMehrfach()) {
                if (variant == 1)
                    WithRoundOpening(doc);
                else
                    WithOpening(doc);
                owners.push_back(&doc.AbgasAbluft());
                WithDevice(doc);
                owners.push_back(&doc.NebenLuft());
            }
            owners.push_back(&doc.AufBauE().GetGrunddaten());
            owners.push_back(&doc.AufRaum());
            for (int i = 0; i < doc.AufRaumMF().GetSize(); ++i)
                owners.push_back(doc.AufRaumMF().GetAt(i));
            for (int i = 0; i < doc.Waerme().GetSize(); ++i) {
                CWaerme &w = *doc.Waerme().GetAt(i);
                w.m_Teillast.SetValue(variant % 2);
                owners.push_back(&w);
            }
            for (int i = 0; i < doc.Verb().GetSize(); ++i) {
                CVerb &v = *doc.Verb().GetAt(i);
                v.m_LaengenEingabe = variant == 2;
                owners.push_back(&v);
            }
            for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
                CSchorn &s = *doc.Schorn().GetAt(i);
                s.m_LaengenEingabe = variant == 2;
                s.m_Bauart = variant == 3 ? 1 + i % 3 : s.m_Bauart;
                s.m_Zeta.m_GKModus.SetValue(static_cast<short>(variant));
                owners.push_back(&s);
            }
            if (variant == 1)
                doc.AufRaum().SetDefaultVerbLuft();
            CSKopf &head = doc.SKopf();
            head.m_DaemmArt.SetValue(1);
            head.m_WdwAusSchichten = variant % 2;
            head.m_Muendung.m_Hindernis.SetValue(static_cast<short>(variant % 2));
            owners.push_back(&head);
            owners.push_back(&head.m_Muendung);
            doc.WTauscher().m_FormE.SetValue(static_cast<short>(variant % 3));
            doc.WTauscher().m_Teillast = variant % 2;
            owners.push_back(&doc.WTauscher());
            for (CVRQBase *owner : owners) {
                // each value once, with the part whose page shows it and whether the range check
                // looks at it
                struct Field {
                    CWerte *value;
                    CVRQBase *part;
                    bool ranged;
                };
                std::vector<Field> fields;
                const auto add = [&fields](CVRQBase &of, CVRQBase *part) {
                    for (const bool ranged : {true, false})
                        for (CWerte *v : ranged ? of.RangeCheckedValues() : of.OtherNumbers())
                            if (std::none_of(fields.begin(), fields.end(),
                                             [v](const Field &f) { return f.value == v; }))
                                fields.push_back({v, part, ranged});
                };
                add(*owner, nullptr);
                for (CVRQBase *part : owner->RangeCheckedParts())
                    add(*part, part);
                ASSERT_FALSE(fields.empty());
                // a page's check may carry a value into others (the room's share into the warm
                // zone's): every field is put back after each
                std::vector<double> kept;
                for (const Field &f : fields)
                    if (auto *d = dynamic_cast<CWDouble *>(f.value))
                        kept.push_back(d->GetValue());
                const auto putBack = [&] {
                    size_t k = 0;
                    for (const Field &f : fields)
                        if (auto *d = dynamic_cast<CWDouble *>(f.value))
                            d->SetValue(kept[k++]);
                };
                for (const Field &f : fields) {
                    auto *d = dynamic_cast<CWDouble *>(f.value);
                    if (!d)
                        continue;
                    SCOPED_TRACE(testing::Message()
                                 << "field " << f.value->GetControlId() << (f.part ? " of a part" : "")
                                 << (f.ranged ? "" : " (other)"));
                    CVRQBase &page = f.part ? *f.part : *owner;
                    const double keep = d->GetValue();
                    const double minimum = d->GetMin(), maximum = d->GetMax();
                    const int id = f.part ? kFieldOnPartPage : f.value->GetControlId();
                    d->SetValue(kNaN);
                    CIdList numbers, limits;
                    EXPECT_NE(owner->CheckNumbers(nullptr, &numbers), 0);
                    // once, also where the range check looks at it too
                    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), id), 1);
                    EXPECT_TRUE(owner->HoldsNoNumber());
                    if (f.part) {
                        EXPECT_EQ(f.part->GetOwnerStatus(), VRQ_FEHLER);
                    }
                    // its page marks it, or sets it anew from what the page shows
                    page.CheckLimits(nullptr, &limits);
                    EXPECT_TRUE(Holds(limits, f.value->GetControlId()) || std::isfinite(d->GetValue()));
                    // far beyond its limits, but a number
                    putBack();
                    d->SetLimits(minimum, maximum);
                    d->SetValue(std::max(maximum, keep) + 1000.0);
                    numbers.clear();
                    owner->CheckNumbers(nullptr, &numbers);
                    EXPECT_FALSE(Holds(numbers, id));
                    EXPECT_FALSE(owner->HoldsNoNumber());
                    // what the page's check adds for the values the range check does not look at
                    // leaves a number as it is, whatever its limits
                    if (!f.ranged) {
                        EXPECT_EQ(page.CheckOtherNumbers(nullptr, nullptr), 0);
                    }
                    putBack();
                    // the limits that follow other values (the height's from the length) again
                    owner->CheckLimits(nullptr, nullptr);
                    putBack();
                }
            }
        }
    }
}

// A shared chimney's rooms share one page: the check marks every room at fault and its message
// names each value at fault with its room, rooms that are only marked (the page's own record,
// which its take-over marks for another room's fault) not among them; a room at fault in one
// value is named once.
TEST(FieldsThatAreNoNumbers, EveryRoomAtFaultIsNamedWithItsRoom) {
    struct Case {
        void (*damage)(COrvalinDoc &);
        const char *names;
        int atFault[3];
    };
    const Case cases[] = {
        {[](COrvalinDoc &d) {
             d.AufRaumMF().GetAt(0)->m_PlRef.SetValue(-kInf);
             d.AufRaumMF().GetAt(2)->m_Exponent.SetValue(kNaN);
         },
         "Aufstellraum Nr. 3 - notwendiger Förderdruck Zuluft: keine gültige Zahl\r\n"
         "Aufstellraum Nr. 1 - Exponent: keine gültige Zahl\r\n",
         {VRQ_FEHLER, VRQ_OK, VRQ_FEHLER}},
        {[](COrvalinDoc &d) {
             d.AufRaumMF().GetAt(0)->SetOwnerStatus(VRQ_FEHLER);
             d.AufRaumMF().GetAt(1)->m_PlRef.SetValue(kInf);
         },
         "Aufstellraum Nr. 2 - notwendiger Förderdruck Zuluft: keine gültige Zahl\r\n",
         {VRQ_FEHLER, VRQ_FEHLER, VRQ_OK}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.names);
        orvtest::OpenedExample e(kShared);
        ASSERT_TRUE(e.opened);
        c.damage(e.doc);
        e.doc.SetBerechnet(false);
        EXPECT_FALSE(orvtest::CheckAndCalculate(e.doc));
        EXPECT_EQ(e.Page(), CHK_AUFRAUM);
        ASSERT_EQ(e.env.ui.boxes.size(), 1u);
        EXPECT_EQ(e.env.ui.boxes[0].text, LoadStringId(186) + "\r\n\r\n" + c.names);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(e.doc.AufRaumMF().GetAt(i)->GetOwnerStatus(), c.atFault[i]) << i;
    }
}

} // namespace fields_no_numbers
