// The exhaust-air opening of the shipped single-occupancy example (its shipped geometry, between
// chimney sections 1 and 2; the room's draught 3.00 Pa). Room air enters the opening only while
// the chimney at its height lies below the room: the opening's draught P_NL is its own loss plus
// what the boiler needs at its height, and never less than that loss. Figures by hand:
// - The boiler needs its P_W less 4.67 Pa at full and its P_W less 4.01 Pa at part load at the
//   chimney's entry in the normal runs (16.03 / 12.18 Pa at the example's 20.70 / 16.19 Pa); the
//   first chimney section draws some 5.68 / 5.36 Pa of it below the opening. So at a P_W of
//   8.00 / 6.26 Pa the boiler needs -2.35 / -3.11 Pa at the opening: the section alone gives it
//   more than it needs, and the opening's junction needs no underpressure of its own.
// - In the runs of the largest draught the connecting piece and the first section give the boiler
//   6.48 + 6.96 = 13.44 Pa at full and 5.00 + 6.60 = 11.60 Pa at part load below the opening:
//   a boiler that tolerates less gets too much whatever air the opening lets in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../model/ListingTestSupport.h"
#include "DeviceRunRecords.h"
#include "ShippedTables.h"
#include "appliances/CVerbLuft.h"
#include "appliances/CWaerme.h"
#include "calc/CSingleCalculation.h"
#include "components/CAbgasAbluft.h"
#include "components/CNebWerte.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "components/SchornPages.h"
#include "model/CAufBauE.h"
#include "model/CRechnen.h"
#include "model/CWdw.h"
#include "model/ModelPages.h"
#include "values/NumericFunctions.h"

