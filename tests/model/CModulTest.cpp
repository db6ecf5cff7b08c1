#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "model/CAufBauE.h"
#include "model/CModul.h"
#include "model/CalcContext.h"
#include "model/ModelTestComponents.h"
#include "platform/ui/UiHooks.h"
#include "values/ValueTestGuards.h"

using orvtest::CTestModul;
using orvtest::CTestTree;

namespace {

// ---------------------------------------------------------------- building the tree

TEST(CModulTree, AppendRuleFillsAnOpenJunctionBranchUntilAHeatGeneratorClosesIt) {
    CTestTree t;
    CModul *root = nullptr;
    auto &kopf = t.Add("CSKopf", "K");
    auto &s1 = t.Add("CSchorn", "S1");
    auto &j = t.Add("CAbzweige", "J");
    auto &v1 = t.Add("CVerb", "V1");
    auto &w1 = t.Add("CWaerme", "W1");
    auto &s2 = t.Add("CSchorn", "S2");
    for (CModul *m : {static_cast<CModul *>(&kopf), static_cast<CModul *>(&s1), static_cast<CModul *>(&j),
                      static_cast<CModul *>(&v1), static_cast<CModul *>(&w1), static_cast<CModul *>(&s2)})
        CModul::AppendModul(&root, m);

    EXPECT_EQ(root, &kopf);
    EXPECT_EQ(kopf.GetBranch(), &s1);
    EXPECT_EQ(s1.GetBranch(), &j);
    EXPECT_EQ(j.GetBranch(), &v1);
    EXPECT_EQ(v1.GetBranch(), &w1);
    EXPECT_TRUE(j.IsBranchClosed());
    EXPECT_EQ(j.GetNext(), &s2); // after the closed branch: the continuation
    EXPECT_EQ(s2.GetBranch(), nullptr);
}

TEST(CModulTree, SecondaryAirDeviceAndExhaustAirOpeningCloseABranchLikeAHeatGenerator) {
    for (const char *closer : {"CNebenLuft", "CAbgasAbluft"}) {
        SCOPED_TRACE(closer);
        CTestTree t;
        CModul *root = nullptr;
        auto &j = t.Add("CAbzweige", "J");
        auto &n = t.Add(closer, "N");
        auto &s = t.Add("CSchorn", "S");
        CModul::AppendModul(&root, &j);
        CModul::AppendModul(&root, &n);
        EXPECT_TRUE(j.IsBranchClosed());
        CModul::AppendModul(&root, &s);
        EXPECT_EQ(j.GetBranch(), &n);
        EXPECT_EQ(j.GetNext(), &s);
    }
}

// The tree of two occupancies: K - S1 - J1 (branch V1 - W1, next S2 - J2 (branch V2 - W2)).
struct TwoOccupancies {
    CTestTree t;
    CTestModul &kopf = t.Add("CSKopf", "K");
    CTestModul &s1 = t.Add("CSchorn", "S1");
    CTestModul &j1 = t.Add("CAbzweige", "J1");
    CTestModul &v1 = t.Add("CVerb", "V1");
    CTestModul &w1 = t.Add("CWaerme", "W1");
    CTestModul &s2 = t.Add("CSchorn", "S2");
    CTestModul &j2 = t.Add("CAbzweige", "J2");
    CTestModul &v2 = t.Add("CVerb", "V2");
    CTestModul &w2 = t.Add("CWaerme", "W2");
    CModul *root = nullptr;

