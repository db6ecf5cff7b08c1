// Multiple-occupancy projects calculated through the document: every operating state balances
// its flows, and a heat generator working alone behaves as the same chain in single occupancy.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

#include "../components/RohrTestSupport.h"
#include "../document/DocumentDialogsTestSupport.h"
#include "../document/DocumentTestSupport.h"
#include "MultiProjectSupport.h"
#include "calc/AutomatedCalculation.h"
#include "calc/CMultiCalculation.h"
#include "calc/CSingleCalculation.h"
#include "calc/CalcCommand.h"
#include "components/CRohr.h"
#include "components/CUeberStroem.h"
#include "model/CRechnen.h"
#include "model/CalcContext.h"
#include "support/TestSupport.h"
#include "values/CDatenbank.h"
#include "values/CQuerschnTable.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

namespace {

// The chain of one heat generator in single occupancy with the same data: its connecting
// piece and the chimney sections from its inlet up.
struct SingleProject {
    SingleProject(int sections, double m) {
        CAufBauE &a = doc.AufBauE();
        a.m_AnzWrz.SetValue(0);
        a.m_AbsVerb.SetValue(0);
        a.m_AbsSchorn.SetValue(sections - 1);
        Basics(a);
        a.GetGrunddaten().CalcAirPressure();
        doc.BuildSingleStructure();
        Appliance(*doc.Waerme().GetAt(0), m, 160.0, 5.0);
        Piece(*doc.Verb().GetAt(0), 1.0, 0.5);
        for (int i = 0; i < doc.Schorn().GetSize(); ++i)
            Section(*doc.Schorn().GetAt(i), 3.0);
    }
    DocumentTestEnv env{"[Global]\r\nDinKorrektur=1\r\n"};
    ScopedFuels fuels{RohrTestFuel()};
    COrvalinDoc doc;
    COrvalinDoc::CScope scope{doc};
};

void SetAll(CBelegTabelle &t, int value) {
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            if (t.Inside(i, j))
                t.At(i, j).SetValue(value);
}

// Σ of what flows in (every heat generator's flue gas or air) against what leaves at the top.
void ExpectBalanceClosed(const COrvalinDoc &doc, int pass, bool temperature) {
    const int index = doc.MFFall()[pass];
    ASSERT_GE(index, 0) << pass;
    const CTypedObArray<CWaerme> &wrz = doc.Waerme();
    const int cases = pass == PASS_SINGLE_FULL || pass == PASS_SINGLE_PART ? wrz.GetSize() : 1;
    // a single-appliance pass is known by the state of its last heat generator
    const int k = index - cases + 1;
    for (int c = k; c < k + cases; ++c) {
        double in = 0.0;
        int working = 0;
        for (int i = 0; i < wrz.GetSize(); ++i) {
            const CRechnen *r = wrz.GetAt(i)->GetFaelle(temperature ? 1 : 0).GetAtOrNull(c);
            ASSERT_NE(r, nullptr) << pass << " case " << c;
            EXPECT_EQ(r->m_nAbbruch, 0) << "case " << c << " failed";
            in += r->m_Massenstrom;
            if (r->m_nFlag) {
                ++working;
                EXPECT_GT(r->m_Massenstrom, 0.0);
                // each heat generator's draught balance closed within the iteration's tolerance:
                // 0.1 Pa on the residual rounded to hundredths
                if (!temperature) {
                    EXPECT_LT(std::fabs(r->m_dDruck3 - r->m_dDruck2), 0.105)
                        << "pass " << pass << " case " << c << " appliance " << i;
                }
            }
        }
        EXPECT_GE(working, 1);
        // the air the overflow opening lets in below the lowest occupancy
        CUeberStroem *u = doc.Schorn().GetLast()->GetUeberStroem();
        if (doc.Schorn().GetLast()->m_HatUeberStroem && u) {
            const double air = u->GetSet(temperature ? 2 : 1, c).m_M.GetValue();
            EXPECT_GT(air, 0.0) << "pass " << pass << " case " << c;
            in += air;
        }
        const CSchorn *top = doc.Schorn().GetAt(0);
        const CRechnen *out = temperature ? top->GetRechnenV(c) : top->GetRechnenS(c);
        ASSERT_NE(out, nullptr);
        EXPECT_GT(in, 0.0);
        EXPECT_NEAR(out->m_Massenstrom, in, 1e-9 * in) << "pass " << pass << " case " << c;
    }
}

// A progress window that presses Cancel when the n-th status line appears.
class CCancellingView : public orvtest::CQuietProgressView {
public:
    CCancellingView(COrvalinDoc &doc, int at, int &statuses) : m_doc(doc), m_at(at), m_statuses(statuses) {}
    void SetStatusText(const CString &) override {
        if (++m_statuses == m_at)
            m_doc.SetCalcAbort(2);
    }

private:
    COrvalinDoc &m_doc;
    int m_at;
    int &m_statuses;
};

} // namespace

