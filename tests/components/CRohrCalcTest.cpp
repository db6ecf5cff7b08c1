// The pipe-section calculation for one case: the fixture sections against the numbers of
// tests/data/rohr/rohr_reference.py (worked out from the formulas without the program's
// code), the run records, the early returns, and the air-flue steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RohrTestSupport.h"
#include "components/CSKopf.h"
#include "components/IVerbLuft.h"
#include "model/CAbgasZustand.h"
#include "model/CStoff.h"
#include "model/CalcContext.h"
#include "model/CrossSection.h"
#include "model/ModelTestComponents.h"
#include "platform/mfc/Exceptions.h"

using namespace orvtest;

namespace {

struct Expected {
    double To, Tiob, PH, PR, Tp, Lk;
    int Zustand;
};

void ExpectRecord(const CRechnen &r, const Expected &e) {
    EXPECT_NEAR(r.m_To.GetValue(), e.To, 0.01);
    EXPECT_NEAR(r.m_Tiob.GetValue(), e.Tiob, 0.01);
    EXPECT_NEAR(r.m_PH.GetValue(), e.PH, 0.001);
    EXPECT_NEAR(r.m_PR.GetValue(), e.PR, 0.001);
    EXPECT_NEAR(r.m_Tp.GetValue(), e.Tp, 0.001);
    EXPECT_NEAR(r.m_Lk.GetValue(), e.Lk, 0.01);
    EXPECT_EQ(r.m_Zustand, e.Zustand);
}

// Fixture A: a connecting piece of 2 m (1 m rise), round 0.15 m, wall 1/Λ = 0.12 entered,
// ζ 0.5, all in the installation room.
void MakeVerbA(CVerb &v, CAufBauE &a) {
    v.SetId(1, 1);
    v.m_pAufBauE = &a;
    v.m_L.SetValue(2.0);
    v.m_H.SetValue(1.0);
    MakeRound(v, 0.15, 0.001);
    v.m_WandArt.SetValue(5);
    v.m_Wdw.SetValue(0.12);
    v.m_Rauigkeit.SetValue(0.001);
    CZetaEintrag &e = v.m_Zeta.Eintrag(0);
    e.m_Text.SetValue("Test");
    e.m_Anzahl.SetValue(1);
    e.m_Zeta.SetValue(0.5);
    v.ResetTotalLength();
}

// Fixture B/C: a chimney section of 6 m, round 0.20 m, wall of 1 mm steel (λ 15) and 50 mm
// insulation (λ 0.04), 20 % (1.2 m) outdoors and 10 % (0.6 m) in the cold area.
void MakeSchornB(CTestSchorn &s, CAufBauE &a) {
    s.SetId(1, 1);
    s.m_pAufBauE = &a;
    s.m_L.SetValue(6.0);
    s.m_H.SetValue(6.0);
    MakeRound(s, 0.20, 0.051);
    s.m_WandArt.SetValue(6);
    s.m_Rauigkeit.SetValue(0.0015);
    s.m_Wand.m_Schicht[0].m_Dicke.SetValue(0.001);
    s.m_Wand.m_Schicht[0].m_Wlz.SetValue(15.0);
    s.m_Wand.m_Schicht[1].m_Dicke.SetValue(0.05);
    s.m_Wand.m_Schicht[1].m_Wlz.SetValue(0.04);
    s.m_AnteilFrei.SetValue(20.0);
    s.m_LFrei.SetValue(1.2);
    s.m_AnteilKalt.SetValue(10.0);
    s.m_LKalt.SetValue(0.6);
    s.ResetTotalLength();
}

// The pressure pass of the temperature record: in single occupancy the section's own pass
// reads the pressure record; a pass with the temperature flag reads the temperature record.
void CheckTemperatureRecordPressures(CRohr &r, CAbgasZustand in) {
    in.m_Abzweig.m_nMFTemperaturLauf = 1;
    ASSERT_NE(r.CheckPressure(&in, LF_VOLLLAST, 0, 0), nullptr);
}

class CRohrCalcTest : public testing::Test {
protected:
    RohrTestEnv env;
    CCalcContextScope context{LF_VOLLLAST, -1};
};

} // namespace

TEST_F(CRohrCalcTest, ConnectingPieceMatchesTheReferenceInBothConditions) {
    CVerb v;
    MakeVerbA(v, env.aufbau);
    const CAbgasZustand in = env.State(200.0, v.m_A.GetValue());
    const CAbgasZustand *out = v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(v.GetRechnenCount(), 1);
    EXPECT_DOUBLE_EQ(v.m_ZetaSumme.GetValue(), 0.5);
    EXPECT_DOUBLE_EQ(v.m_Tu.GetValue(), 20.0);
    // the outgoing state: outlet temperatures of both conditions, the connecting-piece sums
    EXPECT_NEAR(out->m_Temp.m_dT, 179.477563, 0.01);
    EXPECT_NEAR(out->m_Druck.m_dT, 166.443589, 0.01);
    EXPECT_NEAR(out->m_dDruck[DS_SUMME_VERB], 1.408208 - 4.382354, 0.001);
    EXPECT_NEAR(out->m_dDruck[DS_SUMME_GESAMT], 1.408208 - 4.382354, 0.001);
    EXPECT_NEAR(out->m_dDruck[DS_T_OV], 166.443589, 0.01);
    EXPECT_DOUBLE_EQ(out->m_dFlaeche, v.m_A.GetValue());
    CheckTemperatureRecordPressures(v, in);
    ExpectRecord(*v.GetRechnenV(0), {179.477563, 117.060128, 4.480818, 1.458475, 56.376253, 2.0, 1});
    ExpectRecord(*v.GetRechnenS(0), {166.443589, 67.093650, 4.382354, 1.408208, 56.376253, 2.0, 1});
}