namespace exhaustair {

constexpr double kRatio = 16.19 / 20.70; // part load to full load of the example's P_W

struct Boiler {
    double pw = 0.0, pwTeil = 0.0; // 0: the example's own
    double limit = 0.0;            // largest draught, 0: none
};

// The example with its exhaust-air opening, calculated as entered.
void Calculate(orvtest::OpenedExample &e, Boiler b) {
    COrvalinDoc &doc = e.doc;
    CWaerme &w = *doc.Waerme().GetAt(0);
    if (b.pw > 0.0) {
        w.m_Pw.SetValue(b.pw);
        w.m_Pw_TL.SetValue(b.pwTeil);
    }
    if (b.limit > 0.0) {
        w.m_PuMaxFlag.SetValue(1);
        w.m_PuMax.SetValue(b.limit);
        w.m_PuMax_TL.SetValue(b.limit);
    }
    doc.AufBauE().m_AbgasAbluft.SetValue(1);
    doc.BuildSingleStructure();
    doc.AbgasAbluft().SetOwnerStatus(VRQ_OK);
    CSingleCalcData data;
    CSingleCalculation(doc, data).CalculateSingle();
    ASSERT_TRUE(doc.IsCalculated());
    for (const auto &box : e.env.ui.boxes)
        ADD_FAILURE() << box.text.c_str();
}

const CNebWerte *OpeningSet(COrvalinDoc &doc, int code) {
    const int k = doc.SKopf().FindErgebnis(code);
    return k < 0 ? nullptr : doc.AbgasAbluft().GetWerteOhneBeharrung().GetAtOrNull(k);
}

// The opening's own loss in its run: its resistances at the exhaust air's velocity, its
// junction at the mixture's, with the run's safety coefficient. The set keeps the exhaust air's
// volume flow, so its density is the mass flow over it.
double OpeningLoss(COrvalinDoc &doc, const CNebWerte &set, double se) {
    const CAbgasAbluft &o = doc.AbgasAbluft();
    const double rhoA = set.m_dMNL * 3600.0 / set.m_dPset;
    const double wA = set.m_dMNL / o.m_Flaeche.GetValue() / rhoA;
    return se * (o.m_ZetaSumme.GetValue() * rhoA * 0.5 * wA * wA +
                 (set.m_dZeta + 1.0) * set.m_dRho * 0.5 * set.m_dW * set.m_dW);
}

// A boiler that gets its need without the opening is not failed by it: at every P_W from 4 to
// 20 Pa (part load in the example's ratio) both normal runs are met, the combustion-air condition
// among them, and the opening's P_NL is its loss plus what the boiler needs at its height, the
// need taken as 0 where the section below gives more. (The need added as it came, P_NL fell below
// the loss, down to -1.87 Pa at 8.00 / 6.26 Pa while 9.38 g/s flowed in, and the combustion-air
// condition failed up to 10.00 / 7.82 Pa.) At the example's own P_W the opening keeps its
// figures: 4.91 g/s and P_NL 11.24 Pa at full load.
TEST(ExhaustAirOpening, LetsInNoAirAgainstAnOverpressureAndFailsNoBoilerThatGetsItsNeed) {
    for (double pw : {4.0, 6.0, 8.0, 10.0, 20.0, 20.70}) {
        SCOPED_TRACE(pw);
        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        Calculate(e, {pw, pw * kRatio, 0.0});
        if (HasFatalFailure())
            return;
        const double se = doc.AufBauE().GetGrunddaten().GetSe();
        EXPECT_GT(se, 1.0);
        EXPECT_NE(doc.SKopf().AllConditionsMet(), 0);
        for (auto [code, pwLoad, entry] :
             {std::tuple<int, double, double>{LF_VOLLLAST | LF_NEBENLUFT, pw, 4.67},
              {LF_TEILLAST | LF_NEBENLUFT, pw * kRatio, 4.01}}) {
            SCOPED_TRACE(code);
            const CErgebnis *run = orvtest::RunRecord(doc, code);
            const CNebWerte *set = OpeningSet(doc, code);
            ASSERT_TRUE(run && set);
            ASSERT_GT(set->m_dMNL, 0.0);
            // the section below the opening, in that run
            const CRechnen *below = doc.Schorn().GetAt(0)->GetRechnenS(doc.SKopf().FindErgebnis(code));
            ASSERT_TRUE(below);
            const double need = pwLoad - entry - below->m_dDruck3;
            const double loss = OpeningLoss(doc, *set, se);
            EXPECT_GT(loss, 0.0);
            EXPECT_NEAR(set->m_dPNL, loss + std::max(0.0, need), 0.01) << "need " << need;
            // the chimney holds the opening's draught against the room's
            EXPECT_NEAR(run->m_Pz, set->m_dPNL + set->m_dPL, 0.01);
            EXPECT_GE(RoundTo(run->m_Pz, 100), RoundTo(run->m_PB, 100));
            for (int k : {BED_DRUCK, BED_MINDRUCK, BED_TEMPERATUR})
                EXPECT_NE(run->m_Bedingung[k], 0) << k;
            if (pw == 8.0) {
                EXPECT_NEAR(need, code & LF_TEILLAST ? -3.11 : -2.35, 0.01);
            }
            if (pw == 20.70 && (code & LF_VOLLLAST)) {
                EXPECT_NEAR(set->m_dMNL * 1000.0, 4.91, 0.01);
                EXPECT_NEAR(set->m_dPNL, 11.24, 0.01);
            }
        }
    }
}

// In a run of the largest draught the opening holds nothing: air enters until its junction lies
// just the opening's own loss below the room (what an open hole does), whatever the boiler's
// limit. The boiler gets that loss, the room's draught against its own intake where it is
// room-sealed (less its own supply's P_B, 0 here), and the 13.44 / 11.60 Pa the connecting piece
// and the first section give below the opening. By hand from the runs:
// - room-air dependent: 18.01 g/s pass the opening at full load, its loss 3.13 Pa, so the boiler
//   gets 3.13 + 13.44 = 16.57 Pa; at part load 11.35 g/s, 1.10 + 11.60 = 12.70 Pa.
// - room-sealed: only the opening's air crosses the room, 3 (mA / mB)^1.5 with the boiler's
//   combustion air mB = 0.9 mG: 23.01 g/s against 11.94 g/s give 8.03 Pa, and the boiler gets
//   4.47 + 8.03 + 13.44 = 25.94 Pa at full load; at part load 1.74 + 11.81 + 11.60 = 25.15 Pa.
// So 13.40 to 16 Pa fail, 20 Pa holds room-air dependent and fails room-sealed, 30 Pa holds both.
// (With the opening holding the need at the limit, the boiler got the limit plus the loss, and a
// limit of 13.50 Pa passed while it got 16.6 Pa.)
TEST(ExhaustAirOpening, TheLargestDraughtIsJudgedOnWhatTheOpenOpeningLeavesTheBoiler) {
    constexpr double kRoom = 3.0;
    for (bool sealed : {false, true}) {
        for (double limit : {13.40, 13.50, 14.0, 16.0, 20.0, 30.0}) {
            SCOPED_TRACE(::testing::Message() << limit << " Pa" << (sealed ? ", room-sealed" : ""));
            orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
            ASSERT_TRUE(e.opened);
            COrvalinDoc &doc = e.doc;
            ASSERT_EQ(doc.AufRaum().m_Pl.GetValue(), kRoom);
            doc.AufBauE().m_Zuluft.SetValue(sealed ? 1 : 0);
            Calculate(e, {0.0, 0.0, limit});
            if (HasFatalFailure())
                return;
            const CWaerme &w = *doc.Waerme().GetAt(0);
            bool met = true;
            for (auto [load, pfv, figure] :
                 {std::tuple<int, double, double>{LF_VOLLLAST, 6.48, sealed ? 25.94 : 16.57},
                  {LF_TEILLAST, 5.00, sealed ? 25.15 : 12.70}}) {
                SCOPED_TRACE(load);
                const int code = load | LF_NEBENLUFT | LF_MAX_UNTERDRUCK;
                const CErgebnis *run = orvtest::RunRecord(doc, code);
                const CNebWerte *set = OpeningSet(doc, code);
                ASSERT_TRUE(run && set);
                ASSERT_GT(set->m_dMNL, 0.0);
                // the opening's draught is its loss alone
                EXPECT_NEAR(set->m_dPNL, OpeningLoss(doc, *set, 1.0), 0.01);
                // the room's draught of the air that crosses it
                const double mB = 0.9 * w.GetMassenstrom(code);
                const double x = set->m_dMNL / mB + (sealed ? 0.0 : 1.0);
                EXPECT_NEAR(set->m_dPL, kRoom * std::pow(x, 1.5), 0.01);
                // what the connecting piece and the first section give below the opening
                const CRechnen *below = doc.Schorn().GetAt(0)->GetRechnenS(doc.SKopf().FindErgebnis(code));
                ASSERT_TRUE(below);
                const double gets =
                    set->m_dPNL + (sealed ? set->m_dPL - run->m_PB : 0.0) + pfv + below->m_dDruck3;
                EXPECT_NEAR(gets, figure, 0.01);
                EXPECT_NEAR(run->m_Pze - run->m_Pz, limit - gets, 0.01);
                EXPECT_EQ(run->m_Bedingung[BED_MAXZUG] != 0, gets <= limit + 0.005);
                met = met && gets <= limit + 0.005;
            }
            EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, met);
            EXPECT_EQ(met, limit == 30.0 || (limit == 20.0 && !sealed));
        }
    }
}

