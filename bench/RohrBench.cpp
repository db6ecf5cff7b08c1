// Pipe sections: one section for one operating case (both conditions and the pressure pass),
// and a chain of ten sections that hand the flue-gas state on.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchProject.h"
#include "components/CVerb.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "model/CalcContext.h"
#include "settings/COrvalinApp.h"

namespace {

struct Setup {
    Setup() {
        orvbench::UseFuel(orvbench::BasicFuel());
        CGrunddaten &gd = doc.AufBauE().GetGrunddaten();
        orvbench::SetBasics(gd);
        gd.CalcAirPressure();
    }
    void Section(CVerb &v, double d) {
        v.m_pAufBauE = &doc.AufBauE();
        v.m_L.SetValue(2.0);
        v.m_H.SetValue(2.0);
        orvbench::MakeRound(v, d, 0.001);
        v.m_WandArt.SetValue(5);
        v.m_Wdw.SetValue(0.12);
        v.m_Rauigkeit.SetValue(0.001);
        v.ResetTotalLength();
    }
    CAbgasZustand State(double area) const {
        CAbgasZustand s;
        for (CAbgasBlock *b : {&s.m_Temp, &s.m_Druck}) {
            b->m_dSigmaCO2 = 9.0;
            b->m_dSigmaH2O = 18.0;
            b->m_dR = 299.664;
            b->m_dT = 200.0;
            b->m_dFc0 = 3.3;
            b->m_dFc1 = 0.014;
            b->m_dFc2 = -0.0000054;
            b->m_dFc3 = 0.0125;
        }
        s.m_dMassenstrom1 = 0.02;
        s.m_dTuP = -10.0;
        s.m_dRhoLuft = 1.13;
        s.m_dFlaeche = area;
        s.m_Abzweig.m_nGeraetInBetrieb = 1;
        return s;
    }
    COrvalinDoc doc;
    COrvalinDoc::CScope scope{doc};
};

void BM_OneSectionOneCase(benchmark::State &st) {
    Setup setup;
    CVerb v;
    setup.Section(v, 0.15);
    const CAbgasZustand in = setup.State(v.m_A.GetValue());
    for (auto _ : st) {
        const CAbgasZustand *out = v.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
        benchmark::DoNotOptimize(out->m_Temp.m_dT);
    }
}
BENCHMARK(BM_OneSectionOneCase);

void BM_ChainOfTenSections(benchmark::State &st) {
    Setup setup;
    std::vector<std::unique_ptr<CVerb>> chain;
    for (int i = 0; i < 10; ++i) {
        chain.push_back(std::make_unique<CVerb>());
        setup.Section(*chain.back(), 0.15);
        chain.back()->SetId(i + 1, 1);
    }
    const CAbgasZustand in = setup.State(chain.front()->m_A.GetValue());
    for (auto _ : st) {
        const CAbgasZustand *s = &in;
        for (auto &v : chain)
            s = v->Calculate(s, LF_VOLLLAST, -1, nullptr, 0);
        benchmark::DoNotOptimize(s->m_Temp.m_dT);
    }
}
BENCHMARK(BM_ChainOfTenSections);

} // namespace
