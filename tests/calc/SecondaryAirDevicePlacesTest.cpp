// The secondary-air device at every place the device page offers, in the shipped
// single-occupancy example (gas boiler; connecting piece 1 m; chimney sections 1.5 m and
// 6.5 m; room-air dependent, the installation room's draught 3.00 Pa). What the boiler gets in a
// run of the largest draught is what the device holds at its junction plus the draught of every
// section between the boiler and the device (chimney sections included) less their
// resistances; a room-sealed boiler takes its air from outside, so the room's draught that the
// device draws against comes on top of it. Figures by hand from the runs:
// - The connecting piece adds 6.48 Pa of draught at full and 5.00 Pa at part load in those runs;
//   the first chimney section 6.96 / 6.60 Pa.
// - A device between the chimney sections (group 6: a1 48, a2 1260) at a0 22, the boiler's limit
//   30 Pa: the device holds 22.30 / 22.04 Pa (22 + 48 m + 1260 m² at 1.615 / 0.261 g/s and its
//   junction's loss), so the boiler gets 22.30 + 6.96 + 6.48 = 35.74 Pa at full and
//   22.04 + 6.60 + 5.00 = 33.64 Pa at part load: too much at 30 Pa, within 36 / 34 Pa.
// - The boiler needs 16.03 / 12.18 Pa at the chimney's entry in the normal runs, 5.68 / 5.36 Pa
//   less above the first section: a device there set at a0 10 opens at 10.34 Pa.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

#include "../document/DocumentTestSupport.h"
#include "DeviceRunRecords.h"
#include "ShippedTables.h"
#include "appliances/CAufRaum_MF.h"
#include "appliances/CVerbLuft.h"
#include "appliances/CWaerme.h"
#include "calc/CInputCheck.h"
#include "calc/CMassnahmenText.h"
#include "calc/CMultiCalculation.h"
#include "calc/CSingleCalculation.h"
#include "components/CErgebnis_MF.h"
#include "components/CNebWerte.h"
#include "components/CNebenLuft.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "model/CAufBauE.h"
#include "model/CRechnen.h"
#include "model/ModelPages.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CFile.h"
#include "resources/StringTable.h"

