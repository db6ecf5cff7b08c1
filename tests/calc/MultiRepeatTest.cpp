// A multiple-occupancy case that never balances may fall into an exact repeat of its cycles;
// the calculation then moves on by whole periods instead of walking them. On the optimisation
// the benchmarks run (a shared chimney of three gas boilers over the 13 shipped sizes, where a
// good part of the cases repeat until the limit), skipping must leave every number as walking
// every cycle leaves it, and the state it compares must decide all later cycles: wherever it
// repeats in a run that walks everything, every later cycle repeats too.

#include <gtest/gtest.h>

#include "../../bench/BenchProject.h"
#include "../document/DocumentDialogsTestSupport.h"
#include "../document/DocumentTestSupport.h"
#include "ResultDump.h"
#include "ShippedTables.h"
#include "support/ShippedData.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"

using namespace orvtest;

namespace {

// What a case leaves behind that the result records do not show.
struct CaseEnd {
    bool ok = false;
    int cycles = 0;
    double value1 = 0.0, value2 = 0.0, maxDistance = 0.0;
    int din = 0;
    std::vector<std::vector<double>> histories;
    bool operator==(const CaseEnd &) const = default;
};

// The calculation, watched: every case's end and, when asked, the state after every cycle.
class CWatchedRun : public CMultiCalculation {
public:
    bool IterateCase(const CCaseMF &c) override {
        m_States.clear();
        CaseEnd e;
        e.ok = CMultiCalculation::IterateCase(c);
        e.cycles = LastCycles();
        e.value1 = m_Doc.GetIterWert1();
        e.value2 = m_Doc.GetIterWert2();
        e.maxDistance = m_Doc.GetMaxDistance();
        e.din = m_Doc.IsDinKorrektur();
        for (const auto &w : m_Doc.Waerme())
            for (const auto &h : w->m_Iterationen)
                e.histories.push_back(h);
        ends.push_back(e);
        if (watchStates)
            CheckRepeatsPersist();
        return e.ok;
    }
    bool CheckBalance(int caseIndex, bool oneCycle) override {
        const bool balanced = CMultiCalculation::CheckBalance(caseIndex, oneCycle);
        if (watchStates) {
            Logged l;
            l.taken = CaptureCycleState(l.state);
            l.din = m_Doc.IsDinKorrektur();
            m_States.push_back(std::move(l));
        }
        return balanced;
    }

    CWatchedRun(COrvalinDoc &doc, bool skip, bool watch)
        : CMultiCalculation(doc), watchStates(watch), m_Doc(doc) {
        SetSkipRepeats(skip);
    }

    bool watchStates = false;
    std::vector<CaseEnd> ends;
    int repeatsSeen = 0;    // states equal to one a period before
    int repeatsChecked = 0; // later cycles found to repeat as well

private:
    struct Logged {
        bool taken = false;
        bool din = false;
        CCycleStateMF state;
    };
    // A state equal to the one p cycles before: every later cycle up to the change at half the
    // limit (or to the end, once the DIN correction is off) repeats the one p cycles before it.
    void CheckRepeatsPersist() {
        const int half = m_Doc.GetMaxIteration() / 2;
        const size_t n = m_States.size();
        for (size_t k = 0; k < n; ++k)
            for (size_t p = 1; p <= static_cast<size_t>(CIterMF::kMaxPeriod) && p <= k; ++p) {
                const Logged &now = m_States[k], &before = m_States[k - p];
                if (!now.taken || !before.taken || now.state.bits != before.state.bits)
                    continue;
                ++repeatsSeen;
                // m_States[k] is the state after k + 1 cycles
                const size_t end = now.din ? std::min(n, static_cast<size_t>(half + 1)) : n;
                for (size_t j = k + 1; j < end; ++j) {
                    ASSERT_TRUE(m_States[j].taken);
                    ASSERT_EQ(m_States[j].state.bits, m_States[j - p].state.bits)
                        << "the state after cycle " << j + 1 << " does not repeat the one " << p
                        << " before, though the state after cycle " << k + 1 << " did";
                    ++repeatsChecked;
                }
                break;
            }
        m_States.clear();
    }

    COrvalinDoc &m_Doc;
    std::vector<Logged> m_States;
};

struct Outcome {
    std::vector<ResultLine> dump;
    std::vector<CaseEnd> ends;
    int skipped = 0, repeatsSeen = 0, repeatsChecked = 0;
};

// The optimisation of the benchmark: three gas boilers, from 0.5 m down through the shipped sizes.
Outcome Optimise(bool skip, bool watch) {
    MultiOptimisationProject project;
    COrvalinDoc &doc = project.doc;
    doc.LetzterQuerschnittMF() = {};
    doc.SetOptimierung(true);
    CWatchedRun run(doc, skip, watch);
    run.CalculateMulti();
    Outcome o;
    o.dump = DumpResults(doc);
    o.ends = run.ends;
    o.skipped = run.SkippedCycles();
    o.repeatsSeen = run.repeatsSeen;
    o.repeatsChecked = run.repeatsChecked;
    EXPECT_EQ(doc.OptiErgebnisseMF().size(), 13u);
    return o;
}

} // namespace

TEST(MultiRepeat, SkippedCyclesLeaveWhatWalkingThemLeaves) {
    const Outcome walked = Optimise(false, false);
    const Outcome skipped = Optimise(true, false);
    EXPECT_EQ(walked.skipped, 0);
    EXPECT_GT(skipped.skipped, 2000) << "the repeating cases are not walked to the limit";
    EXPECT_EQ(Compare(walked.dump, skipped.dump), "");
    ASSERT_EQ(walked.ends.size(), skipped.ends.size());
    int failed = 0;
    for (size_t i = 0; i < walked.ends.size(); ++i) {
        EXPECT_TRUE(walked.ends[i] == skipped.ends[i]) << "case " << i;
        failed += walked.ends[i].ok ? 0 : 1;
    }
    EXPECT_GT(failed, 10) << "the project must keep cases that run to the limit";
}

TEST(MultiRepeat, ARepeatedStateDecidesEveryLaterCycle) {
    const Outcome o = Optimise(false, true);
    EXPECT_GT(o.repeatsSeen, 5);
    EXPECT_GT(o.repeatsChecked, 1000);
}