TEST_F(CRohrCalcTest, LayeredChimneySectionWetAndDryMatchTheReference) {
    struct Case {
        int feuchte;
        double tu;
        Expected t, p;
    } cases[] = {
        // wet: the inner wall falls below the dew point, the gas constant is that of condensing operation
        {1,
         14.5,
         {71.113995, 55.244046, 13.733983, 0.427548, 56.376253, 6.0, 2},
         {60.827013, 38.617225, 12.900753, 0.413291, 56.376253, 6.0, 1}},
        // dry: the wall reaches the dew point 4.24 m from the inlet (at once for the pressure condition)
        {0,
         13.5,
         {70.978272, 54.022370, 13.906098, 0.428846, 56.376253, 4.240727, 1},
         {60.827013, 36.791573, 13.086241, 0.414726, 56.376253, 0.0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.feuchte);
        env.aufbau.m_Feuchte.SetValue(c.feuchte);
        CTestSchorn s;
        MakeSchornB(s, env.aufbau);
        const CAbgasZustand in = env.State(80.0, s.m_A.GetValue());
        const CAbgasZustand *out = s.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
        ASSERT_NE(out, nullptr);
        EXPECT_DOUBLE_EQ(s.m_Tu.GetValue(), c.tu);
        EXPECT_DOUBLE_EQ(s.m_AlphaA.GetValue(), 11.0);
        // 1 mm steel and 50 mm insulation: 0.0001 + 0.9954 m²K/W
        EXPECT_NEAR(s.m_Wdw.GetValue(), 1.0055, 1e-9);
        EXPECT_NEAR(s.m_Dha.GetValue(), 0.302, 1e-12);
        EXPECT_EQ(out->m_nBetriebsweise, c.t.Zustand);
        EXPECT_NEAR(out->m_dDruck[DS_SUMME_SCHORN], c.p.PH - c.p.PR, 0.001);
        EXPECT_NEAR(out->m_dDruck[DS_SUMME_H], 6.0, 1e-12);
        EXPECT_NEAR(out->m_dDruck[DS_RW], 1.0055, 1e-9);
        CheckTemperatureRecordPressures(s, in);
        ExpectRecord(*s.GetRechnenV(0), c.t);
        ExpectRecord(*s.GetRechnenS(0), c.p);
    }
}

TEST_F(CRohrCalcTest, RunRecordsFollowTheRunIndex) {
    CVerb v;
    MakeVerbA(v, env.aufbau);
    const CAbgasZustand in = env.State(200.0, v.m_A.GetValue());
    v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    v.Calculate(&in, LF_VOLLLAST, 3, nullptr, 0);
    EXPECT_EQ(v.GetRechnenCount(), 4);
    EXPECT_EQ(v.m_Lauf, 3);
    // a later run at another inlet temperature: the shown R_w stays that of run 0
    v.m_Wdw.SetValue(0.3);
    const CAbgasZustand hot = env.State(300.0, v.m_A.GetValue());
    v.Calculate(&hot, LF_TEILLAST, 3, nullptr, 0);
    EXPECT_EQ(v.GetRechnenCount(), 4);
    EXPECT_DOUBLE_EQ(v.m_Wdw.GetValue(), 0.12);
    EXPECT_DOUBLE_EQ(v.GetRechnenS(3)->m_Wdw.GetValue(), 0.3);
    v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_EQ(v.GetRechnenCount(), 1);

    // removing a run: the last run takes the freed place
    v.Calculate(&in, LF_VOLLLAST, 1, nullptr, 0);
    v.Calculate(&hot, LF_VOLLLAST, 2, nullptr, 0);
    const CRechnen *last = v.GetRechnenV(2);
    EXPECT_EQ(v.DeleteCase(0), 0);
    EXPECT_EQ(v.m_Lauf, 1);
    EXPECT_EQ(v.GetRechnenV(0), last);
    EXPECT_THROW(v.DeleteCase(-1), CInvalidArgException);
    v.DeleteLastCase();
    EXPECT_EQ(v.m_Lauf, 0);
    EXPECT_EQ(v.GetRechnenCount(), 1);
}

TEST_F(CRohrCalcTest, EarlyReturnsLeaveAnEmptyState) {
    CVerb v;
    MakeVerbA(v, env.aufbau);
    CAbgasZustand in = env.State(200.0, v.m_A.GetValue());
    // no flow
    in.m_dMassenstrom1 = 0.0;
    const CAbgasZustand *out = v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_EQ(out->m_dMassenstrom1, 0.0);
    EXPECT_EQ(out->m_Temp.m_dT, 0.0);
    EXPECT_EQ(v.GetRechnenV(0)->m_Massenstrom, 0.0);
    EXPECT_EQ(v.GetRechnenV(0)->m_To.GetValue(), 0.0);

    // a closed damper in front of an appliance out of operation blocks the path
    in = env.State(200.0, v.m_A.GetValue());
    in.m_Abzweig.m_nGeraetInBetrieb = 0;
    v.m_Zeta.m_KlappeVorhanden.SetValue(3);
    v.m_Zeta.m_KlappeAuf.SetValue(1.0);
    v.m_Zeta.m_KlappeZu.SetValue(1000.0);
    out = v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_EQ(out->m_Temp.m_dT, 0.0);
    EXPECT_EQ(v.CheckPressure(&in, LF_VOLLLAST, 0, 0), nullptr);
    // ζ closed 999: the damper only adds its coefficient
    v.m_Zeta.m_KlappeZu.SetValue(999.0);
    out = v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_NEAR(v.m_ZetaSumme.GetValue(), 999.5, 1e-9);
    EXPECT_GT(out->m_Temp.m_dT, 0.0);

    // an appliance out of operation with the skip flag passes the state through
    v.m_Zeta.m_KlappeVorhanden.SetValue(0);
    out = v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 1);
    EXPECT_EQ(out->m_dMassenstrom1, 0.0);
    EXPECT_DOUBLE_EQ(out->m_Temp.m_dT, 200.0);
    EXPECT_DOUBLE_EQ(out->m_dFlaeche, v.m_A.GetValue());

    // a closed appliance: fresh records and the closed flag
    in = env.State(200.0, v.m_A.GetValue());
    in.m_Abzweig.m_nGeraetZu = 1;
    out = v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_EQ(out->m_Abzweig.m_nGeraetZu, 1);
    EXPECT_EQ(out->m_dMassenstrom1, 0.0);
}

TEST_F(CRohrCalcTest, ConnectingPieceIntoAJunctionOfConnectingPiecesTurnsItsBalance) {
    CVerb v, other;
    MakeVerbA(v, env.aufbau);
    CTestModul junction("CAbzweige", "j");
    junction.SetBranch(&other);
    v.SetBranch(&junction);
    const CAbgasZustand in = env.State(200.0, v.m_A.GetValue());
    const CAbgasZustand *out = v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    const CRechnen &p = *v.GetRechnenS(0);
    const double balance = p.m_PH.GetValue() - p.m_PR.GetValue();
    EXPECT_NEAR(out->m_dDruck[DS_SUMME_SCHORN], balance, 1e-12);
    EXPECT_EQ(out->m_dDruck[DS_SUMME_VERB], 0.0);
    // the first position with the Y-piece in the vertical section: the connecting-piece sum
    env.aufbau.m_Hosenstueck.SetValue(2);
    out = v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_NEAR(out->m_dDruck[DS_SUMME_VERB], balance, 1e-12);
    v.UnlinkAll();
}

