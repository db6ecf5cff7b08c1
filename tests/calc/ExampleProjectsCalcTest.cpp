// The example projects under examples/ calculate as a user gets them: opened with the shipped
// tables, checked and calculated through the same path as the calculate command.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShippedTables.h"

#include "../document/DocumentDialogsTestSupport.h"
#include "../document/DocumentTestSupport.h"
#include "calc/CDlgBStatusMF.h"
#include "calc/CInputCheck.h"
#include "calc/CMultiCalculation.h"
#include "calc/COpti_E.h"
#include "calc/CSingleCalculation.h"
#include "components/CErgebnis.h"
#include "components/CErgebnis_MF.h"
#include "components/CNebWerte.h"
#include "components/CSchorn.h"
#include "model/CAusgabeZeile.h"
#include "model/CRechnen.h"
#include "model/CalcContext.h"
#include "support/ShippedData.h"
#include "values/CDatenbank.h"

using namespace orvtest;
namespace fs = std::filesystem;

namespace {

struct Example : OpenedExample {
    using OpenedExample::OpenedExample;
    // Opened, its chimney of the construction of that system, and its input complete.
    testing::AssertionResult ReadyWithSystem(int sysnr) {
        if (!opened)
            return testing::AssertionFailure() << "not opened";
        if (doc.Schorn().GetSize() == 0 || doc.Schorn().GetAt(0)->GetSysNr() != sysnr)
            return testing::AssertionFailure() << "not of system " << sysnr;
        if (!CInputCheck::CheckInputs(doc))
            return testing::AssertionFailure() << "input check leads to page " << Page();
        return testing::AssertionSuccess();
    }
};

} // namespace

TEST(ExampleProjects, SingleOccupancyCalculatesToPlausibleValues) {
    Example e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    ASSERT_TRUE(CInputCheck::CheckInputs(doc)) << e.Page();
    const CWaerme &w = *doc.Waerme().GetAt(0);
    // 24 kW of natural gas: roughly 0.011 kg/s of flue gas
    EXPECT_GT(w.m_M.GetValue(), 0.008);
    EXPECT_LT(w.m_M.GetValue(), 0.016);
    // the example comes calculated: its designation is composed from the classes the file keeps
    const CString read = doc.Schorn().GetAt(0)->m_DinBezeichnung.m_Bezeichnung.GetValue();
    CSingleCalcData data;
    CSingleCalculation(doc, data).CalculateSingle();
    for (const auto &b : e.env.ui.boxes)
        ADD_FAILURE() << b.text.c_str();
    EXPECT_TRUE(doc.IsCalculated());
    EXPECT_FALSE(read.IsEmpty());
    EXPECT_EQ(read, doc.Schorn().GetAt(0)->m_DinBezeichnung.m_Bezeichnung.GetValue());
    ASSERT_GT(doc.SKopf().m_Ergebnisse.GetSize(), 0);
    for (int k = 0; k < doc.SKopf().m_Ergebnisse.GetSize(); ++k) {
        const CErgebnis &r = *doc.SKopf().m_Ergebnisse.GetAt(k);
        SCOPED_TRACE(r.m_Lastfall);
        for (double v : {r.m_Pz, r.m_Pze, r.m_Tiob, r.m_Tob, r.m_Wo, r.m_Wm})
            EXPECT_TRUE(std::isfinite(v));
        // the flue gas leaves cooler than the boiler gives it off, and warmer than the air
        const double tw = (r.m_Lastfall & 2) ? w.m_Tw_TL.GetValue() : w.m_Tw.GetValue();
        EXPECT_LT(r.m_Tob, tw);
        EXPECT_GT(r.m_Tob, r.m_Tu);
        EXPECT_GT(r.m_Tiob, r.m_Tu);
        EXPECT_LT(r.m_Tiob, r.m_Tob);
        EXPECT_GT(r.m_Wo, 0.0);
        // an insulated chimney of this size serves the boiler at full and at part load
        EXPECT_GE(r.m_Pz, r.m_Pze);
        EXPECT_GE(r.m_Tiob, r.m_Tg);
        EXPECT_EQ(r.m_Erfuellt, 1);
    }
}

