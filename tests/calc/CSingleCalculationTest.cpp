// Single-occupancy projects calculated through the document: the load cases reach every
// component, and failures of the chain leave the project uncalculated.
#include <vector>

#include <gtest/gtest.h>

#include "../components/RohrTestSupport.h"
#include "../document/DocumentTestSupport.h"
#include "calc/CSingleCalculation.h"
#include "model/CalcContext.h"

using namespace orvtest;

namespace {

// A project of one heat generator, one connecting piece and one chimney section.
struct Project {
    explicit Project(int schornSections = 0) {
        CAufBauE &a = doc.m_AufBauE;
        a.m_AnzWrz.SetValue(0);
        a.m_AbsVerb.SetValue(0);
        a.m_AbsSchorn.SetValue(schornSections);
        doc.BuildSingleStructure();
        CGrunddaten &gd = a.GetGrunddaten();
        gd.m_GeoH.SetValue(325.0);
        gd.m_dTl.SetValue(15.0);
        gd.m_RL.SetValue(288.0);
        gd.m_Se.SetValue(1.5);
        gd.m_Sh.SetValue(0.5);
        gd.m_ReKrit.SetValue(2300.0);
        CWaerme &w = *doc.m_arWaerme.GetAt(0);
        w.m_Brst.SetValue(0);
        w.SetCrossSection(0.15, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
        w.m_M.SetValue(0.02);
        w.m_Tw.SetValue(200.0);
        w.m_CO2.SetValue(9.0);
        w.m_Pw.SetValue(10.0);
        CVerb &v = *doc.m_arVerb.GetAt(0);
        v.m_L.SetValue(2.0);
        v.m_H.SetValue(1.0);
        MakeRound(v, 0.15, 0.001);
        v.m_Wdw.SetValue(0.12);
        v.m_Rauigkeit.SetValue(0.001);
        for (int i = 0; i < doc.m_arSchorn.GetSize(); ++i) {
            CSchorn &s = *doc.m_arSchorn.GetAt(i);
            s.m_L.SetValue(6.0);
            s.m_H.SetValue(6.0);
            MakeRound(s, 0.15, 0.051);
            s.m_Wdw.SetValue(0.5);
            s.m_Rauigkeit.SetValue(0.0015);
        }
    }
    void PartLoad() {
        CWaerme &w = *doc.m_arWaerme.GetAt(0);
        w.m_Teillast.SetValue(1);
        w.m_M_TL.SetValue(0.01);
        w.m_Tw_TL.SetValue(140.0);
        w.m_CO2_TL.SetValue(7.0);
        w.m_Pw_TL.SetValue(5.0);
    }
    DocumentTestEnv env{"[Global]\r\nDinKorrektur=1\r\n"};
    ScopedFuels fuels{RohrTestFuel()};
    COrvalinDoc doc;
    COrvalinDoc::CScope scope{doc};
    CSingleCalcData data;
};

// A component that never calculates: it throws what it is given at every walk.
template <class Thrown> class CThrower : public CModul {
public:
    explicit CThrower(Thrown t) : m_thrown(t) {}
    CAbgasZustand *Calculate(const CAbgasZustand *, short, short, const CAbgasZustand *, int) override {
        ++walks;
        throw m_thrown;
    }
    void SetNeighbourArea(double) override {}
    double GetArea() override { return 0.0; }
    void SetNeighbourAirArea(double) override {}
    double GetAirArea() override { return 0.0; }
    int GetInputStatus() override { return 1; }
    void SetTotalLength(double) override {}
    void AddTotalLength(double) override {}
    double GetTotalLength() override { return 0.0; }
    void ResetTotalLength() override {}
    int HasJunctionFitting() override { return 0; }
    int walks = 0;

private:
    Thrown m_thrown;
};

} // namespace

TEST(CSingleCalculation, EveryLoadCaseReachesTheSections) {
    Project p;
    p.PartLoad();
    p.doc.m_arWaerme.GetAt(0)->m_PuMaxFlag.SetValue(1);
    CSingleCalculation calc(p.doc, p.data);
    calc.CalculateSingle();
    EXPECT_TRUE(p.doc.IsCalculated());
    EXPECT_TRUE(p.env.ui.boxes.empty());
    // cases 1, 129, 2 and 130: four records in each section
    const CVerb &v = *p.doc.m_arVerb.GetAt(0);
    const CSchorn &s = *p.doc.m_arSchorn.GetAt(0);
    ASSERT_EQ(v.GetRechnenCount(), 4);
    ASSERT_EQ(s.GetRechnenCount(), 4);
    // the chimney takes over the connecting piece's outlet; part load arrives cooler
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(s.GetRechnenV(i)->m_Te.GetValue(), v.GetRechnenV(i)->m_To.GetValue(), 1e-9) << i;
    EXPECT_DOUBLE_EQ(v.GetRechnenV(0)->m_Te.GetValue(), 200.0);
    EXPECT_DOUBLE_EQ(v.GetRechnenV(2)->m_Te.GetValue(), 140.0);
    EXPECT_LT(s.GetRechnenV(2)->m_To.GetValue(), s.GetRechnenV(0)->m_To.GetValue());
}

TEST(CSingleCalculation, ChainThatCannotConvergeLeavesTheProjectUncalculated) {
    Project p;
    CCalcExeption e("CSchorn(1.1)");
    e.m_bFlag1 = 1;
    e.m_dWert1 = 1.0;
    e.m_bNichtKonvergiert = 1;
    CThrower<CCalcExeption> thrower(e);
    p.doc.m_SKopf.SetBranch(&thrower);
    CSingleCalculation calc(p.doc, p.data);
    p.doc.SetCalculated();
    calc.CalculateSingle();
    EXPECT_EQ(thrower.walks, CSingleIteration::kMaxCycles);
    EXPECT_FALSE(p.doc.IsCalculated());
    EXPECT_EQ(g_BerechnungAktuell, 0);
    EXPECT_EQ(p.doc.m_bKeineLoesung, 1);
    ASSERT_EQ(p.env.ui.boxes.size(), 1u);
    EXPECT_NE(p.env.ui.boxes[0].text.Find("keine sichere L"), -1);
    p.doc.m_SKopf.SetBranch(nullptr);
}

TEST(CSingleCalculation, IntFailureCodeOfAComponentIsCaught) {
    Project p;
    CThrower<int> thrower(1);
    p.doc.m_SKopf.SetBranch(&thrower);
    CSingleCalculation calc(p.doc, p.data);
    calc.CalculateSingle();
    EXPECT_EQ(thrower.walks, 1);
    EXPECT_FALSE(p.doc.IsCalculated());
    ASSERT_EQ(p.env.ui.boxes.size(), 1u);
    EXPECT_NE(p.env.ui.boxes[0].text.Find("keine rechnerische L"), -1);
    p.doc.m_SKopf.SetBranch(nullptr);
}

TEST(CSingleCalculation, FanMeasureMarksEveryHeatGenerator) {
    Project p;
    p.data.opti = std::make_unique<COpti_E>();
    p.data.opti->m_Flag[OPTI_SAUGER] = 1;
    p.doc.m_bOptimierung = 1;
    CRecordingView view;
    p.doc.AddView(&view);
    CSingleCalculation(p.doc, p.data).CalculateSingle();
    EXPECT_EQ(p.doc.m_arWaerme.GetAt(0)->m_SaugerBetrieb, 1);
    EXPECT_EQ(p.doc.m_Sauger.m_Merker1, 0);
    EXPECT_EQ(p.doc.m_bOptimierung, 0);
    EXPECT_EQ(p.data.opti->m_Flag[OPTI_SAUGER], -1); // a measure acts on one recalculation
    EXPECT_EQ(view.commands, (std::vector<int>{ID_RAUCHSAUGER}));
    p.doc.RemoveView(&view);
}

TEST(CSingleCalculation, FanPageFindsAFullLoadResultThroughTheInstalledPass) {
    Project p;
    int dialog = 0;
    COrvalinDoc::SetSinglePassHandler(nullptr);
    p.doc.CreateSaugerPage(&dialog);
    EXPECT_EQ(p.doc.m_arVerb.GetAt(0)->GetRechnenCount(), 0);
    CSingleCalculation::Install();
    p.doc.CreateSaugerPage(&dialog);
    COrvalinDoc::SetSinglePassHandler(nullptr);
    EXPECT_GT(p.doc.m_arVerb.GetAt(0)->GetRechnenCount(), 0);
}
