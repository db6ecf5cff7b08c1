// The calculate command as the project window gives it (pages handed over, input checked and
// kept, the driver, the undo history): on the example projects as they are opened from
// examples/, on a single-occupancy project a user builds from the shipped tables (all eight
// load cases, secondary air, wall constructions from the tables), and the cross-section
// optimisation over the shipped sizes in single and in multiple occupancy.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchEnv.h"
#include "BenchProject.h"

namespace {

using namespace orvbench;

// An optimisation of multiple occupancy asks the user for the size it starts from.
class StartSize : public IDocumentDialogs {
public:
    explicit StartSize(double d) : m_d(d) { SetDocumentDialogs(this); }
    ~StartSize() override { SetDocumentDialogs(nullptr); }
    bool AskMergeRohr(int, int) override { return false; }
    bool ChooseSplit(CSplitRequest &) override { return false; }
    bool ChooseOptiQuerschnitt(double, int, int, double &d, double &w1, double &w2) override {
        d = m_d;
        w1 = w2 = 0.0;
        return true;
    }
    void ShowLegend(const CString &) override {}

private:
    double m_d;
};

void Calculate(benchmark::State &state, COrvalinDoc &doc) {
    CSingleCalcData data;
    for (auto _ : state)
        if (!CalculateAsWindows(doc, data))
            state.SkipWithError("nothing calculated");
    state.counters["cases"] = doc.IsMehrfach() ? doc.MFFall()[6] + 1 : doc.SKopf().m_Ergebnisse.GetSize();
}

void BM_ExampleCalculateCommand(benchmark::State &state) {
    BenchEnv env(true);
    const char *file =
        state.range(0) ? "Mehrfachbelegung-3-Feuerstaetten.ov3" : "Einzelbelegung-Gaskessel.ov1";
    COrvalinDoc doc;
    if (!doc.OnOpenDocument((std::string(ORV_SOURCE_DIR) + "/examples/" + file).c_str())) {
        state.SkipWithError("example not opened");
        return;
    }
    COrvalinDoc::CScope scope(doc);
    Calculate(state, doc);
}
BENCHMARK(BM_ExampleCalculateCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SingleUserProject(benchmark::State &state) {
    BenchEnv env(true);
    COrvalinDoc doc;
    COrvalinDoc::CScope scope(doc);
    BuildUserSingleProject(doc);
    Calculate(state, doc);
}
BENCHMARK(BM_SingleUserProject)->Unit(benchmark::kMicrosecond);

void BM_OptimiseSingleOverShippedSizes(benchmark::State &state) {
    BenchEnv env(true);
    COrvalinDoc doc;
    COrvalinDoc::CScope scope(doc);
    BuildUserSingleProject(doc);
    CSingleCalcData data;
    for (auto _ : state) {
        // as the window starts an optimisation: a fresh candidate table
        data.candidates.clear();
        data.candidateSizes.clear();
        doc.SetOptimierung(true);
        if (!CalculateAsWindows(doc, data))
            state.SkipWithError("nothing calculated");
    }
    state.counters["sizes"] = static_cast<double>(data.candidates.size());
}
BENCHMARK(BM_OptimiseSingleOverShippedSizes)->Unit(benchmark::kMillisecond);

// From the largest shipped size of the construction (0.5 m) down through all 13.
void BM_OptimiseMultiOverShippedSizes(benchmark::State &state) {
    BenchEnv env(true);
    StartSize start(0.5);
    COrvalinDoc doc;
    COrvalinDoc::CScope scope(doc);
    BuildUserMultiProject(doc, 3);
    CSingleCalcData data;
    for (auto _ : state) {
        doc.LetzterQuerschnittMF() = {};
        doc.SetOptimierung(true);
        if (!CalculateAsWindows(doc, data))
            state.SkipWithError("nothing calculated");
    }
    state.counters["sizes"] = static_cast<double>(doc.OptiErgebnisseMF().size());
}
BENCHMARK(BM_OptimiseMultiOverShippedSizes)->Unit(benchmark::kMillisecond);

} // namespace