TEST(CMultiCalculation, EveryOperatingStateOfThreeAppliancesBalances) {
    MultiProject p;
    CAufBauE &a = p.doc.AufBauE();
    for (CBelegTabelle *t : {&a.m_TabVollAlle, &a.m_TabTeilAlle, &a.m_TabVollEinzel, &a.m_TabTeilEinzel,
                             &a.m_TabTemperatur, &a.m_TabMaxUnterdruck})
        SetAll(*t, 0);
    for (int i = 0; i < p.doc.Waerme().GetSize(); ++i) {
        CWaerme &w = *p.doc.Waerme().GetAt(i);
        w.m_Teillast.SetValue(1);
        w.m_M_TL.SetValue(0.5 * w.m_M.GetValue());
        w.m_Tw_TL.SetValue(110.0);
        w.m_CO2_TL.SetValue(7.0);
        w.m_Pw_TL.SetValue(2.0);
        w.OnValueEdited(&w.m_Tw_TL);
        w.OnValueEdited(&w.m_Pw_TL);
        w.m_PuMax.SetValue(15.0);
        w.m_PuMax_TL.SetValue(15.0);
    }
    p.doc.Waerme().GetAt(1)->m_PuMaxFlag.SetValue(1);
    CMultiCalculation calc(p.doc);
    ASSERT_NO_THROW(calc.CalculateMulti());
    EXPECT_TRUE(p.doc.IsCalculated());
    EXPECT_TRUE(p.env.ui.boxes.empty());
    // all full, all part, 3 alone at full, 3 alone at part, the largest negative pressure at
    // full and part load, temperature
    // (the single-appliance passes by the state of their last heat generator)
    const int expected[7] = {0, 1, 4, 7, 8, 9, 10};
    for (int f = 0; f < 7; ++f)
        EXPECT_EQ(p.doc.MFFall()[f], expected[f]) << f;
    for (int pass :
         {PASS_ALL_FULL, PASS_ALL_PART, PASS_SINGLE_FULL, PASS_SINGLE_PART, PASS_MAXUD_FULL, PASS_MAXUD_PART})
        ExpectBalanceClosed(p.doc, pass, false);
    ExpectBalanceClosed(p.doc, PASS_TEMPERATURE, true);
    // every section and piece has its designation
    for (int i = 0; i < p.doc.Schorn().GetSize(); ++i)
        EXPECT_FALSE(p.doc.Schorn().GetAt(i)->m_DinBezeichnung.m_Temperatur.IsEmpty()) << i;
    for (int i = 0; i < p.doc.Verb().GetSize(); ++i)
        EXPECT_FALSE(p.doc.Verb().GetAt(i)->m_DinBezeichnung.m_Temperatur.IsEmpty()) << i;
    // the head's verdict is the record's, without a display having asked
    EXPECT_EQ(p.doc.SKopf().m_bMFErfuellt, p.doc.SKopf().m_pErgebnisMF->AllConditionsMet());
    // part load draws less than full load through the same chimney
    const CSchorn *top = p.doc.Schorn().GetAt(0);
    EXPECT_LT(top->GetRechnenS(1)->m_Massenstrom, top->GetRechnenS(0)->m_Massenstrom);
    // the result record holds every appliance's cell of the full-load matrix
    const CErgebnis_MF *r = p.doc.SKopf().m_pErgebnisMF.get();
    ASSERT_NE(r, nullptr);
    for (int i = 0; i < p.doc.Waerme().GetSize(); ++i) {
        const CWaerme &w = *p.doc.Waerme().GetAt(i);
        const CRechnen *rec = w.GetFaelle(0).GetAt(0);
        EXPECT_DOUBLE_EQ(
            r->GetMatrix(CErgebnis_MF::MX_ALLE_VOLL).Cell(w.GetId1() - 1, w.GetId2() - 1).m_dWert[1],
            rec->m_Massenstrom);
    }
}