// The shipped gas boiler with its largest permitted draught checked, against figures worked by
// hand with the formulas of EN 13384-1: P_Zmax = P_H - P_R of the chimney and
// P_Zemax = P_Wmax + P_FV + P_B, with outside air at -15 degC (325 m: rho_L 1.2499 kg/m3), no
// wind and S_E = S_H = 1. P_FV is negative, and rightly so: the connecting piece gives draught
// of its own. Full load (13.26 g/s at 140 degC, 8.86 % CO2):
//   the boiler's 80 mm outlet: rho 0.7582, w 3.48 m/s, rho w^2/2 = 4.59 Pa; the widening into
//   the 130 mm connecting piece (A1/A2 0.379, zeta 0.43 of a sharp widening) 1.97 Pa;
//   the connecting piece, 1 m long and rising 1 m: T_m 137.7 degC, rho 0.7624, w 1.31 m/s;
//   P_G = 0.65 - 4.59 = -3.93 Pa (a gain, S_EG = 1); friction and its zeta 0.07 0.27 Pa;
//   P_HV = 1 m * 9.81 * (1.2499 - 0.7624) = 4.78 Pa;
//   P_FV = 1.97 - 3.93 + 0.27 - 4.78 = -6.48 Pa; P_B 3 Pa (the boiler room's supply-air
//   opening); P_Zemax = 5 - 6.48 + 3 = 1.52 Pa; P_Zmax of the chimney (1.5 m + 6.5 m,
//   0.14 m) 34.54 Pa.
// Part load (6.84 g/s at 130 degC, 8.58 % CO2): P_FV = 0.51 - 1.02 + 0.08 - 4.57 = -5.00 Pa,
// P_Zemax = 5 - 5.00 + 3 = 3.00 Pa, P_Zmax 32.35 Pa. With
// P_Wmax 45 Pa (P_Zemax 41.52 and 43.00 Pa) both loads keep within it.
// (The walls' resistances are those of the layers at each case's temperatures; P_Zemax hardly
// depends on them, P_Zmax by about 0.1 Pa.)
TEST(ExampleProjects, TheGasBoilersLargestDraughtAgainstWorkedFigures) {
    struct Case {
        double pWmax;
        double pZemax[2];
        bool met;
    } cases[] = {{5.0, {1.52, 3.00}, false}, {45.0, {41.52, 43.00}, true}};
    const double pZmax[2] = {34.54, 32.35};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pWmax);
        Example e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        CWaerme &w = *doc.Waerme().GetAt(0);
        w.m_PuMaxFlag.SetValue(1);
        w.m_PuMax.SetValue(c.pWmax);
        w.m_PuMax_TL.SetValue(c.pWmax);
        CSingleCalcData data;
        CSingleCalculation(doc, data).CalculateSingle();
        for (const auto &b : e.env.ui.boxes)
            ADD_FAILURE() << b.text.c_str();
        ASSERT_TRUE(doc.IsCalculated());
        for (int load = 0; load < 2; ++load) {
            SCOPED_TRACE(load == 0 ? "full load" : "part load");
            const int k =
                doc.SKopf().FindErgebnis(LF_MAX_UNTERDRUCK | (load == 0 ? LF_VOLLLAST : LF_TEILLAST));
            ASSERT_GE(k, 0);
            const CErgebnis &r = *doc.SKopf().m_Ergebnisse.GetAt(k);
            EXPECT_NEAR(r.m_Pze, c.pZemax[load], 0.02);
            EXPECT_NEAR(r.m_Pz, pZmax[load], 0.2);
            EXPECT_EQ(r.m_Bedingung[BED_MAXZUG] != 0, c.met);
        }
        EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, c.met);
    }
}