namespace {

// How the installation takes its combustion air: the example's make-up, or room-sealed by the
// flag alone, or with an arrangement of the page ("raumluftunabhängig") and its own supply built
// as the connecting piece's pages build it.
struct Supply {
    const char *name;
    bool sealed;
    unsigned config;   // the arrangement; 0: the make-up's own
    double ductLength; // the separate combustion-air pipe (round, 0.08 m), m
};
constexpr unsigned kKonzentrisch = 0x20010000; // "ohne Schacht", "Verbindungsstück konzentrisch"
constexpr unsigned kSeparat = 0x20001000;      // "ohne Schacht", "separate Verbrennungsluftleitung"

// The example with its exhaust-air opening and the supply: the make-up as its page takes it, the
// connecting piece as its pages take it (a concentric piece in the shipped concentric system, one
// size below the example's 0.13 m as its size list steps; a separate pipe of the length given),
// the boiler's outlet as wide as the piece so that what it needs at the opening reads from the
// sections' records alone. Checked and calculated as the calculate command does.
void CalculateWithSupply(orvtest::OpenedExample &e, const Supply &s) {
    COrvalinDoc &doc = e.doc;
    ASSERT_NO_FATAL_FAILURE(orvtest::TakeMakeUp(doc, [&](CAufBauE &a) {
        a.m_AbgasAbluft.SetValue(1);
        if (s.sealed)
            a.m_Zuluft.SetValue(1);
        if (s.config != 0)
            a.m_Config.SetValue(static_cast<int>(s.config));
    }));
    CVerb &piece = *doc.Verb().GetAt(0);
    CPageList pages;
    piece.CreatePages(&pages, nullptr);
    auto *bauart = dynamic_cast<CDlgBauart *>(pages.GetAt(0));
    ASSERT_NE(bauart, nullptr);
    CVerb &copy = bauart->GetVerb();
    if (s.config == kKonzentrisch) {
        double r = 0.0, ra = 0.0, rs = 0.0;
        ASSERT_TRUE(copy.m_Wand.SetLayerMaterialByName(
            "Luft-Abgas-System konzentrisch (PP 2 mm, Stahl 0,6 mm)", 4, &r, &ra, &rs, copy.m_Bauart));
        copy.m_Rauigkeit.SetValue(r);
        copy.m_RauigkeitAussen.SetValue(ra);
        copy.m_RauigkeitSchacht.SetValue(rs);
        copy.TakeLockedSystemSize();
        copy.StepQuerschnitt(-1);
    }
    if (s.ductLength > 0.0) {
        auto *duct = dynamic_cast<CVerbLuft *>(copy.GetVerbLuft());
        ASSERT_NE(duct, nullptr);
        duct->m_QForm.SetValue(0);
        duct->m_Durchmesser.SetValue(0.08);
        duct->ComputeCrossSection();
        duct->m_Laenge.SetValue(s.ductLength);
        duct->m_Laenge.SetState(WS_EINGABE);
        duct->SetOwnerStatus(VRQ_OK);
    }
    piece.ApplyDialog(&pages, nullptr, nullptr);
    CWaerme &w = *doc.Waerme().GetAt(0);
    w.m_Dhw.SetValue(piece.m_Dh.GetValue());
    w.m_AStutzen.SetValue(piece.m_A.GetValue());
    doc.AbgasAbluft().SetOwnerStatus(VRQ_OK);
    doc.SetBerechnet(false);
    ASSERT_TRUE(orvtest::CheckAndCalculate(doc)) << e.Page();
    for (const auto &box : e.env.ui.boxes)
        ADD_FAILURE() << box.text.c_str();
}

} // namespace