// The passes of the largest negative pressure cool every section against the surroundings of
// its temperature condition, without safety margins; the basic data keep their factors.
TEST(CMultiCalculation, LargestNegativePressureCoolsAgainstTheTemperatureConditionsSurroundings) {
    MultiProject p;
    for (int i = 0; i < p.doc.Waerme().GetSize(); ++i)
        p.doc.Waerme().GetAt(i)->m_PuMax.SetValue(15.0);
    p.doc.Waerme().GetAt(1)->m_PuMaxFlag.SetValue(1);
    CGrunddaten &gd = p.doc.AufBauE().GetGrunddaten();
    gd.m_T3.SetValue(-15.0);
    gd.m_Se.SetValue(1.5);
    gd.m_Se.SetState(WS_EINGABE);
    gd.m_Sh.SetValue(0.5);
    gd.m_Sh.SetState(WS_PROGRAMM);
    CMultiCalculation calc(p.doc);
    ASSERT_NO_THROW(calc.CalculateMulti());
    ASSERT_TRUE(p.doc.IsCalculated());
    const int k = p.doc.MFFall()[PASS_MAXUD_FULL];
    ASSERT_GE(k, 0);
    int checked = 0;
    for (int i = 0; i < p.doc.Schorn().GetSize(); ++i) {
        const CSchorn &s = *p.doc.Schorn().GetAt(i);
        const CRechnen *rec = s.GetRechnenS(k);
        if (!rec || rec->m_Massenstrom == 0.0)
            continue;
        SCOPED_TRACE(i);
        const double te = rec->m_Te.GetValue(), tu = s.m_Tu.GetValue();
        ASSERT_GT(tu, -15.0);
        EXPECT_NEAR(rec->m_To.GetValue(), tu + (te - tu) * std::exp(-rec->m_Abkuehlzahl.GetValue()), 1e-9);
        // S_H = 1 in k = 1 / (1/alpha_i + S_H (R + D_h / (D_ha alpha_a)))
        const double wall =
            rec->m_Wdw.GetValue() + s.m_Dh.GetValue() / (s.m_Dha.GetValue() * s.m_AlphaA.GetValue());
        ASSERT_GT(wall, 0.1);
        EXPECT_NEAR(rec->m_k.GetValue(), 1.0 / (1.0 / rec->m_AlphaI.GetValue() + wall),
                    1e-3 * rec->m_k.GetValue());
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(gd.m_Se.GetValue(), 1.5);
    EXPECT_EQ(gd.m_Se.GetState(), WS_EINGABE);
    EXPECT_EQ(gd.m_Sh.GetValue(), 0.5);
    EXPECT_EQ(gd.m_Sh.GetState(), WS_PROGRAMM);
}

TEST(CMultiCalculation, ApplianceAloneAgreesWithItsChainInSingleOccupancy) {
    MultiProject p;
    // the others' flue paths are shut by their dampers while they are out of operation
    for (int i = 0; i < p.doc.Verb().GetSize(); ++i) {
        p.doc.Verb().GetAt(i)->m_Zeta.m_KlappeVorhanden.SetValue(1);
        p.doc.Verb().GetAt(i)->m_Zeta.m_KlappeZu.SetValue(1000.0);
    }
    SetAll(p.doc.AufBauE().m_TabVollEinzel, 0);
    CMultiCalculation calc(p.doc);
    ASSERT_NO_THROW(calc.CalculateMulti());
    // the lowest heat generator alone: its flue gas passes every chimney section
    const int k = p.doc.MFFall()[PASS_SINGLE_FULL];
    ASSERT_GE(k, 0);
    int lowest = -1;
    for (int i = 0; i < p.doc.Waerme().GetSize(); ++i)
        if (p.doc.Waerme().GetAt(i)->GetId1() == 1)
            lowest = i;
    ASSERT_GE(lowest, 0);
    // the states of the heat generators alone end with the last one's
    const int c = k - (p.doc.Waerme().GetSize() - 1) + lowest;
    const CRechnen *rw = p.doc.Waerme().GetAt(lowest)->GetFaelle(0).GetAt(c);
    ASSERT_TRUE(rw->m_nFlag);
    const double m = rw->m_Massenstrom;

    SingleProject s(p.doc.Schorn().GetSize(), m);
    // the same damper, open while its appliance works
    s.doc.Verb().GetAt(0)->m_Zeta.m_KlappeVorhanden.SetValue(1);
    s.doc.Verb().GetAt(0)->m_Zeta.m_KlappeZu.SetValue(1000.0);
    CCalcContextScope context(LF_VOLLLAST, -1);
    ASSERT_NO_THROW(s.doc.GetKette()->CalculateChain());
    const CRohr *mv = nullptr;
    for (int i = 0; i < p.doc.Verb().GetSize(); ++i)
        if (p.doc.Verb().GetAt(i)->GetId1() == 1)
            mv = p.doc.Verb().GetAt(i);
    ASSERT_NE(mv, nullptr);
    const CRohr *sv = s.doc.Verb().GetAt(0);
    EXPECT_NEAR(mv->GetRechnenS(c)->m_Massenstrom, sv->GetRechnenS(0)->m_Massenstrom, 1e-12);
    // the same flue gas through the same connecting piece
    EXPECT_NEAR(mv->GetRechnenS(c)->m_To.GetValue(), sv->GetRechnenS(0)->m_To.GetValue(), 1e-6);
    // (its resistance is not compared: the shared chimney books the entry into the chimney as
    // the junction's branch term at the appliance, single occupancy in the piece itself)
    // and up the chimney, section by section (matched by position): below the first junction
    // it passes the two agree exactly; above, the shared chimney counts its heat-transfer
    // length from the junction, which moves the outlet temperature by a few tenths
    const int n = p.doc.Schorn().GetSize();
    for (int id = 1; id <= n; ++id) {
        const CRohr *ms = nullptr, *ss = nullptr;
        for (int i = 0; i < n; ++i) {
            if (p.doc.Schorn().GetAt(i)->GetId1() == id)
                ms = p.doc.Schorn().GetAt(i);
            if (s.doc.Schorn().GetAt(i)->GetId1() == id)
                ss = s.doc.Schorn().GetAt(i);
        }
        ASSERT_TRUE(ms && ss) << id;
        const CRechnen &a = *ms->GetRechnenS(c), &b = *ss->GetRechnenS(0);
        EXPECT_NEAR(a.m_Massenstrom, b.m_Massenstrom, 1e-12) << id;
        const double tol = id <= 2 ? 1e-6 : 0.5;
        EXPECT_NEAR(a.m_Te.GetValue(), b.m_Te.GetValue(), tol) << id;
        EXPECT_NEAR(a.m_To.GetValue(), b.m_To.GetValue(), tol) << id;
        EXPECT_NEAR(a.m_PH.GetValue(), b.m_PH.GetValue(), id <= 2 ? 1e-6 : 0.05) << id;
        // the outlet is still far above the air: the comparison is not between two cold chains
        EXPECT_GT(a.m_To.GetValue(), 90.0);
    }
}

TEST(CMultiCalculation, CalculateCommandRunsTheSharedChimney) {
    orvtest::ScopedTempFolder tmp;
    MultiProject p;
    CheckAll(p.doc);
    CMultiCalculation::Install();
    ASSERT_TRUE(CCalcCommand::OnCalculate(p.doc));
    EXPECT_TRUE(p.doc.IsCalculated());
    EXPECT_TRUE(p.env.ui.boxes.empty());
    EXPECT_GE(p.doc.MFFall()[PASS_ALL_FULL], 0);
    EXPECT_GE(p.doc.MFFall()[PASS_TEMPERATURE], 0);
    // the shadow copy took the calculated project
    ASSERT_NE(p.doc.GetSchatten(), nullptr);
    EXPECT_EQ(p.doc.GetSchatten()->StoreToBytes(), p.doc.StoreToBytes());
    CCalcCommand::SetMultiDriver(nullptr);
}

TEST(CMultiCalculation, CancelInTheProgressWindowEndsTheRunSilently) {
    orvtest::ScopedTempFolder tmp;
    MultiProject p;
    CheckAll(p.doc);
    int statuses = 0;
    CMultiCalculation::SetProgressViewFactory(
        [&](COrvalinDoc &d, CDlgBStatusMF &) { return std::make_unique<CCancellingView>(d, 3, statuses); });
    CMultiCalculation::Install();
    ASSERT_TRUE(CCalcCommand::OnCalculate(p.doc));
    CMultiCalculation::SetProgressViewFactory(nullptr);
    CCalcCommand::SetMultiDriver(nullptr);
    // the third status line (the first heat generator alone) was the last: the run ended
    // at the next step of its iteration, uncalculated, without a message
    EXPECT_EQ(statuses, 3);
    EXPECT_FALSE(p.doc.IsCalculated());
    EXPECT_EQ(p.doc.GetAbbruch(), 0);
    EXPECT_TRUE(p.env.ui.boxes.empty());
    EXPECT_FALSE(CCalcCommand::IsRunning());
}

TEST(CMultiCalculation, AutomatedRunsCalculateASharedChimneyWithoutSnapshot) {
    orvtest::ScopedTempFolder tmp;
    MultiProject p;
    CheckAll(p.doc);
    CalculateAutomated(p.doc);
    EXPECT_TRUE(p.doc.IsCalculated());
    EXPECT_GE(p.doc.MFFall()[PASS_TEMPERATURE], 0);
    for (const auto &e : std::filesystem::recursive_directory_iterator(tmp.path()))
        EXPECT_EQ(e.path().filename().string().find("OrvTempCalc"), std::string::npos) << e.path();
    EXPECT_FALSE(IsCalculationRunning());
}

TEST(CMultiCalculation, OptimisationKeepsOneRecordPerTriedCrossSection) {
    MultiProject p;
    orvtest::DbTestFolder folder;
    CDatenbank db;
    db.OpenAll();
    CRohr::SetTables(db.QUERSCHN.get(), db.BAUART.get());
    struct Reset {
        ~Reset() {
            CMultiCalculation::SetProgressViewFactory(nullptr);
            CRohr::SetTables(nullptr, nullptr);
        }
    } reset;
    for (const char *d : {"0.2", "0.15", "0.18"})
        orvtest::AddRecord(*db.QUERSCHN, {{"SYSNR", "4711"}, {"QFORM", "0"}, {"WEITE1", d}, {"WEITE2", "0"}});
    for (int i = 0; i < p.doc.Schorn().GetSize(); ++i)
        p.doc.Schorn().GetAt(i)->m_Wand.m_Schicht[0].m_nSysNr = 4711;
    RecordingDocumentDialogs dialogs;
    dialogs.optiAnswer = true;
    dialogs.optiD = 0.2;
    int statuses = 0;
    std::vector<CString> listed;
    // the window lists each cross-section and the user presses "&Weiter" after each (or
    // Cancel at the first)
    bool cancel = false;
    class CListingView : public CCancellingView {
    public:
        CListingView(COrvalinDoc &d, CDlgBStatusMF &dlg, int &n, std::vector<CString> &l, bool cancel)
            : CCancellingView(d, -1, n), m_dlg(dlg), m_l(l), m_cancel(cancel) {}
        void AddListEntry(const CString &t) override { m_l.push_back(t); }
        bool PumpMessages() override {
            if (m_dlg.IsWaiting()) {
                if (m_cancel)
                    m_dlg.OnCancel();
                else
                    m_dlg.OnWeiter();
            } else {
                // the project view draws the candidate's sketch
                ++pumpsForSketch;
                CMultiCalculation::SketchDrawn();
            }
            return true;
        }
        int pumpsForSketch = 0;
        CDlgBStatusMF &m_dlg;
        std::vector<CString> &m_l;
        bool m_cancel;
    };
    CMultiCalculation::SetProgressViewFactory([&](COrvalinDoc &d, CDlgBStatusMF &dlg) {
        return std::make_unique<CListingView>(d, dlg, statuses, listed, cancel);
    });
    p.doc.SetOptimierung(true);
    CMultiCalculation calc(p.doc);
    ASSERT_NO_THROW(calc.CalculateMulti());
    // from the chosen start down to the smallest size of the system, each once
    ASSERT_EQ(p.doc.OptiErgebnisseMF().size(), 3u);
    const double sizes[3] = {0.2, 0.18, 0.15};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(p.doc.OptiErgebnisseMF()[i]->m_dReserve[0], sizes[i]) << i;
        EXPECT_NE(p.doc.OptiErgebnisseMF()[i]->m_Statistik.GetSize(), 0) << i;
    }
    EXPECT_EQ(listed.size(), 3u);
    EXPECT_DOUBLE_EQ(p.doc.Schorn().GetAt(0)->m_Dh.GetValue(), 0.15);
    EXPECT_EQ(p.doc.IsOptimierung(), 0);
    EXPECT_TRUE(p.doc.IsCalculated());

    // Cancel while waiting after the first cross-section: the run ends after it, calculated
    p.doc.Schorn().GetAt(0)->m_Dh.SetValue(0.2);
    listed.clear();
    cancel = true;
    p.doc.SetOptimierung(true);
    p.doc.LetzterQuerschnittMF() = {};
    ASSERT_NO_THROW(CMultiCalculation(p.doc).CalculateMulti());
    EXPECT_EQ(listed.size(), 1u);
    EXPECT_EQ(p.doc.OptiErgebnisseMF().size(), 1u);
    EXPECT_TRUE(p.doc.IsCalculated());
    EXPECT_EQ(p.doc.GetAbbruch(), 0);
}

