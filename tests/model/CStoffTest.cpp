#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "model/CCalcExeption.h"
#include "model/CGrunddaten.h"
#include "model/CStoff.h"
#include "model/DataObjectTestSupport.h"
#include "values/NumericFunctions.h"
#include "values/ProgramGlobals.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

// A fuel with round coefficients (the numbers below are worked out for it).
BRSTSATZ TestFuel(int16_t gruppe = 2) {
    BRSTSATZ f;
    f.dFR_OK = 0.0045;
    f.dFR_MK = 0.0041;
    f.dFW = 44.0;
    f.dFC0 = 3.3;
    f.dFC1 = 0.014;
    f.dFC2 = -0.0000054;
    f.dFC3 = 0.0125;
    f.dFS1 = 3.0;
    f.dFS2 = 1.5;
    f.nGruppe = gruppe;
    f.nBrstNr = 7;
    return f;
}

class CStoffTest : public testing::Test {
protected:
    CStoffTest() {
        // 325 m, 15 °C, R_L 288: p_L = 97000·exp(-9.81·325/(288·288.15)) = 93344.0756 Pa
        gd.CalcAirPressure();
    }
    ScopedValueGlobals globals;
    ScopedSettingsText ini{"[Global]\r\n"};
    CTestModelDoc doc{false};
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    ScopedFuels fuels{TestFuel(), TestFuel(1)};
    CGrunddaten gd;
};

// One flue-gas state in the order the pipe section calculates it.
struct State {
    double t, sigma, m, dh, r, L;
    // expected, worked out by hand from the formulas
    double R, sigmaH2O, pD, tp, rho, w, eta, re, lambda, cp, pr, psi, psiGlatt, nu, alpha;
};

void Calculate(CStoff &s, const State &c) {
    s.CalcGasConstant(0, c.sigma);
    s.CalcWaterVapourContent(0, c.sigma);
    s.CalcDewPoint();
    s.CalcDensity(c.t);
    s.CalcVelocity(c.m, M_PI * c.dh * c.dh / 4.0);
    s.CalcViscosity(c.t);
    s.CalcReynolds(c.dh, 0.0, 0.0);
    s.CalcHeatCapacity(c.t, c.sigma, 3.3, 0.014, -0.0000054, 0.0125);
    s.CalcConductivity(c.t);
    s.CalcPrandtl();
    s.CalcFrictionFactor(c.dh, c.r);
    s.CalcFrictionFactor(c.dh, 0.0);
    s.CalcNusselt(c.dh, c.L);
    s.CalcHeatTransferCoefficient(c.dh, 0);
}

} // namespace