namespace devplaces {

using orvtest::SplitSection;

constexpr int kGruppe6 = 5; // a1 48, a2 1260
constexpr double kPfvVoll = -6.48, kPfvTeil = -5.00;

// A room-sealed boiler with a separate combustion-air pipe of 1 m and 0.1 m on every section
// that carries one, typed on its page: its own supply needs a P_B of its own.
void TypeOwnPipes(COrvalinDoc &doc) {
    std::vector<CRohr *> carriers;
    for (const auto &v : doc.Verb())
        carriers.push_back(v.get());
    for (const auto &s : doc.Schorn())
        carriers.push_back(s.get());
    for (CRohr *r : carriers) {
        auto *pipe = dynamic_cast<CVerbLuft *>(r->GetVerbLuft());
        if (!pipe)
            continue;
        pipe->m_Laenge.SetText("1");
        pipe->OnValueEdited(&pipe->m_Laenge);
        pipe->m_Durchmesser.SetText("0.1");
        pipe->OnValueEdited(&pipe->m_Durchmesser);
        pipe->ComputeCrossSection();
        r->SetOwnerStatus(r->CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
    }
}

// The example with the device at the place (0-6), its sections as the page asks for them; a
// room-sealed boiler with a combustion-air pipe of its own where asked.
void Place(COrvalinDoc &doc, int ort, bool roomSealed, bool ownPipe = false) {
    CAufBauE &a = doc.AufBauE();
    a.m_Zuluft.SetValue(roomSealed ? 1 : 0);
    if (ownPipe)
        a.m_Config.SetValue(static_cast<int>(0x20001000));
    a.m_Nebenluft.SetValue(1);
    a.m_NebenluftOrt.SetValue(ort);
    if (ort == 1)
        a.m_AbsVerb.SetValue(1);
    if (ort == 2)
        a.m_AbsVerb.SetValue(2);
    if (ort == 6)
        a.m_AbsSchorn.SetValue(2);
    doc.BuildSingleStructure();
    if (ort == 1)
        SplitSection(*doc.Verb().GetAt(0), *doc.Verb().GetAt(1), 0.5);
    if (ort == 2) {
        SplitSection(*doc.Verb().GetAt(0), *doc.Verb().GetAt(1), 0.4);
        SplitSection(*doc.Verb().GetAt(1), *doc.Verb().GetAt(2), 0.5);
    }
    if (ort == 6)
        SplitSection(*doc.Schorn().GetAt(1), *doc.Schorn().GetAt(2), 3.0 / 6.5);
    doc.BuildSingleStructure();
    if (ownPipe)
        TypeOwnPipes(doc);
}

struct Device {
    int group = kGruppe6;
    double a0 = 10.0;
};

// Calculates the placed example with the device and the boiler's largest draught at full and
// part load; checked first as the calculate command checks it (which sets the flow safety
// coefficient the make-up calls for) where asked.
void Calculate(orvtest::OpenedExample &e, Device d, double limit, double limitTeil, bool checked = false) {
    COrvalinDoc &doc = e.doc;
    CWaerme &w = *doc.Waerme().GetAt(0);
    w.m_PuMaxFlag.SetValue(1);
    w.m_PuMax.SetValue(limit);
    w.m_PuMax_TL.SetValue(limitTeil);
    CNebenLuft &nl = doc.NebenLuft();
    nl.m_NLGruppe.SetValue(d.group);
    nl.OnValueEdited(&nl.m_NLGruppe);
    nl.m_a0.SetValue(d.a0);
    nl.SetOwnerStatus(VRQ_OK);
    ASSERT_TRUE(doc.IsNebenLuftPlaced());
    if (checked) {
        ASSERT_TRUE(orvtest::CheckAndCalculate(doc));
    } else {
        CSingleCalcData data;
        CSingleCalculation(doc, data).CalculateSingle();
    }
    ASSERT_TRUE(doc.IsCalculated());
    for (const auto &b : e.env.ui.boxes)
        ADD_FAILURE() << b.text.c_str();
}

const auto Record = orvtest::RunRecord;
const auto Set = orvtest::DeviceSet;

// What the boiler gets in a run of the largest draught: its limit less the run's margin.
double BoilerDraught(const CErgebnis &r, double limit) {
    return limit - (r.m_Pze - r.m_Pz);
}

// What the boiler's need carries between its outlet and the junction at the place, from the
// run's records: the outlet's transition loss (0 where the outlet is no narrower than the
// piece), the resistance less the draught of every connecting piece below the device, less the
// draught of every chimney section below it.
double CarriedBelow(COrvalinDoc &doc, int ort, int k) {
    double carried = doc.Waerme().GetAt(0)->GetFaelle(0).GetAt(k)->m_PR.GetValue();
    const int nVerb = ort <= 2 ? ort : doc.Verb().GetSize();
    for (int i = 0; i < nVerb; ++i) {
        const CRechnen &r = *doc.Verb().GetAt(i)->GetRechnenS(k);
        carried += r.m_PR.GetValue() - r.m_PH.GetValue();
    }
    for (int i = 0; i < (ort == 5 ? 1 : ort == 6 ? 2 : 0); ++i) {
        const CRechnen &r = *doc.Schorn().GetAt(i)->GetRechnenS(k);
        carried -= r.m_PH.GetValue() - r.m_PR.GetValue();
    }
    return carried;
}

// What the flue gas gains as it slows down into the junction's area from the component right
// below (negative where it speeds up): behind the boiler from the outlet into the piece, above
// the connecting piece's entry from the piece into the chimney; nothing where the areas are
// equal (between sections of one size).
double GainAtPlace(COrvalinDoc &doc, int ort, int code) {
    if (ort == 0) {
        const CWaerme &w = *doc.Waerme().GetAt(0);
        const CRechnen &out = *w.GetFaelle(0).GetAt(doc.SKopf().FindErgebnis(code));
        return orvtest::GainIntoJunction(out.m_Rho.GetValue(), out.m_W.GetValue(), w.m_AStutzen.GetValue(),
                                         doc.Verb().GetAt(0)->m_A.GetValue());
    }
    return ort == 3 || ort == 4 ? orvtest::GainIntoChimney(doc, code) : 0.0;
}

// A device above the first chimney section holds the draught at its own height: the section's
// draught below it reaches the boiler on top of what the device holds, in the runs of the
// largest draught as in the normal runs (where the device's setting follows what the boiler
// needs there, less that draught). Set at a0 22 it lets the boiler get 35.74 / 33.64 Pa, which
// a limit of 30 Pa does not allow and one of 36 / 34 Pa does; set at a0 10 it opens at the
// boiler's need above the section, 10.34 Pa, and a limit of 30 Pa holds.
TEST(SecondaryAirDevicePlaces, AboveAChimneySectionTheSectionsDraughtReachesTheBoiler) {
    const struct {
        const char *name;
        double a0, limit, limitTeil;
        double pset, boilerFull, boilerPart;
        bool met;
    } cases[] = {
        {"a0 22, 30 Pa", 22.0, 30.0, 30.0, 22.0, 35.74, 33.64, false},
        {"a0 22, 36 / 34 Pa", 22.0, 36.0, 34.0, 22.0, 35.74, 33.64, true},
        {"a0 10, 30 Pa", 10.0, 30.0, 30.0, 10.34, 0.0, 0.0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        Place(doc, 5, false);
        Calculate(e, {kGruppe6, c.a0}, c.limit, c.limitTeil);
        EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, c.met);
        const CSchorn &below = *doc.Schorn().GetAt(0);
        for (auto [load, limit, pfv, boiler] :
             {std::tuple<int, double, double, double>{LF_VOLLLAST, c.limit, kPfvVoll, c.boilerFull},
              {LF_TEILLAST, c.limitTeil, kPfvTeil, c.boilerPart}}) {
            SCOPED_TRACE(load);
            const int code = load | LF_NEBENLUFT | LF_MAX_UNTERDRUCK;
            const CErgebnis *max = Record(doc, code);
            const CNebWerte *set = Set(doc, code);
            ASSERT_TRUE(max && set);
            ASSERT_GT(set->m_dMNL, 0.0);
            EXPECT_NEAR(set->m_dPset, c.pset, 0.01);
            // the chimney section below the device, in that run: its draught as the chimney's
            // pressure balance counts it
            const CRechnen *rec = below.GetRechnenS(doc.SKopf().FindErgebnis(code));
            ASSERT_TRUE(rec);
            const double section = rec->m_dDruck3;
            EXPECT_NEAR(section, load == LF_VOLLLAST ? 6.96 : 6.60, 0.01);
            const double gets = set->m_dPNL + section - pfv;
            EXPECT_NEAR(BoilerDraught(*max, limit), gets, 0.01);
            if (boiler > 0.0) {
                EXPECT_NEAR(gets, boiler, 0.01);
            }
            EXPECT_EQ(max->m_Bedingung[BED_MAXZUG] != 0, gets <= limit + 0.005);
            // in the normal run the boiler gets at least what it needs there
            if (const CErgebnis *normal = Record(doc, load | LF_NEBENLUFT)) {
                EXPECT_TRUE(normal->m_Bedingung[BED_DRUCK]);
            }
        }
    }
}

// The same between the second and the third chimney section (the 6.5 m section split into
// 3.0 m and 3.5 m): both sections below the device reach the boiler. Set at a0 8 the device
// holds 8.57 / 8.15 Pa above 4.5 m of chimney that draws 20.04 / 18.99 Pa: the boiler gets
// 8.57 + 20.04 + 6.48 = 35.09 Pa at full and 8.15 + 18.99 + 5.00 = 32.15 Pa at part load, too
// much at 30 Pa.
TEST(SecondaryAirDevicePlaces, AboveTwoChimneySectionsBothReachTheBoiler) {
    orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    Place(doc, 6, false);
    ASSERT_EQ(doc.Schorn().GetSize(), 3);
    Calculate(e, {kGruppe6, 8.0}, 30.0, 30.0);
    EXPECT_EQ(doc.SKopf().AllConditionsMet(), 0);
    for (auto [load, pfv, boiler] :
         {std::tuple<int, double, double>{LF_VOLLLAST, kPfvVoll, 35.09}, {LF_TEILLAST, kPfvTeil, 32.15}}) {
        SCOPED_TRACE(load);
        const int code = load | LF_NEBENLUFT | LF_MAX_UNTERDRUCK;
        const int k = doc.SKopf().FindErgebnis(code);
        const CErgebnis *max = Record(doc, code);
        const CNebWerte *set = Set(doc, code);
        ASSERT_TRUE(max && set);
        ASSERT_GT(set->m_dMNL, 0.0);
        // the draught of the two sections below the device, summed as the balance sums it
        const CRechnen *second = doc.Schorn().GetAt(1)->GetRechnenS(k);
        ASSERT_TRUE(second);
        const double sections = second->m_dDruck3;
        EXPECT_GT(sections, doc.Schorn().GetAt(0)->GetRechnenS(k)->m_dDruck3 + 5.0);
        const double gets = set->m_dPNL + sections - pfv;
        EXPECT_NEAR(BoilerDraught(*max, 30.0), gets, 0.01);
        EXPECT_NEAR(gets, boiler, 0.01);
        EXPECT_EQ(max->m_Bedingung[BED_MAXZUG], 0);
    }
}

// A room-sealed boiler takes its air from outside; the device draws from the installation room,
// whose draught P_L belongs to the device's balance. Only the device's own air crosses the room
// (the boiler's never does), so P_L is the room's figure times (mNL / 0.9 / mG)^1.5: nothing while
// the device is shut, never the figure at rest. The junction holds P_NL + P_L against outside,
// and the boiler's outlet lies that much and the connecting piece's 6.48 Pa below its intake (its
// own supply needs nothing here), and its flue gas's gain as it slows down from the connecting
// piece into the chimney's area at the junction (0.17 Pa) on top. Above the connecting piece's
// entry at a0 17 and 27 Pa, the room's figure 3.00 Pa: the boiler gets P_NL + P_L + 6.48 + 0.17 =
// 19.73 + 3.12 + 6.48 + 0.17 = 29.50 Pa, 2.50 Pa too much (with the boiler's own air counted in
// the room's draught it was 32.27 Pa); at part load within 27 Pa. A room at the outside's
// pressure gets 27.32 Pa, a tighter room more, never less; at 33 Pa the installation holds by
// 3.50 Pa.
TEST(SecondaryAirDevicePlaces, ARoomSealedBoilerIsJudgedAgainstItsOwnIntake) {
    const struct {
        double room, limit;
        double fullMargin; // by hand, where given
        bool met;
    } cases[] = {{3.0, 27.0, 27.0 - 29.50, false},
                 {0.0, 27.0, -0.32, false},
                 {6.0, 27.0, 99.0, false},
                 {3.0, 33.0, 33.0 - 29.50, true}};
    double marginAt3 = 0.0;
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.room << " Pa, " << c.limit << " Pa");
        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        doc.AufRaum().m_Pl.SetValue(c.room);
        Place(doc, 4, true);
        Calculate(e, {kGruppe6, 17.0}, c.limit, c.limit);
        EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, c.met);
        for (auto [load, pfv] : {std::pair<int, double>{LF_VOLLLAST, kPfvVoll}, {LF_TEILLAST, kPfvTeil}}) {
            SCOPED_TRACE(load);
            const int code = load | LF_NEBENLUFT | LF_MAX_UNTERDRUCK;
            const CErgebnis *max = Record(doc, code);
            const CNebWerte *set = Set(doc, code);
            const CErgebnis *without = Record(doc, load | LF_MAX_UNTERDRUCK);
            ASSERT_TRUE(max && set && without);
            // the boiler's own supply, as without the device; the room's draught is the device's
            EXPECT_EQ(max->m_PB, without->m_PB);
            EXPECT_EQ(max->m_PB, 0.0);
            // the room's draught of the device's air alone
            const double mG = doc.Waerme().GetAt(0)->GetMassenstrom(code);
            EXPECT_NEAR(set->m_dPL, c.room * std::pow(set->m_dMNL / 0.9 / mG, 1.5), 1e-6);
            // the junction against outside is the chimney's draught there
            EXPECT_NEAR(max->m_Pz, set->m_dPNL + set->m_dPL, 0.01);
            const double gets = max->m_Pz - pfv - max->m_PB + orvtest::GainIntoChimney(doc, code);
            EXPECT_NEAR(BoilerDraught(*max, c.limit), gets, 0.01);
            EXPECT_EQ(max->m_Bedingung[BED_MAXZUG] != 0, gets <= c.limit + 0.005);
            if (load == LF_VOLLLAST && c.fullMargin != 99.0) {
                EXPECT_NEAR(max->m_Pze - max->m_Pz, c.fullMargin, 0.01);
            }
            if (load == LF_VOLLLAST && c.room == 3.0 && c.limit == 27.0)
                marginAt3 = max->m_Pze - max->m_Pz;
            if (load == LF_VOLLLAST && c.room == 6.0) {
                EXPECT_LT(max->m_Pze - max->m_Pz, marginAt3);
            }
            // the normal run: what its supply needs is the boiler's own as well
            if (const CErgebnis *normal = Record(doc, load | LF_NEBENLUFT)) {
                EXPECT_EQ(normal->m_PB, Record(doc, load)->m_PB);
            }
        }
    }
}