namespace {

// A chain part that never calculates: every walk ends in a calculation exception.
class CFailingPart : public CModul {
public:
    CAbgasZustand *Calculate(const CAbgasZustand *, short, short, const CAbgasZustand *, int) override {
        ++walks;
        CCalcExeption e = MakeCalcExeption();
        e.m_bFlag1 = 2;
        e.m_dWert1 = 1.0;
        throw e;
    }
    int GetInputStatus() override { return 1; }
    int walks = 0;
};

} // namespace

TEST(CMultiCalculation, WalksThatNeverCalculateFailEveryCaseAndStillEnd) {
    MultiProject p;
    p.doc.SetMaxIteration(20);
    p.doc.SetIterationMax(2);
    CFailingPart failing;
    p.doc.SKopf().SetBranch(&failing);
    ASSERT_NO_THROW(CMultiCalculation(p.doc).CalculateMulti());
    // each iteration walks until the step limit: every case of the passes makes its
    // preparatory run and two attempts
    const int cases = p.doc.MFFall()[PASS_TEMPERATURE] + 1;
    EXPECT_EQ(cases, 5) << "all full, three alone, temperature";
    EXPECT_EQ(failing.walks, cases * 3 * 20);
    // the distance doubled at every failed walk until the correction gave way
    EXPECT_GE(p.doc.GetMaxDistance(), 9000.0);
    EXPECT_EQ(p.doc.IsDinKorrektur(), 0);
    // the run ends as the driver ends it: calculated, but no appliance has a solution
    EXPECT_TRUE(p.doc.IsCalculated());
    const CErgebnis_MF *r = p.doc.SKopf().m_pErgebnisMF.get();
    ASSERT_NE(r, nullptr);
    for (int i = 0; i < p.doc.Waerme().GetSize(); ++i) {
        const CWaerme *w = p.doc.Waerme().GetAt(i);
        EXPECT_EQ(r->GetMatrix(CErgebnis_MF::MX_ALLE_VOLL).Cell(w->GetId1() - 1, w->GetId2() - 1).m_nLoesung,
                  0);
    }
    EXPECT_EQ(r->AllConditionsMet(), 0);
    EXPECT_EQ(p.doc.SKopf().AllConditionsMet(), 0);
    p.doc.SKopf().SetBranch(nullptr);
}