    TwoOccupancies() {
        for (CTestModul *m : {&kopf, &s1, &j1, &v1, &w1, &s2, &j2, &v2, &w2})
            CModul::AppendModul(&root, m);
    }
    std::vector<std::string> Calls(const std::string &what) const {
        std::vector<std::string> out;
        for (const auto &e : t.log)
            if (e.size() > what.size() && e.compare(e.size() - what.size(), what.size(), what) == 0)
                out.push_back(e.substr(0, e.size() - what.size() - 1));
        return out;
    }
};

TEST(CModulTree, TreeWalkCalculatesHeatGeneratorsFirstAndHandsBranchAndNextToTheJunction) {
    TwoOccupancies x;
    ASSERT_EQ(x.j1.GetNext(), &x.s2);
    CRecordingUiHooks ui;
    CScopedUiHooks scope(&ui);
    CCalcContextScope ctx(2, 3);
    x.s2.m_dArea = 0.05;

    CAbgasZustand *out = x.kopf.CalculateTree(7);

    EXPECT_EQ(out, &x.kopf.m_Out);
    EXPECT_EQ(x.Calls("calc"),
              (std::vector<std::string>{"W2", "V2", "J2", "S2", "W1", "V1", "J1", "S1", "K"}));
    EXPECT_EQ(x.j1.m_pIn, &x.v1.m_Out);  // branch result first
    EXPECT_EQ(x.j1.m_pIn2, &x.s2.m_Out); // next result second
    EXPECT_EQ(x.w1.m_pIn, nullptr);
    EXPECT_EQ(x.kopf.m_nCase, 2);
    EXPECT_EQ(x.kopf.m_nRun, 3);
    EXPECT_EQ(x.kopf.m_nFlag, 7);
    EXPECT_EQ(x.j2.m_dNeighbourArea, 0.05); // S2 hands its area to its branch
    EXPECT_EQ(ui.pumps, 9);                 // one message per component
}

TEST(CModulTree, ChainWalkAfterRemovingJunctionsTakesTheBranchResultAndPumpsNothing) {
    TwoOccupancies x;
    x.kopf.RemoveJunctions();
    EXPECT_EQ(x.s1.GetNext(), &x.s2);
    EXPECT_EQ(x.s1.GetBranch(), &x.v1);
    EXPECT_EQ(x.s2.GetBranch(), &x.v2);
    EXPECT_EQ(x.s2.GetNext(), nullptr);

    CRecordingUiHooks ui;
    CScopedUiHooks scope(&ui);
    x.kopf.CalculateChain();
    EXPECT_EQ(x.Calls("calc"), (std::vector<std::string>{"W2", "V2", "S2", "W1", "V1", "S1", "K"}));
    EXPECT_EQ(x.s1.m_pIn, &x.v1.m_Out); // the next chain's result is not passed on
    EXPECT_EQ(ui.pumps, 0);
}

TEST(CModulTree, ChainWalkMixesASecondaryAirDeviceIntoTheStateOfTheMainLine) {
    CTestTree t;
    auto &j = t.Add("CAbzweige", "J");
    auto &n = t.Add("CNebenLuft", "N");
    auto &s = t.Add("CSchorn", "S");
    auto &v = t.Add("CVerb", "V");
    j.SetBranch(&n);
    CModul *slot = &s;
    CModul::AppendModul(&slot, &v);
    // J's continuation is S (S - V)
    CModul *root = &j;
    CModul::AppendModul(&root, &s);
    ASSERT_EQ(j.GetNext(), &s);

    CAbgasZustand *out = j.CalculateChain();
    EXPECT_EQ(out, &j.m_Out);
    EXPECT_EQ(n.m_pIn, &s.m_Out);
    EXPECT_EQ(j.m_pIn, &n.m_Out);
}

TEST(CModulTree, UnlinkAllClearsEveryLinkAndKeepsTheComponents) {
    TwoOccupancies x;
    x.kopf.UnlinkAll();
    for (CTestModul *m : {&x.kopf, &x.s1, &x.j1, &x.v1, &x.s2, &x.j2, &x.v2}) {
        EXPECT_EQ(m->GetBranch(), nullptr);
        EXPECT_EQ(m->GetNext(), nullptr);
    }
}

TEST(CModulTree, WalksOverEveryComponentVisitInTheirOrder) {
    TwoOccupancies x;
    x.kopf.DeleteLastCaseTree();
    EXPECT_EQ(x.Calls("deleteLast"),
              (std::vector<std::string>{"W1", "V1", "W2", "V2", "J2", "S2", "J1", "S1", "K"}));
    x.t.log.clear();
    CAusgabeListe lines;
    int counter = 0;
    x.kopf.AddResultLinesTree(lines, counter);
    EXPECT_EQ(x.Calls("results"),
              (std::vector<std::string>{"W2", "V2", "J2", "S2", "W1", "V1", "J1", "S1", "K"}));
}

// ---------------------------------------------------------------- pressure walk

TEST(CModulTree, PressureWalkAndsTheFlagsAndCombinesTheAirPressures) {
    TwoOccupancies x;
    for (CTestModul *m : {&x.kopf, &x.s1, &x.j1, &x.v1, &x.w1, &x.s2, &x.j2, &x.v2, &x.w2}) {
        m->m_Pressure.m_nAlleErfuellt = 1;
        m->m_Pressure.m_dDruck[DS_SUMME_LUFT] = 1.0;
    }
    x.w1.m_Pressure.m_dDruck[DS_SUMME_VERB] = 7.0; // handed up from the heat generators
    x.w2.m_Pressure.m_dDruck[DS_SUMME_VERB] = 9.0;
    x.w2.m_Pressure.m_nAlleErfuellt = 0;

    CAbgasZustand *r = x.kopf.CheckPressureTree(nullptr, 0);
    EXPECT_EQ(r->m_nAlleErfuellt, 0); // W2's failure reaches the head
    // at J1: the branch gives value 0 = 7 and 16 = 1, then the continuation S2 gives 0 = 9
    // and its 16 is added
    EXPECT_EQ(x.v1.m_Pressure.m_dDruck[DS_SUMME_VERB], 7.0);
    EXPECT_EQ(x.j1.m_Pressure.m_dDruck[DS_SUMME_VERB], 9.0);
    EXPECT_EQ(x.j1.m_Pressure.m_dDruck[DS_SUMME_LUFT], 2.0);
    EXPECT_EQ(x.s2.m_pIn, &x.j1.m_Pressure);
}

TEST(CModulTree, ComponentWithoutPressurePassReturnsTheFallbackState) {
    CTestTree t;
    auto &a = t.Add("CSauger", "A");
    a.m_bTakesPart = false;
    CAbgasZustand in;
    in.m_dMassenstrom1 = 0.25;
    CAbgasZustand *first = a.CheckPressureTree(&in, 0);
    EXPECT_NE(first, &in);
    EXPECT_EQ(first->m_dMassenstrom1, 0.25);
    // without an incoming state the fallback stays as it was
    CAbgasZustand *second = a.CheckPressureTree(nullptr, 0);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->m_dMassenstrom1, 0.25);
}