// A room-sealed boiler takes its combustion air from outside through its own supply, which needs
// P_B of what the chimney gives: against its own intake the boiler needs its need at the
// opening's height plus P_B at the junction. The opening lets room air in only while the junction
// lies below the room by more than that, so in a normal run its reference is max(0, need + P_B),
// as a device's setting is need + P_B; room-air dependent, or without an own supply, max(0, need)
// as before. The junction then holds the reference, the opening's loss and the room's draught of
// the exhaust air against outside, and the boiler gets its need against its intake and those two
// on top. Worked from the runs' records, full / part load (the need at the opening is P_W and the
// connecting piece's P_R less its P_H, less the first chimney section's P_H - P_R):
// - Concentric piece 0.11 m in 0.16 m (the size its list steps to below 0.13 m): its gap needs
//   P_B = 1.00 / 0.28 Pa. The opening held 1.00 / 0.28 Pa too little (7.32 / 6.64 g/s came in);
//   the loss and the room's draught covered it, so the verdict stays.
// - A separate pipe of 2.5 m: P_B = 4.21 / 1.20 Pa; without the opening the boiler gets its need
//   (P_Z 22.59 against P_Ze 21.72 at full load). At full load the need at the opening is
//   20.70 + (0.30 - 4.09) - (5.86 - 0.11) = 11.16 Pa, the reference 11.16 + 4.21 = 15.37 Pa;
//   4.82 g/s come in, the loss is 1.2 (1.20 * 1.1225 * 0.286^2 / 2 + (1 - 0.340) * 0.861 *
//   1.365^2 / 2) = 0.70 Pa and the room 3 (4.82 / 11.93)^1.5 = 0.77 Pa, so the junction holds
//   16.84 Pa and the boiler gets 16.84 + 5.75 + 3.78 - 4.21 = 22.16 Pa against 20.70 Pa. At part
//   load 7.03 + 1.20 = 8.23 Pa, 6.60 g/s, junction 12.17 Pa, 20.13 Pa against 16.19 Pa. (Held at
//   11.16 Pa, 8.45 g/s came in, the junction held 14.31 Pa and the boiler 19.63 Pa: "nicht
//   erfüllt" by 1.06 Pa.)
// - A separate pipe of 6 m: P_B = 10.11 / 2.88 Pa. At full load the chimney gives less than the
//   need and P_B without any exhaust air (22.53 against 27.62 Pa): the opening stays shut and the
//   run fails as it does without the opening. At part load 7.03 + 2.88 = 9.91 Pa, 5.52 g/s.
// Room-air dependent and room-sealed by the flag alone, nothing moves.
TEST(ExhaustAirOpening, ARoomSealedBoilerGetsItsNeedAndItsOwnSupplyBesideTheOpening) {
    const struct {
        Supply supply;
        double pbFull, pbPart; // the own supply's P_B
        double mFull, mPart;   // the exhaust air let in, g/s (0: shut)
        bool met;
    } cases[] = {
        {{"room-air dependent", false, 0, 0.0}, 0.0, 0.0, 4.25, 4.08, true},
        {{"room-sealed by the flag", true, 0, 0.0}, 0.0, 0.0, 8.45, 7.38, true},
        {{"concentric piece", true, kKonzentrisch, 0.0}, 1.00, 0.28, 6.44, 6.46, true},
        {{"separate pipe 2.5 m", true, kSeparat, 2.5}, 4.21, 1.20, 4.82, 6.60, true},
        {{"separate pipe 6 m", true, kSeparat, 6.0}, 10.11, 2.88, 0.0, 5.52, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.supply.name);
        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        CalculateWithSupply(e, c.supply);
        if (HasFatalFailure())
            return;
        const CWaerme &w = *doc.Waerme().GetAt(0);
        const double se = doc.AufBauE().GetGrunddaten().GetSe();
        bool met = true;
        for (auto [load, pw, pb, flow] :
             {std::tuple<int, double, double, double>{LF_VOLLLAST, w.m_Pw.GetValue(), c.pbFull, c.mFull},
              {LF_TEILLAST, w.m_Pw_TL.GetValue(), c.pbPart, c.mPart}}) {
            SCOPED_TRACE(load);
            const CErgebnis *run = orvtest::RunRecord(doc, load | LF_NEBENLUFT);
            const CNebWerte *set = OpeningSet(doc, load | LF_NEBENLUFT);
            if (flow == 0.0) {
                // shut: the run without the opening stands, judged as without it
                ASSERT_EQ(run, nullptr);
                const CErgebnis *without = orvtest::RunRecord(doc, load);
                ASSERT_NE(without, nullptr);
                EXPECT_NEAR(without->m_PB, pb, 0.01);
                EXPECT_LT(without->m_Pz, without->m_Pze);
                EXPECT_EQ(without->m_Bedingung[BED_DRUCK], 0);
                met = false;
                continue;
            }
            ASSERT_TRUE(run && set);
            EXPECT_NEAR(set->m_dMNL * 1000.0, flow, 0.01);
            const int k = doc.SKopf().FindErgebnis(load | LF_NEBENLUFT);
            const CRechnen *piece = doc.Verb().GetAt(0)->GetRechnenS(k);
            const CRechnen *below = doc.Schorn().GetAt(0)->GetRechnenS(k);
            ASSERT_TRUE(piece && below);
            // what the boiler needs at the opening's height against the room it would draw from
            const double need = pw + piece->m_PR.GetValue() - piece->m_PH.GetValue() -
                                (below->m_PH.GetValue() - below->m_PR.GetValue());
            // a room-sealed boiler's own supply, as in the run without the opening; a room-air
            // dependent one draws from the room, which lies the room's draught below outside
            const double own = c.supply.sealed ? run->m_PB : 0.0;
            EXPECT_NEAR(own, pb, 0.01);
            if (!c.supply.sealed) {
                EXPECT_EQ(run->m_PB, set->m_dPL);
            }
            // the opening holds its loss and the reference
            EXPECT_NEAR(set->m_dPNL, OpeningLoss(doc, *set, se) + std::max(0.0, need + own), 0.01)
                << "need " << need;
            // the junction against outside: the chimney's draught there
            EXPECT_NEAR(run->m_Pz, set->m_dPNL + set->m_dPL, 0.01);
            // the boiler against its own intake (outside less its supply, or the room): the
            // junction, the section below, the piece
            const double gets = run->m_Pz + below->m_PH.GetValue() - below->m_PR.GetValue() -
                                (piece->m_PR.GetValue() - piece->m_PH.GetValue()) - run->m_PB;
            EXPECT_GE(gets, pw - 0.005);
            EXPECT_NE(run->m_Bedingung[BED_DRUCK], 0);
            EXPECT_NEAR(run->m_Pze, run->m_Pz, 0.01);
            met = met && run->m_Erfuellt != 0;
        }
        EXPECT_EQ(met, c.met);
        EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, c.met);
    }
}

