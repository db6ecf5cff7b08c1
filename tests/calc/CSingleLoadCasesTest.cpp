// The order of the load cases of a pass and the secondary-air balance.
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "calc/CSingleLoadCases.h"
#include "model/CalcContext.h"

namespace {

class FakePass : public ISinglePassHost {
public:
    bool FanDesign() override { return fan; }
    bool HasMaxUnterdruck() override { return maxUnterdruck; }
    bool HasPartLoad() override { return partLoad; }
    int SecondaryAirKind() override { return kind; }
    void SelectAirCase(int c) override { airCases.push_back(c); }
    void SetMaxDraughtFactors(bool on) override {
        EXPECT_NE(on, withoutMargins) << "the factors are set or given back twice";
        withoutMargins = on;
    }
    void SetStartValues(bool) override {}
    bool Iterate() override {
        Calculated();
        if (throwAt == g_Lastfall)
            throw 1;
        return failAt != g_Lastfall;
    }
    CDraughtPoint Record(int run) override {
        CDraughtPoint p;
        p.pz = run >= 0 && run < static_cast<int>(pz.size()) ? pz[run] : 0.0;
        p.pze = pze;
        return p;
    }
    // Pz - Pze falls linearly with the secondary-air flow: f(v) = 10 - 1000 v, unless the
    // test gives a surplus of its own.
    CDraughtPoint WalkChain() override {
        ++walks;
        marginsOfWalks.push_back({g_Lastfall, withoutMargins});
        if ((g_Lastfall & LF_NEBENLUFT) == 0) {
            walksWithout.push_back({g_Lastfall, g_Lauf});
            return {pze + (surplus ? surplus(0.0) : slope0), pze, x0};
        }
        Calculated();
        return {pze + (surplus ? surplus(v) : slope0 - slope * v), pze, x0};
    }
    double GetSecondaryFlow() override { return v; }
    void SetSecondaryFlow(double f) override { v = f; }
    void SetRecordPzToPze(int) override { ++pzToPze; }
    void JudgeDraughtBehindDevice(int run) override { judged.push_back(run); }
    void JudgeDraughtBelowOpening(int run) override { judgedBelowOpening.push_back(run); }
    void NoteOwnSupply(short code) override { ownSupplies.push_back({code, g_Lauf}); }
    void DeleteLastCaseTree() override { ++deletedLast; }
    void DeleteCaseTree(int run) override { deleted.push_back(run); }
    void Merge() override { ++merges; }
    void Designations() override { ++designations; }

    // a case appears once, at its first walk
    void Calculated() {
        if (codes.empty() || runs.back() != g_Lauf || codes.back() != g_Lastfall) {
            withoutMarginsOfCases.push_back(withoutMargins);
            codes.push_back(g_Lastfall);
            runs.push_back(g_Lauf);
            pz.resize(g_Lauf + 2, 20.0);
        }
    }

    bool fan = false, maxUnterdruck = true, partLoad = true;
    int kind = NL_NEBENLUFT;
    int failAt = -1, throwAt = -1;
    bool withoutMargins = false;
    std::vector<bool> withoutMarginsOfCases;
    std::vector<std::pair<int, bool>> marginsOfWalks;
    std::vector<std::pair<int, int>> walksWithout; // code and run of each walk without secondary air
    double pze = 10.0, x0 = 0.02, v = 0.001, slope0 = 10.0, slope = 1000.0;
    std::vector<int> codes, runs, airCases, deleted;
    std::vector<double> pz;
    std::function<double(double)> surplus;
    int walks = 0, pzToPze = 0, deletedLast = 0, merges = 0, designations = 0;
    std::vector<int> judged, judgedBelowOpening;
    std::vector<std::pair<int, int>> ownSupplies; // code and run index when told
};

} // namespace