// ---------------------------------------------------------------- finders

TEST(CModulTree, FindersRecogniseOnlyTheirFourKinds) {
    TwoOccupancies x;
    x.w2.SetId(2, 1);
    x.v2.SetId(2, 1);
    EXPECT_EQ(FindModulById(&x.kopf, 2, 2, 1), &x.w2);
    EXPECT_EQ(FindModulById(&x.kopf, 5, 2, 1), &x.v2);
    EXPECT_EQ(FindModulById(&x.kopf, 5, -1, -1), nullptr); // no wildcard
    for (int kind : {3, 7, 8, 10})
        EXPECT_EQ(FindModulById(&x.kopf, kind, 0, 0), nullptr) << kind;
    EXPECT_EQ(x.v2.GetBranchOfKind(2, -1, -1), &x.w2);
    EXPECT_EQ(x.v2.GetBranchOfKind(2, 2, 2), nullptr);
    EXPECT_EQ(x.j1.GetNextOfKind(4, -1, 0), &x.s2);
    EXPECT_EQ(x.kopf.GetBranchOfKind(7, -1, -1), nullptr);
    EXPECT_EQ(GetModulKind(&x.kopf), 7);
    EXPECT_EQ(GetModulKind(nullptr), -1);
}

TEST(CModulTree, CollectModulesListsOnePerGroupAndNoJunctions) {
    TwoOccupancies x;
    x.v1.SetGruppe(4);
    x.v2.SetGruppe(4);
    x.w1.SetGruppe(4); // another class: listed
    std::vector<CModul *> list;
    x.kopf.CollectModules(list);
    std::vector<CModul *> expected{&x.w2, &x.v2, &x.s2, &x.w1, &x.s1, &x.kopf};
    EXPECT_EQ(list, expected);
}