TEST_F(CRohrCalcTest, MultipleOccupancyRunsOneConditionPerPass) {
    env.doc.m_bMulti = true;
    CTestSchorn s;
    MakeSchornB(s, env.aufbau);
    CAbgasZustand in = env.State(80.0, s.m_A.GetValue());
    in.m_bDruckOk = 0; // the pass sets the byte, it does not AND it
    s.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_EQ(s.GetAbgas().m_bDruckOk, 1);
    EXPECT_GT(s.GetRechnenS(0)->m_To.GetValue(), 0.0);
    EXPECT_EQ(s.GetRechnenV(0)->m_To.GetValue(), 0.0);
    // the pressure pass is the tree walk's: nothing added yet
    EXPECT_EQ(s.GetAbgas().m_dDruck[DS_SUMME_SCHORN], 0.0);
    in.m_Abzweig.m_nMFTemperaturLauf = 1;
    s.Calculate(&in, LF_VOLLLAST, 0, nullptr, 0);
    EXPECT_GT(s.GetRechnenV(0)->m_To.GetValue(), 0.0);
    EXPECT_EQ(s.GetAbgas().m_dDruck[DS_T_UMGEBUNG], -5.0);
    // the pressure walk of the temperature pass reads the temperature record
    const CAbgasZustand *p = s.CheckPressure(&in, LF_VOLLLAST, 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->m_dDruck[DS_SUMME_SCHORN],
                s.GetRechnenV(0)->m_PH.GetValue() - s.GetRechnenV(0)->m_PR.GetValue(), 1e-12);
}

TEST_F(CRohrCalcTest, OuterCoefficientByConstructionKind) {
    CTestSchorn s;
    MakeSchornB(s, env.aufbau);
    const CAbgasZustand in = env.State(80.0, s.m_A.GetValue());
    struct Case {
        int bauart;
        double lFrei, alphaA;
    } cases[] = {{1, 0.6, 8.0}, {1, 0.61, 23.0}, {2, 1.2, 8.0}, {0, 1.2, 11.0}};
    for (const Case &c : cases) {
        s.m_Bauart = c.bauart;
        s.m_LFrei.SetValue(c.lFrei);
        s.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
        EXPECT_DOUBLE_EQ(s.m_AlphaA.GetValue(), c.alphaA) << c.bauart << " " << c.lFrei;
    }
}

TEST_F(CRohrCalcTest, ThermalIterationStopsAtItsRoundLimitWithTheLastValues) {
    CVerb v;
    MakeVerbA(v, env.aufbau);
    CAbgasZustand in = env.State(200.0, v.m_A.GetValue());
    v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_LT(v.GetLastRounds(), 26);

    // A slow flow (its velocity raised to 0.5 m/s for the heat transfer) through a thin wall
    // outdoors: where the mean temperature settles right on a rounding boundary of 1/1000 K
    // the rounds alternate across it and never settle. Such inlet temperatures lie apart;
    // this window holds one. The limit ends the rounds with the last iterate, which lies
    // with the settled means of the neighbouring inlet temperatures, far from the start value.
    env.aufbau.m_Feuchte.SetValue(1);
    std::vector<double> means;
    std::vector<int> rounds;
    for (int i = 0; i <= 12; ++i) {
        CTestSchorn s;
        MakeFiveMetreRound(s, env.aufbau, 0.001, 5);
        s.m_Wdw.SetValue(0.01);
        s.m_Rauigkeit.SetValue(0.001);
        s.ResetTotalLength();
        CAbgasZustand slow = env.State(48.80 + 0.02 * i, s.m_A.GetValue());
        slow.m_dMassenstrom1 = 0.005;
        ASSERT_NE(s.Calculate(&slow, LF_VOLLLAST, -1, nullptr, 0), nullptr);
        means.push_back(s.GetRechnenV(0)->m_Tm.GetValue());
        rounds.push_back(s.GetLastRounds());
    }
    const auto limit = std::find(rounds.begin(), rounds.end(), 26);
    ASSERT_NE(limit, rounds.end()) << "no inlet temperature of the window reaches the limit";
    EXPECT_EQ(*std::max_element(rounds.begin(), rounds.end()), 26);
    const size_t k = static_cast<size_t>(limit - rounds.begin());
    ASSERT_GT(k, 0u);
    ASSERT_LT(k + 1, means.size());
    EXPECT_LT(rounds[k - 1], 26);
    EXPECT_GT(means[k], means[k - 1]);
    EXPECT_LT(means[k], means[k + 1]);
    EXPECT_LT(means[k], 48.80 + 0.02 * static_cast<double>(k) - 1.0);
}

TEST_F(CRohrCalcTest, HeadInsulationAddsItsCreditableResistanceOutdoors) {
    CTestSchorn s;
    MakeSchornB(s, env.aufbau);
    CSKopf head;
    head.m_DaemmArt.SetValue(1);
    head.m_Wdw.SetValue(0.5);
    CAbgasZustand in = env.State(80.0, s.m_A.GetValue());
    in.m_Abzweig.m_pTempIteration = &head;
    s.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_DOUBLE_EQ(head.m_WdwAnrechenbar.GetValue(), 0.5);
    EXPECT_DOUBLE_EQ(s.m_WdwZusatz, 0.5);
    const CRechnen &r = *s.GetRechnenV(0);
    // k_Ob with the outdoor coefficient 23 and the added resistance
    const double alpha = r.m_AlphaI.GetValue();
    const double kOb = 1.0 / (1.0 / alpha + (0.2 / (0.302 * 23.0) + 1.0055 + 0.5));
    EXPECT_NEAR(r.m_kOb.GetValue(), kOb, 1e-9);
}

TEST_F(CRohrCalcTest, HeadInsulationSetsTheSurroundingsOfTheCondensationLength) {
    // insulation in the open air and the cold area: 4.2 m of the 6 m lie in the room, so the
    // surroundings of the inner wall are the room's 20 °C, not the outside air
    env.doc.daemmArt = 2;
    CTestSchorn s;
    MakeSchornB(s, env.aufbau);
    const CAbgasZustand in = env.State(80.0, s.m_A.GetValue());
    s.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    const CRechnen &r = *s.GetRechnenV(0);
    // length after which the inner wall reaches the dew point, with the wall's surroundings tw
    auto lengthTo = [&](double tw) {
        const double tu = s.m_Tu.GetValue(), k = r.m_k.GetValue();
        const double h = k / (r.m_AlphaI.GetValue() + r.m_AlphaK);
        const double tq = (r.m_Tp.GetValue() - h * tw) / (1.0 - h);
        const double l = 0.02 * r.m_Cp.GetValue() / (std::acos(-1.0) * 0.2 * k) *
                         std::log((r.m_Te.GetValue() - tu) / (tq - tu));
        return std::clamp(l, 0.0, 6.0);
    };
    ASSERT_GT(std::fabs(lengthTo(20.0) - lengthTo(-5.0)), 0.01);
    EXPECT_NEAR(r.m_Lk.GetValue(), lengthTo(20.0), 1e-9);
}