// The check that ties the two together, at every place the device page offers (the sections
// split as it asks), room-air dependent and room-sealed, at full and part load: as the device's
// air goes to nothing (a0 just below what opens it in the run of the largest draught), what the
// boiler gets with the device comes to what it gets without it. A device that lets in a little
// air cannot take more than a little draught off the boiler.
TEST(SecondaryAirDevicePlaces, ADeviceThatLetsInLittleAirLeavesTheBoilerTheDraughtItHadWithoutIt) {
    // the boiler tolerates 20 Pa: the chimney draws more, so that the device opens in the runs
    // of the largest draught
    constexpr double kLimit = 20.0;
    for (int ort = 0; ort <= 6; ++ort) {
        for (bool sealed : {false, true}) {
            for (int load : {LF_VOLLLAST, LF_TEILLAST}) {
                SCOPED_TRACE(::testing::Message() << "place " << ort << (sealed ? ", room-sealed" : "")
                                                  << (load == LF_VOLLLAST ? ", full load" : ", part load"));
                const int code = load | LF_NEBENLUFT | LF_MAX_UNTERDRUCK;
                // a0 between one that opens the device (lo) and one that keeps it shut (hi)
                double lo = 0.0, hi = 60.0, flow = 0.0, with = 0.0, without = 0.0;
                for (int step = 0; step < 30; ++step) {
                    const double a0 = (lo + hi) / 2.0;
                    orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
                    ASSERT_TRUE(e.opened);
                    Place(e.doc, ort, sealed);
                    Calculate(e, {kGruppe6, a0}, kLimit, kLimit);
                    const CNebWerte *set = Set(e.doc, code);
                    if (!set || !(set->m_dMNL > 0.0)) {
                        hi = a0;
                        continue;
                    }
                    lo = a0;
                    flow = set->m_dMNL;
                    with = BoilerDraught(*Record(e.doc, code), kLimit);
                    without = BoilerDraught(*Record(e.doc, load | LF_MAX_UNTERDRUCK), kLimit);
                    if (flow < 1e-5)
                        break;
                }
                // a little air: at most 0.01 g/s against some 7 to 13 g/s of flue gas
                ASSERT_GT(flow, 0.0);
                ASSERT_LT(flow, 1e-5);
                EXPECT_GT(without, kLimit);
                EXPECT_NEAR(with, without, 0.15);
            }
        }
    }
}

// Wherever the device sits, whatever it lets in: in every run it opens in, what the boiler gets
// is at most what it gets in the same load's run without the device (a device only lets air in
// and lowers the draught), every figure of the run is a finite number of a sensible size (the
// balance comes to rest), and the verdict follows the boiler's figure. Over the places 0-6 (the
// shipped boiler's outlet, 0.005 m², is narrower than the connecting piece, 0.0133 m², and that
// narrower than the chimney, 0.0154 m²), groups 1-6 at a0 5, the room's figure from 0 to
// 100 Pa, both make-ups and both loads, the boiler tolerating 40 Pa. (Behind the outlet the
// section credited the device's air with the outlet's speed: its gain grew with the square of
// the air's flow, the boiler got up to 44 Pa more than without the device, and with a small room
// figure the balance ran away to some 10^12 kg/s.)
class DeviceOpen : public ::testing::TestWithParam<int> {};