TEST(CModulTree, RunOfSectionsOfOneClassCarriesTheTotalLength) {
    CTestTree t;
    auto &k = t.Add("CSKopf", "K");
    auto &s1 = t.Add("CSchorn", "S1");
    auto &s2 = t.Add("CSchorn", "S2");
    auto &s3 = t.Add("CSchorn", "S3");
    auto &v = t.Add("CVerb", "V");
    CModul *root = nullptr;
    for (CTestModul *m : {&k, &s1, &s2, &s3, &v})
        CModul::AppendModul(&root, m);
    s1.m_dLength = 1.0;
    s2.m_dLength = 2.0;
    s3.m_dLength = 4.0;
    v.m_dLength = 0.5;
    // the head is of another class and starts the walk at its branch
    s1.UpdateTotalLengths();
    EXPECT_EQ(s1.GetTotalLength(), 7.0);
    EXPECT_EQ(s2.GetTotalLength(), 7.0);
    EXPECT_EQ(s3.GetTotalLength(), 7.0);
    EXPECT_EQ(v.GetTotalLength(), 0.5);
}

TEST(CModulTree, JunctionFlagPassesOverASecondaryAirBranch) {
    CTestTree t;
    auto &s = t.Add("CSchorn", "S");
    auto &j = t.Add("CAbzweige", "J");
    auto &n = t.Add("CNebenLuft", "N");
    auto &s2 = t.Add("CSchorn", "S2");
    s.SetBranch(&j);
    j.SetBranch(&n);
    CModul *next = &j;
    CModul::AppendModul(&next, &s2);
    s.m_nJunctionFitting = 1;
    j.m_nJunctionFitting = 1;
    s.PropagateJunctionFlag(0);
    EXPECT_EQ(s.GetVorgaengerAbzweig(), 0);
    EXPECT_EQ(j.GetVorgaengerAbzweig(), 1);
    EXPECT_EQ(s2.GetVorgaengerAbzweig(), 1); // the junction's own flag, the device skipped
    EXPECT_EQ(n.GetVorgaengerAbzweig(), 0);
}

TEST(CModulTree, ConnectionValuesOfABranchDoNotReachTheContinuation) {
    CTestTree t;
    auto &j = t.Add("CAbzweige", "J");
    auto &v = t.Add("CVerb", "V");
    auto &w = t.Add("CWaerme", "W");
    auto &s = t.Add("CSchorn", "S");
    CModul *root = nullptr;
    for (CTestModul *m : {&j, &v, &w, &s})
        CModul::AppendModul(&root, m);
    int i = 0;
    double x = 0.0, y = 0.0;
    j.PassConnectionValuesChain(&i, &x, &y);
    EXPECT_EQ(v.m_nSeenI, 1);
    EXPECT_EQ(w.m_nSeenI, 2);
    EXPECT_EQ(s.m_nSeenI, 1); // as the junction handed them on
    EXPECT_EQ(s.m_dSeenX, 10.0);
}

TEST(CModulTree, EquivalentDiameterFromTheConnectorAreas) {
    TwoOccupancies x;
    x.v1.m_dConnectorArea = 0.01;
    x.v2.m_dConnectorArea = 0.01;
    EXPECT_DOUBLE_EQ(x.kopf.SumConnectorAreas(), 0.02);
    double d = 0.0;
    x.kopf.CalcEquivalentDiameter(d);
    // sqrt(0.8 · 4 · 0.02 / π) = 0.14273 m
    EXPECT_DOUBLE_EQ(d, 0.143);
}

TEST(CModulTree, ExceptionRecordNamesTheComponent) {
    CTestModul s("CSchorn", "S");
    s.SetId(2, 1);
    CCalcExeption e = s.MakeCalcExeption();
    EXPECT_EQ(e.m_strText, "CSchorn(2.1)");
    e.m_dWert1 = 400.0;
    e.m_bNichtKonvergiert = 1;
    e.m_nNummer = 3;
    const CCalcExeption copy = e;
    EXPECT_EQ(copy.m_dWert1, 400.0);
    EXPECT_EQ(copy.m_bNichtKonvergiert, 1);
    EXPECT_EQ(copy.m_nNummer, 3);
    EXPECT_STREQ(copy.what(), "CSchorn(2.1)");
    EXPECT_EQ(s.PositionSuffix(), " (2.1)");
    const CCalcExeption fresh;
    EXPECT_EQ(fresh.m_dWert5, 0.0);
    EXPECT_EQ(fresh.m_bFlag4, 0);
    EXPECT_TRUE(fresh.m_strText.IsEmpty());
}