TEST(CMultiCalculation, TheOverflowOpeningsAirClosesTheBalance) {
    MultiProject p(3, true);
    ASSERT_EQ(p.doc.Schorn().GetLast()->m_HatUeberStroem, 1);
    SetAll(p.doc.AufBauE().m_TabVollEinzel, 0);
    CMultiCalculation calc(p.doc);
    ASSERT_NO_THROW(calc.CalculateMulti());
    EXPECT_TRUE(p.env.ui.boxes.empty());
    for (int pass : {PASS_ALL_FULL, PASS_SINGLE_FULL})
        ExpectBalanceClosed(p.doc, pass, false);
    ExpectBalanceClosed(p.doc, PASS_TEMPERATURE, true);
    // below the lowest occupancy only air: the section at the foot carries the opening's flow
    const CSchorn *foot = p.doc.Schorn().GetLast();
    const int k = p.doc.MFFall()[PASS_ALL_FULL];
    EXPECT_NEAR(foot->GetRechnenS(k)->m_Massenstrom, foot->GetUeberStroem()->GetSet(1, k).m_M.GetValue(),
                1e-12);
    EXPECT_LT(foot->GetRechnenS(k)->m_To.GetValue(), 20.0);
}

TEST(CMultiCalculation, TenHeatGeneratorsInPairsBalanceInEveryState) {
    // five occupancies of two heat generators each: the pairs join before their occupancy's
    // junction
    MultiProject p(5, false, 2);
    ASSERT_EQ(p.doc.Waerme().GetSize(), 10);
    for (int i = 0; i < p.doc.Schorn().GetSize(); ++i)
        MakeRound(*p.doc.Schorn().GetAt(i), 0.3, 0.051);
    CAufBauE &a = p.doc.AufBauE();
    for (CBelegTabelle *t : {&a.m_TabVollAlle, &a.m_TabVollEinzel, &a.m_TabTemperatur})
        SetAll(*t, 0);
    ASSERT_NO_THROW(CMultiCalculation(p.doc).CalculateMulti());
    EXPECT_EQ(p.doc.MFFall()[PASS_SINGLE_FULL], 10) << "the state of the last heat generator alone";
    EXPECT_EQ(p.doc.MFFall()[PASS_TEMPERATURE], 11);
    for (int pass : {PASS_ALL_FULL, PASS_SINGLE_FULL})
        ExpectBalanceClosed(p.doc, pass, false);
    ExpectBalanceClosed(p.doc, PASS_TEMPERATURE, true);
}

TEST(CMultiCalculation, ADeclinedStartCrossSectionCalculatesTheProjectAsEntered) {
    MultiProject p;
    RecordingDocumentDialogs dialogs; // answers Cancel
    p.doc.SetOptimierung(true);
    ASSERT_NO_THROW(CMultiCalculation(p.doc).CalculateMulti());
    EXPECT_TRUE(p.doc.OptiErgebnisseMF().empty());
    EXPECT_EQ(p.doc.IsOptimierung(), 0);
    EXPECT_TRUE(p.doc.IsCalculated());
    EXPECT_GE(p.doc.MFFall()[PASS_TEMPERATURE], 0) << "the passes ran";
    EXPECT_DOUBLE_EQ(p.doc.Schorn().GetAt(0)->m_Dh.GetValue(), 0.2);
}