// A wet-operated section all outdoors (outlet air -25 °C), a steel liner of 1 mm (λ 15) behind
// an air gap of 10 mm, flue gas entering at 35 °C: the inner wall falls below 0 °C, the flue gas
// condenses on it and the heat transfer gains the condensation's coefficient α_K. The wall's
// mean temperature takes both coefficients, T_wm = T_m - (T_m - T_u) k / (α_i + α_K), and the
// air gap's resistance is that of its temperature there. By hand from the run's T_m 25.18 °C,
// k 2.181, α_i 3.232 and α_K 0.559: T_wm = 25.18 - 50.18 * 2.181 / 3.791 = -3.69 °C (without
// α_K it would be -8.68 °C); the liner lowers it by less than 0.01 K. The gap of 0.01 m at
// -3.69 °C: 0.1165 + 0.000488 * 3.69 + 6.5e-7 * 3.69² + (4.36 + 0.0351 * 3.69 + 8.2e-5 * 3.69²)
// * 0.01 - (58 + 0.46 * 3.69 + 0.0011 * 3.69²) * 0.0001 = 0.1572 -> 0.157 m²K/W, at the gap's
// diameter 0.2 / 0.202 * 0.157 = 0.1554 -> 0.155; with the liner's 0.2 / 30 * ln(0.202 / 0.2) =
// 0.0001 the wall's R_w is 0.1551 (at -8.68 °C it would be 0.161 -> 0.159, R_w 0.1591).
TEST_F(CRohrCalcTest, CondensationsCoefficientWarmsTheWallsMeanTemperature) {
    RohrTestEnv wet("[Global]\r\nDinKorrektur=1\r\n[Kondensation]\r\nKondensat=1\r\n");
    wet.aufbau.m_Feuchte.SetValue(1);
    CGrunddaten &gd = wet.aufbau.GetGrunddaten();
    for (int set = 0; set < GD_SETS; ++set)
        gd.m_Tuo_f[set].SetValue(-25.0);
    CTestSchorn s;
    MakeFiveMetreRound(s, wet.aufbau, 0.011, 6);
    s.m_Wand.m_Schicht[0].m_Dicke.SetValue(0.001);
    s.m_Wand.m_Schicht[0].m_Wlz.SetValue(15.0);
    s.m_Wand.m_Schicht[1].m_Dicke.SetValue(0.01);
    s.m_Wand.m_Schicht[1].m_nLuft = 1;
    s.m_Rauigkeit.SetValue(0.001);
    s.m_AnteilFrei.SetValue(100.0);
    s.m_LFrei.SetValue(5.0);
    s.ResetTotalLength();
    const CAbgasZustand in = wet.State(35.0, s.m_A.GetValue());
    ASSERT_NE(s.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0), nullptr);
    const CRechnen &r = *s.GetRechnenV(0);
    ASSERT_DOUBLE_EQ(s.m_Tu.GetValue(), -25.0);
    ASSERT_LT(r.m_Tiob.GetValue(), 0.0);
    ASSERT_GT(r.m_AlphaK, 0.3) << "no condensation";
    const double tm = r.m_Tm.GetValue(), k = r.m_k.GetValue();
    const double twm = tm - (tm + 25.0) * k / (r.m_AlphaI.GetValue() + r.m_AlphaK);
    EXPECT_NEAR(twm, -3.69, 0.01);
    // the liner's outer surface at the mean, the gap's inner one
    EXPECT_NEAR(r.m_TSchichtM[0].GetValue(), twm, 0.02);
    EXPECT_NEAR(s.m_Wdw.GetValue(), 0.1551, 1e-9);
    EXPECT_NEAR(r.m_Wdw.GetValue(), 0.1551, 1e-9);
}

// ---------------------------------------------------------------- air-flue sections

namespace {

// A concentric connecting piece: flue pipe 0.10 m in a 0.15 m shaft, wall 1/Λ 0.05.
void MakeConcentric(CVerb &v, CAufBauE &a) {
    v.SetId(1, 1);
    v.m_pAufBauE = &a;
    v.m_Bauart = 3;
    v.m_L.SetValue(1.0);
    v.m_H.SetValue(1.0);
    v.m_WandArt.SetValue(5);
    v.m_Wdw.SetValue(0.05);
    v.m_DickeInnen.SetValue(0.001);
    v.m_DickeSchacht.SetValue(0.001);
    v.m_WdwSchacht.SetValue(0.02);
    v.m_SchachtFrei = 1;
    v.m_Wangendicke.SetValue(0.001);
    v.SetCrossSection(0.10, 0.0, 0.0, 0, 0.15, 0.0, 0.0, 0);
    double A = 0, U = 0, Dh = 0, Ua = 0, Dha = 0;
    ComputeCrossSection(0.15, 0.0, 0.0, 0.001, 0, A, U, Dh, Ua, Dha);
    v.m_ASchacht.SetValue(A);
    v.m_USchacht.SetValue(U);
    v.SetVerbLuft(std::make_unique<CTestVerbLuft>());
    v.ResetTotalLength();
}

// The flue gas at T entering a concentric section, with 0.019 kg/s of supply air at 40 °C in
// its gap.
CAbgasZustand AirFlueInlet(const RohrTestEnv &env, const CVerb &v, double T = 150.0) {
    CAbgasZustand in = env.State(T, v.m_A.GetValue());
    in.m_dMassenstromL = 0.019;
    in.m_Temp.m_dTL = 40.0;
    in.m_Druck.m_dTL = 40.0;
    return in;
}

} // namespace

