// How often one case of a shared chimney walks and cycles, and what a case that never balances
// or is cancelled leaves.
#include <climits>
#include <cstring>
#include <utility>

#include <gtest/gtest.h>

#include "calc/CDlgBStatusMF.h"
#include "calc/CIterMF.h"

namespace {
// The iteration value converges by halving its distance to 100; the balance needs `cyclesToBalance`.
class CHost : public IIterMFHost {
public:
    int AbortCode() const override { return abort; }
    bool Walk(CWalkMF &s) override {
        ++walks;
        if (walks == abortAtWalk)
            abort = 2;
        s.needsIteration = needsIteration;
        return true;
    }
    void SecantStep(CWalkMF &s) override {
        value = 100.0 + (value - 100.0) / 2.0;
        s.converged = std::abs(value - 100.0) < 0.1;
        if (neverConverge)
            s.converged = false;
    }
    double Value() const override { return value; }
    void SetValue(double v) override { value = v; }
    bool CheckBalance(int, bool) override {
        ++checks;
        value += 1.0; // the next cycle starts a little off
        return checks >= cyclesToBalance;
    }
    std::vector<int> BestCycles() const override { return best; }
    void SetCaseFailed(int, bool f) override { failed = f; }

    int abort = 0, abortAtWalk = -1, walks = 0, checks = 0, cyclesToBalance = 1;
    bool needsIteration = true, neverConverge = false, failed = true;
    double value = 0.0;
    std::vector<int> best;
};
} // namespace

TEST(CIterMF, CyclesUntilBalance) {
    CHost h;
    h.needsIteration = false;
    h.cyclesToBalance = 3;
    CIterMF it(h, nullptr, 500);
    EXPECT_TRUE(it.IterateMultiCase(0, false));
    EXPECT_EQ(it.Cycles(), 3);
    EXPECT_EQ(h.walks, 3) << "one walk per cycle when nothing needs iteration";
    EXPECT_FALSE(h.failed);

    CHost once;
    once.cyclesToBalance = 100;
    CIterMF one(once, nullptr, 500);
    EXPECT_TRUE(one.IterateMultiCase(0, true));
    EXPECT_EQ(one.Cycles(), 1);
    EXPECT_NEAR(once.value, 101.0, 0.1 + 1e-9);
}

TEST(CIterMF, NeverBalancedFallsBackToTheMeanOfTheBestTrials) {
    CHost h;
    h.needsIteration = false;
    h.cyclesToBalance = 1000;
    h.best = {1, 3, 99}; // the last lies outside the list
    CIterMF it(h, nullptr, 5);
    EXPECT_FALSE(it.IterateMultiCase(4, false));
    EXPECT_EQ(it.Cycles(), 6) << "at most MaxIteration + 1 cycles";
    EXPECT_TRUE(h.failed);
    // the trial values were 0, 1, 2, 3, ...: cycles 1 and 3 average to 2
    EXPECT_DOUBLE_EQ(h.value, 2.0);
}

// A case that balances in its last allowed cycle is solved and keeps its own value; one cycle
// later it counts as never balanced and takes the mean of the best trials.
TEST(CIterMF, BalancingInTheLastAllowedCycleIsSolved) {
    for (const auto &[cycles, solved] : {std::pair{5, true}, std::pair{6, false}}) {
        SCOPED_TRACE(cycles);
        CHost h;
        h.needsIteration = false;
        h.cyclesToBalance = cycles;
        h.best = {1, 3};
        CIterMF it(h, nullptr, 5);
        EXPECT_EQ(it.IterateMultiCase(2, false), solved);
        EXPECT_EQ(it.Cycles(), cycles);
        EXPECT_EQ(h.failed, !solved);
        // the trial values were 0, 1, 2, ...; each balance check moves the value on by 1
        EXPECT_DOUBLE_EQ(h.value, solved ? 5.0 : 2.0);
    }
}

TEST(CIterMF, SecantThatNeverConvergesExhaustsASmallMaxIteration) {
    CHost h;
    h.neverConverge = true;
    CIterMF it(h, nullptr, 50);
    EXPECT_FALSE(it.IterateMultiCase(0, false));
    EXPECT_EQ(h.walks, 500) << "the secant runs its 500 steps; then MaxIteration is reached";
    EXPECT_EQ(h.checks, 0) << "no balance is checked for an exhausted cycle";
    EXPECT_EQ(it.Cycles(), 51);
}

TEST(CIterMF, CancelThrowsAtTheNextStep) {
    CHost h;
    h.neverConverge = true;
    h.abortAtWalk = 7;
    CIterMF it(h, nullptr, 500);
    int code = 0;
    try {
        it.IterateMultiCase(0, false);
    } catch (int c) {
        code = c;
    }
    EXPECT_EQ(code, 2);
    EXPECT_EQ(h.walks, 7);
    EXPECT_EQ(h.checks, 0);
}

