// A whole single-occupancy project: heat generator, connecting piece, two chimney sections and
// a secondary-air device, calculated with all its eight load cases (full and part load, each
// also at the largest permissible negative pressure, and all four again with secondary air,
// balanced) through the document: one pass over the load cases, as the driver runs it.

#include <benchmark/benchmark.h>

#include "BenchEnv.h"
#include "BenchProject.h"
#include "model/CalcContext.h"

namespace {

using namespace orvbench;

void BM_SingleProjectAllLoadCases(benchmark::State &state) {
    BenchEnv env(false);
    UseFuel(ProjectFuel());
    COrvalinDoc doc;
    COrvalinDoc::CScope scope(doc);
    BuildSingleBenchProject(doc);
    CSingleCalcData data;
    CSingleCalculation calc(doc, data);
    for (auto _ : state) {
        CCalcContextScope ctx(0, 0);
        benchmark::DoNotOptimize(calc.CalculateSinglePass());
    }
    state.counters["cases"] = doc.SKopf().m_Ergebnisse.GetSize();
}
BENCHMARK(BM_SingleProjectAllLoadCases)->Unit(benchmark::kMicrosecond);

} // namespace