TEST(SingleLoadCases, CasesRunInTheirFixedOrder) {
    CCalcContextScope ctx(0, 0);
    FakePass host;
    EXPECT_TRUE(CSingleLoadCases(host).Run());
    EXPECT_EQ(host.codes, (std::vector<int>{1, 129, 2, 130, 9, 137, 10, 138}));
    EXPECT_EQ(host.runs, (std::vector<int>{-1, 1, 2, 3, 4, 5, 6, 7}));
    // before the first run with the device, one walk of each load's normal run with the
    // device's air tells it what the appliance needs at it (its setting for every run); the
    // walks leave no record behind
    EXPECT_EQ(host.airCases, (std::vector<int>{0, 2, 0, 2, 1, 1, 1, 2, 1, 2}));
    EXPECT_EQ(host.walksWithout,
              (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {1, 4}, {129, 5}, {2, 6}, {130, 7}}));
    // the device learns what a room-sealed appliance's own supply needs before each of them
    EXPECT_EQ(host.ownSupplies, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
    EXPECT_EQ(host.deletedLast, 2);
    EXPECT_EQ(host.merges, 1);
    EXPECT_EQ(host.designations, 1);
}

// The cases of the largest draught (bit 0x80) run with S_E = S_H = 1, every other case and
// every walk of another case's balance with the basic data's own factors; they come back after
// a failed iteration and after a component gave up with an exception.
TEST(SingleLoadCases, CasesOfTheLargestDraughtRunWithoutSafetyMargins) {
    {
        CCalcContextScope ctx(0, 0);
        FakePass host;
        EXPECT_TRUE(CSingleLoadCases(host).Run());
        ASSERT_EQ(host.codes, (std::vector<int>{1, 129, 2, 130, 9, 137, 10, 138}));
        EXPECT_EQ(host.withoutMarginsOfCases,
                  (std::vector<bool>{false, true, false, true, false, true, false, true}));
        for (const auto &[code, without] : host.marginsOfWalks)
            EXPECT_EQ(without, (code & LF_MAX_UNTERDRUCK) != 0) << code;
        EXPECT_FALSE(host.withoutMargins);
        // the runs with the device are judged on the appliance's outlet
        EXPECT_EQ(host.judged, (std::vector<int>{4, 5, 6, 7}));
    }
    for (int kind : {NL_ABGAS_ABLUFT, NL_STROEMSICHERUNG}) {
        // exhaust air and a draught diverter hold no characteristic of their own
        CCalcContextScope ctx(0, 0);
        FakePass host;
        host.kind = kind;
        EXPECT_TRUE(CSingleLoadCases(host).Run());
        EXPECT_TRUE(host.judged.empty()) << kind;
        // the opening learns a room-sealed appliance's own supply of each load before its first
        // run lets air in; a draught diverter belongs to an appliance that draws from the room
        if (kind == NL_ABGAS_ABLUFT) {
            EXPECT_EQ(host.ownSupplies, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
        } else {
            EXPECT_TRUE(host.ownSupplies.empty()) << kind;
        }
        // each run with air let in is judged below the opening while its base is still there,
        // then takes its base's place
        EXPECT_EQ(host.judgedBelowOpening, (std::vector<int>{4, 4, 4, 4})) << kind;
        EXPECT_EQ(host.deleted, (std::vector<int>{0, 1, 2, 3})) << kind;
    }
    for (int code : {129, 130}) {
        SCOPED_TRACE(code);
        CCalcContextScope ctx(0, 0);
        FakePass failing;
        failing.failAt = code;
        EXPECT_FALSE(CSingleLoadCases(failing).Run());
        EXPECT_EQ(failing.codes.back(), code);
        EXPECT_FALSE(failing.withoutMargins);
        FakePass throwing;
        throwing.throwAt = code;
        EXPECT_THROW(CSingleLoadCases(throwing).Run(), int);
        EXPECT_EQ(throwing.codes.back(), code);
        EXPECT_FALSE(throwing.withoutMargins);
    }
}

TEST(SingleLoadCases, WithoutPartLoadAndSwitchOnlyCases1And9) {
    CCalcContextScope ctx(0, 0);
    FakePass host;
    host.maxUnterdruck = false;
    host.partLoad = false;
    EXPECT_TRUE(CSingleLoadCases(host).Run());
    EXPECT_EQ(host.codes, (std::vector<int>{1, 9}));
    // without part load the device learns the full load's need alone
    EXPECT_EQ(host.walksWithout, (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}}));
    host.codes.clear();
    host.kind = NL_KEINE;
    EXPECT_TRUE(CSingleLoadCases(host).Run());
    EXPECT_EQ(host.codes, (std::vector<int>{1}));
}

