// The single-occupancy driver: the optimisation over the sizes of a cross-section table, the
// fan measure and the failure codes of components.
#include <vector>

#include <gtest/gtest.h>

#include "calc/CSingleDriver.h"
#include "platform/ui/UiHooks.h"
#include "values/ValueTestGuards.h"

namespace {

class FakeDriver : public ISingleDriverHost {
public:
    // the table: three round sizes
    std::vector<double> table{0.14, 0.16, 0.18};
    double userD = 0.2;
    std::vector<double> sections{0.2, 0.2};
    bool fanChosen = false, fanOn = false;
    bool optimise = true;
    int passes = 0;
    std::vector<double> candidates; // the size each kept candidate was calculated with
    double meetsFrom = 99.0;        // all conditions met from this size on
    int failurePass = -1;           // this pass throws an int failure code
    bool keineLoesung = false;
    bool calculated = false, mirror = false;
    bool fanPage = false, measuresReset = false;
    double fitsUpTo = 99.0;

    bool FanMeasureChosen() override { return fanChosen; }
    void ApplyFanMeasure(bool on) override { fanOn = on; }
    bool GetOptimierung() override { return optimise; }
    void SetOptimierung(bool on) override { optimise = on; }
    int GetStartIndex() override { return 0; }
    int GetSchornCount() override { return static_cast<int>(sections.size()); }
    int GetTopSchornIndex() override { return static_cast<int>(sections.size()) - 1; }
    CQuerschnittKandidat NextCandidate(const CQuerschnittKandidat &c) override {
        for (double d : table)
            if (d > c.d)
                return {0, d, 0.0, 0.0};
        return c.IsEmpty() ? CQuerschnittKandidat{} : c;
    }
    bool ApplyCandidate(int i, const CQuerschnittKandidat &c) override {
        sections[i] = c.d;
        return c.d <= fitsUpTo;
    }
    void SaveUserCrossSections() override {}
    void RestoreUserCrossSections() override {
        for (double &d : sections)
            d = userD;
    }
    void Pass() override {
        keineLoesung = false;
        if (passes++ == failurePass)
            throw 1;
    }
    void KeepCandidateResults() override { candidates.push_back(sections[0]); }
    bool AllConditionsMet() override { return sections[0] >= meetsFrom; }
    bool StopAtFirstMet() override { return false; }
    bool GetKeineLoesung() override { return keineLoesung; }
    void SetKeineLoesung() override { keineLoesung = true; }
    void SetCalculated(bool c) override { calculated = c; }
    void SetCalculatedMirror(bool c) override { mirror = c; }
    void ResetMeasures() override { measuresReset = true; }
    void OpenFanPage() override { fanPage = true; }
};

class SingleDriver : public ::testing::Test {
protected:
    orvtest::ScopedSettingsText settings{"[Global]\r\n"};
    CRecordingUiHooks ui;
    CScopedUiHooks scope{&ui};
};

} // namespace

TEST_F(SingleDriver, OptimisationTriesEverySizeAndStopsAtTheLargest) {
    FakeDriver host;
    host.meetsFrom = 0.16;
    CSingleDriver(host).Run();
    EXPECT_EQ(host.candidates, (std::vector<double>{0.14, 0.16, 0.18}));
    EXPECT_EQ(host.passes, 3);
    EXPECT_EQ(host.sections, (std::vector<double>{0.18, 0.18}));
    EXPECT_TRUE(host.optimise); // the view offers the candidates
    EXPECT_TRUE(host.calculated);
    EXPECT_TRUE(host.measuresReset);
}

TEST_F(SingleDriver, NothingFoundGivesTheUsersCrossSectionBack) {
    FakeDriver host;
    CSingleDriver(host).Run();
    EXPECT_EQ(host.candidates.size(), 3u);
    EXPECT_EQ(host.sections, (std::vector<double>{0.2, 0.2}));
    EXPECT_EQ(host.passes, 4); // the user's own sizes calculated again
    EXPECT_TRUE(host.calculated);
}

TEST_F(SingleDriver, EmptyTableGivesMessageAndAnOrdinaryPass) {
    FakeDriver host;
    host.table.clear();
    CSingleDriver(host).Run();
    EXPECT_EQ(host.passes, 1);
    EXPECT_FALSE(host.optimise);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("Optimieren kann nicht"), -1);
    EXPECT_EQ(host.sections, (std::vector<double>{0.2, 0.2}));
}

TEST_F(SingleDriver, ASizeThatDoesNotFitEndsTheOptimisation) {
    FakeDriver host;
    host.meetsFrom = 0.14;
    host.fitsUpTo = 0.16;
    CSingleDriver(host).Run();
    EXPECT_EQ(host.candidates, (std::vector<double>{0.14, 0.16}));
    EXPECT_EQ(host.sections[0], 0.16);
}

TEST_F(SingleDriver, IntFailureCodeLeavesTheProjectUncalculated) {
    FakeDriver host;
    host.optimise = false;
    host.failurePass = 0;
    CSingleDriver(host).Run();
    EXPECT_FALSE(host.calculated);
    EXPECT_FALSE(host.mirror);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("keine rechnerische"), -1);
}

// A size whose pass fails leaves the project uncalculated, but every later size is still
// calculated before it is judged: none is judged on the results of the size before it.
TEST_F(SingleDriver, ASizeThatFailsItsPassLeavesTheLaterSizesCalculated) {
    FakeDriver host;
    host.meetsFrom = 0.16;
    host.failurePass = 0;
    CSingleDriver(host).Run();
    EXPECT_EQ(host.candidates, (std::vector<double>{0.14, 0.16, 0.18}));
    EXPECT_EQ(host.passes, 3) << "one pass per size";
    EXPECT_FALSE(host.calculated);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("keine rechnerische"), -1);
}

TEST_F(SingleDriver, FanMeasureCalculatesOnceAndOpensTheFanPage) {
    FakeDriver host;
    host.fanChosen = true;
    CSingleDriver(host).Run();
    EXPECT_TRUE(host.fanOn);
    EXPECT_FALSE(host.optimise);
    EXPECT_EQ(host.passes, 1);
    EXPECT_TRUE(host.fanPage);
    EXPECT_TRUE(host.calculated);
}