TEST(CMultiCalculation, PositivePressureCalculatesOneCyclePerCaseWithTheNominalFlows) {
    MultiProject p;
    CAufBauE &a = p.doc.AufBauE();
    a.m_Druck.SetValue(1);
    a.m_Config.SetValue(static_cast<int>(0x20000030u));
    p.doc.SetWrzModeFlag(true);
    for (int i = 0; i < p.doc.Waerme().GetSize(); ++i) {
        CWaerme &w = *p.doc.Waerme().GetAt(i);
        w.m_Pw.SetValue(-20.0);
        w.OnValueEdited(&w.m_Pw);
    }
    ASSERT_NO_THROW(CMultiCalculation(p.doc).CalculateMulti());
    EXPECT_TRUE(p.doc.IsCalculated());
    // without "PwuModus" positive pressure is one cycle per case: no heat generator alone
    EXPECT_EQ(p.doc.MFFall()[PASS_ALL_FULL], 0);
    EXPECT_EQ(p.doc.MFFall()[PASS_SINGLE_FULL], -1);
    EXPECT_EQ(p.doc.MFFall()[PASS_TEMPERATURE], 1);
    // the flows are the appliances' own, and their sum leaves at the top
    double sum = 0.0;
    for (int i = 0; i < p.doc.Waerme().GetSize(); ++i) {
        const CWaerme &w = *p.doc.Waerme().GetAt(i);
        EXPECT_DOUBLE_EQ(w.GetFaelle(0).GetAt(0)->m_Massenstrom, w.m_M.GetValue()) << i;
        sum += w.m_M.GetValue();
    }
    EXPECT_NEAR(p.doc.Schorn().GetAt(0)->GetRechnenS(0)->m_Massenstrom, sum, 1e-12);
    // the maximum operating pressure was checked for the heat generator that allows least
    ASSERT_NE(p.doc.SKopf().m_pErgebnisMF, nullptr);
    EXPECT_EQ(p.doc.SKopf().m_pErgebnisMF->m_DvgwPruefen, 1);
}

TEST(CMultiCalculation, TheRoomsSupplyAirDraughtEntersEveryAppliancesBalance) {
    MultiProject p;
    for (int i = 0; i < p.doc.AufRaumMF().GetSize(); ++i)
        p.doc.AufRaumMF().GetAt(i)->m_PlRef.SetValue(4.0);
    CMultiCalculation calc(p.doc);
    ASSERT_NO_THROW(calc.CalculateMulti());
    ASSERT_TRUE(p.doc.IsCalculated());
    // every appliance of the full-load case demanded the P_L of its room: the reference 4 Pa
    // scaled to the air the room's appliances drew in that case (0 before the appliances
    // asked their rooms)
    const int c = p.doc.MFFall()[PASS_ALL_FULL];
    ASSERT_GE(c, 0);
    for (int i = 0; i < p.doc.Waerme().GetSize(); ++i) {
        CWaerme &w = *p.doc.Waerme().GetAt(i);
        const CAufRaum_MF *room = w.GetAufRaumMF();
        ASSERT_NE(room, nullptr) << i;
        const CRechnen *r = w.GetFaelle(0).GetAt(c);
        ASSERT_NE(r, nullptr) << i;
        EXPECT_GT(r->m_dFoerderdruckZuluft, 2.0) << i;
        EXPECT_LT(r->m_dFoerderdruckZuluft, 40.0) << i;
    }
}

TEST(CMultiCalculation, AppliancesOtherThanHeatGeneratorsCalculateOneCyclePerCase) {
    // "sonst. Feuerstätten (BHKW, Gas/Diesel Aggregate)": one cycle per case, so no pass of
    // a single appliance; ordinary heat generators have those passes
    for (int kind : {0, 3}) {
        SCOPED_TRACE(kind);
        MultiProject p;
        p.doc.AufBauE().m_ArtFeuerstaette.SetValue(kind);
        ASSERT_NO_THROW(CMultiCalculation(p.doc).CalculateMulti());
        EXPECT_TRUE(p.doc.IsCalculated());
        EXPECT_EQ(p.doc.MFFall()[PASS_ALL_FULL], 0);
        EXPECT_EQ(p.doc.MFFall()[PASS_SINGLE_FULL] == -1, kind != 0);
    }
}

namespace {

// A shared chimney of the test project whose sections belong to a system with the given round
// sizes, optimised from the start size the user takes in the start dialog.
struct OptimisedProject {
    explicit OptimisedProject(std::initializer_list<const char *> sizes, double start) {
        db.OpenAll();
        CRohr::SetTables(db.QUERSCHN.get(), db.BAUART.get());
        for (const char *d : sizes)
            orvtest::AddRecord(*db.QUERSCHN,
                               {{"SYSNR", "4711"}, {"QFORM", "0"}, {"WEITE1", d}, {"WEITE2", "0"}});
        for (int i = 0; i < p.doc.Schorn().GetSize(); ++i)
            p.doc.Schorn().GetAt(i)->m_Wand.m_Schicht[0].m_nSysNr = 4711;
        dialogs.optiAnswer = true;
        dialogs.optiD = start;
        p.doc.SetOptimierung(true);
        CMultiCalculation(p.doc).CalculateMulti();
    }
    ~OptimisedProject() { CRohr::SetTables(nullptr, nullptr); }
    std::vector<double> Tried() const {
        std::vector<double> sizes;
        for (const auto &r : p.doc.OptiErgebnisseMF())
            sizes.push_back(r->m_dReserve[0]);
        return sizes;
    }
    MultiProject p;
    orvtest::DbTestFolder folder;
    CDatenbank db;
    RecordingDocumentDialogs dialogs;
};

} // namespace