TEST(CModulTree, MoistOperationOnlyWhenTheDewPointLiesAboveTheTemperature) {
    EXPECT_EQ(GetBetriebsweise(1, 40.0, 45.0), 2);
    EXPECT_EQ(GetBetriebsweise(1, 45.0, 45.0), 1);
    EXPECT_EQ(GetBetriebsweise(0, 40.0, 45.0), 1);
    orvtest::ScopedSettingsText ini("[Global]\r\n");
    CAufBauE wet;
    wet.m_Feuchte.SetValue(1);
    EXPECT_EQ(GetBetriebsweise(wet, 40.0, 45.0), 2);
    wet.m_Feuchte.SetValue(0);
    EXPECT_EQ(GetBetriebsweise(wet, 40.0, 45.0), 1);
}

// ---------------------------------------------------------------- secant iteration

struct SecantState {
    double x = 0.0, x_prev = 0.0, r_prev = 0.0, delta = 10.0, tol = 0.01;
    int n = 0;
    bool failed = false;
};

TEST(CModulSecant, ResidualWithinTheToleranceEndsTheIteration) {
    for (double r : {0.005, 0.01}) {
        CTestModul m("CSKopf", "K");
        SecantState s;
        s.x = 120.0;
        EXPECT_FALSE(m.IterateSecant(s.failed, r, s.x, s.x_prev, s.r_prev, true, s.n, s.delta, s.tol, true))
            << r;
        EXPECT_FALSE(s.failed);
        EXPECT_EQ(s.x, 120.0);
    }
}

TEST(CModulSecant, FailedCalculationMovesTheTrialValueByTheFixedRules) {
    struct Case {
        double x, expected;
    } cases[] = {{100.0, 105.0}, {-300.0, 15.0}, {-20.0, 21.0}, {990.0, 0.0}};
    for (const auto &c : cases) {
        CTestModul m("CSKopf", "K");
        SecantState s;
        s.x = c.x;
        EXPECT_TRUE(
            m.IterateSecant(s.failed, 0.005, s.x, s.x_prev, s.r_prev, false, s.n, s.delta, s.tol, true));
        EXPECT_DOUBLE_EQ(s.x, c.expected) << c.x;
        EXPECT_EQ(s.n, 0);
        EXPECT_FALSE(s.failed);
    }
}

TEST(CModulSecant, FirstStepGoesAgainstTheResidualThenSecantStepsAreDampedBySlope) {
    CTestModul m("CSKopf", "K");
    SecantState s;
    s.x = 100.0;
    EXPECT_TRUE(m.IterateSecant(s.failed, 5.0, s.x, s.x_prev, s.r_prev, true, s.n, s.delta, s.tol, true));
    EXPECT_EQ(s.x, 90.0); // r > 0: x - Δ
    EXPECT_EQ(s.x_prev, 100.0);
    EXPECT_EQ(s.r_prev, 5.0);
    EXPECT_EQ(s.n, 1);

    struct Case {
        double r, r_prev, expected;
    } cases[] = {
        {1500.0, 750.0, 9.0},   // slope 750: half of the step 2
        {1000.0, 3000.0, 10.5}, // slope -2000: the full step
        {3000.0, 1000.0, 9.55}, // slope 2000: 0.3 of the step 1.5
        {300.0, 200.0, 7.0},    // slope 100: the full step
    };
    for (const auto &c : cases) {
        SecantState t;
        t.x = 10.0;
        t.x_prev = 9.0;
        t.r_prev = c.r_prev;
        t.n = 1;
        EXPECT_TRUE(m.IterateSecant(t.failed, c.r, t.x, t.x_prev, t.r_prev, true, t.n, t.delta, t.tol, true));
        EXPECT_NEAR(t.x, c.expected, 1e-12) << c.r;
        EXPECT_EQ(t.n, 2);
    }
    // without damping the slope of 750 takes the full step
    SecantState u;
    u.x = 10.0;
    u.x_prev = 9.0;
    u.r_prev = 750.0;
    u.n = 1;
    m.IterateSecant(u.failed, 1500.0, u.x, u.x_prev, u.r_prev, true, u.n, u.delta, u.tol, false);
    EXPECT_NEAR(u.x, 8.0, 1e-12);
    EXPECT_NEAR(SecantStep(1500.0, 10.0, 9.0, 750.0, true), 9.0, 1e-12);
}