TEST(ExampleProjects, TheConstructionMeasureTakesTheNextBetterInsulatedShippedConstruction) {
    // The example's ceramic chimney (0.59 m2K/W) with a boiler whose flue gas leaves at only
    // 50 degC at part load: the inner wall at the outlet falls below the dew point. The
    // construction measure ("Andere Bauart Schornstein") takes the shipped construction of the
    // next larger resistance that suits the section (the steel double wall with 50 mm of rock
    // wool, 0.865 m2K/W), and the wall at the outlet gets warmer.
    Example e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.ReadyWithSystem(3));
    COrvalinDoc &doc = e.doc;
    doc.Waerme().GetAt(0)->m_Tw_TL.SetValue(50.0);
    auto partLoadWall = [&doc]() {
        CSingleCalcData data;
        CSingleCalculation(doc, data).CalculateSingle();
        double tiob = -1.0e9;
        bool met = true;
        for (int k = 0; k < doc.SKopf().m_Ergebnisse.GetSize(); ++k)
            if (const CErgebnis &r = *doc.SKopf().m_Ergebnisse.GetAt(k);
                (r.m_Lastfall & 2) && !(r.m_Lastfall & 0x80)) {
                tiob = r.m_Tiob;
                met = r.m_Bedingung[BED_TEMPERATUR] != 0;
            }
        return std::pair{tiob, met};
    };
    const auto [before, metBefore] = partLoadWall();
    ASSERT_FALSE(metBefore);
    COpti_E opti;
    opti.m_pDoc = &doc;
    opti.m_Flag[OPTI_BAUWECHSEL] = 1;
    opti.Apply();
    const CSchorn &s = *doc.Schorn().GetAt(0);
    EXPECT_EQ(s.GetSysNr(), 6);
    const double after = partLoadWall().first;
    EXPECT_GT(after, before + 1.0);
}

TEST(ExampleProjects, MultipleOccupancyCalculatesEveryAppliance) {
    Example e("Mehrfachbelegung-3-Feuerstaetten.ov3");
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    ASSERT_TRUE(CInputCheck::CheckInputs(doc)) << e.Page();
    CMultiCalculation calc(doc);
    ASSERT_NO_THROW(calc.CalculateMulti());
    for (const auto &b : e.env.ui.boxes)
        ADD_FAILURE() << b.text.c_str();
    EXPECT_TRUE(doc.IsCalculated());
    const CErgebnis_MF *r = doc.SKopf().m_pErgebnisMF.get();
    ASSERT_NE(r, nullptr);
    for (int i = 0; i < doc.Waerme().GetSize(); ++i) {
        const CWaerme &w = *doc.Waerme().GetAt(i);
        ASSERT_GT(w.GetFaelle(0).GetSize(), 0);
        const CRechnen *rec = w.GetFaelle(0).GetAt(0);
        const double cell =
            r->GetMatrix(CErgebnis_MF::MX_ALLE_VOLL).Cell(w.GetId1() - 1, w.GetId2() - 1).m_dWert[1];
        EXPECT_TRUE(std::isfinite(cell));
        EXPECT_DOUBLE_EQ(cell, rec->m_Massenstrom);
        // natural-draught curves: the chimney draws more than the nominal flow, but not
        // without bound
        EXPECT_GT(cell, 0.5 * w.m_M.GetValue());
        EXPECT_LT(cell, 5.0 * w.m_M.GetValue());
    }
}