TEST_F(CRohrCalcTest, AirFlueStepsSatisfyBothEnergyBalances) {
    RohrTestEnv ringEnv("[Global]\r\nRingSpalt=0\r\n[WDW]\r\nGrenzWDW=0.65\r\n");
    CVerb v;
    MakeConcentric(v, ringEnv.aufbau);
    CAbgasZustand in = AirFlueInlet(ringEnv, v);
    const CAbgasZustand *out = v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    ASSERT_TRUE(v.m_InGrenzWdw);
    EXPECT_EQ(out->m_bGegenstrom, 1);
    const CRechnen &r = *v.GetRechnenV(0);
    // one step of 0.4 m... the section of 1 m is cut into steps of 0.25 m; the last step's
    // balance holds with its coefficients: gas and air with linear profiles
    EXPECT_LT(r.m_To.GetValue(), 150.0);
    EXPECT_GT(r.m_TeL.GetValue(), -50.0);
    EXPECT_LT(r.m_TeL.GetValue(), 40.0); // the air warms on its way down
    EXPECT_DOUBLE_EQ(r.m_ToL.GetValue(), 40.0);
    // air conductivity at the mean air temperature as for an air layer
    EXPECT_NEAR(r.m_LambdaL.GetValue(), 0.0242 + 0.000067 * r.m_TmL.GetValue(), 1e-12);
    EXPECT_DOUBLE_EQ(out->m_Temp.m_dTL, r.m_TeL.GetValue());
    EXPECT_DOUBLE_EQ(r.m_MassenstromL, 0.019);
    // the heat the flue gas gives off over the section, less the loss through the shaft,
    // is what the air takes up (every step balances, so the whole section does)
    const double gas = 0.02 * r.m_Cp.GetValue() * (150.0 - r.m_To.GetValue());
    const double air = 0.019 * r.m_CpL.GetValue() * (40.0 - r.m_TeL.GetValue());
    EXPECT_GT(gas, air);
    EXPECT_GT(air, 0.0);

    // the air side's pressure of the pressure record: a gain enters unchanged, a loss × 1.2
    const CRechnen &p = *v.GetRechnenS(0);
    const double pgl = p.m_PGL.GetValue();
    EXPECT_NEAR(p.m_PRL.GetValue(), (pgl < 0.0 ? pgl : 1.2 * pgl) + 1.2 * p.m_PReibungL.GetValue(), 1e-12);
    EXPECT_NEAR(p.m_PHL.GetValue(), (1.13 - p.m_RhoL.GetValue()) * 1.0 * 9.81, 1e-12);
    EXPECT_NEAR(p.m_dFoerderdruckZuluft, p.m_PHL.GetValue() + p.m_PRL.GetValue(), 1e-12);
    EXPECT_NEAR(out->m_dDruck[DS_SUMME_LUFT], p.m_dFoerderdruckZuluft, 1e-12);
    EXPECT_NEAR(out->m_dDruck[DS_SUMME_LUFT_VERB], p.m_dFoerderdruckZuluft, 1e-12);
}

// Both step models through CalcSteppedSection: the heat the flue gas gives off reaches the pipe
// wall, the air warms by what the pipe gives it less what it gives the shaft, and the shaft
// wall passes on what it receives. The heat flows are rebuilt from the record's temperatures
// and coefficients, not taken from the model's own sums.
TEST_F(CRohrCalcTest, AirFlueStepModelsCloseTheGasPipeAirAndShaftBalances) {
    for (const char *variante : {"1", "0"}) {
        for (double length : {0.25, 1.0}) {
            SCOPED_TRACE(std::string("RSVariante ") + variante + ", L " + std::to_string(length));
            RohrTestEnv ringEnv(std::string("[Global]\r\nRingSpalt=0\r\nRSVariante=") + variante +
                                "\r\n[WDW]\r\nGrenzWDW=0.65\r\n");
            CVerb v;
            MakeConcentric(v, ringEnv.aufbau);
            v.m_L.SetValue(length);
            v.m_H.SetValue(length);
            v.ResetTotalLength();
            CAbgasZustand in = AirFlueInlet(ringEnv, v);
            ASSERT_NE(v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0), nullptr);
            ASSERT_TRUE(v.m_InGrenzWdw);
            CRechnen &r = *v.GetRechnenV(0);
            const double tu = 20.0;
            ASSERT_TRUE(v.CalcSteppedSection(r, tu, 1.0, in, 1));

            const double cp = r.m_Cp.GetValue(), cpL = r.m_CpL.GetValue();
            const double to = r.m_To.GetValue(), teL = r.m_TeL.GetValue();
            const double tm = r.m_Tm.GetValue(), tmL = r.m_TmL.GetValue();
            EXPECT_LT(to, 150.0); // the gas cools
            EXPECT_LT(teL, 40.0); // the air warms on its way down
            EXPECT_GT(tmL, tu);   // and stays warmer than the surroundings
            if (length != 0.25)
                continue; // the record's sums are those of the last step only
            const double L = length;
            const double gas = 0.02 * cp * (150.0 - to);
            const double air = 0.019 * cpL * (40.0 - teL);
            if (*variante == '1') {
                // linear profiles: gas to air through k, air to the outside through kL
                const double toAir = r.m_k.GetValue() * v.m_U.GetValue() * L * (tm - tmL);
                const double toShaft = r.m_kL.GetValue() * v.m_USchacht.GetValue() * L * (tmL - tu);
                EXPECT_NEAR(gas, toAir, 0.01 * gas);
                EXPECT_NEAR(air, gas - toShaft, 0.01 * gas);
                EXPECT_GT(toShaft, 0.0);
                continue;
            }
            // the secant model's wall temperatures and conductances
            const double tw1 = r.m_TwGegen1.GetValue(), tw2 = r.m_TwGegen2.GetValue();
            const double dha = v.m_Dha.GetValue(), ds = v.m_DhSchacht.GetValue();
            const double dso = ds + 2.0 * v.m_DickeSchacht.GetValue();
            const double gs = v.m_USchacht.GetValue() * L /
                              (v.m_WdwSchacht.GetValue() + ds / (dso * v.m_AlphaA.GetValue()));
            const double gp = L * v.m_Ua.GetValue() * r.m_AlphaLi.GetValue();
            const double gsh = v.m_USchacht.GetValue() * L * r.m_AlphaLa.GetValue();
            const double cRad =
                L * v.m_Ua.GetValue() * 5.67e-8 / (1.0 / 0.15 + (1.0 / 0.93 - 1.0) * dha / ds);
            auto k4 = [](double t) { return std::pow(t + 273.15, 4); };
            const double wall =
                (tm - tw1) * v.m_U.GetValue() * L / (1.0 / r.m_AlphaI.GetValue() + v.m_Wdw.GetValue());
            const double conv = gp * (tw1 - tmL), rad = cRad * (k4(tw1) - k4(tw2));
            const double shaftIn = gsh * (tmL - tw2), shaftOut = gs * (tw2 - tu);
            EXPECT_NEAR(gas, wall, 0.001 * gas);               // gas to the pipe's outer surface
            EXPECT_NEAR(wall, conv + rad, 0.001 * gas);        // pipe surface to the air and the shaft
            EXPECT_NEAR(air, conv - shaftIn, 0.001 * gas);     // the air
            EXPECT_NEAR(shaftIn + rad, shaftOut, 0.001 * gas); // the shaft wall
            EXPECT_NEAR(gas, air + shaftOut, 0.001 * gas);     // and so the whole step
            EXPECT_GT(air, 0.0);
            EXPECT_GT(shaftOut, 0.0);
        }
    }
}