TEST(CModulSecant, StepAbove1500TurnsTheCounterNegative) {
    CTestModul m("CSKopf", "K");
    SecantState s;
    s.x = 100.0;
    s.x_prev = 99.0;
    s.r_prev = 1501.0;
    s.n = 5;
    // slope -1: the secant step gives 1600
    EXPECT_TRUE(m.IterateSecant(s.failed, 1500.0, s.x, s.x_prev, s.r_prev, true, s.n, s.delta, s.tol, true));
    EXPECT_EQ(s.x, 84.0); // x_prev - 15
    EXPECT_EQ(s.n, -4);
    EXPECT_EQ(s.x_prev, 100.0);
    // plain steps of Δ follow while the counter is not positive
    EXPECT_TRUE(m.IterateSecant(s.failed, 20.0, s.x, s.x_prev, s.r_prev, true, s.n, s.delta, s.tol, true));
    EXPECT_EQ(s.x, 74.0);
    EXPECT_EQ(s.n, -3);
}

TEST(CModulSecant, UnchangedResidualMovesByTheStartStep) {
    CTestModul m("CSKopf", "K");
    SecantState s;
    s.x = 50.0;
    s.x_prev = 40.0;
    s.r_prev = 3.0;
    s.n = 2;
    EXPECT_TRUE(m.IterateSecant(s.failed, 3.0, s.x, s.x_prev, s.r_prev, true, s.n, s.delta, s.tol, true));
    EXPECT_EQ(s.x, 60.0);
    EXPECT_EQ(s.n, 0);
}

// Runs the iteration on f from x0 like a calculation driver; returns the number of trials.
int Drive(CModul &m, const std::function<double(double)> &f, SecantState &s, int guard = 5000) {
    int trials = 0;
    double r = f(s.x);
    while (m.IterateSecant(s.failed, r, s.x, s.x_prev, s.r_prev, true, s.n, s.delta, s.tol, true)) {
        r = f(s.x);
        if (++trials > guard)
            break;
    }
    return trials;
}

TEST(CModulSecant, AfterTwentyFiveTrialsItRestartsFromTheBestValueWithTheSameTolerance) {
    CTestModul m("CSKopf", "K");
    SecantState s;
    s.x = 300.0;
    const auto f = [](double x) { return 50.0 + std::fabs(std::sin(x)) * 100.0; }; // no root
    double r = f(s.x);
    while (m.GetSecantHistory().size() < 25 || s.n == 0) {
        ASSERT_TRUE(m.IterateSecant(s.failed, r, s.x, s.x_prev, s.r_prev, true, s.n, s.delta, s.tol, true));
        r = f(s.x);
    }
    const double best = m.GetBestValue();
    EXPECT_TRUE(m.IterateSecant(s.failed, r, s.x, s.x_prev, s.r_prev, true, s.n, s.delta, s.tol, true));
    EXPECT_EQ(s.x, best);
    EXPECT_EQ(s.tol, 0.01); // never loosened
    EXPECT_EQ(s.n, 0);
    EXPECT_TRUE(m.GetSecantHistory().empty());
}

TEST(CModulSecant, FunctionWithoutRootEndsInFailureNotInAResult) {
    const std::function<double(double)> noRoot[] = {
        [](double x) { return 5.0 + 0.001 * (x - 200.0) * (x - 200.0); },
        [](double) { return 42.0; },
        [](double x) { return 1.0 + std::fabs(std::sin(x / 7.0)); },
    };
    for (const auto &f : noRoot) {
        CTestModul m("CSKopf", "K");
        SecantState s;
        s.x = 150.0;
        const int trials = Drive(m, f, s);
        EXPECT_TRUE(s.failed);
        EXPECT_LE(trials, CModul::kSecantMaxTrials);
    }
}

TEST(CModulSecant, FunctionWithRootConverges) {
    const struct {
        std::function<double(double)> f;
        double root;
    } cases[] = {
        {[](double x) { return x - 123.4; }, 123.4},
        {[](double x) { return 0.02 * (x - 80.0) + 0.0001 * (x - 80.0) * (x - 80.0); }, 80.0},
        {[](double x) { return 900.0 - 10.0 * x; }, 90.0}, // steep and falling
    };
    for (const auto &c : cases) {
        CTestModul m("CSKopf", "K");
        SecantState s;
        s.x = 150.0;
        Drive(m, c.f, s);
        EXPECT_FALSE(s.failed);
        EXPECT_LE(std::fabs(c.f(s.x)), s.tol);
        EXPECT_NEAR(s.x, c.root, 1.0);
    }
}