TEST(ExampleProjects, SecondaryAirDeviceBalancesFullAndPartLoad) {
    // the example's boiler has draught to spare at both loads (P_Z - P_Ze 2.6 Pa at full and
    // 4.5 Pa at part load, with the boiler room's 3 Pa): a secondary-air device at location 3
    // draws air in both (at part load less, since it opens at the boiler's greater need of the
    // full load there too), and no case is dropped
    Example e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    CAufBauE &a = doc.AufBauE();
    a.m_Nebenluft.SetValue(1);
    a.m_NebenluftOrt.SetValue(3);
    doc.BuildSingleStructure();
    doc.NebenLuft().ApplyRecommendedGroup();
    doc.NebenLuft().SetOwnerStatus(VRQ_OK);
    ASSERT_TRUE(CInputCheck::CheckInputs(doc)) << e.Page();
    CSingleCalcData data;
    CSingleCalculation(doc, data).CalculateSingle();
    for (const auto &b : e.env.ui.boxes)
        ADD_FAILURE() << b.text.c_str();
    ASSERT_TRUE(doc.IsCalculated());
    for (int code : {9, 10}) {
        SCOPED_TRACE(code);
        const int i = doc.SKopf().FindErgebnis(code);
        ASSERT_GE(i, 0);
        const CErgebnis &r = *doc.SKopf().m_Ergebnisse.GetAt(i);
        // balanced: the device's characteristic takes up the surplus
        EXPECT_NEAR(r.m_Pz, r.m_Pze, 0.01);
        const CErgebnis &base = *doc.SKopf().m_Ergebnisse.GetAt(doc.SKopf().FindErgebnis(code - 8));
        EXPECT_GT(base.m_Pz - base.m_Pze, 2.0);
        const CNebWerte *flow = doc.NebenLuft().GetWerteOhneBeharrung().GetAtOrNull(i);
        ASSERT_NE(flow, nullptr);
        EXPECT_GT(flow->m_dMNL, 0.001);
    }
}

// The sizes of the examples' constructions as QUERSCHN.csv ships them (m).
const std::vector<double> kKeramikSizes = {0.12, 0.14, 0.16, 0.18, 0.20, 0.25, 0.30};
const std::vector<double> kDoppelwandigSizes = {0.08, 0.10, 0.113, 0.13, 0.15, 0.18, 0.20,
                                                0.25, 0.30, 0.35,  0.40, 0.45, 0.50};

TEST(ExampleProjects, SingleOccupancyOptimisesOverTheSizesOfItsConstruction) {
    Example e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.ReadyWithSystem(3));
    COrvalinDoc &doc = e.doc;
    doc.SetOptimierung(true);
    doc.SetUndoSichern(false);
    CSingleCalcData data;
    CSingleCalculation(doc, data).CalculateSingle();
    for (const auto &b : e.env.ui.boxes)
        ADD_FAILURE() << b.text.c_str();
    EXPECT_TRUE(doc.IsCalculated());
    // every size of the ceramic system, smallest first, each with its results
    ASSERT_EQ(data.candidateSizes.size(), kKeramikSizes.size());
    ASSERT_EQ(data.candidates.size(), kKeramikSizes.size());
    for (size_t i = 0; i < kKeramikSizes.size(); ++i) {
        EXPECT_NEAR(data.candidateSizes[i].d, kKeramikSizes[i], 1e-9) << i;
        ASSERT_FALSE(data.candidates[i].empty()) << i;
        EXPECT_NEAR(data.candidates[i].front()->m_OptMasse[0], kKeramikSizes[i], 1e-9) << i;
    }
    // the example's own size (0.14 m) meets every condition; the smallest lacks draught at full
    // load (the boiler room's 3 Pa of supply air included), the widest no longer keeps the flue
    // gas warm
    auto met = [](const std::vector<std::unique_ptr<CErgebnis>> &list) {
        bool all = true;
        for (const auto &r : list)
            all = all && r->m_Erfuellt == 1;
        return all;
    };
    EXPECT_FALSE(met(data.candidates.front()));
    EXPECT_TRUE(met(data.candidates[1]));
    EXPECT_FALSE(met(data.candidates.back()));
}

namespace {

// The progress window as a user watches it: after the given number of listed sizes the user
// presses Cancel, which in an optimisation stops after the size just calculated.
class StoppingProgressView : public IBStatusMFView {
public:
    explicit StoppingProgressView(size_t stopAfter) : m_stopAfter(stopAfter) {}
    void SetStatusText(const CString &) override {}
    void SetBarPosition(int) override {}
    void AddListEntry(const CString &text) override {
        listed.push_back(text);
        if (listed.size() == m_stopAfter && m_logic)
            m_logic->OnCancel();
    }
    void ShowWeiter(bool) override {}
    void HideCancel() override {}
    void QuestionBeep() override {}
    bool PumpMessages() override { return false; }
    void Attach(CDlgBStatusMF *logic) override { m_logic = logic; }
    std::vector<CString> listed;

private:
    size_t m_stopAfter;
    CDlgBStatusMF *m_logic = nullptr;
};

} // namespace