TEST_F(CRohrCalcTest, AirFlueStepCountFollowsMaxDistanceWithinItsBound) {
    RohrTestEnv ringEnv("[Global]\r\nRingSpalt=0\r\n[WDW]\r\nGrenzWDW=0.65\r\n");
    CVerb v;
    MakeConcentric(v, ringEnv.aufbau);
    CAbgasZustand in = AirFlueInlet(ringEnv, v);
    ASSERT_NE(v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0), nullptr);
    CRechnen &r = *v.GetRechnenV(0);
    struct Case {
        double maxDistance, length;
        long steps;
    } cases[] = {
        {0.3, 1.0, 4},       // 0.25 m steps
        {0.4, 0.8, 2},       // no halving at equality
        {0.5, 0.4, 1},       // shorter than the step
        {1e-300, 1.0, 1024}, // a tiny step length stops at the bound
        {1e-3, 2.0, 1024},
    };
    for (const Case &c : cases) {
        double dlMax = c.maxDistance;
        ringEnv.doc.maxDistance = &dlMax;
        v.m_L.SetValue(c.length);
        ringEnv.doc.lenOutdoorsQueries = 0;
        ringEnv.doc.lenOutdoorsLimit = 5000;
        ASSERT_TRUE(v.CalcSteppedSection(r, 20.0, 1.0, in, 1)) << c.maxDistance;
        EXPECT_EQ(ringEnv.doc.lenOutdoorsQueries, c.steps + 1) << c.maxDistance; // and the final pass
    }
}

// The junction terms of both sides of an air-flue connecting piece below a junction, against
// the junction formulas worked out by hand from the junction data.
TEST_F(CRohrCalcTest, JunctionTermsOfTheFlueGasAndTheAirSide) {
    RohrTestEnv ringEnv("[Global]\r\nRingSpalt=0\r\n[WDW]\r\nGrenzWDW=0.65\r\n");
    CVerb v;
    MakeConcentric(v, ringEnv.aufbau);
    CAbgasZustand in = AirFlueInlet(ringEnv, v);
    ASSERT_NE(v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0), nullptr);
    ASSERT_TRUE(v.m_InGrenzWdw);

    CAbzweigDaten &j = in.m_Abzweig;
    // flue gas: areas 0.01 and 0.02 m², flows 0.01 and 0.03 kg/s, 45°; 0.9 kg/m³ at 4 m/s
    j.m_dFlaecheVereint = 0.01;
    j.m_dFlaecheAbzweig = 0.02;
    j.m_dMassenstromVereint = 0.01;
    j.m_dMassenstromAbzweig = 0.03;
    j.m_dWinkel = 45.0;
    j.m_dRho = 0.9;
    j.m_dW = 4.0;
    // air: flows 0.03 and 0.02 kg/s, areas 0.015 and 0.01 m², 1.1 kg/m³ at 2 m/s
    j.m_dLuftMassenstromVereint = 0.03;
    j.m_dLuftMassenstromAbzweig = 0.02;
    j.m_dLuftFlaecheVereint = 0.015;
    j.m_dLuftFlaecheAbzweig = 0.01;
    j.m_dLuftRho = 1.1;
    j.m_dLuftW = 2.0;
    j.m_Zeta.m_nTyp = ZT_ABZWEIG;

    // x = 0.01/0.03, w = 0.02/0.01, E = cos 45°
    const double x = 1.0 / 3.0, w = 2.0, E = std::sqrt(0.5);
    const double passage = 0.03 * (1 - x) * (1 - x) - x * x * (1.62 * (E * w - 1) + 1 - 0.38 * (1 - 1 / w)) +
                           x * (1 - x) * (2 - 1 / w);
    const double branch = x * (1 - x) * (2 - 1 / w) -
                          x * x * (1.2 * (E * w - 1) + 0.8 * (1 - w * w) - E * (w - 1)) -
                          0.92 * (1 - x) * (1 - x);
    const double dyn = 0.9 / 2.0 * 16.0, dynAir = 1.1 / 2.0 * 4.0;
    // the air's passage: 0.35 (V1/V2)²; its branch with q = V1/V2 = 1.5, a1/a2 = 1.5, 45°
    const double q = 1.5, r = 1.5;
    const double airPassage = 0.35 * q * q;
    const double airBranch =
        (1 - 2 * q * r * E + (q * r) * (q * r)) * (1 - 0.3 * std::pow(r, 0.27) * std::pow(q, 0.11));
    EXPECT_NEAR(passage, 0.182108, 1e-6);
    EXPECT_NEAR(branch, 0.214450, 1e-6);
    EXPECT_NEAR(airBranch, 1.872412, 1e-6);

    // (the angle is converted with the rounded pi 3.141592654, hence the tolerance)
    auto safety = [](double p) { return p < 0.0 ? p : 1.2 * p; };
    for (int kind : {AB_DURCHGANG, AB_ABZWEIG}) {
        SCOPED_TRACE(kind);
        j.m_nArt = kind;
        ASSERT_NE(v.CheckPressure(&in, LF_VOLLLAST, 0, 0), nullptr);
        const CRechnen &p = *v.GetRechnenS(0);
        const bool through = kind == AB_DURCHGANG;
        EXPECT_NEAR(p.m_Zeta13.GetValue(), through ? passage : 0.0, 1e-8);
        EXPECT_NEAR(p.m_P13.GetValue(), through ? passage * dyn : 0.0, 1e-8);
        EXPECT_NEAR(p.m_Zeta23.GetValue(), through ? 0.0 : branch, 1e-8);
        EXPECT_NEAR(p.m_P23.GetValue(), through ? 0.0 : branch * dyn, 1e-8);
        EXPECT_NEAR(p.m_Zeta13L.GetValue(), through ? airPassage : 0.0, 1e-8);
        EXPECT_NEAR(p.m_P13L.GetValue(), through ? airPassage * dynAir : 0.0, 1e-8);
        EXPECT_NEAR(p.m_Zeta23L.GetValue(), through ? 0.0 : airBranch, 1e-8);
        EXPECT_NEAR(p.m_P23L.GetValue(), through ? 0.0 : airBranch * dynAir, 1e-8);
        // the air side's total takes each term with 1.2 when it is a loss
        EXPECT_NEAR(p.m_PRL.GetValue(),
                    safety(p.m_PGL.GetValue()) + 1.2 * (through ? airPassage : airBranch) * dynAir +
                        1.2 * p.m_PReibungL.GetValue(),
                    1e-9);
    }
    // without a branch flow neither air term exists
    j.m_dLuftMassenstromAbzweig = 0.0;
    ASSERT_NE(v.CheckPressure(&in, LF_VOLLLAST, 0, 0), nullptr);
    EXPECT_EQ(v.GetRechnenS(0)->m_P23L.GetValue(), 0.0);
}