TEST(CModulSecant, FailedTrialsNeverBecomeTheBestValue) {
    CTestModul m("CSKopf", "K");
    SecantState s;
    s.x = 100.0;
    // the first calculation failed: its residual (0 here) means nothing
    m.IterateSecant(s.failed, 0.0, s.x, s.x_prev, s.r_prev, false, s.n, s.delta, s.tol, true);
    EXPECT_TRUE(std::isinf(m.GetBestResidual()));
    m.IterateSecant(s.failed, 8.0, s.x, s.x_prev, s.r_prev, true, s.n, s.delta, s.tol, true);
    EXPECT_EQ(m.GetBestResidual(), 8.0);
    EXPECT_EQ(m.GetBestValue(), 105.0);
    // a residual that is no number counts as a failed calculation
    const double before = s.x;
    EXPECT_TRUE(m.IterateSecant(s.failed, std::numeric_limits<double>::quiet_NaN(), s.x, s.x_prev, s.r_prev,
                                true, s.n, s.delta, s.tol, true));
    EXPECT_DOUBLE_EQ(s.x, before * 1.05);
    EXPECT_EQ(m.GetBestResidual(), 8.0);
}

TEST(CModulSecant, CalculationThatAlwaysFailsEndsInFailure) {
    CTestModul m("CSKopf", "K");
    SecantState s;
    s.x = 100.0;
    int trials = 0;
    while (m.IterateSecant(s.failed, 0.0, s.x, s.x_prev, s.r_prev, false, s.n, s.delta, s.tol, true)) {
        ASSERT_LT(++trials, 1000);
    }
    EXPECT_TRUE(s.failed);
}

TEST(CModulSecant, ANewIterationAfterAnAbandonedOneHasItsFullLimit) {
    CTestModul m("CSKopf", "K");
    SecantState s;
    s.x = 100.0;
    // 240 failed trials drive x up by 5 % past 1000 and then to 0, where the rule keeps it
    for (int i = 0; i < 240; ++i)
        ASSERT_TRUE(
            m.IterateSecant(s.failed, 0.0, s.x, s.x_prev, s.r_prev, false, s.n, s.delta, s.tol, true));
    ASSERT_EQ(s.x, 0.0);
    ASSERT_EQ(s.n, 0);
    // the caller gives up and starts anew, from another value or from that very one
    for (double start : {150.0, 0.0}) {
        m.StartSecant();
        EXPECT_TRUE(m.GetSecantHistory().empty());
        SecantState t;
        t.x = start;
        const int trials = Drive(
            m, [](double x) { return 5.0 + 0.001 * (x - 200.0) * (x - 200.0); }, t);
        EXPECT_TRUE(t.failed) << start;
        EXPECT_GT(trials, 200) << start;
    }
    // a restart the iteration asked for itself continues its count
    CTestModul k("CSKopf", "K");
    SecantState u;
    u.x = 100.0;
    int calls = 0;
    while (k.IterateSecant(u.failed, 0.0, u.x, u.x_prev, u.r_prev, false, u.n, u.delta, u.tol, true))
        ASSERT_LT(++calls, 1000);
    EXPECT_TRUE(u.failed);
    EXPECT_EQ(calls + 1, CModul::kSecantMaxTrials);
}

TEST(CModulSecant, EqualTrialValuesGiveNoSecantStep) {
    EXPECT_THROW(SecantStep(1.0, 5.0, 5.0, 1.0, true), CCalcExeption);
    CTestModul m("CSKopf", "K");
    SecantState s;
    s.x = 50.0;
    s.x_prev = 50.0;
    s.r_prev = 3.0;
    s.n = 2;
    EXPECT_TRUE(m.IterateSecant(s.failed, 2.0, s.x, s.x_prev, s.r_prev, true, s.n, s.delta, s.tol, true));
    EXPECT_EQ(s.x, 40.0); // a plain step against the residual
}

} // namespace