TEST_P(DeviceOpen, NeverGivesTheBoilerMoreThanWithoutItAndComesToRest) {
    const int ort = GetParam();
    constexpr double kLimit = 40.0;
    int opened = 0;
    for (bool sealed : {false, true}) {
        for (int group = 0; group <= 5; ++group) {
            for (double room : {0.0, 0.5, 1.0, 3.0, 6.0, 100.0}) {
                SCOPED_TRACE(::testing::Message() << "place " << ort << (sealed ? ", room-sealed" : "")
                                                  << ", group " << group + 1 << ", room " << room);
                orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
                ASSERT_TRUE(e.opened);
                COrvalinDoc &doc = e.doc;
                doc.AufRaum().m_Pl.SetValue(room);
                Place(doc, ort, sealed);
                Calculate(e, {group, 5.0}, kLimit, kLimit);
                for (int load : {LF_VOLLLAST, LF_TEILLAST}) {
                    for (int kind : {0, static_cast<int>(LF_MAX_UNTERDRUCK)}) {
                        const int code = load | kind | LF_NEBENLUFT;
                        SCOPED_TRACE(code);
                        const CNebWerte *set = Set(doc, code);
                        const CErgebnis *with = Record(doc, code);
                        const CErgebnis *without = Record(doc, load | kind);
                        if (!set || !with || !(set->m_dMNL > 0.0))
                            continue;
                        ++opened;
                        ASSERT_TRUE(without);
                        auto sensible = [](double v, double bound) {
                            return std::isfinite(v) && std::fabs(v) < bound;
                        };
                        const double mG = doc.Waerme().GetAt(0)->GetMassenstrom(code);
                        EXPECT_TRUE(sensible(set->m_dMNL, 10.0 * mG)) << set->m_dMNL;
                        for (double v :
                             {set->m_dPNL, set->m_dPL, set->m_dPset, with->m_Pz, with->m_Pze, with->m_PB})
                            EXPECT_TRUE(sensible(v, 1000.0)) << v;
                        const int k = doc.SKopf().FindErgebnis(code);
                        std::vector<const CRohr *> sections;
                        for (int i = 0; i < doc.Verb().GetSize(); ++i)
                            sections.push_back(doc.Verb().GetAt(i));
                        for (int i = 0; i < doc.Schorn().GetSize(); ++i)
                            sections.push_back(doc.Schorn().GetAt(i));
                        for (const CRohr *s : sections) {
                            const CRechnen &r = *s->GetRechnenS(k);
                            for (double v : {r.m_PG.GetValue(), r.m_PR.GetValue(), r.m_PH.GetValue()})
                                EXPECT_TRUE(sensible(v, 1000.0)) << v;
                            EXPECT_TRUE(sensible(r.m_WE.GetValue(), 50.0));
                        }
                        // the boiler's figure (its margin to the need or to the limit) against the run
                        // without the device
                        const double margin = with->m_Pz - with->m_Pze;
                        EXPECT_LE(margin, without->m_Pz - without->m_Pze + 0.05);
                        if (kind) {
                            if (std::fabs(margin) > 0.01) {
                                EXPECT_EQ(with->m_Bedingung[BED_MAXZUG] != 0, margin < 0.0)
                                    << "the boiler gets " << kLimit + margin << " Pa";
                            }
                        } else if (margin > -0.005) {
                            EXPECT_NE(with->m_Bedingung[BED_DRUCK], 0);
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(opened, 0);
}

INSTANTIATE_TEST_SUITE_P(Places, DeviceOpen, ::testing::Range(0, 7));

// The device right behind the boiler ("hinter Feuerstätte") in the shipped example as shipped
// (room-air dependent, the room's figure 3.00 Pa, the boiler's outlet 0.08 m into the 0.13 m
// connecting piece), group 6 at a0 1. The junction lies at the piece's own area, and the device
// balances against the piece's static figure there: the flue gas's whole passage from the
// outlet into the piece is the boiler's, its transition loss W and its gain as it slows down,
// in the normal runs that set the device as in the runs of the largest draught. By hand from the
// runs' records:
// - The setting: in the full-load normal run the flue gas (13.26 g/s, 140 °C, rho 0.75994 kg/m³)
//   leaves the outlet (0.005027 m²) at 3.4713 m/s and slows down in the piece (0.013273 m²):
//   0.37997 * 3.4713² * (1 - (0.005027 / 0.013273)²) = 3.92 Pa gained. The boiler needs P_W
//   20.70 Pa plus its outlet's S_E W = 1.5 * 1.969 = 2.95 Pa, less that gain, at the junction:
//   19.73 Pa. At part load (6.84 g/s, 130 °C, rho 0.77951, 1.7457 m/s) 16.19 + 0.77 - 1.02 =
//   15.94 Pa. The device is set at 19.73 Pa (a0 1 below).
// - The full-load normal run: the device lets in 3.69 g/s and holds 19.731 + 48 * 0.003687 +
//   1260 * 0.003687² = 19.925 Pa, with its junction (1 - 0.3363) * 1.5 * 0.81482 * 1.5669² / 2
//   = 0.996 Pa 20.92 Pa; the boiler gets 20.92 - 2.95 + 3.92 = 21.89 Pa, its need and the
//   device's rise. At part load 1.80 g/s, 20.07 Pa, the boiler 20.07 - 0.77 + 1.02 = 20.32 Pa
//   (it needs 16.19).
// - The largest draught at full load (S_E 1; rho 0.75816, 3.4795 m/s: 3.93 Pa gained, W 1.97 Pa):
//   the device lets in 9.00 g/s and holds 19.731 + 0.432 + 0.102 = 20.27 Pa, with its junction
//   1.1107 * 0.86805 * 1.9322² / 2 = 1.800 Pa 22.07 Pa; the boiler gets 22.07 - 1.97 + 3.93 =
//   24.02 Pa. At part load 5.30 g/s, 20.57 Pa, the boiler 20.57 - 0.51 + 1.02 = 21.08 Pa.
// So every condition is met where the boiler tolerates 25 Pa, or 24.05 Pa, and no measure is
// named; at 24.00 Pa it gets 0.02 Pa too much, and at 23.8 Pa 0.22 Pa, and the measures text
// says the device opens at the underpressure the boiler needs in operation, which it does: a
// flatter characteristic or a weaker chimney is what is left (group 6 is the flattest). (Set at
// the old 23.65 Pa, P_W + S_E W with the gain left out, the device opened only where the boiler
// already had 24.7 Pa and it got 27.26 Pa in the largest draught.)
// The same made room-sealed on the make-up's page (S_E 1.2, so S_E W = 2.36 / 0.61 Pa; its own
// supply needs nothing): set at 20.70 + 2.36 - 3.92 = 19.14 Pa. The boiler takes its air from
// outside and gets the room's draught P_L on top, which comes only with the device's air: in the
// full-load normal run 7.15 g/s, P_NL 21.19 Pa, P_L 1.39 Pa, the boiler 21.19 + 1.39 - 2.36 +
// 3.92 = 24.14 Pa (its need, the device's rise 2.05 Pa and P_L); at part load 4.04 g/s, 19.83 +
// 1.60 - 0.61 + 1.02 = 21.83 Pa. A room-sealed installation has no ventilated installation
// room: the rest of the pieces' and sections' zones is the warm area (20 °C around them in the
// runs of the largest draught, not the room's 15 °C), the flue gas stays a little warmer and the
// device opens a little wider: in the largest draught 12.70 g/s, 22.72 + 3.30 - 1.97 + 3.93 =
// 27.98 Pa, and 8.28 g/s, 20.61 + 4.68 - 0.51 + 1.02 = 25.80 Pa: too much at 25 Pa, within 28.
TEST(SecondaryAirDevicePlaces, BehindTheBoilerTheFlueGasPassageIntoThePieceIsTheBoilers) {
    struct Load {
        int load;
        double mNL, boiler, mMax, boilerMax;
    };
    const struct {
        bool sealed;
        double setting;
        Load full, part;
        std::vector<std::pair<double, bool>> limits;
    } cases[] = {
        {false,
         19.73,
         {LF_VOLLLAST, 0.003687, 21.89, 0.009003, 24.02},
         {LF_TEILLAST, 0.001801, 20.32, 0.005297, 21.08},
         {{25.0, true}, {24.05, true}, {24.00, false}, {23.8, false}}},
        {true,
         19.14,
         {LF_VOLLLAST, 0.007147, 24.14, 0.012705, 27.98},
         {LF_TEILLAST, 0.004041, 21.83, 0.008281, 25.80},
         {{25.0, false}, {28.0, true}}},
    };
    for (const auto &c : cases) {
        for (auto [limit, met] : c.limits) {
            SCOPED_TRACE(::testing::Message() << (c.sealed ? "room-sealed, " : "") << limit);
            orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
            ASSERT_TRUE(e.opened);
            COrvalinDoc &doc = e.doc;
            ASSERT_NO_FATAL_FAILURE(orvtest::TakeMakeUp(doc, [&](CAufBauE &a) {
                a.m_Zuluft.SetValue(c.sealed ? 1 : 0);
                a.m_Nebenluft.SetValue(1);
                a.m_NebenluftOrt.SetValue(0);
            }));
            Calculate(e, {kGruppe6, 1.0}, limit, limit, true);
            EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, met);
            EXPECT_EQ(doc.AufBauE().GetGrunddaten().GetSe(), c.sealed ? 1.2 : 1.5);
            EXPECT_NEAR(doc.NebenLuft().GetEinstellwert(), c.setting, 0.005);
            for (const Load &l : {c.full, c.part}) {
                SCOPED_TRACE(l.load);
                const int k = doc.SKopf().FindErgebnis(l.load | LF_NEBENLUFT);
                const CErgebnis *normal = Record(doc, l.load | LF_NEBENLUFT);
                const CNebWerte *set = Set(doc, l.load | LF_NEBENLUFT);
                ASSERT_TRUE(normal && set);
                EXPECT_NEAR(set->m_dMNL, l.mNL, 2e-6);
                EXPECT_NEAR(set->m_dPset, c.setting, 0.005);
                const double room = c.sealed ? set->m_dPL - normal->m_PB : 0.0;
                EXPECT_NEAR(set->m_dPNL + room - CarriedBelow(doc, 0, k) +
                                GainAtPlace(doc, 0, l.load | LF_NEBENLUFT),
                            l.boiler, 0.01);
                EXPECT_NE(normal->m_Bedingung[BED_DRUCK], 0);
                const int code = l.load | LF_NEBENLUFT | LF_MAX_UNTERDRUCK;
                const CErgebnis *max = Record(doc, code);
                const CNebWerte *maxSet = Set(doc, code);
                ASSERT_TRUE(max && maxSet);
                EXPECT_NEAR(maxSet->m_dMNL, l.mMax, 2e-6);
                EXPECT_NEAR(BoilerDraught(*max, limit), l.boilerMax, 0.01);
                EXPECT_EQ(max->m_Bedingung[BED_MAXZUG] != 0, l.boilerMax < limit);
            }
            CString opensAtTheNeed = COrvalinDoc::GetInfoText(31);
            ASSERT_TRUE(opensAtTheNeed.Replace(
                "Nebenluftvorrichtung einer höheren Gruppe (flachere Kennlinie) wählen, ", ""));
            CSingleCalcData data;
            EXPECT_EQ(CMassnahmenText::GetMassnahmenTextE(doc, data), met ? CString() : opensAtTheNeed);
        }
    }
}

namespace {

// The make-ups of the sweep below.
enum MakeUp { kRoomAir, kRoomSealed, kOwnPipe };

} // namespace

// Every run the device opens in: at every place the device page offers, behind a boiler outlet
// narrower than the connecting piece (the shipped 0.08 m into 0.13 m), as wide as it and 1.5
// times as wide, groups 1-6, a0 1 / 5 / 17, the room's figure 0 / 3 / 6 Pa, room-air dependent,
// room-sealed, and room-sealed with a combustion-air pipe of its own (P_B above 0), both loads.
// W is what the boiler's need carries between its outlet and the junction, ΔP_v its flue gas's
// gain into the junction's area (both from the run's records).
// - Normal runs: the device's setting is the boiler's need at the junction in the booking the
//   largest draught uses, P_W + W - ΔP_v (a gain taken as it is, a loss with S_E, as the need
//   takes every change of speed), room-sealed with its own supply's P_B on top, or a0 where
//   that is more. So in each normal run the boiler's surplus P_NL - W + ΔP_v - P_W (- P_B) is at
//   least the device's rise P_NL - P_set, and exactly that in the run of the load that sets it;
//   its pressure condition holds.
// - Runs of the largest draught: the boiler gets no more than in the same run without the
//   device; it gets what the junction holds (room-sealed: with the room's draught, less its own
//   supply's P_B) less W plus ΔP_v; behind an outlet no wider than the piece it gets at least the
//   device's own characteristic at the flow it lets in (only flue gas flows between the outlet
//   and the device, slowing down, so no point where the air enters lies deeper below the room
//   than the outlet); the verdict follows the figure against the limit (27 Pa).
class DeviceBehindOutlets : public ::testing::TestWithParam<int> {};

TEST_P(DeviceBehindOutlets, TheLargestDraughtIsTheBoilersOwnAndNeverMoreThanWithoutTheDevice) {
    const int ort = GetParam();
    constexpr double kLimit = 27.0;
    int opened = 0, bounded = 0, failed = 0, decided = 0, ownSupply = 0;
    for (double outlet : {0.0, 1.0, 1.5}) {
        for (MakeUp makeUp : {kRoomAir, kRoomSealed, kOwnPipe}) {
            const bool sealed = makeUp != kRoomAir;
            for (int group = 0; group <= 5; ++group) {
                for (double a0 : {1.0, 5.0, 17.0}) {
                    for (double room : {0.0, 3.0, 6.0}) {
                        SCOPED_TRACE(::testing::Message()
                                     << "place " << ort << ", outlet " << (outlet == 0.0 ? "as shipped" : "x")
                                     << outlet << (makeUp == kRoomSealed ? ", room-sealed" : "")
                                     << (makeUp == kOwnPipe ? ", room-sealed with its own pipe" : "")
                                     << ", group " << group + 1 << ", a0 " << a0 << ", room " << room);
                        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
                        ASSERT_TRUE(e.opened);
                        COrvalinDoc &doc = e.doc;
                        doc.AufRaum().m_Pl.SetValue(room);
                        Place(doc, ort, sealed, makeUp == kOwnPipe);
                        CWaerme &w = *doc.Waerme().GetAt(0);
                        const double aPiece = doc.Verb().GetAt(0)->m_A.GetValue();
                        if (outlet > 0.0) {
                            w.m_Dhw.SetValue(doc.Verb().GetAt(0)->m_Dh.GetValue() * outlet);
                            w.OnValueEdited(&w.m_Dhw);
                        }
                        const double aOut = w.m_AStutzen.GetValue();
                        Calculate(e, {group, a0}, kLimit, kLimit);
                        const CNebenLuft &nl = doc.NebenLuft();
                        const double se = doc.AufBauE().GetGrunddaten().GetSe();
                        const double setting = nl.GetEinstellwert();
                        EXPECT_GE(setting, a0);
                        // the normal runs: each load's need at the junction against the setting
                        double largestNeed = -1e9;
                        int normalRuns = 0;
                        for (int load : {LF_VOLLLAST, LF_TEILLAST}) {
                            const int code = load | LF_NEBENLUFT;
                            SCOPED_TRACE(code);
                            const CNebWerte *set = Set(doc, code);
                            const CErgebnis *run = Record(doc, code);
                            if (!set || !run || !(set->m_dMNL > 0.0))
                                continue;
                            ++normalRuns;
                            const int k = doc.SKopf().FindErgebnis(code);
                            const double gain = GainAtPlace(doc, ort, code);
                            const double taken = gain > 0.0 ? gain : se * gain;
                            const double pw = load == LF_VOLLLAST ? w.m_Pw.GetValue() : w.m_Pw_TL.GetValue();
                            const double pb = sealed ? Record(doc, load)->m_PB : 0.0;
                            if (makeUp == kOwnPipe) {
                                EXPECT_GT(pb, 0.1);
                                ++ownSupply;
                            } else if (sealed) {
                                EXPECT_EQ(pb, 0.0);
                            }
                            EXPECT_NEAR(set->m_dPset, setting, 1e-9);
                            const double surplus = set->m_dPNL - CarriedBelow(doc, ort, k) + taken - pw - pb;
                            EXPECT_GE(surplus, set->m_dPNL - setting - 0.01);
                            largestNeed = std::max(largestNeed, set->m_dPNL - surplus);
                            EXPECT_NE(run->m_Bedingung[BED_DRUCK], 0);
                        }
                        // the load that sets the device, where both opened and a0 lies below
                        if (normalRuns == 2 && setting > a0 + 0.01) {
                            ++decided;
                            EXPECT_NEAR(largestNeed, setting, 0.01);
                        }
                        // the runs of the largest draught
                        for (int load : {LF_VOLLLAST, LF_TEILLAST}) {
                            const int code = load | LF_NEBENLUFT | LF_MAX_UNTERDRUCK;
                            SCOPED_TRACE(code);
                            const CNebWerte *set = Set(doc, code);
                            const CErgebnis *with = Record(doc, code);
                            const CErgebnis *without = Record(doc, load | LF_MAX_UNTERDRUCK);
                            if (!set || !with || !(set->m_dMNL > 0.0))
                                continue;
                            ++opened;
                            ASSERT_TRUE(without);
                            const double gets = BoilerDraught(*with, kLimit);
                            EXPECT_LE(gets, BoilerDraught(*without, kLimit) + 0.01);
                            if (std::fabs(gets - kLimit) > 0.01) {
                                EXPECT_EQ(with->m_Bedingung[BED_MAXZUG] != 0, gets < kLimit) << gets;
                                failed += gets > kLimit;
                            }
                            const double m = set->m_dMNL;
                            const double roomDraught = sealed ? set->m_dPL - with->m_PB : 0.0;
                            const int k = doc.SKopf().FindErgebnis(code);
                            const double gain = GainAtPlace(doc, ort, code);
                            if (ort == 0) {
                                EXPECT_EQ(gain > 0.0, aOut < aPiece - 1e-9) << gain;
                            }
                            EXPECT_NEAR(gets, set->m_dPNL + roomDraught - CarriedBelow(doc, ort, k) + gain,
                                        0.01);
                            if (ort == 0 && aOut <= aPiece + 1e-9) {
                                ++bounded;
                                const double characteristic =
                                    set->m_dPset + nl.m_a1.GetValue() * m + nl.m_a2.GetValue() * m * m;
                                EXPECT_GE(gets, characteristic + roomDraught - 0.01);
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(opened, 0);
    EXPECT_GT(failed, 0) << "some installations get more than the limit";
    EXPECT_GT(decided, 0);
    EXPECT_GT(ownSupply, 0);
    if (ort == 0) {
        EXPECT_GT(bounded, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, DeviceBehindOutlets, ::testing::Range(0, 7));

// The setting, at every place the device page offers (the sections split as it asks), room-air
// dependent and room-sealed, at full and part load. The boiler's outlet is as wide as the
// connecting piece, so what it needs at the device is its P_W plus the resistance less the
// draught of every piece below the device, read from the run's own records, less what its flue
// gas gains as it slows down from the connecting piece into the chimney's area where the device
// sits at the chimney's entry. Against the room a
// device set at S holds P_NL = S plus its rise at the flow it lets in; a room-sealed boiler takes
// its air from outside through its own supply (P_B, 0 here), so it gets the room's draught P_L on
// top, and of that only what the device's own air needs to cross the room: the room's figure
// times (mNL / 0.9 / mG)^1.5, with the figure at 0, 3, 6 and 15 Pa. The setting is the larger of
// a0 and each load's need at the device, the room-sealed one with its own supply's P_B on top and
// nothing of the room's draught taken off. So in every normal run the device opens in, the boiler
// gets at least its need; in the run whose need sets S it gets its need plus the device's rise
// P_NL - S, room-sealed plus P_L, and no more. (With the room's figure taken off the setting, a
// room-sealed boiler got up to 11.9 Pa less than it needs where the device's air drew the room
// down by less than the figure.)
TEST(SecondaryAirDevicePlaces, AtItsSettingEveryNormalRunGivesTheBoilerItsNeedAndNoMore) {
    for (int ort = 0; ort <= 6; ++ort) {
        for (bool sealed : {false, true}) {
            for (double room : sealed ? std::vector<double>{0.0, 3.0, 6.0, 15.0} : std::vector<double>{3.0}) {
                for (double a0 : {1.0, 30.0}) {
                    SCOPED_TRACE(::testing::Message() << "place " << ort << (sealed ? ", room-sealed" : "")
                                                      << ", room " << room << ", a0 " << a0);
                    orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
                    ASSERT_TRUE(e.opened);
                    COrvalinDoc &doc = e.doc;
                    CWaerme &w = *doc.Waerme().GetAt(0);
                    doc.AufRaum().m_Pl.SetValue(room);
                    Place(doc, ort, sealed);
                    // no transition from the boiler's outlet into the connecting piece
                    w.m_Dhw.SetValue(doc.Verb().GetAt(0)->m_Dh.GetValue());
                    w.m_AStutzen.SetValue(doc.Verb().GetAt(0)->m_A.GetValue());
                    Calculate(e, {kGruppe6, a0}, 99.0, 99.0);
                    struct Load {
                        int code;
                        double pw;
                        const CNebWerte *set = nullptr;
                        const CErgebnis *run = nullptr;
                        double need = 0.0, setting = 0.0;
                    };
                    Load loads[] = {{LF_VOLLLAST | LF_NEBENLUFT, w.m_Pw.GetValue()},
                                    {LF_TEILLAST | LF_NEBENLUFT, w.m_Pw_TL.GetValue()}};
                    double setting = a0;
                    for (Load &l : loads) {
                        l.set = Set(doc, l.code);
                        l.run = Record(doc, l.code);
                        if (!l.set || !l.run || !(l.set->m_dMNL > 0.0))
                            continue;
                        const int k = doc.SKopf().FindErgebnis(l.code);
                        // (the gas slows down into the chimney: a gain, taken as it is)
                        l.need = l.pw + CarriedBelow(doc, ort, k) - GainAtPlace(doc, ort, l.code);
                        const double ownSupply = Record(doc, l.code & ~LF_NEBENLUFT)->m_PB;
                        l.setting = l.need + (sealed ? ownSupply : 0.0);
                        setting = std::max(setting, l.setting);
                        if (sealed) {
                            // a room-sealed boiler's own supply, as without the device; the room's
                            // draught of the device's air alone
                            EXPECT_EQ(l.run->m_PB, ownSupply);
                            const double mG = w.GetMassenstrom(l.code);
                            EXPECT_NEAR(l.set->m_dPL, room * std::pow(l.set->m_dMNL / 0.9 / mG, 1.5), 1e-6);
                        }
                    }
                    int opened = 0;
                    for (const Load &l : loads) {
                        SCOPED_TRACE(l.code);
                        if (!l.set || !l.run || !(l.set->m_dMNL > 0.0))
                            continue;
                        ++opened;
                        EXPECT_NEAR(l.set->m_dPset, setting, 0.01);
                        EXPECT_NEAR(doc.NebenLuft().GetEinstellwert(), setting, 0.01);
                        const double held = l.set->m_dPNL + (sealed ? l.set->m_dPL - l.run->m_PB : 0.0);
                        const double surplus = held - l.need;
                        EXPECT_GE(surplus, -0.005);
                        EXPECT_NE(l.run->m_Bedingung[BED_DRUCK], 0);
                        if (setting > a0 + 0.005 && std::fabs(l.setting - setting) < 0.005) {
                            const double rise = l.set->m_dPNL - setting;
                            EXPECT_GT(rise, 0.0);
                            EXPECT_NEAR(surplus, rise + (sealed ? l.set->m_dPL : 0.0), 0.1);
                        }
                    }
                    // at a0 1 the device opens in both normal runs everywhere
                    if (a0 == 1.0) {
                        EXPECT_EQ(opened, 2);
                    }
                }
            }
        }
    }
}

// A place that names sections the installation does not have (left so after sections were
// removed) is named by the check before the calculation, which opens the make-up's page; the
// installation that has them goes ahead, and so does a shared chimney.
TEST(SecondaryAirDevicePlaces, APlaceWithoutItsSectionsIsNamedBeforeTheCalculation) {
    const struct {
        int ort;
        int absVerb, absSchorn; // sections less one
        const char *place;
    } cases[] = {{6, 0, 1, "Abgasanlage, Abschnitt 2 und 3"},
                 {2, 1, 1, "Verbindungsstück, Abschnitt 2 und 3"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.place);
        for (bool present : {false, true}) {
            SCOPED_TRACE(present);
            orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
            ASSERT_TRUE(e.opened);
            COrvalinDoc &doc = e.doc;
            if (present) {
                Place(doc, c.ort, false);
            } else {
                CAufBauE &a = doc.AufBauE();
                a.m_Nebenluft.SetValue(1);
                a.m_NebenluftOrt.SetValue(c.ort);
                a.m_AbsVerb.SetValue(c.absVerb);
                a.m_AbsSchorn.SetValue(c.absSchorn);
                doc.BuildSingleStructure();
                if (c.absVerb == 1)
                    SplitSection(*doc.Verb().GetAt(0), *doc.Verb().GetAt(1), 0.5);
                doc.BuildSingleStructure();
            }
            // a device whose page was never reached to be checked: still its place is named
            doc.NebenLuft().SetOwnerStatus(present ? VRQ_OK : VRQ_UNGEPRUEFT);
            EXPECT_EQ(doc.IsNebenLuftPlaced(), present);
            e.view.commands.clear();
            EXPECT_EQ(CInputCheck::CheckInputs(doc), present);
            if (present) {
                EXPECT_TRUE(e.env.ui.boxes.empty());
                continue;
            }
            ASSERT_EQ(e.env.ui.boxes.size(), 1u);
            EXPECT_NE(e.env.ui.boxes[0].text.Find(c.place), -1) << e.env.ui.boxes[0].text.c_str();
            EXPECT_NE(e.env.ui.boxes[0].text.Find("Nebenluftvorrichtung"), -1);
            EXPECT_NE(e.env.ui.boxes[0].text.Find("\"Aufbau Feuerungsanlage\", \"Komponenten\""), -1);
            // the make-up's page, where the place is chosen: the device has none in the project
            EXPECT_EQ(e.Page(), CHK_AUFBAU);
        }
    }
    // a shared chimney carries no device, whatever its make-up kept of one from single
    // occupancy: nothing to place, nothing to name
    orvtest::OpenedExample shared("Mehrfachbelegung-3-Feuerstaetten.ov3");
    ASSERT_TRUE(shared.opened);
    shared.doc.AufBauE().m_Nebenluft.SetValue(1);
    shared.doc.NebenLuft().SetOwnerStatus(VRQ_OK);
    EXPECT_FALSE(shared.doc.IsNebenLuftPlaced());
    EXPECT_TRUE(CInputCheck::CheckInputs(shared.doc));
    EXPECT_TRUE(shared.env.ui.boxes.empty());
}

namespace {

// The device as the project file holds it: its values, its status and its result sets.
std::vector<uint8_t> DeviceBytes(CNebenLuft &device) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    device.Serialize(ar);
    return file.Data();
}

using orvtest::CheckAndCalculate;
using orvtest::TakeMakeUp;

} // namespace

// A device never entered (its page never opened) stops a single-occupancy installation at the
// check, which opens the device's page; a shared chimney whose make-up kept such a device from
// single occupancy has none in its calculation (its pages offer none) and goes ahead.
TEST(SecondaryAirDevicePlaces, ADeviceNeverEnteredStopsOnlyTheInstallationThatCarriesIt) {
    const struct {
        const char *example;
        bool calculates;
    } cases[] = {{"Einzelbelegung-Gaskessel.ov1", false}, {"Mehrfachbelegung-3-Feuerstaetten.ov3", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.example);
        orvtest::OpenedExample e(c.example);
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        if (doc.IsMehrfach()) {
            doc.AufBauE().m_Nebenluft.SetValue(1);
            doc.AufBauE().m_NebenluftOrt.SetValue(5);
        } else {
            Place(doc, 5, false);
            ASSERT_TRUE(doc.IsNebenLuftPlaced());
        }
        doc.NebenLuft().SetOwnerStatus(VRQ_UNGEPRUEFT);
        doc.SetBerechnet(false);
        EXPECT_EQ(CheckAndCalculate(doc), c.calculates);
        if (c.calculates) {
            EXPECT_TRUE(e.env.ui.boxes.empty());
            EXPECT_EQ(e.Page(), 0);
            EXPECT_NE(doc.SKopf().m_pErgebnisMF, nullptr);
        } else {
            ASSERT_EQ(e.env.ui.boxes.size(), 1u);
            EXPECT_EQ(e.env.ui.boxes[0].text, LoadStringId(186));
            EXPECT_EQ(e.Page(), CHK_NEBENLUFT);
        }
    }
}

// The way a user gets there: the device chosen on the make-up's "Komponenten" and its page
// never opened, then two occupancies taken over on its occupancy table and the new appliances
// and sections entered as the check asks for them. The shared chimney calculates; taken back
// to one occupancy, the device is there as it was (values, status, sets), still unentered, and
// the check asks for its page once the appliance is entered again.
TEST(SecondaryAirDevicePlaces, ASharedChimneyCalculatesPastTheDeviceItsMakeUpKept) {
    orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    ASSERT_NO_FATAL_FAILURE(TakeMakeUp(doc, [](CAufBauE &a) {
        a.m_Nebenluft.SetValue(1);
        a.m_NebenluftOrt.SetValue(5);
    }));
    ASSERT_FALSE(doc.IsMehrfach());
    ASSERT_TRUE(doc.IsNebenLuftPlaced());
    ASSERT_EQ(doc.NebenLuft().GetOwnerStatus(), VRQ_UNGEPRUEFT);
    const std::vector<uint8_t> device = DeviceBytes(doc.NebenLuft());
    doc.SetBerechnet(false);
    EXPECT_FALSE(CheckAndCalculate(doc));
    EXPECT_EQ(e.Page(), CHK_NEBENLUFT);

    // what the user enters anew for each appliance and connecting piece the check asks for
    CWaerme boiler(&doc.AufBauE());
    boiler.CopyFrom(*doc.Waerme().GetAt(0));
    CVerb piece;
    piece.CopyFrom(*doc.Verb().GetAt(0));
    // every element of the array the check would stop at gets the model's values under its own id
    const auto enterAll = [](auto &array, const auto &model) {
        for (int i = 0; i < array.GetSize(); ++i)
            if (auto &element = *array.GetAt(i); element.GetOwnerStatus() != VRQ_OK) {
                const int id1 = element.GetId1(), id2 = element.GetId2();
                element.CopyFrom(model);
                element.SetId(id1, id2);
                element.SetOwnerStatus(VRQ_OK);
            }
    };
    const auto enter = [&] {
        enterAll(doc.Waerme(), boiler);
        enterAll(doc.Verb(), piece);
    };

    ASSERT_NO_FATAL_FAILURE(TakeMakeUp(doc, [](CAufBauE &a) {
        a.m_AnzBelegungen.SetValue(2);
        a.m_BelegAnzahl[0].SetValue(1);
        a.m_BelegAnzahl[1].SetValue(1);
    }));
    ASSERT_TRUE(doc.IsMehrfach());
    ASSERT_EQ(doc.Waerme().GetSize(), 2);
    ASSERT_EQ(doc.AufBauE().m_Nebenluft.GetValue(), 1) << "the make-up keeps the device";
    enter();
    // the new top section as the one below it; the others as they were
    ASSERT_EQ(doc.Schorn().GetSize(), 3);
    orvtest::EnterNewTopSection(doc);
    e.env.ui.boxes.clear();
    e.view.commands.clear();
    EXPECT_TRUE(CheckAndCalculate(doc)) << (e.env.ui.boxes.empty() ? "" : e.env.ui.boxes[0].text.c_str());
    EXPECT_EQ(e.Page(), 0);
    EXPECT_NE(doc.SKopf().m_pErgebnisMF, nullptr);
    EXPECT_EQ(DeviceBytes(doc.NebenLuft()), device) << "the shared chimney's run leaves the device";

    ASSERT_NO_FATAL_FAILURE(TakeMakeUp(doc, [](CAufBauE &a) {
        // as the occupancy table leaves an occupancy that goes
        a.m_AnzBelegungen.SetValue(1);
        a.m_BelegAnzahl[1].SetValue(0);
    }));
    ASSERT_FALSE(doc.IsMehrfach());
    EXPECT_TRUE(doc.IsNebenLuftPlaced());
    EXPECT_EQ(doc.NebenLuft().GetOwnerStatus(), VRQ_UNGEPRUEFT);
    EXPECT_EQ(DeviceBytes(doc.NebenLuft()), device);
    enter();
    e.env.ui.boxes.clear();
    e.view.commands.clear();
    doc.SetBerechnet(false);
    EXPECT_FALSE(CheckAndCalculate(doc));
    EXPECT_EQ(e.Page(), CHK_NEBENLUFT);
}

} // namespace devplaces