TEST(SingleLoadCases, FanDesignPassCalculatesCase65Alone) {
    CCalcContextScope ctx(0, 0);
    FakePass host;
    host.fan = true;
    EXPECT_TRUE(CSingleLoadCases(host).Run());
    EXPECT_EQ(host.codes, (std::vector<int>{65}));
    EXPECT_EQ(host.merges, 0);
}

TEST(SingleLoadCases, FailedIterationEndsThePass) {
    CCalcContextScope ctx(0, 0);
    FakePass host;
    host.failAt = 2;
    EXPECT_FALSE(CSingleLoadCases(host).Run());
    EXPECT_EQ(host.codes, (std::vector<int>{1, 129, 2}));
    EXPECT_EQ(host.merges, 0);
    EXPECT_EQ(host.designations, 0);
}

TEST(SingleLoadCases, BalanceFindsTheFlowWherePzMeetsPze) {
    CCalcContextScope ctx(LF_VOLLLAST | LF_NEBENLUFT, 1);
    FakePass host;
    host.pz = {20.0};
    EXPECT_TRUE(CSingleLoadCases(host).BalanceWrzPressure(NL_NEBENLUFT, 0));
    // f(v) = 10 - 1000 v is zero at v = 0.01
    EXPECT_NEAR(host.v, 0.01, 1e-6);
    EXPECT_EQ(host.pzToPze, 1);
    EXPECT_EQ(g_Lauf, 1);
    EXPECT_TRUE(host.deleted.empty());
}

TEST(SingleLoadCases, BalanceOfADraughtDiverterReplacesItsBaseCase) {
    CCalcContextScope ctx(LF_TEILLAST | LF_NEBENLUFT, 4);
    FakePass host;
    host.pz = {20.0, 20.0, 20.0, 20.0};
    EXPECT_TRUE(CSingleLoadCases(host).BalanceWrzPressure(NL_STROEMSICHERUNG, 2));
    EXPECT_EQ(host.deleted, (std::vector<int>{2}));
    EXPECT_EQ(g_Lauf, 3);
}

TEST(SingleLoadCases, NoSecondaryAirWhenThePreviousCaseLacksDraught) {
    CCalcContextScope ctx(LF_VOLLLAST | LF_NEBENLUFT, 1);
    FakePass host;
    host.pz = {5.0};
    EXPECT_FALSE(CSingleLoadCases(host).BalanceWrzPressure(NL_NEBENLUFT, 0));
    EXPECT_EQ(g_Lauf, 0);
    EXPECT_EQ(host.walks, 0);
}

TEST(SingleLoadCases, ANegativeFlowDropsTheSecondaryAirCase) {
    CCalcContextScope ctx(LF_VOLLLAST | LF_NEBENLUFT, 1);
    FakePass host;
    host.pz = {20.0};
    host.slope0 = -10.0; // too little draught already without secondary air
    EXPECT_TRUE(CSingleLoadCases(host).BalanceWrzPressure(NL_NEBENLUFT, 0));
    EXPECT_DOUBLE_EQ(host.v, 0.0);
    EXPECT_EQ(host.deletedLast, 1);
    EXPECT_EQ(g_Lauf, 0);
}

