// The calculate command as the project window gives it (pages handed over, input checked and
// kept, the driver, the undo history): on the example projects as they are opened from
// examples/, on a single-occupancy project a user builds from the shipped tables (all eight
// load cases, secondary air, wall constructions from the tables), a step back and forth in
// the history, and the cross-section optimisation over the shipped sizes in single and in
// multiple occupancy.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchEnv.h"
#include "BenchProject.h"
#include "model/CalcContext.h"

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

// Between two calculations the user changes the project (here its number, which leaves the
// calculation as it was): the command keeps the changed input every time.
void Calculate(benchmark::State &state, COrvalinDoc &doc) {
    CSingleCalcData data;
    int n = 0;
    for (auto _ : state) {
        doc.Projekt().m_Nummer.SetValue(CString::Formatted("%d", ++n % 2));
        if (!CalculateAsWindows(doc, data))
            state.SkipWithError("nothing calculated");
    }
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

// The same project through the driver alone: what the calculation costs without the
// command's snapshot and undo copies around it.
void BM_SingleUserProjectDriver(benchmark::State &state) {
    BenchEnv env(true);
    COrvalinDoc doc;
    COrvalinDoc::CScope scope(doc);
    BuildUserSingleProject(doc);
    CSingleCalcData data;
    CalculateAsWindows(doc, data); // the input checked and prepared once, as the command does
    for (auto _ : state) {
        CCalcRunContext run;
        CSingleCalculation(doc, data).CalculateSingle();
    }
    state.counters["cases"] = doc.SKopf().m_Ergebnisse.GetSize();
}
BENCHMARK(BM_SingleUserProjectDriver)->Unit(benchmark::kMicrosecond);

// A step back and forth in the history of a user's multiple-occupancy project with ten
// heat generators, after three calculations with a change of input between them.
void BM_UndoRedoMultiUserProject(benchmark::State &state) {
    BenchEnv env(true);
    COrvalinDoc doc;
    COrvalinDoc::CScope scope(doc);
    BuildUserMultiProject(doc, 10);
    CSingleCalcData data;
    for (int k = 0; k < 3; ++k) {
        doc.Waerme().GetAt(0)->m_Qn.SetValue(doc.Waerme().GetAt(0)->m_Qn.GetValue() + 0.5);
        if (!CalculateAsWindows(doc, data)) {
            state.SkipWithError("nothing calculated");
            return;
        }
    }
    for (auto _ : state)
        if (!doc.OnUndo() || !doc.OnRedo())
            state.SkipWithError("no step in the history");
}
BENCHMARK(BM_UndoRedoMultiUserProject)->Unit(benchmark::kMillisecond);

void BM_OptimiseSingleOverShippedSizes(benchmark::State &state) {
    BenchEnv env(true);
    COrvalinDoc doc;
    COrvalinDoc::CScope scope(doc);
    BuildUserSingleProject(doc);
    CSingleCalcData data;
    int n = 0;
    for (auto _ : state) {
        doc.Projekt().m_Nummer.SetValue(CString::Formatted("%d", ++n % 2));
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
