// A whole single-occupancy project: heat generator, connecting piece, two chimney sections and
// a secondary-air device, calculated with all its eight load cases (full and part load, each
// also at the largest permissible negative pressure, and all four again with secondary air,
// balanced) through the document.

#include <benchmark/benchmark.h>

#include "BenchProject.h"
#include "calc/CSingleCalculation.h"
#include "document/COrvalinDoc.h"
#include "model/CalcContext.h"
#include "platform/ui/UiHooks.h"

namespace {

using namespace orvbench;

struct Project {
    Project() {
        UseFuel(ProjectFuel());
        CAufBauE &a = doc.m_AufBauE;
        a.m_AnzWrz.SetValue(0);
        a.m_AbsVerb.SetValue(0);
        a.m_AbsSchorn.SetValue(1);
        a.m_Nebenluft.SetValue(1);
        a.m_NebenluftOrt.SetValue(3);
        doc.BuildSingleStructure();
        doc.m_NebenLuft.ApplyRecommendedGroup();
        doc.m_NebenLuft.m_mNL.SetValue(0.001);
        CGrunddaten &gd = a.GetGrunddaten();
        SetBasics(gd);
        for (int i = 0; i < GD_SETS; ++i) {
            gd.m_Tub[i].SetValue(20.0);
            gd.m_Tuh[i].SetValue(15.0);
            gd.m_Tuu[i].SetValue(5.0);
            gd.m_Tuo[i].SetValue(-5.0);
            gd.m_Tul[i].SetValue(-5.0);
        }
        CWaerme &w = *doc.m_arWaerme.GetAt(0);
        w.m_Brst.SetValue(0);
        w.SetCrossSection(0.15, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
        w.m_M.SetValue(0.02);
        w.m_Tw.SetValue(200.0);
        w.m_CO2.SetValue(9.0);
        w.m_Pw.SetValue(10.0);
        w.m_Teillast.SetValue(1);
        w.m_M_TL.SetValue(0.01);
        w.m_Tw_TL.SetValue(140.0);
        w.m_CO2_TL.SetValue(7.0);
        w.m_Pw_TL.SetValue(5.0);
        w.m_PuMaxFlag.SetValue(1);
        Piece(*doc.m_arVerb.GetAt(0), 2.0, 1.0, 0.15);
        for (int i = 0; i < doc.m_arSchorn.GetSize(); ++i)
            ChimneySection(*doc.m_arSchorn.GetAt(i), 4.0, 0.15);
    }
    CSilentUiHooks ui{nullptr};
    CScopedUiHooks uiScope{&ui};
    COrvalinDoc doc;
};

void BM_SingleProjectAllLoadCases(benchmark::State &state) {
    Project p;
    COrvalinDoc::CScope scope(p.doc);
    CSingleCalcData data;
    CSingleCalculation calc(p.doc, data);
    for (auto _ : state) {
        CCalcContextScope ctx(0, 0);
        benchmark::DoNotOptimize(calc.CalculateSinglePass());
    }
    state.counters["cases"] = p.doc.m_SKopf.m_Ergebnisse.GetSize();
}
BENCHMARK(BM_SingleProjectAllLoadCases)->Unit(benchmark::kMicrosecond);

} // namespace