TEST(SingleLoadCases, ASurplusThatFirstGrowsWithTheFlowIsStillBalanced) {
    // 10 Pa to spare without secondary air; the first small flows raise the surplus a little
    // before it falls: a plain secant step from v = 0 comes out negative
    CCalcContextScope ctx(LF_VOLLLAST | LF_NEBENLUFT, 1);
    FakePass host;
    host.pz = {20.0};
    host.v = 0.0002;
    host.surplus = [](double v) { return 10.0 + 50.0 * v - 4000.0 * v * v; };
    EXPECT_TRUE(CSingleLoadCases(host).BalanceWrzPressure(NL_NEBENLUFT, 0));
    // the root of 10 + 50 v - 4000 v^2, to the balance's 0.01 Pa
    const double root = (50.0 + std::sqrt(50.0 * 50.0 + 4.0 * 4000.0 * 10.0)) / 8000.0;
    EXPECT_NEAR(host.v, root, 3e-5);
    EXPECT_LE(std::fabs(host.surplus(host.v)), 0.0105);
    EXPECT_EQ(host.pzToPze, 1);
    EXPECT_EQ(host.deletedLast, 0);
    EXPECT_EQ(g_Lauf, 1);
}

// A surplus that does not pass through zero (it jumps from 5 Pa to -5 Pa at a flow of 0.01, as
// the friction may where the flow turns from laminar to turbulent): the balance walks towards
// the jump and ends its walks there unbalanced. Where it found air with a surplus, the device lets that
// air in and the case stays; where every flow it tried left the chimney short, the device stays
// shut, and the case goes for the run without it.
TEST(SingleLoadCases, ABalanceThatFoundAirKeepsItsCaseWithoutSettling) {
    struct Case {
        const char *what;
        std::function<double(double)> surplus;
        bool kept;
    };
    const Case cases[] = {
        {"air found", [](double v) { return v < 0.01 ? 5.0 : -5.0; }, true},
        {"no air found", [](double v) { return v > 0.0 ? -5.0 : 5.0; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CCalcContextScope ctx(LF_VOLLLAST | LF_NEBENLUFT, 1);
        FakePass host;
        host.pz = {20.0};
        host.v = 0.02;
        host.surplus = c.surplus;
        EXPECT_TRUE(CSingleLoadCases(host).BalanceWrzPressure(NL_NEBENLUFT, 0));
        // the walk without air, then every walk the balance has
        EXPECT_EQ(host.walks, 1 + CSingleLoadCases::kMaxBalanceWalks);
        EXPECT_EQ(host.pzToPze, 0);
        EXPECT_EQ(host.deletedLast, c.kept ? 0 : 1);
        EXPECT_EQ(g_Lauf, c.kept ? 1 : 0);
        if (c.kept) {
            EXPECT_NEAR(host.v, 0.01, 1e-4) << "the flow the walks ended at";
        } else {
            EXPECT_EQ(host.v, 0.0);
        }
    }
}

TEST(SingleLoadCases, EachBalanceOfADraughtDiverterReplacesItsOwnBaseCase) {
    // cases 1, 129, 2, 130 in runs 0-3: case 9 replaces 1, 137 replaces 129, 10 replaces 2
    // and 138 replaces 130; each decides on its own base's draught
    CCalcContextScope ctx(0, 0);
    std::vector<int> asked;
    struct Recording : FakePass {
        std::vector<int> *asked = nullptr;
        CDraughtPoint Record(int run) override {
            asked->push_back(run);
            return FakePass::Record(run);
        }
    } rec;
    rec.kind = NL_STROEMSICHERUNG;
    rec.asked = &asked;
    EXPECT_TRUE(CSingleLoadCases(rec).Run());
    EXPECT_EQ(rec.deleted, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(g_Lauf, 3);
    // without a diverter the device's cases are added and decide on the same bases
    asked.clear();
    Recording device;
    device.asked = &asked;
    EXPECT_TRUE(CSingleLoadCases(device).Run());
    EXPECT_TRUE(device.deleted.empty());
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(g_Lauf, 7);
}