TEST(CMultiCalculation, AStartSizeThatFailsThePressureConditionTurnsTheWalkTowardLargerSizes) {
    // the narrow start size loses the pressure condition: only larger sizes can meet it
    OptimisedProject o({"0.10", "0.12", "0.15", "0.18", "0.20", "0.25"}, 0.12);
    const auto &tried = o.p.doc.OptiErgebnisseMF();
    ASSERT_GE(tried.size(), 2u);
    EXPECT_DOUBLE_EQ(tried.front()->m_dReserve[0], 0.12);
    EXPECT_EQ(tried.front()->CheckMatrixConditions(8), 0);
    // upward, size by size of the table, until the first size that meets it
    const std::vector<double> table = {0.12, 0.15, 0.18, 0.20, 0.25};
    for (size_t i = 0; i < tried.size(); ++i) {
        EXPECT_DOUBLE_EQ(tried[i]->m_dReserve[0], table[i]) << i;
        EXPECT_EQ(tried[i]->CheckMatrixConditions(8), i + 1 == tried.size() ? 1 : 0) << i;
    }
    EXPECT_DOUBLE_EQ(o.p.doc.Schorn().GetAt(0)->m_Dh.GetValue(), tried.back()->m_dReserve[0]);
    EXPECT_TRUE(o.p.doc.IsCalculated());
    // a size was found: nothing to report
    EXPECT_TRUE(o.folder.ui.boxes.empty());
}

TEST(CMultiCalculation, AnOptimisationWithoutAPassingSizeSaysSoAndNamesTheConditionAtTheLargestSize) {
    {
        // every size of this system is too narrow for the three appliances
        OptimisedProject o({"0.10", "0.12", "0.15"}, 0.12);
        // up from the start to the largest size, then down below the start as before
        EXPECT_EQ(o.Tried(), (std::vector<double>{0.12, 0.15, 0.10}));
        for (const auto &r : o.p.doc.OptiErgebnisseMF())
            ASSERT_EQ(r->CheckMatrixConditions(8), 0);
        ASSERT_EQ(o.folder.ui.boxes.size(), 1u);
        const CString text = o.folder.ui.boxes.front().text;
        EXPECT_NE(text.Find("keinen Querschnitt gefunden"), -1) << text.c_str();
        EXPECT_NE(text.Find("(rund : 0.150 m)"), -1) << text.c_str();
        EXPECT_NE(text.Find(": Druckbedingung für Feuerstätte "), -1) << text.c_str();
        EXPECT_TRUE(o.p.doc.IsCalculated());
    }
    // a walk down from a size that meets the pressure condition, through sizes that lose it
    // again, still says nothing while a size met every condition
    OptimisedProject down({"0.15", "0.18", "0.20"}, 0.20);
    EXPECT_EQ(down.Tried(), (std::vector<double>{0.20, 0.18, 0.15}));
    EXPECT_TRUE(down.folder.ui.boxes.empty());
}

