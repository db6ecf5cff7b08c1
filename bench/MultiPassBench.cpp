// The operating-state passes of a shared chimney with 3 and with 10 heat generators: every pass,
// each case iterated by the case control (cycles of secant steps until the flows balance)
// against a stand-in chain whose iteration value converges by halving and whose balance needs
// three cycles. It measures the sequencing and the progress logic, not the chain's physics.

#include <benchmark/benchmark.h>

#include <cmath>

#include "calc/CDlgBStatusMF.h"
#include "calc/CDriverMF.h"
#include "calc/CIterMF.h"

namespace {

class CView : public IBStatusMFView, public IBStatusMFOwner {
public:
    void SetStatusText(const CString &) override {}
    void SetBarPosition(int) override {}
    void AddListEntry(const CString &) override {}
    void ShowWeiter(bool) override {}
    void HideCancel() override {}
    void QuestionBeep() override {}
    bool PumpMessages() override { return true; }
    void SetCalcAbort(int) override {}
    void RequestStop() override {}
};

class CChain : public IIterMFHost, public IMultiCaseHost {
public:
    explicit CChain(CDlgBStatusMF &p) : progress(p) {}
    int AbortCode() const override { return 0; }
    bool Walk(CWalkMF &s) override {
        s.needsIteration = true;
        return true;
    }
    void SecantStep(CWalkMF &s) override {
        value = 100.0 + (value - 100.0) / 2.0;
        s.converged = std::abs(value - 100.0) < 0.1;
    }
    double Value() const override { return value; }
    void SetValue(double v) override { value = v; }
    bool CheckBalance(int, bool) override {
        value -= 10.0;
        return ++checks % 3 == 0;
    }
    std::vector<int> BestCycles() const override { return {}; }
    void SetCaseFailed(int, bool) override {}
    bool IterateCase(const CCaseMF &c) override {
        value = 0.0;
        return CIterMF(*this, &progress, 500).IterateMultiCase(c.caseIndex, false);
    }
    CDlgBStatusMF &progress;
    double value = 0.0;
    int checks = 0;
};

void BM_MultiPasses(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    CSetupMF s;
    s.nWrz = n;
    for (auto &m : s.matrix)
        m.assign(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        s.pairFirst.push_back(i + 1);
        s.pairSecond.push_back(1);
        s.feuerstaetteCode.push_back(0);
    }
    s.partLoad = true;
    s.maxUnterdruck = true;
    CView view;
    CDlgBStatusMF dlg(&view, &view);
    dlg.SetMaxIteration(500);
    CChain chain(dlg);
    for (auto _ : state) {
        CDriverMF drv(s, chain, &dlg);
        drv.Run();
        benchmark::DoNotOptimize(drv.PassIndices());
    }
}
BENCHMARK(BM_MultiPasses)->Arg(3)->Arg(10);

} // namespace
