// Single-occupancy projects calculated through the document: the load cases reach every
// component, and failures of the chain leave the project uncalculated.
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../components/RohrTestSupport.h"
#include "../document/DocumentTestSupport.h"
#include "En13384Model.h"
#include "calc/CMassnahmenText.h"
#include "calc/COpti_E.h"
#include "calc/CSingleCalculation.h"
#include "components/CErgebnis.h"
#include "components/COberflTemp.h"
#include "model/CAusgabeZeile.h"
#include "model/CRechnen.h"
#include "model/CalcContext.h"
#include "support/DesktopLocale.h"
#include "values/CDatenbank.h"
#include "values/CQuerschnTable.h"
#include "values/DbTestFolder.h"
#include "values/NumericFunctions.h"

using namespace orvtest;

namespace {

// A project of one heat generator, one connecting piece and one chimney section.
struct Project {
    explicit Project(int schornSections = 0) {
        CAufBauE &a = doc.AufBauE();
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
        CWaerme &w = *doc.Waerme().GetAt(0);
        w.m_Brst.SetValue(0);
        w.SetCrossSection(0.15, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
        w.m_M.SetValue(0.02);
        w.m_Tw.SetValue(200.0);
        w.m_CO2.SetValue(9.0);
        w.m_Pw.SetValue(10.0);
        CVerb &v = *doc.Verb().GetAt(0);
        v.m_L.SetValue(2.0);
        v.m_H.SetValue(1.0);
        MakeRound(v, 0.15, 0.001);
        v.m_Wdw.SetValue(0.12);
        v.m_Rauigkeit.SetValue(0.001);
        for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
            CSchorn &s = *doc.Schorn().GetAt(i);
            s.m_L.SetValue(6.0);
            s.m_H.SetValue(6.0);
            MakeRound(s, 0.15, 0.051);
            s.m_Wdw.SetValue(0.5);
            s.m_Rauigkeit.SetValue(0.0015);
        }
    }
    void PartLoad() {
        CWaerme &w = *doc.Waerme().GetAt(0);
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
    p.doc.Waerme().GetAt(0)->m_PuMaxFlag.SetValue(1);
    CSingleCalculation calc(p.doc, p.data);
    calc.CalculateSingle();
    EXPECT_TRUE(p.doc.IsCalculated());
    EXPECT_TRUE(p.env.ui.boxes.empty());
    // cases 1, 129, 2 and 130: four records in each section
    const CVerb &v = *p.doc.Verb().GetAt(0);
    const CSchorn &s = *p.doc.Schorn().GetAt(0);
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
    p.doc.SKopf().SetBranch(&thrower);
    CSingleCalculation calc(p.doc, p.data);
    p.doc.SetCalculated();
    calc.CalculateSingle();
    EXPECT_EQ(thrower.walks, CSingleIteration::kMaxCycles);
    EXPECT_FALSE(p.doc.IsCalculated());
    EXPECT_EQ(g_BerechnungAktuell, 0);
    EXPECT_EQ(p.doc.IsKeineLoesung(), 1);
    ASSERT_EQ(p.env.ui.boxes.size(), 1u);
    EXPECT_NE(p.env.ui.boxes[0].text.Find("keine sichere L"), -1);
    p.doc.SKopf().SetBranch(nullptr);
}

TEST(CSingleCalculation, IntFailureCodeOfAComponentIsCaught) {
    Project p;
    CThrower<int> thrower(1);
    p.doc.SKopf().SetBranch(&thrower);
    CSingleCalculation calc(p.doc, p.data);
    calc.CalculateSingle();
    EXPECT_EQ(thrower.walks, 1);
    EXPECT_FALSE(p.doc.IsCalculated());
    ASSERT_EQ(p.env.ui.boxes.size(), 1u);
    EXPECT_NE(p.env.ui.boxes[0].text.Find("keine rechnerische L"), -1);
    p.doc.SKopf().SetBranch(nullptr);
}

namespace {

// A connecting piece of the air-flue kind whose closed-form step can be run on its own.
class CStepVerb : public CVerb {
public:
    using CRohr::CounterflowClosedFormStep;
};

// A chain part whose walk runs such a step with the given cooling numbers and heat ratio.
class CClosedFormPart : public CThrower<int> {
public:
    CClosedFormPart(double kc, double kcL, double ratio)
        : CThrower<int>(0), m_kc(kc), m_kcL(kcL), m_ratio(ratio) {}
    CAbgasZustand *Calculate(const CAbgasZustand *, short, short, const CAbgasZustand *, int) override {
        ++walks;
        CStepVerb verb;
        CRechnen rec;
        rec.m_Abkuehlzahl.SetValue(m_kc);
        rec.m_AbkuehlzahlL.SetValue(m_kcL);
        rec.m_WaermeVerh.SetValue(m_ratio);
        verb.CounterflowClosedFormStep(rec, 20.0, 150.0, 40.0, 0, 0);
        throw 1; // a finite step: the run still ends here, without a cause named
    }

private:
    double m_kc, m_kcL, m_ratio;
};

} // namespace

TEST(CSingleCalculation, NoSolutionNamesTheSectionAndTheTemperatureWithoutAFiniteValue) {
    // K_c = 2, K_cL = 0 and R = 2 leave the closed form's denominator
    // (2 + K_c)(2 - K_cL) - 2 K_c R = 8 - 8 = 0: the outlet temperature has no finite value
    for (const bool degenerate : {true, false}) {
        SCOPED_TRACE(degenerate ? "no finite value" : "finite twin");
        Project p;
        // the twin: K_c = K_cL = 0.1 and R = 1 give about 139 °C at the outlet
        CClosedFormPart part(degenerate ? 2.0 : 0.1, degenerate ? 0.0 : 0.1, degenerate ? 2.0 : 1.0);
        p.doc.SKopf().SetBranch(&part);
        CSingleCalculation(p.doc, p.data).CalculateSingle();
        p.doc.SKopf().SetBranch(nullptr);
        EXPECT_FALSE(p.doc.IsCalculated());
        ASSERT_EQ(p.env.ui.boxes.size(), 1u);
        const CString text = p.env.ui.boxes[0].text;
        EXPECT_EQ(text.Find("Für die eingegebene Anlage wird keine rechnerische Lösung gefunden."), 0)
            << text.c_str();
        EXPECT_EQ(
            text.Find(
                "\n\nVerbindungsstück: keine endliche Lösung für die Abgastemperatur am Austritt (Abgas am "
                "Eintritt 150.0 °C, Verbrennungsluft 40.0 °C)") > 0,
            degenerate)
            << text.c_str();
        EXPECT_EQ(TakeKeineLoesungUrsache(), "");
    }
}

TEST(CSingleCalculation, FanMeasureMarksEveryHeatGenerator) {
    Project p;
    p.data.opti = std::make_unique<COpti_E>();
    p.data.opti->m_Flag[OPTI_SAUGER] = 1;
    p.doc.SetOptimierung(true);
    CRecordingView view;
    p.doc.AddView(&view);
    CSingleCalculation(p.doc, p.data).CalculateSingle();
    EXPECT_EQ(p.doc.Waerme().GetAt(0)->m_SaugerBetrieb, 1);
    EXPECT_EQ(p.doc.Sauger().m_Merker1, 0);
    EXPECT_EQ(p.doc.IsOptimierung(), 0);
    EXPECT_EQ(p.data.opti->m_Flag[OPTI_SAUGER], -1); // a measure acts on one recalculation
    EXPECT_EQ(view.commands, (std::vector<int>{ID_RAUCHSAUGER}));
    p.doc.RemoveView(&view);
}

// The fan confirmed on the fan page asks for a calculation of its own: that run keeps the fan
// with its data although the measure that brought the page has been used up, and judges it
// on what the run lacks ("Förderdruck" 60 Pa: P_Z < P_Ze). A fan that delivers the lack
// covers it: every record's draught becomes its requirement and the project passes. One that
// falls short of it never enters the project: the user is told, the fan goes and the project
// is calculated again without one. A fan switched off on the page, or any other run without
// the measure, starts from a new fan and keeps the run's own results.
TEST(CSingleCalculation, TheRunAConfirmedFanPageAsksForKeepsTheFanThatCoversItsLack) {
    struct Case {
        const char *what;
        bool answered;
        int merker1;
        double curve; // Pa the fan's flat curve gives at the curves' density
        bool kept;
        bool covered;
    };
    for (const Case c : {Case{"confirmed with a fan that delivers the lack", true, 0, 1000.0, true, true},
                         Case{"confirmed with a fan short of the lack", true, 0, 1.0, false, false},
                         Case{"confirmed with the fan switched off", true, 1, 1000.0, false, false},
                         Case{"a later run without the measure", false, 0, 1000.0, false, false}}) {
        SCOPED_TRACE(c.what);
        Project p;
        p.doc.Waerme().GetAt(0)->m_Pw.SetValue(60.0);
        p.data.opti = std::make_unique<COpti_E>();
        p.data.opti->m_Flag[OPTI_SAUGER] = 1;
        CRecordingView view;
        p.doc.AddView(&view);
        CSingleCalculation(p.doc, p.data).CalculateSingle();
        ASSERT_EQ(view.commands, (std::vector<int>{ID_RAUCHSAUGER}));
        const CErgebnis own = *p.doc.SKopf().m_Ergebnisse.GetAt(0);
        ASSERT_LT(own.m_Pz, own.m_Pze);
        CSauger &fan = p.doc.Sauger();
        fan.m_KD.SetValue(c.curve);
        fan.m_VolMax.SetValue(100000.0);
        fan.SetOwnerStatus(VRQ_OK);
        fan.m_Merker1 = c.merker1;
        p.doc.SetFanPageAnswered(c.answered);
        p.env.ui.boxes.clear();
        CSingleCalculation(p.doc, p.data).CalculateSingle();
        EXPECT_EQ(fan.m_KD.GetValue() == c.curve, c.kept);
        EXPECT_EQ(fan.m_Merker1, c.kept ? 0 : 1);
        EXPECT_EQ(p.doc.Waerme().GetAt(0)->m_SaugerBetrieb, c.answered && c.merker1 == 0 ? 1 : 0);
        const bool refused = c.answered && c.merker1 == 0 && !c.kept;
        EXPECT_EQ(p.env.ui.boxes.size(), refused ? 1u : 0u);
        if (refused) {
            EXPECT_NE(p.env.ui.boxes[0].text.Find("kann nicht eingesetzt"), -1)
                << p.env.ui.boxes[0].text.str();
        }
        // the page is not asked for again; a refused fan asks for the run without it
        EXPECT_EQ(view.commands, refused ? (std::vector<int>{ID_RAUCHSAUGER, ID_BERECHNUNG})
                                         : (std::vector<int>{ID_RAUCHSAUGER}));
        EXPECT_EQ(p.doc.IsCalculated(), !refused);
        const CErgebnis &full = *p.doc.SKopf().m_Ergebnisse.GetAt(0);
        EXPECT_DOUBLE_EQ(full.m_Pze, own.m_Pze);
        EXPECT_DOUBLE_EQ(full.m_Pz, c.covered ? own.m_Pze : own.m_Pz);
        EXPECT_EQ(full.m_Bedingung[BED_DRUCK] != 0, c.covered);
        if (c.covered) {
            // the fan asks what the run lacks, as its sheet and the sketch print it
            EXPECT_NEAR(fan.m_Zugbedarf.GetValue(), own.m_Pze - own.m_Pz, 0.005);
        }
        p.doc.SetFanPageAnswered(false);
        p.doc.RemoveView(&view);
    }
}

// "Förderdruck" 200 Pa, the fan measure, the fan page: it asks what the run lacks,
// P_Ze − P_Z, and a fan that delivers it is confirmed; opened again it asks the same. Then
// 60 Pa and the fan measure again: the page asks what that run lacks, 140 Pa less, since the
// appliance's draught requirement P_W enters P_Ze alone and the draught P_Z does not depend on
// it. A fan that delivers only the 60 Pa run's lack is taken.
TEST(CSingleCalculation, TheFanPageAsksWhatTheRunOfTheInputAsItIsNowLacks) {
    Project p;
    p.data.opti = std::make_unique<COpti_E>();
    CRecordingView view;
    p.doc.AddView(&view);
    auto run = [&](double pw) {
        p.doc.Waerme().GetAt(0)->m_Pw.SetValue(pw);
        p.doc.SetModifiedFlag(true);
        p.data.opti->m_Flag[OPTI_SAUGER] = 1;
        view.commands.clear();
        CSingleCalculation(p.doc, p.data).CalculateSingle();
        EXPECT_TRUE(p.doc.IsCalculated());
        EXPECT_EQ(view.commands, (std::vector<int>{ID_RAUCHSAUGER}));
        const CErgebnis &full = *p.doc.SKopf().m_Ergebnisse.GetAt(p.doc.SKopf().FindErgebnis(LF_VOLLLAST));
        return std::array<double, 2>{full.m_Pz, full.m_Pze};
    };
    auto page = [&]() {
        int id = 0;
        std::unique_ptr<CSauger> f = p.doc.CreateSaugerPage(&id);
        f->CalcOperatingPoint();
        return f;
    };
    // a fan whose flat curve gives the requirement and 5 Pa more at the curves' density
    auto confirm = [&](CSauger &f) {
        f.m_KD.SetValue((f.m_Zugbedarf.GetValue() + 5.0) * 1.2 / f.m_RhoAustritt.GetValue());
        f.m_VolMax.SetValue(100000.0);
        f.m_Merker1 = 0;
        f.SetOwnerStatus(VRQ_OK);
        ASSERT_TRUE(f.CoversDraught());
        p.doc.TakeOverSauger(f, 1);
    };

    const auto [pz200, pze200] = run(200.0);
    ASSERT_LT(pz200, pze200);
    std::unique_ptr<CSauger> f = page();
    const double asked200 = f->m_Zugbedarf.GetValue();
    EXPECT_NEAR(asked200, pze200 - pz200, 0.005);
    confirm(*f);
    auto pressureMet = [&]() {
        return p.doc.SKopf()
                   .m_Ergebnisse.GetAt(p.doc.SKopf().FindErgebnis(LF_VOLLLAST))
                   ->m_Bedingung[BED_DRUCK] != 0;
    };
    ASSERT_TRUE(pressureMet()) << "the fan covers the lack";
    EXPECT_DOUBLE_EQ(page()->m_Zugbedarf.GetValue(), asked200) << "opened again on the covered results";

    const auto [pz60, pze60] = run(60.0);
    ASSERT_FALSE(pressureMet());
    EXPECT_NEAR(pz60, pz200, 1e-6);
    EXPECT_NEAR(pze200 - pze60, 140.0, 1e-6);
    f = page();
    EXPECT_NEAR(f->m_Zugbedarf.GetValue(), pze60 - pz60, 0.005) << "the 200 Pa run's lack carried over";
    EXPECT_NEAR(asked200 - f->m_Zugbedarf.GetValue(), 140.0, 0.011);
    confirm(*f);
    EXPECT_TRUE(pressureMet());
    EXPECT_EQ(p.doc.Sauger().m_Merker1, 0);
    p.doc.RemoveView(&view);
}

namespace {

// "Förderdruck" 60 Pa calculated with the fan measure chosen: the run that shows the fan page.
void CalculateAt60WithTheFanMeasure(Project &p) {
    p.doc.Waerme().GetAt(0)->m_Pw.SetValue(60.0);
    p.data.opti = std::make_unique<COpti_E>();
    p.data.opti->m_Flag[OPTI_SAUGER] = 1;
    CSingleCalculation(p.doc, p.data).CalculateSingle();
}

// The fan page as the view opens it, at its operating point.
std::unique_ptr<CSauger> FanPageOf(COrvalinDoc &doc) {
    int id = 0;
    std::unique_ptr<CSauger> f = doc.CreateSaugerPage(&id);
    f->CalcOperatingPoint();
    return f;
}

} // namespace

// A fan confirmed at "Förderdruck" 60 Pa covers that run's lack: the head's records read no
// lack any more. P_W is then changed before any calculation, to 100 Pa, or to 100 and back to
// 60 Pa in two visits of the appliance. The fan page opened on the uncalculated project asks
// what the input as it is now lacks, the 60 Pa run's lack plus what P_W rose by (P_W enters
// P_Ze alone, the draught P_Z does not depend on it), never the 0 the covered records read.
// Its "Weiter" asks for a run, which ends covered by a fan that delivers that lack, the fan
// asking it as its sheet and the sketch print it. A fan that falls short of it, confirmed
// before and offered again on the page, never stays: the run asked for is the chimney's own.
// Where the user's new fan falls short but the fan confirmed before delivers the new lack,
// that one stays.
TEST(CSingleCalculation, TheFanPageOnAnUncalculatedProjectAsksTheLackOfTheInputAsItIsNow) {
    struct Case {
        const char *what;
        std::vector<double> visits; // P_W entered in each visit of the appliance, Pa
        double beyond;              // what the confirmed fan delivers beyond the 60 Pa lack, Pa
        bool userShort;             // the user types a fan on the page that delivers nothing
        bool covered;               // the run asked for ends with the fan's cover
    };
    const Case cases[] = {
        {"100", {100.0}, 50.0, false, true},
        {"100 then 60", {100.0, 60.0}, 50.0, false, true},
        {"100 with the fan confirmed before short of it", {100.0}, 20.0, false, false},
        {"100 with a new fan short of it and the one before delivering it", {100.0}, 50.0, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Project p;
        CSingleCalculation::Install();
        struct Uninstall {
            ~Uninstall() { COrvalinDoc::SetSinglePassHandler(nullptr); }
        } uninstall;
        CRecordingView view;
        p.doc.AddView(&view);
        CWaerme &w = *p.doc.Waerme().GetAt(0);
        CalculateAt60WithTheFanMeasure(p);
        ASSERT_TRUE(p.doc.IsCalculated());
        const CErgebnis own60 = *p.doc.SKopf().m_Ergebnisse.GetAt(p.doc.SKopf().FindErgebnis(LF_VOLLLAST));
        const double lack60 = own60.m_Pze - own60.m_Pz;
        ASSERT_GT(lack60, 1.0);
        auto page = [&]() { return FanPageOf(p.doc); };
        std::unique_ptr<CSauger> f = page();
        EXPECT_NEAR(f->m_Zugbedarf.GetValue(), lack60, 0.005);
        // a flat curve at the curves' density
        f->m_KD.SetValue((lack60 + c.beyond) * 1.2 / f->m_RhoAustritt.GetValue());
        f->m_VolMax.SetValue(100000.0);
        f->m_Merker1 = 0;
        f->SetOwnerStatus(VRQ_OK);
        p.doc.TakeOverSauger(*f, 1);
        ASSERT_TRUE(p.doc.IsCalculated());
        const CErgebnis &covered = *p.doc.SKopf().m_Ergebnisse.GetAt(0);
        ASSERT_DOUBLE_EQ(covered.m_Pz, covered.m_Pze) << "the fan covers the 60 Pa run's lack";
        const double curve = p.doc.Sauger().m_KD.GetValue();

        for (const double pw : c.visits) {
            w.m_Pw.SetValue(pw);
            p.doc.SetModifiedFlag(true);
        }
        ASSERT_FALSE(p.doc.IsCalculated());
        const double lackNow = lack60 + c.visits.back() - 60.0;
        f = page();
        EXPECT_NEAR(f->m_Zugbedarf.GetValue(), lackNow, 0.011) << "the page asks the lack of earlier results";
        EXPECT_FALSE(p.doc.IsCalculated()) << "the page calculated the project";
        if (c.userShort)
            f->m_KD.SetValue(0.0);
        view.commands.clear();
        p.env.ui.boxes.clear();
        p.doc.TakeOverSauger(*f, 1);
        // "Weiter" on the uncalculated project asks for a run; the view runs it
        ASSERT_EQ(view.commands, (std::vector<int>{ID_BERECHNUNG}));
        ASSERT_TRUE(p.doc.IsFanPageAnswered());
        CSingleCalculation(p.doc, p.data).CalculateSingle();
        p.doc.SetFanPageAnswered(false);
        EXPECT_TRUE(p.env.ui.boxes.empty()) << p.env.ui.boxes[0].text.str();
        EXPECT_EQ(view.commands.size(), 1u) << "the run asked for another";
        ASSERT_TRUE(p.doc.IsCalculated());
        const CErgebnis &full = *p.doc.SKopf().m_Ergebnisse.GetAt(p.doc.SKopf().FindErgebnis(LF_VOLLLAST));
        EXPECT_NEAR(full.m_Pze - own60.m_Pze, c.visits.back() - 60.0, 1e-6);
        EXPECT_EQ(full.m_Bedingung[BED_DRUCK] != 0, c.covered);
        EXPECT_EQ(p.doc.Sauger().m_Merker1, c.covered ? 0 : 1) << "the fan in use";
        if (c.covered) {
            EXPECT_DOUBLE_EQ(full.m_Pz, full.m_Pze);
            EXPECT_DOUBLE_EQ(p.doc.Sauger().m_KD.GetValue(), curve) << "the fan that covers it";
            EXPECT_NEAR(p.doc.Sauger().m_Zugbedarf.GetValue(), lackNow, 0.011) << "the sheet's requirement";
        } else {
            EXPECT_NEAR(full.m_Pz, own60.m_Pz, 1e-6) << "the chimney's own draught";
        }
        p.doc.RemoveView(&view);
    }
}

// A fan confirmed at "Förderdruck" 60 Pa covers that run's lack. The input then changes so
// that no pass solves it (a part of the chain gives up, as a component without a finite result
// does), and the fan page opened before any calculation is confirmed. The run its "Weiter" asks
// for finds no solution and says so once: the project stays uncalculated, and the fan is not
// judged on that run, neither taken as covering a lack (which would declare the project
// calculated) nor refused (which would drop the fan confirmed before).
TEST(CSingleCalculation, TheRunAConfirmedFanPageAsksForThatFindsNoSolutionStaysUncalculated) {
    Project p;
    COrvalinDoc::SetSinglePassHandler(nullptr);
    CRecordingView view;
    p.doc.AddView(&view);
    CWaerme &w = *p.doc.Waerme().GetAt(0);
    CalculateAt60WithTheFanMeasure(p);
    ASSERT_TRUE(p.doc.IsCalculated());
    auto page = [&]() { return FanPageOf(p.doc); };
    std::unique_ptr<CSauger> f = page();
    ASSERT_GT(f->m_Zugbedarf.GetValue(), 1.0);
    f->m_KD.SetValue((f->m_Zugbedarf.GetValue() + 50.0) * 1.2 / f->m_RhoAustritt.GetValue());
    f->m_VolMax.SetValue(100000.0);
    f->m_Merker1 = 0;
    f->SetOwnerStatus(VRQ_OK);
    p.doc.TakeOverSauger(*f, 1);
    ASSERT_TRUE(p.doc.IsCalculated());
    ASSERT_EQ(p.doc.Sauger().m_Merker1, 0);
    const double curve = p.doc.Sauger().m_KD.GetValue();

    w.m_Pw.SetValue(100.0);
    p.doc.SetModifiedFlag(true);
    f = page();
    view.commands.clear();
    p.doc.TakeOverSauger(*f, 1);
    ASSERT_EQ(view.commands, (std::vector<int>{ID_BERECHNUNG}));
    ASSERT_TRUE(p.doc.IsFanPageAnswered());
    CThrower<int> thrower(1);
    p.doc.SKopf().SetBranch(&thrower);
    p.env.ui.boxes.clear();
    CSingleCalculation(p.doc, p.data).CalculateSingle();
    p.doc.SKopf().SetBranch(nullptr);
    p.doc.SetFanPageAnswered(false);
    EXPECT_EQ(thrower.walks, 1);
    EXPECT_FALSE(p.doc.IsCalculated()) << "a run without a solution reads as calculated";
    EXPECT_EQ(g_BerechnungAktuell, 0);
    ASSERT_EQ(p.env.ui.boxes.size(), 1u);
    EXPECT_NE(p.env.ui.boxes[0].text.Find("keine rechnerische L"), -1) << p.env.ui.boxes[0].text.str();
    EXPECT_EQ(p.doc.Sauger().m_Merker1, 0) << "the fan confirmed before went";
    EXPECT_DOUBLE_EQ(p.doc.Sauger().m_KD.GetValue(), curve);
    EXPECT_EQ(view.commands.size(), 1u) << "the failed run asked for another";
    p.doc.RemoveView(&view);
}

// A run at "Förderdruck" 60 Pa leaves its records with a lack of draught; the input then
// changes and cannot be solved (the pass the page makes on a copy gives up). The page opened on
// the uncalculated project asks the fan nothing, never the lack of the earlier input's
// records; the project keeps those records.
TEST(CSingleCalculation, TheFanPageOfAnUncalculatedInputWithoutASolutionAsksNothing) {
    Project p;
    CWaerme &w = *p.doc.Waerme().GetAt(0);
    w.m_Pw.SetValue(60.0);
    CSingleCalculation(p.doc, p.data).CalculateSingle();
    ASSERT_TRUE(p.doc.IsCalculated());
    const CErgebnis own = *p.doc.SKopf().m_Ergebnisse.GetAt(p.doc.SKopf().FindErgebnis(LF_VOLLLAST));
    ASSERT_GT(own.m_Pze - own.m_Pz, 1.0);
    int id = 0;
    ASSERT_NEAR(p.doc.CreateSaugerPage(&id)->m_PVerfuegbar, own.m_Pz - own.m_Pze, 0.005);

    w.m_Pw.SetValue(100.0);
    p.doc.SetModifiedFlag(true);
    static int passes = 0;
    passes = 0;
    COrvalinDoc::SetSinglePassHandler([](COrvalinDoc &) {
        ++passes;
        throw 1;
    });
    const std::unique_ptr<CSauger> page = p.doc.CreateSaugerPage(&id);
    COrvalinDoc::SetSinglePassHandler(nullptr);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(page->m_PVerfuegbar, 0.0) << "the page asks the earlier input's lack";
    EXPECT_FALSE(p.doc.IsCalculated());
    const CErgebnis &kept = *p.doc.SKopf().m_Ergebnisse.GetAt(p.doc.SKopf().FindErgebnis(LF_VOLLLAST));
    EXPECT_DOUBLE_EQ(kept.m_Pze, own.m_Pze) << "the project's records changed";
}

TEST(CSingleCalculation, FanPageFindsAFullLoadResultThroughTheInstalledPass) {
    Project p;
    int dialog = 0;
    COrvalinDoc::SetSinglePassHandler(nullptr);
    p.doc.CreateSaugerPage(&dialog);
    EXPECT_EQ(p.doc.Verb().GetAt(0)->GetRechnenCount(), 0);
    CSingleCalculation::Install();
    p.doc.CreateSaugerPage(&dialog);
    COrvalinDoc::SetSinglePassHandler(nullptr);
    EXPECT_GT(p.doc.Verb().GetAt(0)->GetRechnenCount(), 0);
}
// ---------------------------------------------------------------- whole projects against the standard
// The expected numbers are printed by tests/data/calc/single_projects.py.

namespace {

// Zone temperatures of the temperature condition: room 20 °C, warm 15, cold 5, outlet -5
// (dry) or 0 (wet).
void ZoneTemperatures(CGrunddaten &gd) {
    for (int i = 0; i < GD_SETS; ++i) {
        gd.m_Tub[i].SetValue(20.0);
        gd.m_Tuh[i].SetValue(15.0);
        gd.m_Tuu[i].SetValue(5.0);
        gd.m_Tuu_f[i].SetValue(5.0);
        gd.m_Tuo[i].SetValue(-5.0);
        gd.m_Tuo_f[i].SetValue(0.0);
        gd.m_Tul[i].SetValue(-5.0);
        gd.m_Tul_f[i].SetValue(-5.0);
    }
}

void Fitting(CRohr &r, double zeta) {
    CZetaEintrag &e = r.m_Zeta.Eintrag(0);
    e.m_Text.SetValue("Bogen");
    e.m_Anzahl.SetValue(1);
    e.m_Zeta.SetValue(zeta);
}

// One load of a project as the script works it out: outlet temperatures of the connecting
// piece and the chimney in the temperature (T) and pressure (P) condition, the inner-wall
// temperature at the outlet and its limit, P_Z and P_Ze (at positive pressure P_ZO and P_ZOe)
// and the two verdicts.
struct Load {
    int run;
    short code;
    double vToT, vToP, sToT, sToP, tiob, tg, pz, pze;
    bool pressureOk, temperatureOk;
};

void ExpectAgrees(COrvalinDoc &doc, const Load &l, bool overpressure) {
    SCOPED_TRACE(l.run);
    const CVerb &v = *doc.Verb().GetAt(0);
    const CSchorn &s = *doc.Schorn().GetAt(0);
    EXPECT_NEAR(v.GetRechnenV(l.run)->m_To.GetValue(), l.vToT, 0.2);
    EXPECT_NEAR(v.GetRechnenS(l.run)->m_To.GetValue(), l.vToP, 0.2);
    EXPECT_NEAR(s.GetRechnenV(l.run)->m_To.GetValue(), l.sToT, 0.2);
    EXPECT_NEAR(s.GetRechnenS(l.run)->m_To.GetValue(), l.sToP, 0.2);
    ASSERT_LT(l.run, doc.SKopf().m_Ergebnisse.GetSize());
    const CErgebnis &r = *doc.SKopf().m_Ergebnisse.GetAt(l.run);
    EXPECT_EQ(r.m_Lastfall, l.code);
    EXPECT_NEAR(r.m_Tob, l.sToT, 0.2);
    EXPECT_NEAR(r.m_Tiob, l.tiob, 0.2);
    EXPECT_NEAR(r.m_Tg, l.tg, 0.2);
    // the head keeps positive pressures as negative draughts: Pz = -P_ZO, Pze = -P_ZOe
    const double sign = overpressure ? -1.0 : 1.0;
    EXPECT_NEAR(sign * r.m_Pz, l.pz, 0.1);
    EXPECT_NEAR(sign * r.m_Pze, l.pze, 0.1);
    EXPECT_EQ(r.m_Bedingung[BED_DRUCK] != 0, l.pressureOk);
    EXPECT_EQ(r.m_Bedingung[BED_TEMPERATUR] != 0, l.temperatureOk);
}

// The figures the detailed listing prints under a label, one per record of the head.
std::vector<double> Listed(COrvalinDoc &doc, const char *label) {
    CAusgabeListe lines;
    int counter = 0;
    doc.SKopf().AddResultLinesTree(lines, counter);
    std::vector<double> figures;
    for (int i = 0; i < lines.GetSize(); ++i) {
        if (lines[i]->m_Bezeichnung != label)
            continue;
        CString text = lines[i]->m_Wert1;
        text.Trim();
        text.Replace(",", ".");
        figures.push_back(std::stod(text.c_str()));
    }
    return figures;
}

// The detailed listing of each load prints the pressures at the flue-gas inlet as the standard
// names them: the draught P_Z and the draught needed P_Ze, or at positive pressure the pressure
// P_ZO and the largest permitted P_ZOe, each with the sign of the standard's figure.
template <size_t N> void ExpectListed(COrvalinDoc &doc, const Load (&loads)[N], bool overpressure) {
    const std::vector<double> pz =
        Listed(doc, overpressure ? "Überdruck Abgaseinführung :" : "Unterdruck Abgaseinführung :");
    const std::vector<double> pze = Listed(doc, overpressure ? "vorhand. Überdruck Abgaseinführung :"
                                                             : "notw. Unterdruck Abgaseinführung :");
    ASSERT_EQ(pz.size(), N);
    ASSERT_EQ(pze.size(), N);
    for (size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(loads[i].run);
        EXPECT_NEAR(pz[i], loads[i].pz, 0.1);
        EXPECT_NEAR(pze[i], loads[i].pze, 0.1);
    }
}

} // namespace

TEST(CSingleCalculation, GasBoilerAtNegativePressureWithADryChimney) {
    Project p;
    p.PartLoad();
    p.doc.Waerme().GetAt(0)->m_Tw_TL.SetValue(130.0);
    ZoneTemperatures(p.doc.AufBauE().GetGrunddaten());
    Fitting(*p.doc.Verb().GetAt(0), 0.5);
    CSingleCalculation(p.doc, p.data).CalculateSingle();
    ASSERT_TRUE(p.doc.IsCalculated());
    ASSERT_EQ(p.doc.SKopf().m_Ergebnisse.GetSize(), 2);
    const Load loads[] = {
        {0, 1, 179.4774, 170.4431, 150.7855, 127.2071, 116.4826, 60.5107, 20.4254, 7.0621, true, true},
        // part load: the inner wall at the outlet stays below the limit
        {1, 2, 112.2477, 106.7497, 86.5605, 71.7201, 53.6842, 56.3862, 14.4591, 2.1674, true, false},
    };
    for (const Load &l : loads)
        ExpectAgrees(p.doc, l, false);
    ExpectListed(p.doc, loads, false);
    EXPECT_FALSE(p.doc.SKopf().AllConditionsMet());
}

TEST(CSingleCalculation, CondensingBoilerAtPositivePressureWithAWetChimney) {
    Project p;
    CAufBauE &a = p.doc.AufBauE();
    a.m_Druck.SetValue(1);
    a.m_Feuchte.SetValue(1);
    p.doc.SetWrzModeFlag(true);
    ZoneTemperatures(a.GetGrunddaten());
    CWaerme &w = *p.doc.Waerme().GetAt(0);
    w.SetCrossSection(0.10, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
    w.m_M.SetValue(0.011);
    w.m_Tw.SetValue(60.0);
    w.m_CO2.SetValue(9.5);
    w.m_Pw.SetValue(-50.0);
    w.m_Pwo.SetValue(50.0);
    w.m_Teillast.SetValue(1);
    w.m_M_TL.SetValue(0.003);
    w.m_Tw_TL.SetValue(45.0);
    w.m_CO2_TL.SetValue(8.5);
    w.m_Pw_TL.SetValue(-20.0);
    w.m_Pwo_TL.SetValue(20.0);
    CVerb &v = *p.doc.Verb().GetAt(0);
    v.m_L.SetValue(1.5);
    v.m_H.SetValue(0.5);
    MakeRound(v, 0.10, 0.002);
    v.m_Wdw.SetValue(0.01);
    v.m_Rauigkeit.SetValue(0.0001);
    Fitting(v, 1.0);
    CSchorn &s = *p.doc.Schorn().GetAt(0);
    s.m_L.SetValue(8.0);
    s.m_H.SetValue(8.0);
    MakeRound(s, 0.10, 0.002);
    s.m_Wdw.SetValue(0.01);
    s.m_Rauigkeit.SetValue(0.0001);
    CSingleCalculation(p.doc, p.data).CalculateSingle();
    ASSERT_TRUE(p.doc.IsCalculated());
    ASSERT_EQ(p.doc.SKopf().m_Ergebnisse.GetSize(), 2);
    const Load loads[] = {
        {0, 1, 53.9592, 51.3379, 34.8470, 27.5606, 15.4292, 0.0, -5.5524, 48.5445, true, true},
        {1, 2, 38.0823, 35.6724, 23.4607, 18.0723, 5.6899, 0.0, -5.2649, 20.4318, true, true},
    };
    for (const Load &l : loads)
        ExpectAgrees(p.doc, l, true);
    ExpectListed(p.doc, loads, true);
    EXPECT_TRUE(p.doc.SKopf().AllConditionsMet());
}

// ---------------------------------------------------------------- optimisation over the table

TEST(CSingleCalculation, OptimisationOverThreeTableSizes) {
    Project p;
    ZoneTemperatures(p.doc.AufBauE().GetGrunddaten());
    DbTestFolder folder;
    CDatenbank db;
    db.OpenAll();
    CRohr::SetTables(db.QUERSCHN.get(), db.BAUART.get());
    for (double d : {0.18, 0.13, 0.15})
        AddRecord(*db.QUERSCHN, {{"SYSNR", "51701"},
                                 {"QFORM", "0"},
                                 {"WEITE1", CString::Formatted("%g", d).c_str()},
                                 {"WEITE2", "0"},
                                 {"WA", "0.001"},
                                 {"QFORM_S", "0"},
                                 {"W1_S", CString::Formatted("%g", d + 0.1).c_str()},
                                 {"W2_S", "0"},
                                 {"WA_S", "0.02"}});
    CSchorn &s = *p.doc.Schorn().GetAt(0);
    s.m_Wand.m_Schicht[0].m_nSysNr = 51701;
    s.m_Dh.SetValue(0.2); // the user's own size
    p.doc.SetOptimierung(true);
    CSingleCalculation(p.doc, p.data).CalculateSingle();
    CRohr::SetTables(nullptr, nullptr);

    // one candidate per size from the smallest up; the run stops at the largest
    ASSERT_EQ(p.data.candidates.size(), 3u);
    ASSERT_EQ(p.data.candidateSizes.size(), 3u);
    const double sizes[] = {0.13, 0.15, 0.18};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(p.data.candidateSizes[i].d, sizes[i], 1e-9) << i;
        for (const auto &r : p.data.candidates[i])
            EXPECT_NEAR(r->m_OptMasse[0], sizes[i], 1e-9) << i;
    }
    EXPECT_TRUE(p.doc.IsCalculated());
    EXPECT_EQ(p.doc.IsOptimierung(), 1); // the view offers the candidates
}

TEST(CSingleCalculation, AnOptimisationWithoutAPassingSizeSaysSoAndNamesTheConditionAtTheLargestSize) {
    for (const std::string &locale : orvtest::kDesktopLocales) {
        SCOPED_TRACE(locale);
        orvtest::ScopedDesktopLocale desktop(locale);
        if (!desktop.Available())
            continue;
        const bool german = locale != "C";
        // the gas boiler whose part load leaves the inner wall at the outlet below the limit at
        // 0.15 m; a wider flue only cools the slower gas more
        Project p;
        p.PartLoad();
        p.doc.Waerme().GetAt(0)->m_Tw_TL.SetValue(130.0);
        ZoneTemperatures(p.doc.AufBauE().GetGrunddaten());
        Fitting(*p.doc.Verb().GetAt(0), 0.5);
        DbTestFolder folder;
        CDatenbank db;
        db.OpenAll();
        CRohr::SetTables(db.QUERSCHN.get(), db.BAUART.get());
        for (const char *d : {"0.15", "0.18", "0.20"})
            AddRecord(*db.QUERSCHN, {{"SYSNR", "51701"}, {"QFORM", "0"}, {"WEITE1", d}, {"WEITE2", "0"}});
        p.doc.Schorn().GetAt(0)->m_Wand.m_Schicht[0].m_nSysNr = 51701;
        p.doc.SetOptimierung(true);
        CSingleCalculation(p.doc, p.data).CalculateSingle();
        CRohr::SetTables(nullptr, nullptr);

        ASSERT_EQ(p.data.candidateSizes.size(), 3u);
        EXPECT_NEAR(p.data.candidateSizes.back().d, 0.20, 1e-9);
        // the user's own size is back, and the user is told why none of the sizes serves
        EXPECT_DOUBLE_EQ(p.doc.Schorn().GetAt(0)->m_Dh.GetValue(), 0.15);
        ASSERT_EQ(folder.ui.boxes.size(), 1u);
        const CString text = folder.ui.boxes.front().text;
        EXPECT_NE(text.Find("keinen Querschnitt gefunden"), -1) << text.c_str();
        // the size with the separator of the value texts beside the message
        EXPECT_NE(text.Find(german ? "(rund : 0,200 m) ist nicht erfüllt: Temperaturbedingung (Teillast)."
                                   : "(rund : 0.200 m) ist nicht erfüllt: Temperaturbedingung (Teillast)."),
                  -1)
            << text.c_str();
    }
}

// ---------------------------------------------------------------- surface temperature of a section

TEST(CSingleCalculation, SurfaceTemperatureOfACalculatedSection) {
    Project p;
    ZoneTemperatures(p.doc.AufBauE().GetGrunddaten());
    CSingleCalculation(p.doc, p.data).CalculateSingle();
    ASSERT_TRUE(p.doc.IsCalculated());

    struct Layer {
        int index;
        double thickness, conductivity;
    };
    // flue wall 0.1, insulation 0.5 (two layers), the building wall in one layer (0.2 m²K/W) or
    // in two (0.1 + 0.3): its second layer is the fifth of the build-up and keeps the surface
    // warmer (with 1/α_i near 0.16: 20 + 180 · 0.525 / 1.29 = 93 °C; left out, 61 °C)
    const struct {
        std::vector<Layer> wall;
        double r45;
    } walls[] = {{{{3, 0.16, 0.8}}, 0.2}, {{{3, 0.08, 0.8}, {4, 0.12, 0.4}}, 0.4}};
    for (const auto &w : walls) {
        SCOPED_TRACE(w.wall.size() == 1 ? "four layers" : "five layers");
        COberflTemp check;
        check.SetSection(*p.doc.Schorn().GetAt(0), 0);
        check.m_dTe = 200.0;
        check.m_dTu = 20.0;
        check.m_dAlphaA = 8.0;
        check.m_dDi = 0.15;
        std::vector<Layer> layers = {{0, 0.1, 1.0}, {1, 0.01, 0.04}, {2, 0.01, 0.04}};
        layers.insert(layers.end(), w.wall.begin(), w.wall.end());
        for (const Layer &l : layers) {
            SCHICHT &s = check.m_Wdw.m_Schicht[l.index];
            s.m_Dicke.SetValue(l.thickness);
            s.m_Wlz.SetValue(l.conductivity);
            s.m_nWlzRechnen = 1;
            s.m_nTempAbh = 0;
        }
        check.Calculate();
        EXPECT_NEAR(check.m_dR1, 0.1, 1e-9);
        EXPECT_NEAR(check.m_dR23, 0.5, 1e-9);
        EXPECT_NEAR(check.m_dR45, w.r45, 1e-9);
        // α_i of the flue gas at 200 °C in this section
        EXPECT_GT(check.m_dAlphaI, 1.0);
        EXPECT_LT(check.m_dAlphaI, 50.0);
        const double ts =
            20.0 + 180.0 * (w.r45 + 1.0 / 8.0) / (1.0 / check.m_dAlphaI + 0.1 + 0.5 + w.r45 + 1.0 / 8.0);
        EXPECT_DOUBLE_EQ(check.m_dTo, RoundTo(ts, 1.0));
        // a copy compares equal and calculates the same
        COberflTemp copy;
        copy.CopyFrom(check);
        EXPECT_TRUE(copy == check);
        ASSERT_NE(copy.GetSection(), nullptr);
        EXPECT_NE(dynamic_cast<CSchorn *>(copy.GetSection()), nullptr);
        copy.Calculate();
        EXPECT_DOUBLE_EQ(copy.m_dTo, check.m_dTo);
    }
}

TEST(CSingleCalculation, AllLoadCasesWithASecondaryAirDeviceInTheirOrder) {
    Project p;
    p.PartLoad();
    p.doc.Waerme().GetAt(0)->m_PuMaxFlag.SetValue(1);
    CAufBauE &a = p.doc.AufBauE();
    a.m_Nebenluft.SetValue(1);
    a.m_NebenluftOrt.SetValue(3);
    a.m_AbsSchorn.SetValue(1);
    p.doc.BuildSingleStructure();
    ZoneTemperatures(a.GetGrunddaten());
    for (int i = 0; i < p.doc.Schorn().GetSize(); ++i) {
        CSchorn &s = *p.doc.Schorn().GetAt(i);
        s.m_L.SetValue(5.0);
        s.m_H.SetValue(5.0);
        MakeRound(s, 0.15, 0.051);
        s.m_Wdw.SetValue(0.5);
        s.m_Rauigkeit.SetValue(0.0015);
    }
    p.doc.NebenLuft().ApplyRecommendedGroup();
    p.doc.NebenLuft().m_mNL.SetValue(0.001);
    CSingleCalculation(p.doc, p.data).CalculateSingle();
    ASSERT_TRUE(p.doc.IsCalculated());
    std::vector<int> codes;
    for (int i = 0; i < p.doc.SKopf().m_Ergebnisse.GetSize(); ++i)
        codes.push_back(p.doc.SKopf().m_Ergebnisse.GetAt(i)->m_Lastfall);
    EXPECT_EQ(codes, (std::vector<int>{1, 129, 2, 130, 9, 137, 10, 138}));
    // the secondary-air cases are balanced: the device draws air until Pz meets Pze; the
    // runs of the largest draught are then judged on the boiler's outlet, which gets at least
    // the device's setting of 10 Pa where it tolerates none
    for (int i = 4; i < 8; ++i) {
        const CErgebnis &r = *p.doc.SKopf().m_Ergebnisse.GetAt(i);
        if (r.m_Lastfall & LF_MAX_UNTERDRUCK)
            EXPECT_EQ(r.m_Bedingung[BED_MAXZUG], 0) << r.m_Lastfall;
        else
            EXPECT_NEAR(r.m_Pz, r.m_Pze, 0.01) << r.m_Lastfall;
        EXPECT_LT(r.m_Pz, p.doc.SKopf().m_Ergebnisse.GetAt(i - 4)->m_Pz) << r.m_Lastfall;
    }
    EXPECT_GT(p.doc.NebenLuft().m_mNL.GetValue(), 0.0);
}

TEST(CSingleCalculation, ResultsThatAreNoNumbersNeverMeetTheConditions) {
    // no flue gas at all: the chain divides by the flow and leaves NaN behind (the input
    // check would refuse this project; a caller that skips it must not get a passed verdict)
    Project p;
    p.doc.Waerme().GetAt(0)->m_M.SetValue(0.0);
    CSingleCalculation(p.doc, p.data).CalculateSingle();
    const CTypedObArray<CErgebnis> &results = p.doc.SKopf().m_Ergebnisse;
    ASSERT_GT(results.GetSize(), 0);
    bool anyBroken = false;
    for (int k = 0; k < results.GetSize(); ++k) {
        const CErgebnis &r = *results.GetAt(k);
        SCOPED_TRACE(k);
        const bool pressure = std::isfinite(r.m_Pz) && std::isfinite(r.m_Pze);
        const bool temperature = std::isfinite(r.m_Tiob) && std::isfinite(r.m_Tg);
        anyBroken = anyBroken || !pressure || !temperature;
        if (!pressure) {
            EXPECT_EQ(r.m_Bedingung[BED_DRUCK], 0);
            EXPECT_EQ(r.m_Fkt_p, CString("nein"));
        }
        if (!temperature) {
            EXPECT_EQ(r.m_Bedingung[BED_TEMPERATUR], 0);
        }
        if (!pressure || !temperature) {
            EXPECT_EQ(r.m_Erfuellt, 0);
        }
    }
    EXPECT_TRUE(anyBroken) << "the chain no longer breaks down: choose another fault";
    EXPECT_EQ(p.doc.SKopf().AllConditionsMet(), 0);
}

// ---------------------------------------------------------------- supply air of the installation room

TEST(CSingleCalculation, SupplyDuctLossEntersTheRequiredDraughtAndTurnsTheVerdict) {
    // first without any supply-air draught: the chimney passes with room to spare
    Project p;
    CWaerme &w = *p.doc.Waerme().GetAt(0);
    w.m_LuftAbgas.SetValue(0.9);
    p.doc.AufRaum().m_ZuluftArt.SetValue(ZULUFT_MANUELL);
    p.doc.AufRaum().m_Pl.SetValue(0.0);
    CSingleCalculation(p.doc, p.data).CalculateSingle();
    ASSERT_TRUE(p.doc.IsCalculated());
    const CErgebnis before = *p.doc.SKopf().m_Ergebnisse.GetAt(0);
    EXPECT_EQ(before.m_PB, 0.0);
    EXPECT_EQ(before.m_Bedingung[BED_DRUCK], 1);

    // then the room takes its air through a 1 m duct of 70 mm with fittings of zeta 0.7:
    // 0.018 kg/s of air at 15 °C and 93344.6 Pa
    CVerbLuft &d = p.doc.AufRaum().m_VerbLuft;
    p.doc.AufRaum().m_ZuluftArt.SetValue(ZULUFT_VERBLUFT);
    d.m_Laenge.SetValue(1.0);
    d.m_QForm.SetValue(0);
    d.m_Durchmesser.SetValue(0.07);
    d.m_Rauigkeit.SetValue(0.001);
    d.m_TL.SetValue(15.0);
    d.ComputeCrossSection();
    d.m_Zeta.ClearAll();
    d.m_Zeta.Eintrag(0).m_Anzahl.SetValue(1);
    d.m_Zeta.Eintrag(0).m_Zeta.SetValue(0.7);
    const double pL = 97000.0 * std::exp(-9.81 * 325.0 / (288.0 * 288.15));
    const double rho = pL / (288.0 * 288.15);
    const double area = 3.14159265358979 * 0.07 * 0.07 / 4.0;
    const double v = 0.018 / (area * rho);
    const double eta = 15e-6 + 47e-9 * 15.0 - 20e-12 * 225.0;
    const double psi = en13384::Colebrook(v * 0.07 * rho / eta, 0.07, 0.001);
    const double pB = 1.2 * (psi * 1.0 / 0.07 + 0.7) * rho / 2.0 * v * v;
    ASSERT_GT(pB, 14.0);
    ASSERT_LT(pB, 20.0);
    CSingleCalculation(p.doc, p.data).CalculateSingle();
    ASSERT_TRUE(p.doc.IsCalculated());
    const CErgebnis &after = *p.doc.SKopf().m_Ergebnisse.GetAt(0);
    EXPECT_NEAR(after.m_PB, pB, 0.006);
    EXPECT_NEAR(after.m_Pze - before.m_Pze, pB, 0.006);
    EXPECT_NEAR(after.m_Pz, before.m_Pz, 1e-9);
    // P_Ze now exceeds P_Z: the pressure condition fails; P_Z still covers P_B alone
    EXPECT_LT(after.m_Pz, after.m_Pze);
    EXPECT_EQ(after.m_Bedingung[BED_DRUCK], 0);
    EXPECT_EQ(after.m_Bedingung[BED_MINDRUCK], 1);
    EXPECT_EQ(after.m_Erfuellt, 0);
    EXPECT_FALSE(p.doc.SKopf().AllConditionsMet());
}

// ---------------------------------------------------------------- the largest draught

// The largest draught: outside air at the lowest temperature, each section's surroundings
// those of the temperature condition, no safety margins; the basic data keep their own factors.
TEST(CSingleCalculation, LargestDraughtIsCalculatedWithTheColdestAir) {
    Project p;
    CWaerme &w = *p.doc.Waerme().GetAt(0);
    w.m_PuMaxFlag.SetValue(1);
    w.m_PuMax.SetValue(15.0);
    CGrunddaten &gd = p.doc.AufBauE().GetGrunddaten();
    gd.m_Tl_neb.SetValue(0.0);
    gd.m_T3.SetValue(-15.0);
    gd.m_Se.SetValue(1.5);
    gd.m_Se.SetState(WS_EINGABE);
    gd.m_Sh.SetValue(0.5);
    gd.m_Sh.SetState(WS_PROGRAMM);
    CSingleCalculation(p.doc, p.data).CalculateSingle();
    ASSERT_TRUE(p.doc.IsCalculated());
    ASSERT_EQ(p.doc.SKopf().FindErgebnis(129), 1);
    const CErgebnis &maxPass = *p.doc.SKopf().m_Ergebnisse.GetAt(1);

    // outside air at -15 °C and 325 m, worked by hand
    const double pL = 97000.0 * std::exp(-9.81 * 325.0 / (288.0 * 258.15));
    const double rhoL = pL / (288.0 * 258.15);
    EXPECT_NEAR(maxPass.m_RhoL, rhoL, 1e-9);
    // every section of the pressure condition cools against the surroundings of its
    // temperature condition and draws with the cold outside air, its losses without S_E
    for (const CRohr *r : {static_cast<const CRohr *>(p.doc.Verb().GetAt(0)),
                           static_cast<const CRohr *>(p.doc.Schorn().GetAt(0))}) {
        const CRechnen &rec = *r->GetRechnenS(1);
        const CRechnen &temp = *r->GetRechnenV(1);
        const double te = rec.m_Te.GetValue(), tu = r->m_Tu.GetValue();
        ASSERT_GT(tu, 0.0);
        EXPECT_NEAR(rec.m_To.GetValue(), tu + (te - tu) * std::exp(-rec.m_Abkuehlzahl.GetValue()), 1e-9);
        // S_H = 1: the pressure record transmits heat as the temperature record does
        EXPECT_NEAR(rec.m_k.GetValue(), temp.m_k.GetValue(), 1e-6 * temp.m_k.GetValue());
        EXPECT_NEAR(rec.m_PH.GetValue(), (rhoL - rec.m_Rho.GetValue()) * 9.81 * r->m_H.GetValue(), 1e-9);
        // (the density belongs to the mean temperature of the last round but one: 1/1000 K)
        EXPECT_NEAR(rec.m_Rho.GetValue(), pL / (rec.m_R.GetValue() * (rec.m_Tm.GetValue() + 273.15)), 1e-5);
    }
    EXPECT_DOUBLE_EQ(p.doc.Waerme().GetAt(0)->GetAbgasZustand().m_dTuP, -15.0);
    EXPECT_EQ(gd.m_Se.GetValue(), 1.5);
    EXPECT_EQ(gd.m_Se.GetState(), WS_EINGABE);
    EXPECT_EQ(gd.m_Sh.GetValue(), 0.5);
    EXPECT_EQ(gd.m_Sh.GetState(), WS_PROGRAMM);

    // the ordinary case at the same -15 °C (no wind at the outlet) cools against that air with
    // the safety margins: the largest draught lies above it
    Project q;
    q.doc.AufBauE().GetGrunddaten().m_dTl.SetValue(-15.0);
    CSingleCalculation(q.doc, q.data).CalculateSingle();
    ASSERT_TRUE(q.doc.IsCalculated());
    EXPECT_GT(maxPass.m_Pz, q.doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pz + 1.0);
}

namespace {

// A stand-in for a counter-flow air-flue chain: the state says which air temperature the
// annular gap reached at its top.
class CGapChain : public CThrower<int> {
public:
    CGapChain() : CThrower<int>(0) {}
    CAbgasZustand *Calculate(const CAbgasZustand *, short, short, const CAbgasZustand *, int) override {
        m_state.Reset();
        m_state.m_bGegenstrom = 1;
        m_state.m_bTempOk = m_state.m_bDruckOk = 1;
        m_state.m_Druck.m_dTL = gapTop;
        m_state.m_dMassenstrom1 = 0.01;
        return &m_state;
    }
    double gapTop = 0.0;
    CAbgasZustand m_state;
};

} // namespace

TEST(CSingleCalculation, CounterFlowAirSettlesAtTheOutsideAirOfTheCase) {
    Project p;
    CGrunddaten &gd = p.doc.AufBauE().GetGrunddaten();
    gd.m_T3.SetValue(-15.0);
    gd.CalcAirPressure();
    CGapChain chain;
    p.doc.SKopf().SetBranch(&chain);
    CSingleCalculation calc(p.doc, p.data);
    CCalcContextScope context(LF_VOLLLAST | LF_MAX_UNTERDRUCK, -1);
    gd.SelectAirCase(2);
    chain.gapTop = -15.0;
    EXPECT_NEAR(calc.Walk().dev2, 0.0, 1e-12);
    gd.SelectAirCase(0);
    chain.gapTop = 10.0;
    EXPECT_NEAR(calc.Walk().dev2, -5.0, 1e-12);
    p.doc.SKopf().SetBranch(nullptr);
}

// ---------------------------------------------------------------- the fan case

// The standing fan resists the flow whether or not its sheet prints that resistance: the
// switch "considered" changes nothing of the draught.
TEST(CSingleCalculation, FanCaseTakesTheStandingFansResistanceOffTheDraught) {
    auto fanCase = [](double omega, bool considered) {
        Project p;
        g_BrstTabelle[0].nBrstNr = 0; // natural gas with a burner fan: a fuel of the fan group
        p.doc.Sauger().m_Omega.SetValue(omega);
        p.doc.Sauger().m_MitStillstand.SetValue(considered ? 1 : 0);
        p.data.fanDesign = true;
        CSingleCalculation(p.doc, p.data).CalculateSinglePass();
        EXPECT_EQ(p.doc.SKopf().m_Ergebnisse.GetSize(), 1);
        const CErgebnis &r = *p.doc.SKopf().m_Ergebnisse.GetAt(0);
        EXPECT_EQ(r.m_Lastfall, 65);
        const CRechnen &top = *p.doc.Schorn().GetAt(0)->GetRechnenS(0);
        return std::array<double, 3>{r.m_Pz, top.m_Massenstrom, top.m_RhoA.GetValue()};
    };
    const std::array<double, 3> noFan = fanCase(0.0, true);
    for (bool considered : {false, true}) {
        SCOPED_TRACE(considered);
        const std::array<double, 3> with = fanCase(200000.0, considered);
        // the fan case runs at a fifth of the flue gas: 0.004 kg/s through the fan at the
        // density of the gas leaving the top section
        EXPECT_NEAR(with[1], 0.2 * 0.02, 1e-12);
        const double pFan = 200000.0 * 0.004 * 0.004 / with[2];
        ASSERT_GT(pFan, 1.0);
        EXPECT_NEAR(noFan[0] - with[0], pFan, 1e-9);
    }
}

TEST(CSingleCalculation, SecondaryAirDeviceTakesTheFirstChimneySectionsJunctionAngle) {
    Project p;
    CAufBauE &a = p.doc.AufBauE();
    a.m_Nebenluft.SetValue(1);
    a.m_NebenluftOrt.SetValue(3);
    p.doc.BuildSingleStructure();
    p.doc.Schorn().GetAt(0)->m_Zeta.Eintrag(0).m_Winkel.SetValue(45.0);
    p.doc.NebenLuft().SetWinkel(0.0);
    CSingleCalculation(p.doc, p.data).CalculateSinglePass();
    EXPECT_DOUBLE_EQ(p.doc.NebenLuft().GetWinkel(), 45.0);
}

TEST(CSingleCalculation, TheMeasuresTextNamesTheSectionWhoseWallIsTooColdAtItsExit) {
    // two chimney sections of a manufacturer's system whose sizes the (empty) table lacks;
    // the wall at the exit of the second (number 3 of the text: the sections count from the
    // connecting piece) stays 4 K below the limit of the full-load case, the first's does not
    Project p(1);
    CSingleCalculation(p.doc, p.data).CalculateSingle();
    ASSERT_TRUE(p.doc.IsCalculated());
    for (int i = 0; i < 2; ++i)
        p.doc.Schorn().GetAt(i)->m_HerstellerSys = 7;
    CErgebnis &r = *p.doc.SKopf().m_Ergebnisse.GetAt(0);
    r.m_Tg = 50.0;
    p.doc.Schorn().GetAt(0)->GetRechnenV(0)->m_Tiob.SetValue(60.0);
    p.doc.Schorn().GetAt(1)->GetRechnenV(0)->m_Tiob.SetValue(46.0);
    const CString text = CMassnahmenText::GetMassnahmenTextE(p.doc, p.data, [](int n) {
        return n == 11 ? CString("Abschnitt %d: %.1f K;") : CString::Formatted("T%d;", n);
    });
    EXPECT_NE(text.Find("T15;"), -1) << text.c_str();
    EXPECT_NE(text.Find("Abschnitt 3: -4.0 K;"), -1) << text.c_str();
}

TEST(CSingleCalculation, PartLoadRunsOnlyWhenEveryHeatGeneratorHasIt) {
    // the part-load case needs part load on every heat generator, the last included, and no
    // setting value on any of them
    struct Row {
        int heatGenerators;
        std::array<int, 2> teillast;
        std::array<int, 2> einstellwert;
        std::vector<int> codes;
    };
    const Row rows[] = {
        {1, {0, 0}, {0, 0}, {1}}, {1, {1, 0}, {0, 0}, {1, 2}}, {1, {1, 0}, {1, 0}, {1}},
        {2, {0, 0}, {0, 0}, {1}}, {2, {0, 1}, {0, 0}, {1}},    {2, {1, 0}, {0, 0}, {1}},
        {2, {1, 1}, {0, 1}, {1}}, {2, {1, 1}, {0, 0}, {1, 2}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << row.heatGenerators << " heat generators, part load " << row.teillast[0]
                     << row.teillast[1] << ", setting value " << row.einstellwert[0] << row.einstellwert[1]);
        Project p;
        p.doc.AufBauE().m_AnzWrz.SetValue(static_cast<short>(row.heatGenerators - 1));
        p.doc.BuildSingleStructure();
        ASSERT_EQ(p.doc.Waerme().GetSize(), row.heatGenerators);
        const CWaerme &first = *p.doc.Waerme().GetAt(0);
        const CVerb &firstVerb = *p.doc.Verb().GetAt(0);
        for (int i = 0; i < row.heatGenerators; ++i) {
            CWaerme &w = *p.doc.Waerme().GetAt(i);
            if (i > 0) {
                w.m_Brst.SetValue(0);
                w.SetCrossSection(0.15, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
                w.m_M.SetValue(first.m_M.GetValue());
                w.m_Tw.SetValue(first.m_Tw.GetValue());
                w.m_CO2.SetValue(first.m_CO2.GetValue());
                w.m_Pw.SetValue(first.m_Pw.GetValue());
            }
            w.m_Teillast.SetValue(static_cast<short>(row.teillast[i]));
            w.m_Einstellwert.SetValue(static_cast<short>(row.einstellwert[i]));
            w.m_M_TL.SetValue(0.01);
            w.m_Tw_TL.SetValue(140.0);
            w.m_CO2_TL.SetValue(7.0);
            w.m_Pw_TL.SetValue(5.0);
        }
        for (int i = 1; i < p.doc.Verb().GetSize(); ++i) {
            CVerb &v = *p.doc.Verb().GetAt(i);
            v.m_L.SetValue(firstVerb.m_L.GetValue());
            v.m_H.SetValue(firstVerb.m_H.GetValue());
            MakeRound(v, 0.15, 0.001);
            v.m_Wdw.SetValue(0.12);
            v.m_Rauigkeit.SetValue(0.001);
        }
        CSingleCalculation(p.doc, p.data).CalculateSingle();
        ASSERT_TRUE(p.doc.IsCalculated());
        std::vector<int> codes;
        for (int i = 0; i < p.doc.SKopf().m_Ergebnisse.GetSize(); ++i)
            codes.push_back(p.doc.SKopf().m_Ergebnisse.GetAt(i)->m_Lastfall);
        EXPECT_EQ(codes, row.codes);
    }
}