// The chimney section above the opening one size wider than the one below it (0.16 m above
// 0.14 m, as its page steps the system's sizes): the exhaust air joins at rest, and the
// junction charges the joined flow's dynamic pressure at the wider section's area, where that
// section starts. The flue gas brings its slowing down from the lower section's area into the
// junction's to the boiler: in the runs of the largest draught the boiler gets what the opening
// holds, the connecting piece's and the lower section's draught, and that gain, rho / 2 (w² -
// (w A1 / A2)²) from the lower section's outlet. By hand, m_G² (1 / A1² - 1 / A2²) / (2 rho) =
// 0.01326² (1 / 0.015394² - 1 / 0.020106²) / (2 * 0.7786) = 0.20 Pa at full load, 0.00684² *
// 1746.1 / (2 * 0.8088) = 0.05 Pa at part load (rho of the flue gas leaving the lower section).
// In the normal runs that gain is the boiler's as well: the opening passes what the boiler
// needs at its height less it.
TEST(ExhaustAirOpening, TheSectionAboveTheOpeningStartsAtItsOwnArea) {
    constexpr double kLimit = 20.0;
    orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    doc.AufBauE().m_AbgasAbluft.SetValue(1);
    doc.BuildSingleStructure();
    {
        CSchorn &above = *doc.Schorn().GetAt(1);
        CPageList pages;
        above.CreatePages(&pages, nullptr);
        auto *bauart = dynamic_cast<CDlgBauart *>(pages.GetAt(0));
        ASSERT_NE(bauart, nullptr);
        bauart->GetSchorn().StepQuerschnitt(0);
        // asked whether the other sections take the size (outside the calculation mode that
        // gives every section one), "Nein": they keep theirs
        doc.SetTuev(0);
        e.env.ui.answers = {IDNO};
        above.ApplyDialog(&pages, nullptr, nullptr);
        ASSERT_EQ(e.env.ui.boxes.size(), 1u);
        e.env.ui.boxes.clear();
    }
    const double a1 = doc.Schorn().GetAt(0)->m_A.GetValue(), a2 = doc.Schorn().GetAt(1)->m_A.GetValue();
    ASSERT_GT(a2, a1 * 1.2) << "the section above is wider";
    Calculate(e, {0.0, 0.0, kLimit});
    if (HasFatalFailure())
        return;
    const CWaerme &w = *doc.Waerme().GetAt(0);
    int opened = 0;
    for (auto [load, pfv] : {std::pair<int, double>{LF_VOLLLAST, 6.48}, {LF_TEILLAST, 5.00}}) {
        for (int kind : {0, static_cast<int>(LF_MAX_UNTERDRUCK)}) {
            const int code = load | kind | LF_NEBENLUFT;
            SCOPED_TRACE(code);
            const CErgebnis *run = orvtest::RunRecord(doc, code);
            const CNebWerte *set = OpeningSet(doc, code);
            if (!run || !set || !(set->m_dMNL > 0.0))
                continue;
            ++opened;
            const int k = doc.SKopf().FindErgebnis(code);
            const CRechnen &below = *doc.Schorn().GetAt(0)->GetRechnenS(k);
            const CRechnen &behind = *doc.Schorn().GetAt(1)->GetRechnenS(k);
            const double m = w.GetMassenstrom(code) + set->m_dMNL;
            EXPECT_NEAR(behind.m_WE.GetValue(), m / a2 / behind.m_RhoE.GetValue(), 1e-9);
            const double gain =
                orvtest::GainIntoJunction(below.m_RhoA.GetValue(), below.m_WA.GetValue(), a1, a2);
            EXPECT_NEAR(gain, load == LF_VOLLLAST ? 0.20 : 0.05, 0.01);
            if (!kind) {
                // a normal run: the opening passes what the boiler needs at its height (its
                // outlet's transition, the piece, the lower section) in the same booking, the
                // gain taken off (as it is: the gas slows down)
                const CRechnen &piece = *doc.Verb().GetAt(0)->GetRechnenS(k);
                const double pw = load == LF_VOLLLAST ? w.m_Pw.GetValue() : w.m_Pw_TL.GetValue();
                const double need = pw + w.GetFaelle(0).GetAt(k)->m_PR.GetValue() + piece.m_PR.GetValue() -
                                    piece.m_PH.GetValue() - (below.m_PH.GetValue() - below.m_PR.GetValue()) -
                                    gain;
                const double se = doc.AufBauE().GetGrunddaten().GetSe();
                EXPECT_NEAR(set->m_dPNL, OpeningLoss(doc, *set, se) + std::max(0.0, need), 0.01) << need;
                continue;
            }
            const double gets = set->m_dPNL + pfv + below.m_dDruck3 + gain;
            EXPECT_NEAR(run->m_Pze - run->m_Pz, kLimit - gets, 0.01);
            EXPECT_EQ(run->m_Bedingung[BED_MAXZUG] != 0, gets <= kLimit + 0.005);
        }
    }
    EXPECT_EQ(opened, 4);
}