// The air side's junction term of an air-flue section below a junction is a loss, which the
// total takes with the factor 1.2, or, with a negative ζ, a gain, which enters the total as it
// is: a gain enlarged by 1.2 would credit the supply air with more than the junction gives.
// By hand, ζ = (1 - 2 q r cos θ + (q r)²)(1 - 0.3 r^0.27 q^0.11) with q = V1/V2, r = A1/A2:
//   q 10, r 50, 0°: (1 - 500)² = 249001; 50^0.27 = 2.875556, 10^0.11 = 1.288250,
//   1 - 0.3 · 3.704434 = -0.111330; ζ = -27721.36; p = ζ · 1.1/2 · 0.02² = -6.098698 Pa
//   q 2, r 4, 90°: 1 + 8² = 65; 4^0.27 = 1.453973, 2^0.11 = 1.079228,
//   1 - 0.3 · 1.569168 = 0.529250; ζ = 34.40122; p = ζ · 1.1/2 · 1² = 18.92067 Pa
TEST_F(CRohrCalcTest, AnAirSideJunctionGainEntersTheTotalUnscaledALossWithTheFactor12) {
    RohrTestEnv ringEnv("[Global]\r\nRingSpalt=0\r\n[WDW]\r\nGrenzWDW=0.65\r\n");
    CVerb v;
    MakeConcentric(v, ringEnv.aufbau);
    CAbgasZustand in = AirFlueInlet(ringEnv, v);
    ASSERT_NE(v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0), nullptr);
    ASSERT_TRUE(v.m_InGrenzWdw);
    const struct {
        const char *what;
        double v1, v2, a1, a2, angle, w; // the joined stream 1, the branch 2; its velocity
        double zeta, p;                  // by hand
        double factor;                   // the term's weight in the total
    } cases[] = {
        {"gain", 0.03, 0.003, 0.05, 0.001, 0.0, 0.02, -27721.36, -6.098698, 1.0},
        {"loss", 0.02, 0.01, 0.02, 0.005, 90.0, 1.0, 34.40122, 18.92067, 1.2},
    };
    auto safety = [](double p) { return p < 0.0 ? p : 1.2 * p; };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CAbzweigDaten &j = in.m_Abzweig;
        j.m_nArt = AB_ABZWEIG;
        j.m_Zeta.m_nTyp = ZT_ABZWEIG;
        j.m_dLuftMassenstromVereint = c.v1;
        j.m_dLuftMassenstromAbzweig = c.v2;
        j.m_dLuftFlaecheVereint = c.a1;
        j.m_dLuftFlaecheAbzweig = c.a2;
        j.m_dWinkel = c.angle;
        j.m_dLuftRho = 1.1;
        j.m_dLuftW = c.w;
        ASSERT_NE(v.CheckPressure(&in, LF_VOLLLAST, 0, 0), nullptr);
        const CRechnen &p = *v.GetRechnenS(0);
        EXPECT_NEAR(p.m_Zeta23L.GetValue(), c.zeta, 0.01);
        EXPECT_NEAR(p.m_P23L.GetValue(), c.p, 1e-5);
        // what the total holds beside the velocity change and the friction is the junction's term
        const double rest = safety(p.m_PGL.GetValue()) + 1.2 * p.m_PReibungL.GetValue();
        EXPECT_NEAR(p.m_PRL.GetValue() - rest, c.factor * c.p, 1e-5);
        EXPECT_NEAR(p.m_dFoerderdruckZuluft, p.m_PHL.GetValue() + p.m_PRL.GetValue(), 1e-9);
    }
}

TEST_F(CRohrCalcTest, AirFlueGapSeesThePipesOuterDiameter) {
    RohrTestEnv ringEnv("[Global]\r\nRingSpalt=0\r\n[WDW]\r\nGrenzWDW=0.65\r\n");
    CVerb v;
    MakeConcentric(v, ringEnv.aufbau);
    CAbgasZustand in = AirFlueInlet(ringEnv, v);
    v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    // The wall thickness of the concentric piece reaches to the shaft's outside (0.15 + 2 *
    // 0.001), but the air in the gap flows along the pipe: 0.10 + 2 * 0.001 with the wall
    // entered as a whole.
    ASSERT_NEAR(v.m_Dha.GetValue(), 0.152, 1e-12);
    CRechnen &r = *v.GetRechnenV(0);
    EXPECT_NEAR(r.m_NuLa.GetValue() / r.m_NuL.GetValue(), 1.0 - 0.14 * std::pow(0.102 / 0.15, 0.6), 1e-12);
    // The wall by layers: pipe 2 mm, insulation 3 mm, the air layer and the shaft; the gap's
    // coefficients see 0.10 + 2 * (0.002 + 0.003), the wall still reaches the shaft's outside.
    v.m_WandArt.SetValue(6);
    for (SCHICHT &layer : v.m_Wand.m_Schicht)
        layer.m_Dicke.SetValue(0.0);
    v.m_Wand.m_Schicht[0].m_Dicke.SetValue(0.002);
    v.m_Wand.m_Schicht[0].m_Wlz.SetValue(15.0);
    v.m_Wand.m_Schicht[1].m_Dicke.SetValue(0.003);
    v.m_Wand.m_Schicht[1].m_Wlz.SetValue(0.04);
    v.m_Wand.m_Schicht[3].m_nLuft = 1;
    v.m_Wand.m_Schicht[3].m_Dicke.SetValue(0.02);
    v.m_Wand.m_Schicht[4].m_Dicke.SetValue(0.001);
    v.m_DickeInnen.SetValue(0.002);
    v.m_DickeDaemm.SetValue(0.003);
    ASSERT_TRUE(v.CalcCounterflowStep(r, 1.0, v.m_Tu.GetValue(), r.m_To.GetValue(), r.m_TeL.GetValue(), 1.0,
                                      in, 1, 0, -1));
    EXPECT_NEAR(v.m_Dha.GetValue(), 0.152, 1e-12);
    EXPECT_NEAR(r.m_NuLa.GetValue() / r.m_NuL.GetValue(), 1.0 - 0.14 * std::pow(0.11 / 0.15, 0.6), 1e-12);
    EXPECT_NEAR(r.m_NuLi.GetValue() / r.m_NuL.GetValue(),
                0.86 * std::pow(v.GetVerbLuft()->m_dDh / 0.11, 0.16), 1e-12);
}