TEST(ExampleProjects, MultipleOccupancyOptimisesDownFromTheChosenStartSize) {
    Example e("Mehrfachbelegung-3-Feuerstaetten.ov3");
    ASSERT_TRUE(e.ReadyWithSystem(2));
    COrvalinDoc &doc = e.doc;
    RecordingDocumentDialogs dialogs;
    dialogs.optiAnswer = true;
    dialogs.optiD = 0.25;
    // the narrowest sizes take long to be found wanting: the user stops after three
    const size_t stopAfter = 3;
    StoppingProgressView *view = nullptr;
    CMultiCalculation::SetProgressViewFactory([&](COrvalinDoc &, CDlgBStatusMF &logic) {
        auto v = std::make_unique<StoppingProgressView>(stopAfter);
        v->Attach(&logic);
        view = v.get();
        return std::unique_ptr<IBStatusMFView>(std::move(v));
    });
    doc.SetOptimierung(true);
    CMultiCalculation calc(doc);
    ASSERT_NO_THROW(calc.CalculateMulti());
    CMultiCalculation::SetProgressViewFactory(nullptr);
    for (const auto &b : e.env.ui.boxes)
        ADD_FAILURE() << b.text.c_str();
    EXPECT_TRUE(doc.IsCalculated());
    // from the chosen size down through the smaller sizes of the double-wall system
    std::vector<double> expected;
    for (auto it = kDoppelwandigSizes.rbegin(); it != kDoppelwandigSizes.rend(); ++it)
        if (*it <= dialogs.optiD && expected.size() < stopAfter)
            expected.push_back(*it);
    ASSERT_EQ(doc.OptiErgebnisseMF().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(doc.OptiErgebnisseMF()[i]->m_dReserve[0], expected[i], 1e-9) << i;
}

namespace {

// The value a heat generator's row of the internal-values table shows in each column, by the
// column's description, for the rows of the heat generators.
struct InternaColumns {
    std::vector<std::string> titles;                               // "Spalte n" descriptions
    std::map<std::string, std::vector<std::string>> massFlowByWrz; // "1.1" -> per column
};

InternaColumns ReadInterna(COrvalinDoc &doc) {
    CAusgabeListe lines;
    int counter = 0;
    doc.BuildInternalValuesTable(lines, counter);
    InternaColumns out;
    std::vector<int> block; // the column numbers of the current block
    std::string wrz;
    for (const auto &l : lines) {
        const std::string label = l->m_Bezeichnung.c_str();
        if (l->m_nArt == AZ_INFO && label.rfind("Spalte ", 0) == 0) {
            EXPECT_EQ(label, "Spalte " + std::to_string(out.titles.size() + 1));
            out.titles.push_back(l->m_Wert1.c_str());
            continue;
        }
        if (l->Wert(1).Left(7) == "Spalte ") {
            block.clear();
            for (int c = 1; c <= 5 && !l->Wert(c).IsEmpty(); ++c)
                block.push_back(std::atoi(l->Wert(c).Mid(7).c_str()));
            continue;
        }
        if (l->m_nArt == AZ_UNTERTITEL) {
            int a = 0, b = 0;
            wrz = std::sscanf(label.c_str(), "FEUERST\xC3\x84TTE (BELEGUNG %d, POSITION %d)", &a, &b) == 2
                      ? std::to_string(a) + "." + std::to_string(b)
                      : std::string();
            continue;
        }
        if (wrz.empty() || label != "tats. Massenstrom")
            continue;
        std::vector<std::string> &values = out.massFlowByWrz[wrz];
        int shown = 0;
        for (size_t k = 0; k < block.size(); ++k) {
            values.resize(static_cast<size_t>(block[k]));
            values[static_cast<size_t>(block[k] - 1)] = l->Wert(static_cast<int>(k) + 1).c_str();
            shown += l->Wert(static_cast<int>(k) + 1).IsEmpty() ? 0 : 1;
        }
        // no value beyond the columns the block heads
        EXPECT_TRUE(l->Wert(static_cast<int>(block.size()) + 1).IsEmpty() || block.size() == 5);
        EXPECT_EQ(shown, static_cast<int>(block.size())) << wrz;
    }
    return out;
}

} // namespace

// Each column of the internal-values table lists the operating state its description names:
// a heat generator's mass flow in a column is the one the result record holds for that state,
// every described column has its values and no values stand under an undescribed column; a
// make-up that keeps heat generators from working alone ("Aus") drops their columns.
TEST(ExampleProjects, TheInternalValuesColumnsAreTheStatesTheyName) {
    Example e("Mehrfachbelegung-3-Feuerstaetten.ov3");
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    for (bool withOff : {false, true}) {
        SCOPED_TRACE(withOff ? "with Aus" : "as shipped");
        if (withOff) {
            // 2.1 does not work alone at full load, 1.1 not alone at minimum load
            doc.AufBauE().m_TabVollEinzel.At(1, 0).SetValue(1);
            doc.AufBauE().m_TabTeilEinzel.At(0, 0).SetValue(1);
        }
        ASSERT_TRUE(CInputCheck::CheckInputs(doc)) << e.Page();
        CMultiCalculation(doc).CalculateMulti();
        ASSERT_TRUE(doc.IsCalculated());
        const CErgebnis_MF *r = doc.SKopf().m_pErgebnisMF.get();
        ASSERT_NE(r, nullptr);
        const InternaColumns t = ReadInterna(doc);
        std::vector<std::string> want = {"Alle Feuerst\xC3\xA4tten bei max. Leistung",
                                         "Alle Feuerst\xC3\xA4tten bei min. Leistung"};
        for (const char *w : {"3.1", "2.1", "1.1"})
            if (!withOff || std::string(w) != "2.1")
                want.push_back(std::string("Feuerst\xC3\xA4tte ") + w + " bei max. Leistung");
        for (const char *w : {"3.1", "2.1", "1.1"})
            if (!withOff || std::string(w) != "1.1")
                want.push_back(std::string("Feuerst\xC3\xA4tte ") + w + " bei min. Leistung");
        want.push_back("Betrieb f\xC3\xBCr Temperaturbedingung");
        EXPECT_EQ(t.titles, want);
        ASSERT_EQ(t.massFlowByWrz.size(), 3u);
        for (const auto &[wrz, values] : t.massFlowByWrz) {
            SCOPED_TRACE(wrz);
            EXPECT_EQ(values.size(), t.titles.size());
            const int row = wrz[0] - '1', col = wrz[2] - '1';
            for (size_t c = 0; c < t.titles.size() && c < values.size(); ++c) {
                const std::string &title = t.titles[c];
                int matrix = -1;
                if (title == want[0])
                    matrix = CErgebnis_MF::MX_ALLE_VOLL;
                else if (title == want[1])
                    matrix = CErgebnis_MF::MX_ALLE_TEIL;
                else if (title == "Feuerst\xC3\xA4tte " + wrz + " bei max. Leistung")
                    matrix = CErgebnis_MF::MX_EINZEL_VOLL;
                else if (title == "Feuerst\xC3\xA4tte " + wrz + " bei min. Leistung")
                    matrix = CErgebnis_MF::MX_EINZEL_TEIL;
                if (matrix < 0)
                    continue;
                SCOPED_TRACE(title);
                const double m = r->GetMatrix(matrix).Cell(row, col).m_dWert[1];
                ASSERT_GT(m, 0.0);
                EXPECT_NEAR(std::atof(values[c].c_str()), m, 0.00006);
            }
        }
    }
}
