// How often one case of a shared chimney walks and cycles, and what a case that never balances
// or is cancelled leaves.
#include <gtest/gtest.h>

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
