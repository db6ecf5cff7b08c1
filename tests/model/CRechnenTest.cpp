/*
 * Checks a CRechnen record in four ways: single formulas for heat, pressure and temperature, the
 * stepwise condensation calculation, copying and renewing a record, and the byte layout of its
 * file form. The formulas hand results on through the record's own fields, so most tests first set
 * the fields a call reads, then call it, then read the field it wrote: m_k feeds m_Abkuehlzahl,
 * and that feeds m_Tm and m_To. Expected numbers are worked out by hand or written as the formula.
 * Two helper blocks serve the later tests: a hand-written file image and a comparison of two
 * records beyond what the file holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

#include "model/CGrunddaten.h"
#include "model/CRechnen.h"
#include "model/DataObjectTestSupport.h"
#include "values/ValueObjectCompare.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

// The member order matters. Members are built from top to bottom and torn down in reverse, so the
// document exists before the scope makes it current and still exists when the scope ends. gd comes
// last and is therefore built with the globals, settings and current document in place; the
// constructor body, which calculates the air pressure, runs after all of them.
class CRechnenTest : public testing::Test {
protected:
    CRechnenTest() { gd.CalcAirPressure(); } // 93344.0756 Pa
    ScopedValueGlobals globals;
    ScopedSettingsText ini{"[Global]\r\n"};
    CTestModelDoc doc{false};
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    CGrunddaten gd; // S_E 1.5

    // A record of a condensing section: α_i 10, c_p 1050, R 300.
    void MakeCondensing(CRechnen &r) {
        r.m_AlphaI.SetValue(10.0);
        r.m_Cp.SetValue(1050.0);
        r.m_R.SetValue(300.0);
    }
};

} // namespace

// The bracket adds the wall's resistance and the outer film, 0.12/(0.16·8) = 0.09375, and the
// factor 0.5 weights both. With 1/20 inside this gives 1/0.246875 = 4.0506.
TEST_F(CRechnenTest, HeatTransmissionWithAndWithoutTheOutdoorLimit) {
    CRechnen r(&gd);
    r.m_AlphaI.SetValue(20.0);
    // 1 / (1/20 + 0.5·(0.12/(0.16·8) + 0.3))
    r.CalcHeatTransmission(0.3, 8.0, 0.12, 0.16, 0.5);
    EXPECT_NEAR(r.m_k.GetValue(), 4.0506329113924044, 1e-12);
    // m_AlphaK adds to α_i in the inner film: 1/(20 + 5) = 0.04 instead of 0.05, so 1/0.236875 =
    // 4.2216. A value left over from an earlier condensation would therefore raise k; the line
    // below the check sets it back to 0.
    r.m_AlphaK = 5.0; // the condensation addition counts
    r.CalcHeatTransmission(0.3, 8.0, 0.12, 0.16, 0.5);
    EXPECT_NEAR(r.m_k.GetValue(), 4.221635883905013, 1e-12);
    r.m_AlphaK = 0.0;
    // The last argument, 0.1, is a further resistance inside the bracket: 1/(0.05 + 0.5·(0.3 + 0.1
    // + 0.09375)) = 3.3684. The result goes to m_kOb, not m_k.
    r.CalcHeatTransmissionOutdoor(0.3, 8.0, 0.12, 0.16, 0.5, 0.1); // 8 stays 8
    EXPECT_NEAR(r.m_kOb.GetValue(), 3.3684210526315788, 1e-12);
    // With 23 the outer film shrinks to 0.12/(0.16·23) = 0.0326, which gives 1/0.2663 = 3.7551.
    // The limit is exclusive: exactly 8 is used as it is.
    r.CalcHeatTransmissionOutdoor(0.3, 8.1, 0.12, 0.16, 0.5, 0.1); // above 8: 23
    EXPECT_NEAR(r.m_kOb.GetValue(), 3.755102040816327, 1e-12);
}

TEST_F(CRechnenTest, CoolingNumberAndTemperatures) {
    CRechnen r(&gd);
    r.m_k.SetValue(3.0);
    r.m_Cp.SetValue(1000.0);
    r.CalcCoolingCoefficient(M_PI * 0.1, 5.0, 0.01); // 3·0.314159·5/(0.01·1000)
    const double K = 3.0 * M_PI * 0.1 * 5.0 / 10.0;
    EXPECT_NEAR(r.m_Abkuehlzahl.GetValue(), K, 1e-12);
    r.CalcMeanTemperature(10.0, 150.0);
    EXPECT_NEAR(r.m_Tm.GetValue(), 10.0 + 140.0 * (1 - std::exp(-K)) / K, 1e-12);
    r.CalcOutletTemperature(10.0, 150.0);
    EXPECT_NEAR(r.m_To.GetValue(), 10.0 + 140.0 * std::exp(-K), 1e-12);
    // no cooling (k = 0, say a perfectly insulated wall): the gas keeps its inlet temperature;
    // a vanishing K tends to the same, by the series 1 - K/2 of (1 - e^-K)/K
    for (double k : {0.0, 1e-20, 1e-9}) {
        // The plain formula breaks down for these values. K = 0 is 0/0; for 1e-20, 1 - e^-K rounds
        // to 0 and the mean would come out as the 10 °C of the surroundings instead of 150; for
        // 1e-9 the cancellation leaves a relative error near 1e-7, far more than the tolerance
        // allows.
        r.m_Abkuehlzahl.SetValue(k);
        r.CalcMeanTemperature(10.0, 150.0);
        EXPECT_NEAR(r.m_Tm.GetValue(), 150.0 - 140.0 * k / 2.0, 1e-9) << k;
    }
    r.m_Abkuehlzahl.SetValue(K);
    // gas and wall temperature after 2 m of a section with k 3 and α_i 15
    r.m_AlphaI.SetValue(15.0);
    // The cooling is worked out for the 2 m handed in, not for the stored number of the whole 5 m:
    // 3·0.314159·2/10 = 0.1885, so T = 0 + 120·e^-0.1885 = 99.38. The two outside temperatures
    // have different uses: 0 is the one for the cooling along the section, 10 the one for the
    // wall: 99.38 - (3/15)·(99.38 - 10) = 81.51.
    r.CalcInnerWallTemperature(M_PI * 0.1, 0.01, 2.0, 0.0, 10.0, 120.0);
    EXPECT_NEAR(r.m_TL.GetValue(), 99.3845017568232, 1e-10);
    EXPECT_NEAR(r.m_TwiL.GetValue(), 81.50760140545856, 1e-10);
}

TEST_F(CRechnenTest, PressureTermsAndTheSafetyCoefficientOnLossesOnly) {
    CRechnen r(&gd);
    r.m_Psi.SetValue(0.04);
    r.m_Rho.SetValue(0.74);
    r.m_W.SetValue(1.2);
    r.CalcWiderstandsdruck(5.0, 0.12, 1.5); // (0.04·5/0.12 + 1.5)·0.74/2·1.2²
    EXPECT_NEAR(r.m_PReibung.GetValue(), 1.6872, 1e-12);

    struct Case {
        double reibung, pg, p13, p23, pr;
    } cases[] = {
        {2.0, -5.0, 0.0, 0.0, 1.5 * 2.0 - 5.0},      // a gain enters unscaled
        {2.0, 5.0, 0.0, 0.0, 1.5 * 2.0 + 1.5 * 5.0}, // a loss is scaled
        {2.0, 0.0, 2.0, -1.0, 3.0 + 3.0 - 1.0},      // junction terms likewise
    };
    for (const Case &c : cases) {
        r.m_PReibung.SetValue(c.reibung);
        r.m_PG.SetValue(c.pg);
        r.m_P13.SetValue(c.p13);
        r.m_P23.SetValue(c.p23);
        r.CalcTotalWiderstandsdruck();
        EXPECT_NEAR(r.m_PR.GetValue(), c.pr, 1e-12);
    }

    r.m_RhoE.SetValue(0.8);
    r.m_WE.SetValue(2.0);
    r.m_RhoA.SetValue(0.9);
    r.m_WA.SetValue(1.0);
    // Outlet minus inlet, 0.45 - 1.6, so a gas that slows down gives a negative value, which the
    // total above counts as a gain.
    r.CalcVelocityChangePressure(); // 0.9·1/2 - 0.8·4/2
    EXPECT_NEAR(r.m_PG.GetValue(), -1.15, 1e-12);
    // Here the arguments are the density and velocity of the other side, set against the record's
    // own m_Rho 0.74 and m_W 1.2 from the top of the test. The result lands in m_PG as well and
    // replaces the one before.
    r.CalcVelocityChangePressure2(1.0, 2.0); // 1·4/2 - 0.74·1.44/2
    EXPECT_NEAR(r.m_PG.GetValue(), 2.0 - 0.5328, 1e-12);
    // A density of 0 means there is no other side: the result is 0, not the -0.5328 that the
    // formula would leave.
    r.CalcVelocityChangePressure2(0.0, 2.0);
    EXPECT_EQ(r.m_PG.GetValue(), 0.0);
    r.CalcRuhedruck(10.0, 1.2); // (1.2 - 0.74)·9.81·10
    EXPECT_NEAR(r.m_PH.GetValue(), 45.126, 1e-9);
}

// The dew point is carried from the inner wall to the gas: T_q is the gas temperature at which the
// wall reaches it. For the first case T_q = (50 - 0.2·10)/0.8 = 60 and l = 120/60 = 2; for the
// third l = 40/60, whose logarithm is negative because the wall is below the dew point from the
// inlet on. In the wet case T_q = -2/0.8 = -2.5, so l has no logarithm and the full length stands.
TEST_F(CRechnenTest, CondensationLengthClipsToTheSection) {
    // k 3, α_i 15: h = 0.2; T_q = (T_g - 0.2·10)/0.8; l = (T_e - 0)/(T_q - 0)
    struct Case {
        double te, tp, length;
        int wet;
        double lk;
    } cases[] = {
        {120.0, 50.0, 10.0, 0, 7.3545200050883865}, // l = 2: 10/(0.3π)·ln 2
        {120.0, 50.0, 5.0, 0, 5.0},                 // beyond the section: L
        {40.0, 50.0, 10.0, 0, 0.0},                 // l < 1: negative length gives 0
        {120.0, 50.0, 10.0, 1, 10.0},               // wet: T_g 0, T_q < 0, l <= 0 gives L
    };
    for (const Case &c : cases) {
        // A new record for each case, so that no result of the case before can pass for this one.
        CRechnen r(&gd);
        r.m_k.SetValue(3.0);
        r.m_AlphaI.SetValue(15.0);
        r.m_Cp.SetValue(1000.0);
        r.m_Tp.SetValue(c.tp);
        r.m_Te.SetValue(c.te);
        r.CalcCondensationLength(M_PI * 0.1, 0.0, 10.0, 0.01, c.length, c.wet);
        EXPECT_NEAR(r.m_Lk.GetValue(), c.lk, 1e-12) << c.te << " " << c.length << " " << c.wet;
    }
}

TEST_F(CRechnenTest, HeatContentsKeepTheRecordsHeatCapacity) {
    CRechnen r(&gd);
    r.m_SigmaCO2 = 8.0;
    r.m_Fc0 = 3.3;
    r.m_Fc1 = 0.014;
    r.m_Fc2 = -0.0000054;
    r.m_Fc3 = 0.0125;
    r.m_Te.SetValue(150.0);
    r.m_To.SetValue(100.0);
    r.m_Tm.SetValue(125.0);
    // The stored heat capacity is set apart from the ones the coefficients give, about 970 at 150
    // °C and 960 at 100 °C. The inlet and outlet contents use the coefficients, the mean one uses
    // the stored 1000, and the last check makes sure that the calculation at other temperatures
    // has not left its own c_p in the record.
    r.m_Cp.SetValue(1000.0);
    r.CalcHeatContent(0.01);
    EXPECT_NEAR(r.m_WaermeE.GetValue(), 4106.3937790909085, 1e-9); // 423.15·0.01·c_p(150)
    EXPECT_NEAR(r.m_WaermeA.GetValue(), 3582.8099018181815, 1e-9); // 373.15·0.01·c_p(100)
    EXPECT_NEAR(r.m_WaermeM.GetValue(), 3981.5, 1e-9);             // 398.15·0.01·1000
    EXPECT_EQ(r.m_Cp.GetValue(), 1000.0);
}

TEST_F(CRechnenTest, CondensationEfficiencyAndStepCounts) {
    EXPECT_NEAR(CRechnen::CondensationEfficiency(50.0, 0), 0.3595, 1e-12);
    EXPECT_NEAR(CRechnen::CondensationEfficiency(50.0, 1), 0.595, 1e-12);
    // At 0 °C the wet flag makes no difference, while at 50 °C it does.
    EXPECT_EQ(CRechnen::CondensationEfficiency(0.0, 0), 0.8);
    EXPECT_EQ(CRechnen::CondensationEfficiency(0.0, 1), 0.8);
    EXPECT_EQ(CRechnen::CondensationEfficiency(100.0, 0), 0.1); // 0.057 raised

    // The counts are those of halving the length until a step is at most 0.05 m. For 1 m, 16 steps
    // would still be 0.0625 long, so it takes 32, not the 20 that a plain division would give. A
    // length of exactly 0.05 stays one step.
    struct Case {
        double length;
        int steps;
        double dl;
    } cases[] = {{0.05, 1, 0.05}, {0.06, 2, 0.03}, {1.0, 32, 0.03125}, {0.03, 1, 0.03}};
    for (const Case &c : cases) {
        double dl = 0.0;
        EXPECT_EQ(CRechnen::CondensationSteps(c.length, &dl), c.steps) << c.length;
        EXPECT_DOUBLE_EQ(dl, c.dl);
    }
    // about 20 °C: 2339 Pa
    EXPECT_NEAR(CRechnen::SaturationPressure(20.0), 2336.0, 2.0);
}

TEST_F(CRechnenTest, CondensationWallIterationStepsAndItsRestart) {
    // One case is one pass of the search for the wall temperature at which the calculated gas
    // temperature meets the inlet's 40. tw and tCalc are the latest pair, twPrev and tCalcPrev the
    // pair before; pass 1 has no earlier pair and moves 0.2 K. Where the line through the pairs
    // gives no usable step, the inner wall temperature 30 comes back and restart is set.
    struct Case {
        const char *name;
        int pass;
        double tw, twPrev, tCalc, tCalcPrev;
        double expected;
        bool restart;
    } cases[] = {
        // inlet t = 40, inner wall at the inlet 30
        {"first pass, calculated too cold: warmer wall", 1, 20.0, 0.0, 39.0, 0.0, 20.2, false},
        {"first pass, calculated too warm: colder wall", 1, 20.0, 0.0, 41.0, 0.0, 19.8, false},
        // the line through (20, 39) and (20.2, 39.5) reaches 40 at 20.4
        {"secant", 2, 20.2, 20.0, 39.5, 39.0, 20.4, false},
        // through (250, 39) and (260, 39.1) it would reach 40 at 350: 0.1 K down instead
        {"secant beyond 273.15 K", 2, 260.0, 250.0, 39.1, 39.0, 259.9, false},
        // no slope: the same calculated temperature for two wall temperatures, below and
        // above the inlet temperature (an infinite step either way)
        {"no slope", 2, 20.2, 20.0, 39.5, 39.5, 30.0, true},
        {"no slope above", 2, 20.2, 20.0, 40.5, 40.5, 30.0, true},
        {"no slope, same pair", 2, 20.0, 20.0, 39.5, 39.5, 30.0, true},
        // the previous calculated temperature was the inlet's: the secant stays where it was
        {"stalled", 3, 20.2, 20.0, 39.5, 40.0, 30.0, true},
    };
    for (const Case &c : cases) {
        // Starts as the opposite of what is expected, so the check fails unless the function
        // writes the flag in both outcomes.
        bool restart = !c.restart;
        EXPECT_NEAR(
            CRechnen::NextWallTemperature(c.pass, 40.0, c.tw, c.twPrev, c.tCalc, c.tCalcPrev, 30.0, restart),
            c.expected, 1e-12)
            << c.name;
        EXPECT_EQ(restart, c.restart) << c.name;
    }
}

// The density and velocity follow from the mean temperature: 93344/(300·332.55) = 0.9356 and
// 0.01/(0.0025π·0.9356) = 1.3608.
TEST_F(CRechnenTest, CondensationStepsThroughTheSection) {
    // 0.1 m in two steps of 0.05 m, T_u 0 °C, T_e 60 °C, R_w 0.1, α_a 8, D_h 0.1, D_ha 0.12,
    // U = 0.1π, A = 0.0025π, S_H 0.5; worked out step by step from the formulas
    CRechnen r(&gd);
    MakeCondensing(r);
    r.CalcCondensation(0.1, 0.0, 0.01, 0.01, 60.0, 0.1, 8.0, 0.1, 0.12, M_PI * 0.1, M_PI * 0.01 / 4, 0.5);
    // The mass flow left after condensation, just under the 0.01 that enters.
    EXPECT_NEAR(r.m_MassenstromK, 0.00999355703133, 1e-12);
    // The outlet is warmer than the mean, and that is meant. m_Tm comes from the cooling number
    // alone, 60·(1 - e^-0.02007)/0.02007 = 59.40, while m_To comes out of the steps. Cooling with
    // the same number would leave 60·e^-0.02007 = 58.81 at the outlet.
    EXPECT_NEAR(r.m_To.GetValue(), 59.7035909166, 1e-8);
    EXPECT_NEAR(r.m_Abkuehlzahl.GetValue(), 0.0200706820085, 1e-11);
    EXPECT_NEAR(r.m_Tm.GetValue(), 59.4018877306, 1e-8);
    EXPECT_NEAR(r.m_Rho.GetValue(), 0.935634197236, 1e-10);
    EXPECT_NEAR(r.m_W.GetValue(), 1.36083049176, 1e-9);
    EXPECT_NEAR(r.m_k.GetValue(), 6.70862628033, 1e-9);
    EXPECT_NEAR(r.m_AlphaK, 11.3179708219, 1e-8);
    EXPECT_EQ(r.m_Lk.GetValue(), -1.0); // the inner wall stays above 0 °C

    // a gas near 0 °C in -20 °C surroundings: frost at the first step's inlet
    CRechnen f(&gd);
    MakeCondensing(f);
    f.CalcCondensation(0.2, -20.0, 0.01, 0.01, 1.0, 0.5, 8.0, 0.1, 0.12, M_PI * 0.1, M_PI * 0.01 / 4, 1.0);
    // m_Lk holds the distance from the inlet at which the inner wall freezes. 0 is thus a real
    // result, frost right at the inlet, and must not be read as "none", for which -1 stands.
    EXPECT_EQ(f.m_Lk.GetValue(), 0.0);
    EXPECT_NEAR(f.m_To.GetValue(), 0.872458258281, 1e-8);
}

// The limit is exclusive: at 80.0 nothing is stepped and at 79.9 it is. Even without steps m_Lk is
// reset to -1, so a frost length from an earlier call does not survive, while m_To keeps the 77 it
// had.
TEST_F(CRechnenTest, CondensationStartsOnlyBelow80Degrees) {
    CRechnen r(&gd);
    MakeCondensing(r);
    r.m_To.SetValue(77.0);
    r.m_Lk.SetValue(3.0);
    r.CalcCondensation(0.1, 0.0, 0.01, 0.01, 80.0, 0.1, 8.0, 0.1, 0.12, M_PI * 0.1, M_PI * 0.01 / 4, 0.5);
    EXPECT_EQ(r.m_Lk.GetValue(), -1.0);
    EXPECT_EQ(r.m_To.GetValue(), 77.0);
    r.CalcCondensation(0.1, 0.0, 0.01, 0.01, 79.9, 0.1, 8.0, 0.1, 0.12, M_PI * 0.1, M_PI * 0.01 / 4, 0.5);
    EXPECT_LT(r.m_To.GetValue(), 79.9);
    EXPECT_GT(r.m_MassenstromK, 0.0);
}

// The failure is thrown as a plain int. Handlers do not convert between arithmetic or enumeration
// types, so throwing another type, such as an enum, would pass by every catch (int).
TEST_F(CRechnenTest, CondensationWithoutFiniteSolutionThrowsTheIntegerCode) {
    CRechnen r(&gd);
    MakeCondensing(r);
    // a section of no length has no step to calculate
    EXPECT_THROW(
        r.CalcCondensation(0.0, 0.0, 0.01, 0.01, 60.0, 0.1, 8.0, 0.1, 0.12, M_PI * 0.1, M_PI * 0.01 / 4, 0.5),
        int);
    // EXPECT_THROW tests the type alone; the value of the code needs a real handler.
    try {
        r.CalcCondensation(0.1, 0.0, 0.01, 0.01, 60.0, 0.1, 8.0, 0.1, 0.12, 0.0, M_PI * 0.01 / 4,
                           0.5); // no perimeter
        FAIL() << "no exception";
    } catch (int code) {
        EXPECT_EQ(code, RECHNEN_KEINE_LOESUNG);
    }
}

TEST_F(CRechnenTest, CondensationOrKeepFallsBackToTheValuesBefore) {
    CRechnen r(&gd);
    MakeCondensing(r);
    // The results that must survive a failed condensation, as member pointers, so that setting,
    // checking and comparing go through the same list. They get 2 to 7 in this order, all
    // different, so a mix-up between two fields would show.
    CWDouble CRechnen::*kept[] = {&CRechnen::m_Tm, &CRechnen::m_To,  &CRechnen::m_Abkuehlzahl,
                                  &CRechnen::m_k,  &CRechnen::m_Rho, &CRechnen::m_W};
    double v = 1.0;
    for (auto m : kept)
        (r.*m).SetValue(v += 1.0);
    r.m_AlphaK = 4.0;
    // no perimeter: the condensation finds no solution, the record is as before without α_K
    EXPECT_NO_THROW(
        r.CalcCondensationOrKeep(0.1, 0.0, 0.01, 0.01, 60.0, 0.1, 8.0, 0.1, 0.12, 0.0, M_PI * 0.01 / 4, 0.5));
    // Counts from 1 again so that the second loop expects the same 2 to 7.
    v = 1.0;
    for (auto m : kept)
        EXPECT_EQ((r.*m).GetValue(), v += 1.0);
    // The addition is cleared rather than restored to 4: without condensation it must not raise a
    // k calculated later.
    EXPECT_EQ(r.m_AlphaK, 0.0);

    // with a solution it is the condensation itself
    CRechnen a(&gd), b(&gd);
    MakeCondensing(a);
    MakeCondensing(b);
    a.CalcCondensation(0.1, 0.0, 0.01, 0.01, 60.0, 0.1, 8.0, 0.1, 0.12, M_PI * 0.1, M_PI * 0.01 / 4, 0.5);
    b.CalcCondensationOrKeep(0.1, 0.0, 0.01, 0.01, 60.0, 0.1, 8.0, 0.1, 0.12, M_PI * 0.1, M_PI * 0.01 / 4,
                             0.5);
    for (auto m : kept)
        EXPECT_EQ((a.*m).GetValue(), (b.*m).GetValue());
    EXPECT_EQ(a.m_AlphaK, b.m_AlphaK);
}

// In m_Zustand, 2 adds the condensation words. The flags choose the case: bit 1 gives VL, bit 2
// gives TL, and neither gives "Wrz. aus". The words on NL need both bit 8 and m_Nebenluft set, so
// flags 2 with m_Nebenluft 1 gives plain " (TL)". BuildStateText finds m_Nebenluft through the
// current document, which is why the test hangs aufbau into it.
TEST_F(CRechnenTest, StateTextNamesCaseCondensationAndSecondaryAir) {
    CAufBauE aufbau;
    doc.m_pAufbau = &aufbau;
    struct Case {
        int flags, zustand, nebenluft;
        const char *text;
    } cases[] = {
        {1, 2, 0, " (VL/Einstellwert, mit Kondensation)"},
        {2, 2, 0, " (TL, mit Kondensation)"},
        {0, 1, 0, " (Wrz. aus)"},
        {9, 1, 0, " (VL/Einstellwert)"},
        {9, 1, 1, " (VL/Einstellwert, NL aktiv)"},
        {10, 2, 1, " (TL, mit Kondensation, NL aktiv)"},
        {8, 2, 1, " (Wrz. aus, mit Kondensation, NL aktiv)"},
        {9, 1, 1, " (VL/Einstellwert, NL aktiv)"},
        {2, 1, 1, " (TL)"},
    };
    // a new record each time, and one record that the cases follow one another on
    CRechnen reused(&gd);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        aufbau.m_Nebenluft.SetValue(c.nebenluft);
        CRechnen r(&gd);
        for (CRechnen *record : {&r, &reused}) {
            record->m_Zustand = c.zustand;
            record->BuildStateText(c.flags);
            EXPECT_EQ(record->m_Text, c.text);
            EXPECT_EQ(record->m_Fall, c.flags);
        }
    }
    // aufbau is a local object and the fixture's document outlives it, so the pointer must go
    // before the test returns.
    doc.m_pAufbau = nullptr;
}

TEST_F(CRechnenTest, CopyLeavesTheCounterAndTheCounterFlowBalance) {
    CRechnen a(&gd);
    for (int i = 0; i < CRechnen::kRecordCount; ++i) {
        a.RecordValue(i).SetValue(100.0 + i);
        a.RecordValue(i).SetState(WS_ERGEBNIS);
    }
    a.m_nZaehler = 4;
    a.m_Massenstrom = 0.5;
    a.m_MassenstromL = 0.6;
    a.m_Text = " (TL)";
    a.m_dGrenze = 7.0;
    a.m_nAbbruch = 1;
    a.m_AlphaK = 3.0;
    a.m_Re.SetValue(4000.0);
    // The target is new, so a value of 0 and the state WS_EINGABE mean "left alone".
    CRechnen b(nullptr);
    b.CopyFrom(a);
    for (int i = 0; i < CRechnen::kRecordCount; ++i) {
        SCOPED_TRACE(i);
        // There are three kinds of record value: numbers 42, 43 and 52 to 57 are not copied at
        // all, 35 to 41 and 44 to 51 pass on their value but not their state, and the rest pass on
        // both. A caller that needs the first group in the copy has to set it there itself.
        const bool notCopied = i == 42 || i == 43 || (i >= 52 && i <= 57);
        const bool valueOnly = (i >= 35 && i <= 41) || (i >= 44 && i <= 51);
        EXPECT_EQ(b.RecordValue(i).GetValue(), notCopied ? 0.0 : 100.0 + i);
        EXPECT_EQ(b.RecordValue(i).GetState(), notCopied || valueOnly ? WS_EINGABE : WS_ERGEBNIS);
    }
    EXPECT_EQ(b.m_nZaehler, 0);
    EXPECT_EQ(b.m_Massenstrom, 0.5);
    EXPECT_EQ(b.m_MassenstromL, 0.6);
    EXPECT_EQ(b.m_Text, " (TL)");
    EXPECT_EQ(b.m_dGrenze, 7.0);
    EXPECT_EQ(b.m_nAbbruch, 1);
    EXPECT_EQ(b.m_AlphaK, 3.0);
    EXPECT_EQ(b.m_Re.GetValue(), 4000.0);
}

namespace {

// The record as a file of the given version holds it, written field by field: record
// values get 1000 + their number, the property part 2000 + its number.
std::vector<uint8_t> HandRecord(int version, double firstMassFlow = 0.2) {
    // The order of the writes is the file format, and it does not follow the numbers: 6 comes
    // after 10, 5 after 12 to 14, and 42 and 43 close the record part. Each condition names the
    // first version that holds a field. A field placed differently shifts everything behind it, so
    // a new one needs its own condition and its exact place.
    HandArchive h;
    auto vo = [&](int i) { h.Double(1000.0 + i); };
    for (int i : {0, 2, 3, 4, 7, 8, 9, 10})
        vo(i);
    if (version >= 2)
        vo(6);
    h.Text(" (TL)");
    if (version >= 5) {
        vo(1);
        // The mass flow stands here twice. firstMassFlow lets a test make the two slots differ and
        // so find out which one the reader takes.
        h.F64(firstMassFlow).F64(0.2).F64(1.0).F64(2.0).F64(3.0).F64(4.0).I32(0).F64(5.0).F64(6.0).F64(7.0);
        if (version >= 12)
            h.F64(8.0).F64(9.0).F64(10.0).F64(11.0);
        vo(11);
        vo(12);
        if (version >= 117) {
            vo(13);
            vo(14);
        }
        if (version >= 12)
            vo(5);
    }
    if (version >= 34) {
        vo(30);
        vo(31);
        // Three groups of five are interleaved: 15, 20, 25, then 16, 21, 26 and so on.
        for (int i = 0; i < 5; ++i) {
            vo(15 + i);
            vo(20 + i);
            vo(25 + i);
        }
    }
    if (version >= 53) {
        vo(32);
        vo(33);
    }
    if (version >= 61)
        h.F64(0.5).F64(0.6).F64(0.7).F64(0.8);
    if (version >= 64)
        vo(34);
    if (version >= 79) {
        for (int i = 35; i <= 41; ++i)
            vo(i);
        for (int i = 44; i <= 51; ++i)
            vo(i);
        h.F64(12.0);
    }
    if (version >= 80)
        h.I32(1);
    if (version >= 84)
        for (int i = 58; i <= 60; ++i)
            vo(i);
    if (version >= 115) {
        for (int i = 52; i <= 57; ++i)
            vo(i);
        vo(42);
        vo(43);
    }
    // property part
    for (int i = 0; i <= 4; ++i)
        h.Double(2000.0 + i);
    if (version >= 40)
        h.Double(2005.0);
    // Properties 5 and 6 are left out of this run because they joined later: 5 stands just before
    // it from version 40, 6 only after the integers from version 53.
    for (int i = 7; i <= 22; ++i)
        h.Double(2000.0 + i);
    h.I32(2);
    if (version >= 2)
        h.I32(1);
    if (version >= 77)
        h.I32(3);
    if (version >= 53)
        h.Double(2006.0);
    if (version >= 79)
        for (int i = 23; i < CStoff::kPropertyCount; ++i)
            h.Double(2000.0 + i);
    return h.Bytes();
}

} // namespace

namespace {

// The scalars of a record that are not value objects (the file holds only some of them).
void ExpectSameRechnenScalars(const CRechnen &a, const CRechnen &b) {
    // Compares the bits, not the numbers: a NaN equals the same NaN, and 0.0 differs from -0.0.
    auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    const double doublesA[] = {a.m_dWert0,
                               a.m_Massenstrom,
                               a.m_MassenstromL,
                               a.m_dWert1,
                               a.m_dWert2,
                               a.m_dDruck1,
                               a.m_dFoerderdruckZuluft,
                               a.m_SigmaCO2,
                               a.m_dWert3,
                               a.m_dWert4,
                               a.m_dDruck2,
                               a.m_dDruck3,
                               a.m_dWert5,
                               a.m_AlphaK,
                               a.m_MassenstromK,
                               a.m_Fc0,
                               a.m_Fc1,
                               a.m_Fc2,
                               a.m_Fc3,
                               a.m_dGrenze};
    // Must list the same fields in the same order as doublesA. The loop pairs them by position and
    // takes its bound from the first array alone, so a new scalar belongs in both.
    const double doublesB[] = {b.m_dWert0,
                               b.m_Massenstrom,
                               b.m_MassenstromL,
                               b.m_dWert1,
                               b.m_dWert2,
                               b.m_dDruck1,
                               b.m_dFoerderdruckZuluft,
                               b.m_SigmaCO2,
                               b.m_dWert3,
                               b.m_dWert4,
                               b.m_dDruck2,
                               b.m_dDruck3,
                               b.m_dWert5,
                               b.m_AlphaK,
                               b.m_MassenstromK,
                               b.m_Fc0,
                               b.m_Fc1,
                               b.m_Fc2,
                               b.m_Fc3,
                               b.m_dGrenze};
    for (size_t i = 0; i < std::size(doublesA); ++i)
        EXPECT_TRUE(same(doublesA[i], doublesB[i])) << "double " << i;
    EXPECT_EQ(a.m_nFlag, b.m_nFlag);
    EXPECT_EQ(a.m_nZaehler, b.m_nZaehler);
    EXPECT_EQ(a.m_nAbbruch, b.m_nAbbruch);
    EXPECT_EQ(a.m_Text, b.m_Text);
    EXPECT_EQ(a.m_Zustand, b.m_Zustand);
    EXPECT_EQ(a.m_ReBegrenzt, b.m_ReBegrenzt);
    EXPECT_EQ(a.m_Fall, b.m_Fall);
    EXPECT_EQ(a.m_DinKorrektur, b.m_DinKorrektur);
    EXPECT_EQ(a.GetGrunddaten(), b.GetGrunddaten());
}

// Every value object of a record, by number, compared in everything.
void ExpectSameRechnenValues(const CRechnen &a, const CRechnen &b) {
    for (int i = 0; i < CRechnen::kRecordCount; ++i)
        EXPECT_TRUE(orvtest::SameValueObject(a.RecordValue(i), b.RecordValue(i))) << "record value " << i;
    for (int i = 0; i < CStoff::kPropertyCount; ++i)
        EXPECT_TRUE(orvtest::SameValueObject(a.PropertyValue(i), b.PropertyValue(i))) << "property " << i;
}

} // namespace

TEST_F(CRechnenTest, RenewedRecordIsANewRecordInTheSameMemory) {
    CRechnen fresh(&gd);
    // Built without a CGrunddaten, so the pointer found at the end can come from Renew alone.
    auto used = std::make_unique<CRechnen>(nullptr);
    CRechnen &a = *used;
    // Changes the definition, state, enabled and modified flags along with the number, so a
    // renewal that resets just the values is caught.
    auto spoil = [](CWDouble &v, double x) {
        v.DefineValue(1101, 7, 148, WA_EINHEIT, WE_ZAHL, 0x0301, 0x0300, 1103, WS_ERGEBNIS, 148, 1.0, 9.0, 5);
        v.SetValue(x);
        v.GetText();
        v.SetEnabled(false);
        v.SetModified();
    };
    for (int i = 0; i < CRechnen::kRecordCount; ++i)
        spoil(a.RecordValue(i), 1000.0 + i);
    for (int i = 0; i < CStoff::kPropertyCount; ++i)
        spoil(a.PropertyValue(i), 2000.0 + i);
    a.m_Text = " (TL)";
    a.m_dWert0 = a.m_Massenstrom = a.m_MassenstromL = a.m_dWert1 = a.m_dWert2 = a.m_dDruck1 = 0.5;
    a.m_dFoerderdruckZuluft = a.m_SigmaCO2 = a.m_dWert3 = a.m_dWert4 = a.m_dDruck2 = a.m_dDruck3 = 0.5;
    a.m_dWert5 = a.m_AlphaK = a.m_MassenstromK = a.m_Fc0 = a.m_Fc1 = a.m_Fc2 = a.m_Fc3 = a.m_dGrenze = 0.5;
    a.m_nFlag = a.m_nZaehler = a.m_nAbbruch = a.m_Zustand = a.m_ReBegrenzt = a.m_Fall = 3;
    a.m_DinKorrektur = false;
    const CRechnen *where = &a;
    CRechnen::Renew(a, &gd);
    EXPECT_EQ(used.get(), where);
    // every stored value, state and flag as in a new record, and what the file does not hold
    EXPECT_EQ(StoreObject(a), StoreObject(fresh));
    ExpectSameRechnenValues(a, fresh);
    ExpectSameRechnenScalars(a, fresh);
    EXPECT_EQ(a.GetGrunddaten(), &gd);
}

// A record used for one section, renewed and used for another calculates what a new record
// calculates, bit for bit.
TEST_F(CRechnenTest, RenewedRecordCalculatesAsANewOne) {
    // Runs the calculations in the order in which they feed one another. The flow needs a mean
    // temperature before one has been calculated, so te - 5 stands in for it; then k gives the
    // cooling number, which gives the mean and outlet temperatures. The condensation comes after
    // these and replaces them, and the heat contents use the final ones.
    auto work = [&](CRechnen &r, double te) {
        MakeCondensing(r);
        r.m_Tm.SetValue(te - 5.0);
        r.CalcFlowAtMeanTemperature(0.01, M_PI * 0.01 / 4, 0.1, 0.001, 4.0, 8.0, 1.0, 0.1, 0.01, 0.001);
        r.CalcHeatTransmission(0.1, 8.0, 0.1, 0.12, 0.5);
        r.CalcCoolingCoefficient(M_PI * 0.1, 4.0, 0.01);
        r.CalcMeanTemperature(0.0, te);
        r.CalcOutletTemperature(0.0, te);
        r.CalcWiderstandsdruck(4.0, 0.1, 1.5);
        r.CalcCondensationOrKeep(0.1, 0.0, 0.01, 0.01, te, 0.1, 8.0, 0.1, 0.12, M_PI * 0.1, M_PI * 0.01 / 4,
                                 0.5);
        r.CalcHeatContent(0.01);
    };
    CRechnen used(&gd);
    // The first use runs at 75 °C and the compared one at 60 °C, so that a leftover would differ.
    // Both lie below 80 °C, where condensation starts.
    work(used, 75.0);
    CRechnen::Renew(used, &gd);
    CRechnen fresh(&gd);
    work(used, 60.0);
    work(fresh, 60.0);
    EXPECT_EQ(StoreObject(used), StoreObject(fresh));
    ExpectSameRechnenValues(used, fresh);
    ExpectSameRechnenScalars(used, fresh);
    EXPECT_GT(fresh.m_AlphaK, 0.0); // the condensation took part
}

TEST_F(CRechnenTest, RecordMatchesTheFileLayoutOfEachVersion) {
    // written now: the layout of the newest version, read back whole
    CRechnen a(&gd);
    for (int i = 0; i < CRechnen::kRecordCount; ++i)
        a.RecordValue(i).SetValue(1000.0 + i);
    for (int i = 0; i < CStoff::kPropertyCount; ++i)
        a.PropertyValue(i).SetValue(2000.0 + i);
    a.m_Text = " (TL)";
    a.m_Massenstrom = 0.2;
    a.m_dWert1 = 1.0, a.m_dWert2 = 2.0, a.m_dDruck1 = 3.0, a.m_dFoerderdruckZuluft = 4.0;
    a.m_nFlag = 0;
    a.m_dDruck2 = 5.0, a.m_dDruck3 = 6.0, a.m_dWert5 = 7.0;
    a.m_dWert0 = 8.0, a.m_SigmaCO2 = 9.0, a.m_dWert3 = 10.0, a.m_dWert4 = 11.0;
    a.m_Fc0 = 0.5, a.m_Fc1 = 0.6, a.m_Fc2 = 0.7, a.m_Fc3 = 0.8;
    a.m_MassenstromL = 12.0;
    a.m_nAbbruch = 1;
    a.m_Zustand = 2, a.m_ReBegrenzt = 1, a.m_Fall = 3;
    // The writer is checked against bytes set by hand, not against the reader, since a mistake
    // made alike in both would cancel out on reading back.
    EXPECT_EQ(StoreObject(a), HandRecord(118));

    CRechnen b(nullptr);
    EXPECT_EQ(LoadObject(b, HandRecord(118, 0.1)), 0u);
    EXPECT_EQ(b.m_Massenstrom, 0.2); // the second slot
    EXPECT_EQ(b.m_Text, " (TL)");
    EXPECT_EQ(b.m_Zustand, 2);
    EXPECT_EQ(b.m_WLA.GetValue(), 2041.0);
    EXPECT_EQ(b.m_Q6.GetValue(), 1057.0);

    // version 11: no m_dWert0, m_SigmaCO2, m_dWert3, m_dWert4, no inlet temperature
    CRechnen c(nullptr);
    // Negative marks that the file image does not contain. The reader must leave fields unknown to
    // the old version as they are, neither clearing them nor filling them from the bytes that
    // follow.
    c.m_dWert0 = -1, c.m_SigmaCO2 = -2, c.m_dWert3 = -3, c.m_dWert4 = -4;
    c.m_Te.SetValue(-5.0);
    c.m_Zeta23.SetValue(-6.0);
    EXPECT_EQ(LoadObject(c, HandRecord(11), 11), 0u);
    EXPECT_EQ(c.m_dWert0, -1.0);
    EXPECT_EQ(c.m_SigmaCO2, -2.0);
    EXPECT_EQ(c.m_dWert3, -3.0);
    EXPECT_EQ(c.m_dWert4, -4.0);
    EXPECT_EQ(c.m_Te.GetValue(), -5.0);
    EXPECT_EQ(c.m_kOb.GetValue(), 1001.0);
    // The last scalar before the place where version 12 puts its four new ones; 7 shows that the
    // reader is still in step there.
    EXPECT_EQ(c.m_dWert5, 7.0);

    // version 116: everything but the junction coefficients
    CRechnen d(nullptr);
    d.m_Zeta23.SetValue(-6.0);
    d.m_Zeta13.SetValue(-7.0);
    EXPECT_EQ(LoadObject(d, HandRecord(116), 116), 0u);
    EXPECT_EQ(d.m_Zeta23.GetValue(), -6.0);
    EXPECT_EQ(d.m_Zeta13.GetValue(), -7.0);
    // In the file this value comes straight after the two junction coefficients, so it would be
    // the first to go wrong if the reader looked for them in version 116.
    EXPECT_EQ(d.m_Te.GetValue(), 1005.0);
    EXPECT_EQ(d.m_TwGegen2.GetValue(), 1043.0);
}