namespace {

// One outlet record of the boiler's detailed listing: its heading and its figures.
struct OutletRecord {
    std::string heading;
    double rho = 0.0, w = 0.0;
};

// The boiler's records as the detailed listing ("Details drucken") prints them.
std::vector<OutletRecord> OutletRecords(const std::string &listing) {
    std::vector<OutletRecord> records;
    OutletRecord *current = nullptr; // the draught diverter's own records follow the boiler's
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cols;
        std::istringstream fields(line);
        for (std::string f; std::getline(fields, f, '|');)
            cols.push_back(f);
        if (cols.size() < 3)
            continue;
        if (cols[1].rfind("Abgasstutzen", 0) == 0) {
            records.push_back({cols[1], 0.0, 0.0});
            current = &records.back();
        } else if (cols[0] == "1" || cols[0] == "2") {
            current = nullptr;
        } else if (current && cols[1] == "mittlere Dichte") {
            current->rho = std::stod(cols[2]);
        } else if (current && cols[1] == "mittlere Abgasgeschwindigkeit") {
            current->w = std::stod(cols[2]);
        }
    }
    return records;
}

// The numbers of the boiler's box in the sketch of a run (as the sketch asks for them).
std::map<std::string, double> SketchBox(CWaerme &w, int run, bool partLoad) {
    std::map<std::string, double> box;
    int cookie = 0;
    CString label, value, unit;
    while (w.GetValueLines(cookie, label, value, unit, run | (partLoad ? 0x20000 : 0), 0)) {
        std::string v = value.str();
        std::replace(v.begin(), v.end(), ',', '.');
        if (!v.empty() && (std::isdigit(static_cast<unsigned char>(v[0])) || v[0] == '-'))
            box[label.str()] = std::stod(v);
    }
    return box;
}