// The largest-draught limit of the shared chimney: the draught the chimney leaves at the
// appliance's outlet in the run of the largest draught against the appliance's own limit, a
// largest draught, or with its overpressure entry a smallest overpressure (a draught no larger
// than its negative). It holds up to the limit itself, whichever operation the make-up and the
// appliance are in, at full and at part load.
//
// The draught the chimney leaves the appliance is what the chimney offers at the connecting
// piece (D3) less what the path needs besides the appliance (its resistances and air side),
// which the balance adds to the appliance's own share D1 in its demand D2: D3 - (D2 - D1).
// Where the flows are the nominal ones it is the same whatever the appliance's entry; by hand
// from the records of this project:
//   full load (0.010 kg/s): the draught appliance in the overpressure make-up has D1 = p = 5,
//   D2 = 7.1803, D3 = 26.6459, so 26.6459 - 2.1803 = 24.4656 Pa; an overpressure appliance
//   takes no share (its nominal need -20 is an overpressure), D1 = 24.4656, D2 = D3 = 26.6459,
//   so again 24.4656 Pa, in either make-up;
//   part load (0.005 kg/s): the draught appliance has D1 = p = 3, D2 = 2.4390 (the path gains
//   0.5610 Pa there, its connecting piece draws more than its resistances take), D3 = 20.8896,
//   so 20.8896 + 0.5610 = 21.4506 Pa; an overpressure appliance (need -10) D1 = 21.4506,
//   D2 = D3 = 20.8896: 21.4506 Pa.
// The draught appliance in the draught make-up balances its flow (0.0169 and 0.0120 kg/s): its
// own curve's draught at that flow, 14.2103 and 17.4120 Pa, which the chimney offers within
// the balance's 0.1 Pa (14.3026 and 17.4205 Pa).
TEST(CMultiCalculation, LargestDraughtLimitHoldsUpToTheAppliancesOwnLimit) {
    struct Mode {
        const char *name;
        bool overpressure; // the make-up's operation
        bool applianceOverpressure;
    };
    const Mode modes[] = {{"draught, draught appliance", false, false},
                          {"overpressure, overpressure appliance", true, true},
                          {"draught, overpressure appliance", false, true},
                          {"overpressure, draught appliance", true, false}};
    struct Load {
        const char *name;
        int pass, matrix, condition;
        double fixedFlowDraught; // by hand, above
    };
    const Load loads[] = {
        {"full load", PASS_MAXUD_FULL, CErgebnis_MF::MX_GRENZ_VOLL, 16, 24.4656},
        {"part load", PASS_MAXUD_PART, CErgebnis_MF::MX_GRENZ_TEIL, 17, 21.4506},
    };
    // the limits entered at full and part load; inspect(load, appliance, record, cell, verdict)
    auto run = [&loads](const Mode &mode, const double(&entered)[2], auto &&inspect) {
        MultiProject p;
        if (mode.overpressure) {
            p.doc.AufBauE().m_Druck.SetValue(1);
            p.doc.AufBauE().m_Config.SetValue(static_cast<int>(0x20000030u));
        }
        for (int i = 0; i < p.doc.Waerme().GetSize(); ++i) {
            CWaerme &w = *p.doc.Waerme().GetAt(i);
            w.m_PwuFlag = mode.applianceOverpressure ? 1 : 0;
            // 20 Pa of overpressure, or 5 Pa of draught at the nominal flow
            w.m_Pw.SetValue(mode.applianceOverpressure ? -20.0 : 5.0);
            w.m_Pwo.SetValue(-w.m_Pw.GetValue());
            w.OnValueEdited(&w.m_Pw);
            // part load at half the flow: 10 Pa of overpressure, or 3 Pa of draught, entered
            // as the page takes them
            w.m_Teillast.SetValue(1);
            w.m_Qn_TL.SetValue(0.5 * w.m_Qn.GetValue());
            w.m_M_TL.SetValue(0.5 * w.m_M.GetValue());
            w.m_Tw_TL.SetValue(120.0);
            w.m_CO2_TL.SetValue(7.0);
            w.OnValueEdited(&w.m_Tw_TL);
            if (mode.applianceOverpressure) {
                w.m_Pwo_TL.SetValue(10.0);
                w.OnValueEdited(&w.m_Pwo_TL);
            } else {
                w.m_Pw_TL.SetValue(3.0);
                w.OnValueEdited(&w.m_Pw_TL);
            }
        }
        // only the lowest heat generator has a limit: the others' cells are not checked
        CWaerme &w = *p.doc.Waerme().GetAt(0);
        w.m_PuMaxFlag.SetValue(1);
        w.m_PuMax.SetValue(entered[0]);
        w.m_PuMax_TL.SetValue(entered[1]);
        ASSERT_NO_THROW(CMultiCalculation(p.doc).CalculateMulti());
        ASSERT_TRUE(p.doc.IsCalculated());
        const CErgebnis_MF *r = p.doc.SKopf().m_pErgebnisMF.get();
        ASSERT_NE(r, nullptr);
        for (const Load &load : loads) {
            SCOPED_TRACE(load.name);
            const int k = p.doc.MFFall()[load.pass];
            ASSERT_GE(k, 0);
            const CRechnen *rec = w.GetFaelle(0).GetAtOrNull(k);
            ASSERT_NE(rec, nullptr);
            ASSERT_TRUE(rec->m_nFlag);
            inspect(load, w, *rec, r->GetMatrix(load.matrix).Cell(w.GetId1() - 1, w.GetId2() - 1),
                    r->CheckCondition(load.condition));
        }
    };
    // the draught at the outlet: the appliance's own where its flow was balanced or it
    // reports what the chimney leaves it (its overpressure entry), else what the chimney
    // offers less the path's needs besides the appliance
    auto outletDraught = [](const Mode &mode, const CRechnen &rec) {
        return mode.overpressure && !mode.applianceOverpressure
                   ? rec.m_dDruck3 - (rec.m_dDruck2 - rec.m_dDruck1)
                   : rec.m_dDruck1;
    };
    for (const Mode &mode : modes) {
        SCOPED_TRACE(mode.name);
        double draught[2] = {0.0, 0.0};
        const double some[2] = {15.0, 15.0};
        run(mode, some,
            [&](const Load &load, const CWaerme &w, const CRechnen &rec, const CErgebnisZelle &, int) {
                const bool full = load.pass == PASS_MAXUD_FULL;
                double &d = draught[full ? 0 : 1];
                d = outletDraught(mode, rec);
                const double offered = rec.m_dDruck3 - (rec.m_dDruck2 - rec.m_dDruck1);
                const double nominal = full ? w.m_M.GetValue() : w.m_M_TL.GetValue();
                if (!mode.overpressure && !mode.applianceOverpressure) {
                    // the flow is balanced: the draught is what the appliance's curve asks at it,
                    // 5 Pa or 3 Pa (m / m_N)^2, the chimney offers it within the iteration's
                    // 0.1 Pa, and the coldest air without margins draws more than the nominal flow
                    const double x = rec.m_Massenstrom / nominal;
                    EXPECT_NEAR(d, (full ? 5.0 : 3.0) * x * x, 1e-9);
                    EXPECT_NEAR(offered, d, 0.1);
                    EXPECT_GT(x, 1.0);
                } else {
                    // the flows are the nominal ones, so the chimney leaves the same draught
                    // whatever sign convention the appliance's entry follows: the figure by hand
                    EXPECT_DOUBLE_EQ(rec.m_Massenstrom, nominal);
                    EXPECT_NEAR(d, offered, 1e-9);
                    EXPECT_NEAR(d, load.fixedFlowDraught, 5e-5);
                }
            });
        ASSERT_GT(draught[0], 10.0);
        ASSERT_GT(draught[1], 10.0);
        // the limit as a draught: beyond it, the limit itself, its passing twin, and a limit
        // far on the other side of zero (an overpressure demanded that the chimney never gives)
        const struct {
            double offset;
            int holds;
        } cases[] = {{-0.01, 0}, {0.0, 1}, {0.01, 1}, {-1e6, 0}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.offset);
            double limit[2], entered[2];
            for (int n = 0; n < 2; ++n) {
                limit[n] = c.offset == -1e6 ? -(draught[n] + 5.0) : draught[n] + c.offset;
                entered[n] = mode.applianceOverpressure ? -limit[n] : limit[n];
            }
            run(mode, entered,
                [&](const Load &load, const CWaerme &, const CRechnen &rec, const CErgebnisZelle &z,
                    int verdict) {
                    const int n = load.pass == PASS_MAXUD_FULL ? 0 : 1;
                    // the limit does not change what the chimney does
                    ASSERT_EQ(outletDraught(mode, rec), draught[n]);
                    EXPECT_EQ(z.m_dWert[2], draught[n]);
                    EXPECT_EQ(z.m_dWert[3], limit[n]);
                    EXPECT_EQ(verdict, c.holds);
                });
        }
    }
}