namespace {
// A case that never balances and falls into a repeat: x alternates between two values. A
// value the key leaves out (`settling`, counting down) moves the orbit once it reaches 0, and
// from the cycle after `switchAt` on the calculation changes (as the DIN correction does past
// half the limit), to an orbit whose residual is the smallest, so the fallback mean shows it.
class CRepeatHost : public IIterMFHost {
public:
    int AbortCode() const override { return 0; }
    void BeginCycle(int cycle) override {
        if (cycle > switchAt)
            late = true;
        steps = 0;
    }
    bool Walk(CWalkMF &s) override {
        ++walks;
        s.needsIteration = secant;
        return true;
    }
    void SecantStep(CWalkMF &s) override {
        // two steps to the cycle's value
        value = ++steps == 1 ? x + 0.5 : x;
        s.converged = steps == 2;
    }
    double Value() const override { return value; }
    void SetValue(double v) override { value = v; }
    bool CheckBalance(int, bool) override {
        ++checks;
        residuals.push_back(x - 1.5);
        if (settling > 0)
            --settling;
        const double a = late ? 3.0 : settling > 0 ? 1.0 : 1.25, b = late ? 1.4 : settling > 0 ? 2.0 : 2.25;
        x = x == a ? b : a;
        if (!secant)
            value = x;
        return false;
    }
    std::vector<int> BestCycles() const override {
        int best = -1;
        for (size_t i = 0; i < residuals.size(); ++i)
            if (best < 0 || std::abs(residuals[i]) < std::abs(residuals[static_cast<size_t>(best)]))
                best = static_cast<int>(i);
        return {best};
    }
    void SetCaseFailed(int, bool f) override { failed = f; }

    static std::uint64_t Bits(double v) {
        std::uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        return b;
    }
    bool CaptureCycleKey(std::uint64_t &key) override {
        key = Bits(x) ^ (Bits(value) << 1);
        return true;
    }
    bool CaptureCycleState(CCycleStateMF &s) override {
        s.bits = {Bits(x), Bits(value), static_cast<std::uint64_t>(settling), late ? 1u : 0u};
        s.counters = {checks};
        s.historySizes = {residuals.size()};
        return true;
    }
    int RegimeEnd(int cycle) const override { return late ? INT_MAX : std::max(cycle, switchAt + 1); }
    void SkipCycles(int, int count, const CCycleStateMF &now, const CCycleStateMF &before) override {
        const int periods = count / 2;
        checks += (now.counters[0] - before.counters[0]) * periods;
        const std::vector<double> tail(
            residuals.begin() + static_cast<std::ptrdiff_t>(before.historySizes[0]), residuals.end());
        for (int k = 0; k < periods; ++k)
            residuals.insert(residuals.end(), tail.begin(), tail.end());
    }

    bool secant = false, late = false, failed = false;
    int settling = 0, switchAt = 250, walks = 0, checks = 0, steps = 0;
    double x = 1.0, value = 1.0;
    std::vector<double> residuals;
};
} // namespace

TEST(CIterMF, ARepeatingCaseEndsAsIfEveryCycleHadBeenWalked) {
    struct Case {
        const char *what;
        bool secant;
        int settling, switchAt;
    };
    for (const Case &k : {Case{"repeat from the start, a change at half the limit", false, 0, 250},
                          Case{"a value outside the key still moving", false, 40, 250},
                          Case{"secant steps in every cycle", true, 7, 250},
                          Case{"no change of the calculation", false, 3, 1000},
                          Case{"the change right after a repeat", false, 0, 3}}) {
        SCOPED_TRACE(k.what);
        CRepeatHost full, skipped;
        for (CRepeatHost *h : {&full, &skipped}) {
            h->secant = k.secant;
            h->settling = k.settling;
            h->switchAt = k.switchAt;
        }
        CDlgBStatusMF barFull(nullptr, nullptr), barSkipped(nullptr, nullptr);
        CIterMF walked(full, &barFull, 500), jumped(skipped, &barSkipped, 500);
        walked.SetSkipRepeats(false);
        EXPECT_FALSE(walked.IterateMultiCase(0, false));
        EXPECT_FALSE(jumped.IterateMultiCase(0, false));
        EXPECT_EQ(walked.SkippedCycles(), 0);
        EXPECT_GT(jumped.SkippedCycles(), 400);
        EXPECT_LT(skipped.walks, full.walks / 4) << "the skipped cycles are not walked";
        EXPECT_EQ(jumped.Cycles(), walked.Cycles());
        EXPECT_EQ(jumped.Walks(), walked.Walks());
        EXPECT_EQ(skipped.checks, full.checks);
        EXPECT_EQ(skipped.residuals, full.residuals);
        EXPECT_EQ(CRepeatHost::Bits(skipped.value), CRepeatHost::Bits(full.value)) << full.value;
        EXPECT_EQ(skipped.x, full.x);
        EXPECT_TRUE(skipped.failed);
        EXPECT_EQ(barSkipped.GetPosition(), barFull.GetPosition());
    }
}

TEST(CIterMF, NothingIsSkippedWhereTheHostCannotVouchForTheState) {
    class CBlind : public CRepeatHost {
        bool CaptureCycleState(CCycleStateMF &) override { return false; }
    } h;
    CIterMF it(h, nullptr, 500);
    EXPECT_FALSE(it.IterateMultiCase(0, false));
    EXPECT_EQ(it.SkippedCycles(), 0);
    EXPECT_EQ(h.walks, 501);
}
