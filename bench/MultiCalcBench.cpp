// A whole multiple-occupancy project calculated through the document: every pass (all at full
// and part load, each heat generator alone at full and part load, the largest permissible
// negative pressure at full and part load, the temperature condition), with 3 heat generators
// (one per occupancy) and with 10 (two per occupancy in five occupancies).

#include <benchmark/benchmark.h>

#include "BenchProject.h"
#include "calc/CMultiCalculation.h"
#include "document/COrvalinDoc.h"
#include "model/CalcContext.h"
#include "platform/ui/UiHooks.h"

namespace {

using namespace orvbench;

struct Project {
    explicit Project(int wrz) {
        UseFuel(ProjectFuel());
        doc.m_bMehrfach = 1;
        COrvalinDoc::CScope scope(doc);
        CAufBauE &a = doc.m_AufBauE;
        const int perOccupancy = wrz <= 3 ? 1 : 2;
        const int occupancies = wrz / perOccupancy;
        a.m_AnzBelegungen.SetValue(occupancies);
        for (int i = 0; i < occupancies; ++i)
            a.m_BelegAnzahl[static_cast<size_t>(i)].SetValue(perOccupancy);
        a.m_AbsSchorn.SetValue(1);
        CGrunddaten &gd = a.GetGrunddaten();
        SetBasics(gd);
        doc.BuildMultiStructure();
        for (CBelegTabelle *t : {&a.m_TabVollAlle, &a.m_TabTeilAlle, &a.m_TabVollEinzel, &a.m_TabTeilEinzel,
                                 &a.m_TabTemperatur, &a.m_TabMaxUnterdruck})
            for (int i = 0; i < occupancies; ++i)
                for (int j = 0; j < perOccupancy; ++j)
                    if (t->Inside(i, j))
                        t->At(i, j).SetValue(0);
        for (int i = 0; i < doc.m_arWaerme.GetSize(); ++i) {
            CWaerme &w = *doc.m_arWaerme.GetAt(i);
            w.m_Brst.SetValue(0);
            w.SetCrossSection(0.13, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
            w.m_M.SetValue(0.008 + 0.001 * i);
            w.m_Qn.SetValue(1500.0 * w.m_M.GetValue());
            w.m_Tw.SetValue(160.0);
            w.m_CO2.SetValue(9.0);
            w.m_Pw.SetValue(5.0);
            w.m_Teillast.SetValue(1);
            w.m_M_TL.SetValue(0.5 * w.m_M.GetValue());
            w.m_Tw_TL.SetValue(110.0);
            w.m_CO2_TL.SetValue(7.0);
            w.m_Pw_TL.SetValue(2.0);
            w.m_PuMax.SetValue(15.0);
            w.m_PuMax_TL.SetValue(15.0);
            w.m_PuMaxFlag.SetValue(i == 0 ? 1 : 0);
            w.m_Kennlinie.SetTyp(1);
            w.m_Kennlinie.ApplyTypePresets();
            for (CWerte *v : {static_cast<CWerte *>(&w.m_Tw), static_cast<CWerte *>(&w.m_Pw),
                              static_cast<CWerte *>(&w.m_Tw_TL), static_cast<CWerte *>(&w.m_Pw_TL)})
                w.OnValueEdited(v);
        }
        for (int i = 0; i < doc.m_arVerb.GetSize(); ++i)
            Piece(*doc.m_arVerb.GetAt(i), 1.0, 0.5, 0.13);
        for (int i = 0; i < doc.m_arSchorn.GetSize(); ++i)
            ChimneySection(*doc.m_arSchorn.GetAt(i), 3.0, wrz <= 3 ? 0.2 : 0.3);
    }
    CSilentUiHooks ui{nullptr};
    CScopedUiHooks uiScope{&ui};
    COrvalinDoc doc;
};

void BM_MultiProjectAllPasses(benchmark::State &state) {
    Project p(static_cast<int>(state.range(0)));
    COrvalinDoc::CScope scope(p.doc);
    int failed = 0;
    for (auto _ : state) {
        CMultiCalculation calc(p.doc);
        calc.CalculateMulti();
        benchmark::DoNotOptimize(p.doc.m_MFFall[6]);
    }
    int cases = 0;
    for (int f = 0; f < 7; ++f)
        if (p.doc.m_MFFall[f] >= 0)
            cases = p.doc.m_MFFall[f] + 1;
    for (int i = 0; i < p.doc.m_arWaerme.GetSize(); ++i)
        for (int k = 0; k < p.doc.m_arWaerme.GetAt(i)->GetFaelle(0).GetSize(); ++k)
            if (p.doc.m_arWaerme.GetAt(i)->GetFaelle(0).GetAt(k)->m_nAbbruch)
                ++failed;
    state.counters["cases"] = cases;
    state.counters["failed"] = failed;
}
BENCHMARK(BM_MultiProjectAllPasses)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