TEST_F(CStoffTest, NoLoadedFuelTableIsACalculationFailureNotZeros) {
    // As after a start-up at which a table failed to open: the fuel table stays empty.
    ScopedFuels none{};
    CStoff s(&gd);
    for (const auto &step : std::initializer_list<std::function<void()>>{
             [&] { s.CalcGasConstant(0, 10.0); }, [&] { s.CalcWaterVapourContent(0, 10.0); },
             [&] { s.CalcLimitTemperature(0); }}) {
        try {
            step();
            ADD_FAILURE() << "no failure";
        } catch (const CCalcExeption &e) {
            EXPECT_NE(std::string(e.what()).find("Brennstofftabelle ist nicht geladen"), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(CStoffTest, PropertiesOfFlueGasStatesFollowTheFormulas) {
    const State cases[] = {
        // R = (1 + 0.0045·8)·288; σH2O = 100/(44/8 + 1) + 1.1; p_D = σH2O/100·p_L;
        // Tp = 4077.9/(23.6448 - ln p_D) - 236.67; ρ = p_L/(R·T); w = m/(A·ρ);
        // η = 15e-6 + 47e-9·t - 20e-12·t²; Re = w·D·ρ/η; λ = 0.0223 + 0.000065·t;
        // cp = (1011 + 0.05t + 0.0003t² + (c0 + c1·t + c2·t²)·σ)/(1 + c3·σ); Pr = η·cp/λ;
        // Colebrook from ψ = 0.00002 until two rounds agree to 1e-5;
        // Nu = (ψ/ψ0)^0.67·0.0214·(Re^0.8 - 100)·Pr^0.4·(1 + (D/L)^0.67); α = Nu·λ/D
        {150,
         8,
         0.01,
         0.12,
         0.001,
         5.0,
         298.368,
         16.48461538,
         15387.41184,
         54.53587482,
         0.739333135,
         1.195934669,
         2.16e-05,
         4912.189602,
         0.03205,
         970.4345455,
         0.6540214097,
         0.0458818903111,
         0.0375840212616,
         17.811898995,
         4.75726135658},
        {60,
         10,
         0.005,
         0.1,
         0.0015,
         3.0,
         300.96,
         19.61851852,
         18312.72475,
         58.20075945,
         0.9309753095,
         0.6838202537,
         1.7748e-05,
         3586.994435,
         0.0262,
         938.9205333,
         0.6360290697,
         0.0540053477543,
         0.0412233394953,
         14.1043027631,
         3.69532732393},
        // no CO2 (appliance out of operation): air with 1.1 % water vapour, R = R_L
        {200,
         0,
         0.02,
         0.2,
         0.001,
         8.0,
         288.0,
         1.1,
         1026.784831,
         7.36055501,
         0.6850076582,
         0.9293615404,
         2.36e-05,
         5395.082817,
         0.0353,
         1033.0,
         0.6906175637,
         0.0419444130753,
         0.0365872062176,
         19.0235664985,
         3.35765948699},
    };
    for (const State &c : cases) {
        SCOPED_TRACE(c.t);
        CStoff s(&gd);
        Calculate(s, c);
        auto near = [](double actual, double expected) {
            EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-8);
        };
        near(s.m_R.GetValue(), c.R);
        near(s.m_SigmaH2O.GetValue(), c.sigmaH2O);
        near(s.m_PD.GetValue(), c.pD);
        near(s.m_Tp.GetValue(), c.tp);
        near(s.m_Rho.GetValue(), c.rho);
        near(s.m_W.GetValue(), c.w);
        near(s.m_Eta.GetValue(), c.eta);
        near(s.m_Re.GetValue(), c.re);
        near(s.m_Lambda.GetValue(), c.lambda);
        near(s.m_Cp.GetValue(), c.cp);
        near(s.m_Pr.GetValue(), c.pr);
        near(s.m_Psi.GetValue(), c.psi);
        near(s.m_PsiGlatt.GetValue(), c.psiGlatt);
        near(s.m_Nu.GetValue(), c.nu);
        near(s.m_AlphaI.GetValue(), c.alpha);
        EXPECT_EQ(s.m_ReBegrenzt, 0);
    }
}

TEST_F(CStoffTest, ReynoldsLowerLimitAndMinimumVelocityFollowTheCorrectionSwitch) {
    // t = 40 °C, σ = 4 %, m = 0.0005 kg/s through D = 0.05 m: w = 0.2505 m/s
    auto run = [&](bool din) {
        CStoff s(&gd);
        s.SetDinKorrektur(din);
        s.CalcGasConstant(0, 4.0);
        s.CalcDensity(40.0);
        s.CalcVelocity(0.0005, M_PI * 0.05 * 0.05 / 4.0);
        s.CalcViscosity(40.0);
        s.CalcReynolds(0.05);
        return std::make_tuple(s.m_W.GetValue(), s.m_Re.GetValue(), s.m_ReBegrenzt);
    };
    auto [w, re, limited] = run(false);
    EXPECT_NEAR(w, 0.2504644181, 1e-9);
    EXPECT_NEAR(re, 755.7214772, 1e-6); // as computed with 0.25 m/s
    EXPECT_EQ(limited, 0);
    std::tie(w, re, limited) = run(true);
    EXPECT_NEAR(w, 0.2504644181, 1e-9); // the velocity keeps its value
    EXPECT_DOUBLE_EQ(re, 2300.0);       // 0.5 m/s gives 1508, raised to Re_min
    EXPECT_EQ(limited, 1);

    // Re_min comes from the basic data's section
    ScopedSettingsText other{"[Grunddaten]\r\nReynoldsZahl=3000\r\n"};
    CGrunddaten gd3000;
    gd3000.CalcAirPressure();
    CStoff s(&gd3000);
    s.m_W.SetValue(1.0);
    s.m_Rho.SetValue(1.0);
    s.m_Eta.SetValue(2e-5);
    s.CalcReynolds(0.05); // 2500
    EXPECT_DOUBLE_EQ(s.m_Re.GetValue(), 3000.0);
}

TEST_F(CStoffTest, FrictionFactorUsesAtLeast2300AndWritesOneMemberByRoughness) {
    CStoff s(&gd);
    s.m_Re.SetValue(1000.0);
    s.CalcFrictionFactor(0.1, 0.001);
    EXPECT_NEAR(s.m_Psi.GetValue(), 0.05491924978905585, 1e-12); // the value of Re 2300
    EXPECT_EQ(s.m_PsiGlatt.GetValue(), 0.0);
    EXPECT_EQ(s.m_Re.GetValue(), 1000.0);
    s.SetDinKorrektur(false);
    const double rough = s.m_Psi.GetValue();
    s.CalcFrictionFactor(0.1, 0.0);
    EXPECT_EQ(s.m_Psi.GetValue(), rough);
    EXPECT_GT(s.m_PsiGlatt.GetValue(), 0.0);
    // a smooth pipe: both equal, the roughness factor of Nusselt is 1
    s.m_Psi.SetValue(s.m_PsiGlatt.GetValue());
    s.m_Pr.SetValue(0.7);
    s.CalcNusselt(0.1, 1.0);
    EXPECT_NEAR(s.m_Nu.GetValue(),
                0.0214 * (std::pow(1000.0, 0.8) - 100) * std::pow(0.7, 0.4) * (1 + std::pow(0.1, 0.67)),
                1e-9);
}

// Answers are kept between calls: each must still belong to its own inputs, never to a
// neighbour sharing its place in the table, nor to a zero of the other sign.
TEST(CStoffColebrook, KeptAnswersBelongToTheirOwnInputs) {
    // a smooth pipe's factor falls strictly as Re rises (worked out for two: Re 10^4 and 10^5
    // give 0.0309 and 0.0180 by the Colebrook equation)
    EXPECT_NEAR(CStoff::Colebrook(1e4, 0.1, 0.0), 0.0309, 5e-5);
    EXPECT_NEAR(CStoff::Colebrook(1e5, 0.1, 0.0), 0.0180, 5e-5);
    std::vector<double> first;
    // thousands of inputs, so that many share a place in the table, spaced wider than the
    // iteration's own scatter
    for (int i = 0; i < 4000; ++i)
        first.push_back(CStoff::Colebrook(3000.0 + 100.0 * i, 0.1, 0.0));
    for (int i = 3999; i >= 0; --i) {
        const double again = CStoff::Colebrook(3000.0 + 100.0 * i, 0.1, 0.0);
        ASSERT_EQ(std::memcmp(&again, &first[static_cast<size_t>(i)], sizeof again), 0) << i;
        if (i > 0) {
            ASSERT_LT(first[static_cast<size_t>(i)], first[static_cast<size_t>(i) - 1]) << i;
        }
    }
    // the roughness and the diameter are part of the question
    EXPECT_GT(CStoff::Colebrook(1e4, 0.1, 0.001), CStoff::Colebrook(1e4, 0.1, 0.0));
    EXPECT_GT(CStoff::Colebrook(1e4, 0.05, 0.001), CStoff::Colebrook(1e4, 0.1, 0.001));
    // a zero diameter: +0 drives the rough term to +inf (factor 0), -0 to -inf (no factor)
    EXPECT_EQ(CStoff::Colebrook(5000.0, 0.0, 0.001), 0.0);
    EXPECT_TRUE(std::isnan(CStoff::Colebrook(5000.0, -0.0, 0.001)));
    EXPECT_EQ(CStoff::Colebrook(5000.0, 0.0, 0.001), 0.0);
}

// The iteration written out plainly: rounds from 0.00002 until two agree when rounded to 1e-5.
double PlainColebrook(double re, double dh, double roughness) {
    const double reEff = std::max(re, 2300.0);
    double psi = 0.00002;
    double prev = RoundTo(0.0, 100000.0);
    for (int i = 0; i < 50; ++i) {
        const double rounded = RoundTo(psi, 100000.0);
        if (rounded == prev)
            break;
        prev = rounded;
        const double x = -2.0 * std::log10(2.51 / (reEff * std::sqrt(psi)) + roughness / (3.71 * dh));
        psi = 1.0 / (x * x);
        if (!std::isfinite(psi))
            break;
    }
    return psi;
}

TEST(CStoffColebrook, GivesThePlainIterationBitForBit) {
    // laminar to far turbulent flows, smooth to very rough walls, narrow to wide flues, and
    // inputs that drive the factor towards huge values or none
    const double reynolds[] = {0.0, 1000.0, 2300.0, 2301.5, 4000.0, 12345.678, 1e5, 3.3e6, 1e9};
    const double diameters[] = {0.0, 0.013, 0.1, 0.25, 1.6, 1e-9};
    const double roughness[] = {0.0, 1e-5, 0.001, 0.005, 0.1, 3.71, 50.0};
    for (const double re : reynolds)
        for (const double dh : diameters)
            for (const double k : roughness)
                for (int j = 0; j < 7; ++j) {
                    // neighbours of each point, so that the answers kept between calls are not
                    // what the comparison sees
                    const double r = re * (1.0 + 1e-7 * j);
                    const double expected = PlainColebrook(r, dh, k);
                    const double got = CStoff::Colebrook(r, dh, k);
                    ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << r << " " << dh << " " << k;
                }
}

TEST_F(CStoffTest, NusseltBelowItsValidRangeIsACalculationFailure) {
    CStoff s(&gd);
    s.SetDinKorrektur(false);
    s.m_Psi.SetValue(0.03);
    s.m_PsiGlatt.SetValue(0.03);
    s.m_Pr.SetValue(0.7);
    // Re^0.8 - 100 changes sign at Re = 100^1.25 = 316.23
    for (double re : {316.0, 200.0, 1.0, 0.0}) {
        s.m_Re.SetValue(re);
        s.m_Nu.SetValue(7.0);
        EXPECT_THROW(s.CalcNusselt(0.1, 1.0), CCalcExeption) << re;
        EXPECT_EQ(s.m_Nu.GetValue(), 7.0) << re;
    }
    s.m_Re.SetValue(317.0);
    s.CalcNusselt(0.1, 1.0);
    EXPECT_NEAR(s.m_Nu.GetValue(),
                0.0214 * (std::pow(317.0, 0.8) - 100) * std::pow(0.7, 0.4) * (1 + std::pow(0.1, 0.67)),
                1e-12);
    EXPECT_GT(s.m_Nu.GetValue(), 0.0);
}

TEST_F(CStoffTest, HeatTransferIsRaisedToFourOnlyInMultipleOccupancyWithTheSwitch) {
    struct Case {
        bool multi, din;
        double expected;
    } cases[] = {{false, true, 3.2}, {true, true, 4.0}, {true, false, 3.2}};
    for (const Case &c : cases) {
        doc.m_bMulti = c.multi;
        CStoff s(&gd);
        s.SetDinKorrektur(c.din);
        s.m_Nu.SetValue(10.0);
        s.m_Lambda.SetValue(0.032);
        s.CalcHeatTransferCoefficient(0.1);
        EXPECT_NEAR(s.m_AlphaI.GetValue(), c.expected, 1e-12);
    }
}

TEST_F(CStoffTest, DinKorrekturIsReadOnceAtConstruction) {
    ScopedSettingsText off{"[Global]\r\nDinKorrektur=0\r\n"};
    CStoff s(&gd);
    EXPECT_FALSE(s.m_DinKorrektur);
    ScopedSettingsText on{"[Global]\r\nDinKorrektur=7\r\n"};
    CStoff t(&gd);
    EXPECT_TRUE(t.m_DinKorrektur);
    t.CopyFrom(s);
    EXPECT_TRUE(t.m_DinKorrektur); // each record keeps its own switch
}

TEST_F(CStoffTest, WaterVapourDewPointAndDewPointSupplement) {
    CStoff s(&gd);
    s.CalcWaterVapourContent(0, 0.0);
    EXPECT_EQ(s.m_SigmaH2O.GetValue(), 1.1);
    // never computed: a content of 0 gives a dew point of 0 and keeps the partial pressure
    s.m_SigmaH2O.SetValue(0.0);
    s.m_PD.SetValue(123.0);
    s.m_Tp.SetValue(55.0);
    s.CalcDewPoint();
    EXPECT_EQ(s.m_Tp.GetValue(), 0.0);
    EXPECT_EQ(s.m_PD.GetValue(), 123.0);

    const int saved = EN13384A3;
    EN13384A3 = 0;
    s.CalcLimitTemperature(1); // FS1 + FS2·ln 2 = 3 + 1.5·0.693147...
    EXPECT_NEAR(s.m_TpZuschlag.GetValue(), 4.039720770839918, 1e-12);
    EN13384A3 = 1;
    s.CalcLimitTemperature(1); // group 1
    EXPECT_EQ(s.m_TpZuschlag.GetValue(), 0.0);
    s.CalcLimitTemperature(0); // group 2
    EXPECT_NEAR(s.m_TpZuschlag.GetValue(), 4.039720770839918, 1e-12);
    EN13384A3 = saved;
}

TEST_F(CStoffTest, GasConstantOfASectionThatCondensesPartly) {
    // dry (1 + 0.0045·8)·288 = 298.368, wet (1 + 0.0041·8)·288 = 297.4464. The wall stays above
    // the condensation limit over the first m_Lk metres from the inlet: with 1 m of 4 the gas
    // is dry over 1 m and wet over 3 m, (298.368·1 + 297.4464·3) / 4 = 297.6768 (the other way
    // round it would read 298.1376).
    struct Case {
        double lk;
        int zustand;
        double r;
    } cases[] = {{0.0, 2, 297.4464},
                 {-1.0, 2, 297.4464},
                 {4.0, 1, 298.368},
                 {5.0, 1, 298.368},
                 {2.0, 2, (297.4464 + 298.368) / 2},
                 {1.0, 2, 297.6768}};
    for (const Case &c : cases) {
        CStoff s(&gd);
        s.m_Lk.SetValue(c.lk);
        s.CalcGasConstantMixed(4.0, 0, 8.0);
        EXPECT_EQ(s.m_Zustand, c.zustand) << c.lk;
        EXPECT_NEAR(s.m_R.GetValue(), c.r, 1e-9) << c.lk;
    }
}

TEST_F(CStoffTest, AirDensityUsesTheFixedGasConstant) {
    gd.m_RL.SetValue(287.0);
    gd.CalcAirPressure();
    CStoff s(&gd);
    s.CalcAirDensity(20.0);
    EXPECT_NEAR(s.m_RhoL.GetValue(), gd.GetAirPressure() / (288.0 * 293.15), 1e-12);
}

TEST_F(CStoffTest, AirProperties) {
    EXPECT_NEAR(CStoff::AirConductivity(20.0), 0.0242 + 0.00134, 1e-15);
    EXPECT_NEAR(CStoff::AirHeatCapacity(100.0), 1011.0 + 5.0 + 3.0, 1e-12);
    EXPECT_NEAR(CStoff::AirViscosity(100.0), 15e-6 + 4.7e-6 - 2e-7, 1e-15);
}

TEST_F(CStoffTest, NonFiniteResultsRaiseTheCalculationException) {
    CStoff s(&gd);
    s.CalcGasConstant(0, 8.0);
    s.CalcDensity(100.0);
    try {
        s.CalcVelocity(0.01, 0.0);
        ADD_FAILURE() << "no exception";
    } catch (const CCalcExeption &e) {
        // the text names the formula
        EXPECT_STREQ(e.what(), "CStoff::CalcVelocity");
    }
    s.m_Nu.SetValue(20.0);
    s.m_Lambda.SetValue(0.03);
    EXPECT_THROW(s.CalcHeatTransferCoefficient(0.0), CCalcExeption);
    s.m_SigmaH2O.SetValue(-5.0); // no logarithm of a negative partial pressure
    EXPECT_THROW(s.CalcDewPoint(), CCalcExeption);
    CStoff none(nullptr);
    EXPECT_THROW(none.CalcDensity(20.0), CCalcExeption);
    // a fuel index outside the array reads the first fuel instead of memory beyond it
    CStoff f(&gd);
    f.CalcGasConstant(99, 8.0);
    EXPECT_NEAR(f.m_R.GetValue(), 298.368, 1e-9);
}

TEST_F(CStoffTest, CopyTakesAttributesOfTheFirstPartAndValuesOfTheAirPart) {
    CStoff a(&gd);
    for (int i = 0; i < CStoff::kPropertyCount; ++i) {
        a.PropertyValue(i).SetValue(i + 0.5);
        a.PropertyValue(i).SetState(WS_ERGEBNIS);
    }
    a.m_Zustand = 2;
    a.m_ReBegrenzt = 1;
    a.m_Fall = 9;
    CStoff b(nullptr);
    b.CopyFrom(a);
    for (int i = 0; i < CStoff::kPropertyCount; ++i) {
        EXPECT_EQ(b.PropertyValue(i).GetValue(), i + 0.5);
        EXPECT_EQ(b.PropertyValue(i).GetState(), i <= 22 ? WS_ERGEBNIS : WS_EINGABE) << i;
    }
    EXPECT_EQ(b.m_Zustand, 2);
    EXPECT_EQ(b.m_ReBegrenzt, 1);
    EXPECT_EQ(b.m_Fall, 9);
    EXPECT_EQ(b.GetGrunddaten(), &gd);
}

TEST_F(CStoffTest, RecordRoundTripsAndOlderVersionsLeaveLaterMembers) {
    CStoff a(&gd);
    for (int i = 0; i < CStoff::kPropertyCount; ++i)
        a.PropertyValue(i).SetValue(i + 1.25);
    a.m_Zustand = 2;
    a.m_ReBegrenzt = 1;
    a.m_Fall = 3;
    const auto bytes = StoreObject(a);
    // 42 value records of 16 bytes and three 32-bit ints
    EXPECT_EQ(bytes.size(), 42u * 16u + 12u);
    CStoff b(nullptr);
    EXPECT_EQ(LoadObject(b, bytes), 0u);
    for (int i = 0; i < CStoff::kPropertyCount; ++i)
        EXPECT_EQ(b.PropertyValue(i).GetValue(), i + 1.25);
    EXPECT_EQ(b.m_Zustand, 2);
    EXPECT_EQ(b.m_ReBegrenzt, 1);
    EXPECT_EQ(b.m_Fall, 3);

    // version 39: no m_Lk, no m_Fall, no m_TpZuschlag, no air part
    HandArchive old;
    old.Doubles(5, 2.0).Doubles(16, 3.0).I32(2).I32(1);
    CStoff c(nullptr);
    c.m_Lk.SetValue(-7.0);
    c.m_TpZuschlag.SetValue(-8.0);
    c.m_RhoL.SetValue(-9.0);
    c.m_Fall = 5;
    EXPECT_EQ(LoadObject(c, old.Bytes(), 39), 0u);
    EXPECT_EQ(c.m_Cp.GetValue(), 2.0);
    EXPECT_EQ(c.m_Lambda.GetValue(), 3.0);
    EXPECT_EQ(c.m_Lk.GetValue(), -7.0);
    EXPECT_EQ(c.m_TpZuschlag.GetValue(), -8.0);
    EXPECT_EQ(c.m_RhoL.GetValue(), -9.0);
    EXPECT_EQ(c.m_Fall, 5);
    EXPECT_EQ(c.m_ReBegrenzt, 1);

    // version 78: everything but the air part
    HandArchive v78;
    v78.Doubles(6, 2.0).Doubles(16, 3.0).I32(1).I32(0).I32(4).Double(6.0);
    CStoff d(nullptr);
    d.m_WLA.SetValue(-1.0);
    EXPECT_EQ(LoadObject(d, v78.Bytes(), 78), 0u);
    EXPECT_EQ(d.m_Lk.GetValue(), 2.0);
    EXPECT_EQ(d.m_TpZuschlag.GetValue(), 6.0);
    EXPECT_EQ(d.m_Fall, 4);
    EXPECT_EQ(d.m_WLA.GetValue(), -1.0);
}