TEST_F(CRohrCalcTest, AirFlueSecantModelTakesAnAirflowOfVeryLowReynoldsAsTurbulent) {
    RohrTestEnv ringEnv("[Global]\r\nRingSpalt=0\r\nDinKorrektur=0\r\n");
    CVerb v;
    MakeConcentric(v, ringEnv.aufbau);
    // a narrow gap of hot air: even at the secant model's least velocity of 0.5 m/s the
    // Reynolds number stays far below 320
    v.SetCrossSection(0.10, 0.0, 0.0, 0, 0.105, 0.0, 0.0, 0);
    double A = 0, U = 0, Dh = 0, Ua = 0, Dha = 0;
    ComputeCrossSection(0.105, 0.0, 0.0, 0.001, 0, A, U, Dh, Ua, Dha);
    v.m_ASchacht.SetValue(A);
    v.m_USchacht.SetValue(U);
    CAbgasZustand in = ringEnv.State(150.0, v.m_A.GetValue());
    in.m_dMassenstromL = 0.001;
    in.m_Temp.m_dTL = 40.0;
    v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    v.GetAirArea();
    CRechnen &r = *v.GetRechnenV(0);
    r.m_TmL.SetValue(400.0);
    ASSERT_TRUE(v.CalcCounterflowStepSecant(r, 1.0, 20.0, 150.0, 400.0, 1.0, in, 1, 0));
    EXPECT_DOUBLE_EQ(r.m_ReL.GetValue(), 2300.0);

    // the closed-form model has no such floor: without the correction the gap's Nusselt number
    // would turn negative, which is a failure rather than heat flowing uphill
    r.m_TmL.SetValue(400.0);
    EXPECT_THROW(v.CalcCounterflowStep(r, 1.0, 20.0, 150.0, 400.0, 1.0, in, 1, 0, -1), CCalcExeption);
    EXPECT_LT(r.m_ReL.GetValue(), 316.0);
}

TEST_F(CRohrCalcTest, AirFlueModelRunsOnlyWhenTheSettingsSelectIt) {
    CVerb v;
    MakeConcentric(v, env.aufbau);
    CAbgasZustand in = env.State(150.0, v.m_A.GetValue());
    in.m_dMassenstromL = 0.019;
    in.m_Temp.m_dTL = 40.0;
    v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_FALSE(v.m_InGrenzWdw);
    EXPECT_EQ(v.GetAbgas().m_bGegenstrom, 0);
}

TEST_F(CRohrCalcTest, AirFlueStepOutsideItsRangeRaises) {
    RohrTestEnv ringEnv("[Global]\r\nRingSpalt=0\r\n");
    CVerb v;
    MakeConcentric(v, ringEnv.aufbau);
    CAbgasZustand in = AirFlueInlet(ringEnv, v, 2700.0);
    try {
        v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
        FAIL() << "no exception";
    } catch (const CCalcExeption &e) {
        EXPECT_STREQ(e.what(), "CVerb(1.1)");
        EXPECT_EQ(e.m_bFlag1, 1);
        EXPECT_EQ(e.m_bFlag2, 1);
    }
}

TEST_F(CRohrCalcTest, TheLengthAboveTheShaftCountsForFrictionAndLift) {
    // fixture A with 0.8 m of its length above the shaft: friction runs over L + L_f, the lift
    // over H + L_f
    CVerb v;
    MakeVerbA(v, env.aufbau);
    v.m_LSchacht.SetValue(0.8);
    v.ResetTotalLength();
    const CAbgasZustand in = env.State(200.0, v.m_A.GetValue());
    ASSERT_NE(v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0), nullptr);
    const CRechnen &r = *v.GetRechnenS(0);
    const double w = r.m_W.GetValue(), rho = r.m_Rho.GetValue();
    EXPECT_NEAR(r.m_PReibung.GetValue(), (r.m_Psi.GetValue() * 2.8 / 0.15 + 0.5) * rho / 2.0 * w * w, 1e-12);
    EXPECT_NEAR(r.m_PH.GetValue(), (in.m_dRhoLuft - rho) * 9.81 * 1.8, 1e-12);
    // and the cooling runs over the whole length: K = k U (L + L_f) / (m c_p)
    EXPECT_NEAR(r.m_Abkuehlzahl.GetValue(),
                r.m_k.GetValue() * v.m_U.GetValue() * 2.8 / (0.02 * r.m_Cp.GetValue()), 1e-12);
}

// The mass flux whose dynamic pressure the flow brings into a section (a single-occupancy
// section's velocity change starts from it). Air that joined from the room at a secondary-air
// device or an exhaust-air opening right below entered at rest, and the junction charged the
// joined flow at its own area: the section starts there, whatever area the flue gas came
// through (its change of speed into the junction is the appliance's). By hand, in kg/(s m²),
// flue gas 10 g/s, air 20 g/s, junction area 0.0125 m²:
// - behind a boiler outlet of 0.005 m², of 0.02 m² or of the junction's area: 30 / 12.5 = 2.4
//   (the whole flow through the outlet, 6.0, credited the air with a speed it never had; the
//   flue gas's own change of speed, √(2.4² + 2.0² - 0.8²), split one expansion across the
//   junction);
// - no air let in yet: the flue gas at the junction's area, 0.8;
// - a state that left a later section (no junction right below): the whole flow through it.
TEST(CRohrInletMassFlux, TheSectionBehindAJunctionStartsAtTheJunctionsArea) {
    const struct {
        double m1, m2, aPrev, aJunction, expected;
    } cases[] = {{0.010, 0.020, 0.005, 0.0125, 2.4},
                 {0.010, 0.020, 0.02, 0.0125, 2.4},
                 {0.010, 0.020, 0.0125, 0.0125, 2.4},
                 {0.010, 0.0, 0.005, 0.0125, 0.8},
                 {0.010, 0.020, 0.005, 0.0, 6.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.aPrev << " / " << c.aJunction << ", air " << c.m2);
        CAbgasZustand s;
        s.m_dMassenstrom1 = c.m1;
        s.m_dMassenstrom2 = c.m2;
        s.PassArea(c.aPrev);
        s.m_dFlaecheZustrom = c.aJunction;
        EXPECT_NEAR(CRohr::InletMassFlux(s), c.expected, 1e-9);
    }
    // a component that the flow leaves clears the junction's mark
    CAbgasZustand s;
    s.m_dMassenstrom1 = 0.010;
    s.m_dMassenstrom2 = 0.020;
    s.m_dFlaecheZustrom = 0.0125;
    s.PassArea(0.005);
    EXPECT_NEAR(CRohr::InletMassFlux(s), 6.0, 1e-9);
}