std::string BoilerListing(COrvalinDoc &doc) {
    CAusgabeListe lines;
    int counter = 0;
    doc.Waerme().GetAt(0)->AddResultLines(lines, counter);
    return orvtest::ListingText(lines);
}

} // namespace

// The boiler's outlet in the detailed listing: one record per run, each under the heading of its
// own load and with the velocity its load's flue gas has in the outlet, w = m / (rho A). A run with
// exhaust air or with the draught diverter's air takes the place of its load's run without; the
// boiler's records stay at the places the chimney head's records of the same runs take. (The
// boiler's records moved down one by one instead, so the run that took the full load's place
// left the part load's record there: two "Abgasstutzen (TL)", 1,742 and 1,7457 m/s, and none of
// the full load.) By hand, with the records' densities:
// - the example's outlet 0.08 m, A = pi/4 0.08^2 = 5.0265 cm^2: full load 13.26 g/s at
//   0.7600 kg/m^3 gives 0.01326 / (0.7600 * 0.0050265) = 3.471 m/s; part load 6.84 g/s at
//   0.7796 kg/m^3 gives 1.745 m/s (without the opening 3.464 and 1.742 m/s at 0.7616 and 0.7812);
// - room-sealed with the separate pipe the outlet is the piece's 0.13 m, A = 132.73 cm^2:
//   0.01326 / (0.7600 * 0.013273) = 1.315 m/s and 0.00684 / (0.7796 * 0.013273) = 0.661 m/s;
// - the atmospheric boiler ("Erdgas o. Gebläse", 20.91 / 11.03 g/s): 0.02091 / (0.7689 *
//   0.0050265) = 5.410 m/s and 0.01103 / (0.7887 * 0.0050265) = 2.782 m/s.
// The secondary-air device keeps the runs without its air beside those with it: four records.
// The boiler's box in the sketch of each run (its density, velocity and outlet loss, on the
// screen and on the proof's first page) shows the same record. The listing reads the same after
// a save and a reopen.
TEST(ExhaustAirOpening, TheDetailedListingGivesEachLoadItsOwnOutletRecord) {
    enum Make { kOpening, kOpeningSeparatePipe, kDiverter, kDiverterLargestDraught, kDevice, kNeither };
    const std::string vl = "Abgasstutzen  (VL/Einstellwert)", tl = "Abgasstutzen  (TL)";
    const struct {
        const char *name;
        Make make;
        std::vector<std::string> headings;
        std::vector<double> w; // by hand, m/s, per record
    } cases[] = {
        {"exhaust-air opening", kOpening, {vl, tl}, {3.471, 1.745}},
        {"opening, room-sealed, separate pipe", kOpeningSeparatePipe, {vl, tl}, {1.315, 0.661}},
        {"draught diverter", kDiverter, {vl, tl}, {5.410, 2.782}},
        {"draught diverter, largest draught",
         kDiverterLargestDraught,
         {vl, vl, tl, tl},
         {5.410, 0, 2.782, 0}},
        {"secondary-air device",
         kDevice,
         {vl, tl, vl.substr(0, vl.size() - 1) + ", NL aktiv)", tl.substr(0, tl.size() - 1) + ", NL aktiv)"},
         {3.464, 1.742, 0, 0}},
        {"neither", kNeither, {vl, tl}, {3.464, 1.742}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::OpenedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        CWaerme &w = *doc.Waerme().GetAt(0);
        if (c.make == kOpeningSeparatePipe) {
            CalculateWithSupply(e, {"separate pipe 2.5 m", true, kSeparat, 2.5});
        } else {
            if (c.make == kOpening)
                doc.AufBauE().m_AbgasAbluft.SetValue(1);
            if (c.make == kDiverter || c.make == kDiverterLargestDraught) {
                w.m_Brst.SetValue(1); // "Erdgas o. Gebläse"
                w.CalcDerivedValues();
            }
            if (c.make == kDiverterLargestDraught) {
                w.m_PuMaxFlag.SetValue(1);
                w.m_PuMax.SetValue(30.0);
                w.m_PuMax_TL.SetValue(30.0);
            }
            if (c.make == kDevice) {
                doc.AufBauE().m_Nebenluft.SetValue(1);
                CNebenLuft &nl = doc.NebenLuft();
                nl.m_a0.SetValue(5.0);
                nl.SetOwnerStatus(VRQ_OK);
            }
            doc.BuildSingleStructure();
            doc.AbgasAbluft().SetOwnerStatus(VRQ_OK);
            CSingleCalcData data;
            CSingleCalculation(doc, data).CalculateSingle();
        }
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(doc.IsCalculated());
        const std::string listing = BoilerListing(doc);
        const std::vector<OutletRecord> records = OutletRecords(listing);
        ASSERT_EQ(records.size(), c.headings.size()) << listing;
        const double area = w.m_AStutzen.GetValue();
        for (size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(i);
            const OutletRecord &r = records[i];
            EXPECT_EQ(r.heading, c.headings[i]);
            // the flue gas of the heading's load through the outlet
            const double m =
                r.heading.find("(TL") != std::string::npos ? w.m_M_TL.GetValue() : w.m_M.GetValue();
            ASSERT_GT(r.rho, 0.0);
            EXPECT_NEAR(r.w, m / (r.rho * area), 0.002);
            if (c.w[i] > 0.0) {
                EXPECT_NEAR(r.w, c.w[i], 0.002);
            }
            // the boiler's box in the sketch of the chimney head's run i, on the screen and in
            // the proof: that run's load (its figures shown to two decimals)
            const bool teil =
                (doc.SKopf().m_Ergebnisse.GetAt(static_cast<int>(i))->m_Lastfall & LF_TEILLAST) != 0;
            const std::map<std::string, double> box = SketchBox(w, static_cast<int>(i), teil);
            ASSERT_TRUE(box.count("Rho") && box.count("wm"));
            EXPECT_NEAR(box.at("Rho"), r.rho, 0.005);
            EXPECT_NEAR(box.at("wm"), r.w, 0.005);
            const double mRun = teil ? w.m_M_TL.GetValue() : w.m_M.GetValue();
            EXPECT_NEAR(box.at("wm"), mRun / (box.at("Rho") * area), 0.03);
        }

        const std::string path = (e.folder.programFolder() / "Auslass.ov1").string();
        ASSERT_TRUE(doc.DoSave(path.c_str()));
        COrvalinDoc back;
        COrvalinDoc::CScope scope{back};
        ASSERT_TRUE(back.OnOpenDocument(path.c_str()));
        EXPECT_EQ(BoilerListing(back), listing);
    }
}

} // namespace exhaustair
