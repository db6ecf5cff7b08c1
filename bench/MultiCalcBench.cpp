// A whole multiple-occupancy project calculated through the document: every pass (all at full
// and part load, each heat generator alone at full and part load, the largest permissible
// negative pressure at full and part load, the temperature condition), with 2 to 20 heat
// generators (one per occupancy up to five, then spread over five occupancies). The time per
// heat generator shows how the cost grows with their number.

#include <benchmark/benchmark.h>

#include "BenchEnv.h"
#include "BenchProject.h"

namespace {

using namespace orvbench;

// From 2 to 20 heat generators, with the growth of the time fitted.
void HeatGeneratorCounts(benchmark::internal::Benchmark *b) {
    for (int n : {2, 3, 5, 10, 20})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Complexity();
}

// Where the growth comes from: the cases grow with the heat generators, every walk goes
// through all of them, and the mass-flow cycles a case needs to balance grow with them too.
void WalkCounters(benchmark::State &state, const CMultiCalculation &calc) {
    const double calls = calc.CaseCalls() > 0 ? calc.CaseCalls() : 1;
    state.counters["cycles/call"] = calc.TotalCycles() / calls;
    state.counters["walks/call"] = calc.TotalWalks() / calls;
    state.counters["skipped"] = calc.SkippedCycles();
}

void Counters(benchmark::State &state, const COrvalinDoc &doc) {
    int cases = 0;
    for (int f = 0; f < 7; ++f)
        if (doc.MFFall()[f] >= 0)
            cases = doc.MFFall()[f] + 1;
    int failed = 0;
    for (int i = 0; i < doc.Waerme().GetSize(); ++i)
        for (int k = 0; k < doc.Waerme().GetAt(i)->GetFaelle(0).GetSize(); ++k)
            if (doc.Waerme().GetAt(i)->GetFaelle(0).GetAt(k)->m_nAbbruch)
                ++failed;
    state.counters["cases"] = cases;
    state.counters["failed"] = failed;
    state.SetComplexityN(state.range(0));
}

// The project on the stand-in fuel with entered wall resistances.
void BM_MultiProjectAllPasses(benchmark::State &state) {
    BenchEnv env(false);
    UseFuel(ProjectFuel());
    COrvalinDoc doc;
    doc.SetMehrfach(true);
    COrvalinDoc::CScope scope(doc);
    BuildMultiBenchProject(doc, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CMultiCalculation calc(doc);
        calc.CalculateMulti();
        benchmark::DoNotOptimize(doc.MFFall()[6]);
    }
    Counters(state, doc);
    CMultiCalculation calc(doc);
    calc.CalculateMulti();
    WalkCounters(state, calc);
}
BENCHMARK(BM_MultiProjectAllPasses)->Apply(HeatGeneratorCounts);

// A user's project: the shipped fuels and constructions, calculated by the calculate command.
void BM_MultiUserProject(benchmark::State &state) {
    BenchEnv env(true);
    COrvalinDoc doc;
    COrvalinDoc::CScope scope(doc);
    BuildUserMultiProject(doc, static_cast<int>(state.range(0)));
    CSingleCalcData data;
    for (auto _ : state)
        if (!CalculateAsWindows(doc, data))
            state.SkipWithError("nothing calculated");
    Counters(state, doc);
}
BENCHMARK(BM_MultiUserProject)->Apply(HeatGeneratorCounts);

} // namespace
