// The component commands of the document: the fan page and its take-over, the legend, and
// whole installations built from a make-up whose every component calculates one case.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "DocumentDialogsTestSupport.h"
#include "DocumentTestSupport.h"
#include "appliances/CWaerme.h"
#include "components/CErgebnis.h"
#include "components/CSKopf.h"
#include "components/CSauger.h"
#include "components/RohrTestSupport.h"
#include "model/CRechnen.h"
#include "model/CalcContext.h"
#include "model/DataObjectTestSupport.h"

using namespace orvtest;

namespace {

// A single-occupancy document with a calculated full-load record of the head.
void Calculated(COrvalinDoc &doc, double pz, double pze) {
    doc.BuildSingleStructure();
    CErgebnis *e = doc.SKopf().StartErgebnis(-1);
    ASSERT_NE(e, nullptr);
    e->m_Lastfall = 1;
    e->m_Pz = pz;
    e->m_Pze = pze;
    doc.SetCalculated();
}

// The reference fuel as a gas: group 3, which the fan's DIN pass leaves alone.
BRSTSATZ GasFuel() {
    BRSTSATZ f = RohrTestFuel();
    f.dCO2Max = 11.7;
    f.nGruppe = 3;
    return f;
}

} // namespace

TEST(COrvalinDocCommandsTest, FanPageGetsTheDraughtReserveOfTheResult) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    Calculated(doc, 12.0, 5.0);
    doc.Sauger().m_Merker1 = 1;
    doc.Sauger().m_PVerfuegbar = -3.0;
    int id = 0;
    std::unique_ptr<CSauger> page = doc.CreateSaugerPage(&id);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(id, 101);
    EXPECT_DOUBLE_EQ(page->m_PVerfuegbar, 7.0);
    // the page works on a copy; the project's fan keeps the balance it was last confirmed
    // with until a page is confirmed
    EXPECT_DOUBLE_EQ(doc.Sauger().m_PVerfuegbar, -3.0);
    page->m_PVerfuegbar = 99.0;
    EXPECT_DOUBLE_EQ(doc.Sauger().m_PVerfuegbar, -3.0);
}

// A confirmed fan in use on a single-occupancy project: the chimney lacks 33 Pa (Pz 12,
// Pze 45). A fan whose curve gives 40 Pa at its volume flow (constant curve, flue gas of the
// curves' density 1.2 kg/m³) covers the 33 Pa required: every record takes Pze as Pz, the
// pressure condition holds and the project stays calculated without a new run. A curve of
// 30 Pa cannot be used: it never enters the project, which keeps the chimney's own verdict. A
// fan only switched on for the run that brought the page goes, and the project is calculated
// without a fan; a fan of 40 Pa confirmed before stays as it was. Results left from an earlier
// input are no ground for a verdict: the project is calculated again. With the proof by DIN
// 18160 set up and a solid fuel (group 1) burnt, one pass gives the verdict of the chimney's
// own draught. A shared chimney takes the fan, also one that falls short (its verdict rests on
// it), and leaves the head's records of single occupancy alone.
TEST(COrvalinDocCommandsTest, ConfirmedFanCoversTheDraughtOnlyWhenItDeliversIt) {
    struct Case {
        const char *what;
        bool calculated;
        double curve; // Pa, at every volume flow
        bool din;
        bool solid;
        bool multi;
        bool before; // a fan of 40 Pa was confirmed before the page
        double pz;   // the head's draught after the take-over
        bool met;    // its pressure condition
        bool calculatedAfter;
        bool recalculation; // a calculation is asked for
        int passes;
        double kept; // the curve of the project's fan in use afterwards, 0: no fan in use
    };
    const Case cases[] = {
        {"a fan that delivers the requirement", true, 40.0, false, false, false, false, 45.0, true, true,
         false, 0, 40.0},
        {"a fan short of the requirement", true, 30.0, false, false, false, false, 12.0, false, false, true,
         0, 0.0},
        {"a fan short of it after one that delivers", true, 30.0, false, false, false, true, 12.0, false,
         true, false, 0, 40.0},
        {"a fan short of it on results of an earlier input", false, 30.0, false, false, false, false, 12.0,
         false, false, true, 0, 0.0},
        {"results of an earlier input", false, 40.0, false, false, false, false, 12.0, false, false, true, 0,
         40.0},
        {"DIN 18160 with solid fuel", true, 40.0, true, true, false, false, 11.0, false, true, false, 1,
         40.0},
        {"DIN 18160 with gas", true, 40.0, true, false, false, false, 45.0, true, true, false, 0, 40.0},
        {"solid fuel without DIN 18160", true, 40.0, false, true, false, false, 45.0, true, true, false, 0,
         40.0},
        {"multiple occupancy", true, 40.0, false, false, true, false, 12.0, false, true, false, 0, 40.0},
        {"multiple occupancy, a fan short of it", true, 30.0, false, false, true, false, 12.0, false, true,
         false, 0, 30.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DocumentTestEnv env(c.din ? "[Global]\r\n[Sauger]\r\nDIN18160=1\r\n" : "[Global]\r\n");
        BRSTSATZ gas = GasFuel();
        BRSTSATZ wood = GasFuel();
        wood.nGruppe = 1;
        wood.nBrstNr = 12;
        ScopedFuels fuels{gas, wood};
        COrvalinDoc doc;
        CRecordingView view;
        doc.AddView(&view);
        Calculated(doc, 12.0, 45.0);
        doc.SetMehrfach(c.multi);
        CErgebnis *record = doc.SKopf().m_Ergebnisse.GetAt(0);
        record->m_Bedingung[BED_DRUCK] = 0;
        record->m_Erfuellt = 0;
        CWaerme *w = doc.Waerme().GetAt(0);
        w->m_Brst.SetValue(c.solid ? 1 : 0);
        w->SetOwnerStatus(VRQ_OK);
        // the fan in use for the run that brought the page (as the run switches it on), or
        // one confirmed before
        CSauger &fan = doc.Sauger();
        fan.m_Merker1 = 0;
        fan.m_RhoAustritt.SetValue(1.2);
        fan.m_V.SetValue(100.0);
        fan.m_Zugbedarf.SetValue(33.0);
        if (c.before) {
            fan.m_KD.SetValue(40.0);
            fan.m_VolMax.SetValue(200.0);
            fan.SetOwnerStatus(VRQ_OK);
        }
        if (!c.calculated)
            doc.SetModifiedFlag(true);
        const bool modified = doc.IsModified();
        // the DIN pass calculates the chimney with the fan standing still: 1 Pa less
        static int passes = 0;
        passes = 0;
        COrvalinDoc::SetSinglePassHandler([](COrvalinDoc &d) {
            ++passes;
            CErgebnis *e = d.SKopf().StartErgebnis(-1);
            e->m_Lastfall = 1;
            e->m_Pz = 11.0;
            e->m_Pze = 45.0;
            e->m_Bedingung[BED_DRUCK] = 0;
            e->m_Erfuellt = 0;
        });
        CSauger page;
        page.CopyFrom(doc.Sauger());
        page.m_KD.SetValue(c.curve);
        page.m_VolMax.SetValue(200.0);
        page.m_PKlappe.SetValue(7.0);
        page.SetOwnerStatus(VRQ_OK);
        CSauger before;
        before.CopyFrom(doc.Sauger());
        doc.TakeOverSauger(page, 1);
        COrvalinDoc::SetSinglePassHandler(nullptr);

        EXPECT_EQ(passes, c.passes);
        ASSERT_EQ(doc.SKopf().m_Ergebnisse.GetSize(), 1);
        const CErgebnis &after = *doc.SKopf().m_Ergebnisse.GetAt(0);
        EXPECT_DOUBLE_EQ(after.m_Pz, c.pz);
        EXPECT_DOUBLE_EQ(after.m_Pze, 45.0);
        EXPECT_EQ(after.m_Bedingung[BED_DRUCK] != 0, c.met);
        EXPECT_EQ(after.m_Erfuellt != 0, c.met);
        EXPECT_EQ(doc.IsCalculated(), c.calculatedAfter);
        EXPECT_EQ(!view.commands.empty() && view.commands.back() == ID_BERECHNUNG, c.recalculation);
        // the fan taken in as entered, with the proof switch as set up; the one confirmed
        // before as it was; or none in use
        if (c.kept == 0.0) {
            EXPECT_EQ(doc.Sauger().m_Merker1, 1) << "a refused fan entered the project";
            EXPECT_TRUE(doc.Sauger() == CSauger());
            EXPECT_TRUE(doc.IsModified());
        } else {
            EXPECT_EQ(doc.Sauger().m_Merker1, 0);
            EXPECT_DOUBLE_EQ(doc.Sauger().m_KD.GetValue(), c.kept);
        }
        if (c.before) {
            EXPECT_TRUE(doc.Sauger() == before) << "the fan confirmed before changed";
            EXPECT_EQ(doc.IsModified(), modified);
        }
        if (c.calculated && c.curve == 40.0) {
            EXPECT_EQ(doc.Sauger().m_MitStillstand.GetValue(), c.din ? 1 : 0);
        }
        doc.RemoveView(&view);
    }
}

TEST(COrvalinDocCommandsTest, FanTakeOverWithTheOperatingSwitchOrCancelled) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    CRecordingView view;
    doc.AddView(&view);
    Calculated(doc, 12.0, 5.0);
    doc.Sauger().SetOwnerStatus(VRQ_OK);
    CSauger page;
    page.CopyFrom(doc.Sauger());
    page.m_Merker1 = 1;
    page.m_PKlappe.SetValue(3.0);
    doc.TakeOverSauger(page, 1);
    // the switch makes the fan a new one and calculates
    const CSauger fresh;
    EXPECT_EQ(doc.Sauger().m_PKlappe.GetValue(), fresh.m_PKlappe.GetValue());
    EXPECT_EQ(doc.Sauger().GetOwnerStatus(), VRQ_UNGEPRUEFT);
    EXPECT_FALSE(doc.IsCalculated());
    EXPECT_EQ(view.commands.size(), 1u);

    // cancelled on a fan never entered: the switch is set and the project calculated again
    doc.SetCalculated();
    doc.Sauger().m_Merker1 = 0;
    doc.TakeOverSauger(page, 2);
    EXPECT_EQ(doc.Sauger().m_Merker1, 1);
    EXPECT_FALSE(doc.IsCalculated());
    EXPECT_EQ(view.commands.size(), 2u);
    doc.RemoveView(&view);
}

// "Abbruch" on the page of a fan never entered, which the run switched on to show the page:
// the fan is switched off and the run without it is asked for, in single occupancy also before
// the first result (the run that found the chimney short brought the page). A shared chimney's
// page opened before the calculation was shown by no run: left, it leaves the project as it was.
TEST(COrvalinDocCommandsTest, CancelOnAFanNeverEnteredAsksForTheRunWithoutIt) {
    const struct {
        const char *what;
        bool multi, calculated;
        bool run; // the fan switched off and a calculation asked for
    } cases[] = {{"single occupancy, calculated", false, true, true},
                 {"single occupancy, before the first result", false, false, true},
                 {"multiple occupancy, calculated", true, true, true},
                 {"multiple occupancy, before the calculation", true, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DocumentTestEnv env;
        COrvalinDoc doc;
        CRecordingView view;
        doc.AddView(&view);
        if (c.calculated)
            Calculated(doc, 12.0, 45.0);
        else
            doc.BuildSingleStructure();
        doc.SetMehrfach(c.multi);
        doc.Sauger().m_Merker1 = 0;
        ASSERT_EQ(doc.Sauger().GetInputStatus(), VRQ_UNGEPRUEFT);
        ASSERT_EQ(doc.IsCalculated(), c.calculated);
        const bool modified = doc.IsModified();
        CSauger page;
        page.CopyFrom(doc.Sauger());
        doc.TakeOverSauger(page, 2);
        EXPECT_EQ(doc.Sauger().m_Merker1, c.run ? 1 : 0);
        EXPECT_EQ(view.commands, c.run ? std::vector<int>{ID_BERECHNUNG} : std::vector<int>{});
        EXPECT_EQ(doc.IsFanPageAnswered(), c.run);
        EXPECT_FALSE(doc.IsCalculated());
        EXPECT_EQ(doc.IsModified(), modified);
        doc.RemoveView(&view);
    }
}

// A fan confirmed before, whose page is left with a new fan that cannot deliver the lack of
// 33 Pa (a flat curve of 20 Pa): the new one is refused either way. The one confirmed before
// stays only while it delivers that lack itself (a curve of 40 Pa), and on a project whose
// results are of an earlier input the run the page asks for is calculated with it; one that
// no longer delivers it (30 Pa) goes with the refused one, and the project is calculated
// without a fan.
TEST(COrvalinDocCommandsTest, AFanConfirmedBeforeStaysBesideARefusedOneOnlyWhileItDeliversTheLack) {
    struct Case {
        double before; // the curve of the fan confirmed before, Pa
        bool calculated;
        bool stays;
        bool run; // a calculation is asked for
    };
    for (const Case c : {Case{40.0, true, true, false}, Case{40.0, false, true, true},
                         Case{30.0, true, false, true}, Case{30.0, false, false, true}}) {
        SCOPED_TRACE(c.before);
        SCOPED_TRACE(c.calculated ? "calculated" : "results of an earlier input");
        DocumentTestEnv env;
        COrvalinDoc doc;
        CRecordingView view;
        doc.AddView(&view);
        Calculated(doc, 12.0, 45.0);
        CSauger &fan = doc.Sauger();
        fan.m_Merker1 = 0;
        fan.m_RhoAustritt.SetValue(1.2);
        fan.m_V.SetValue(100.0);
        fan.m_VolMax.SetValue(200.0);
        fan.m_Zugbedarf.SetValue(33.0);
        fan.m_KD.SetValue(c.before);
        fan.SetOwnerStatus(VRQ_OK);
        if (!c.calculated)
            doc.SetModifiedFlag(true);
        CSauger page;
        page.CopyFrom(fan);
        page.m_KD.SetValue(20.0);
        ASSERT_FALSE(page.CoversDraught());
        doc.TakeOverSauger(page, 1);
        EXPECT_EQ(doc.Sauger().m_Merker1, c.stays ? 0 : 1);
        EXPECT_DOUBLE_EQ(doc.Sauger().m_KD.GetValue(), c.stays ? c.before : CSauger().m_KD.GetValue());
        EXPECT_EQ(!view.commands.empty() && view.commands.back() == ID_BERECHNUNG, c.run);
        EXPECT_EQ(doc.IsFanPageAnswered(), c.run);
        EXPECT_EQ(doc.IsCalculated(), !c.run);
        // the chimney's own verdict stays until the run asked for
        EXPECT_DOUBLE_EQ(doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pz, 12.0);
        doc.SetFanPageAnswered(false);
        doc.RemoveView(&view);
    }
}

// A visit of the fan page left by "Abbruch" leaves the project as the file holds it: the
// operating data the page is prepared with (the run's flue-gas temperature, flap, fuel class,
// cross-section) reach the stored fan only once a page is confirmed. Both examples, with a fan
// that delivers the requirement confirmed on a visit before (whose page rounds the temperature
// to 0.1 K); a fan never entered is switched off by "Abbruch" and calculated again, as it is
// meant to.
TEST(COrvalinDocCommandsTest, FanPageLeftByCancelLeavesTheStoredProjectAsItWas) {
    for (const char *file : {"Einzelbelegung-Gaskessel.ov1", "Mehrfachbelegung-3-Feuerstaetten.ov3"}) {
        SCOPED_TRACE(file);
        DocumentTestEnv env;
        COrvalinDoc doc;
        CRecordingView view;
        doc.AddView(&view);
        ASSERT_TRUE(doc.OnOpenDocument((std::filesystem::path(ORV_SOURCE_DIR) / "examples" / file).c_str()));
        int id = 0;
        std::unique_ptr<CSauger> page = doc.CreateSaugerPage(&id);
        ASSERT_NE(page, nullptr);
        page->CalcOperatingPoint();
        page->SetOwnerStatus(VRQ_OK);
        page->m_Merker1 = 0;
        page->m_KD.SetValue((page->m_Zugbedarf.GetValue() + 10.0) * 1.2 / page->m_RhoAustritt.GetValue());
        page->m_VolMax.SetValue(100000.0);
        ASSERT_TRUE(page->CoversDraught());
        doc.TakeOverSauger(*page, 1);
        doc.SetCalculated();
        ASSERT_EQ(doc.Sauger().m_Merker1, 0);
        const std::vector<uint8_t> confirmed = doc.StoreToBytes();
        for (int visit = 1; visit <= 2; ++visit) {
            page = doc.CreateSaugerPage(&id);
            doc.TakeOverSauger(*page, 2);
            EXPECT_TRUE(doc.StoreToBytes() == confirmed) << "visit " << visit;
        }
        doc.RemoveView(&view);
    }
}

TEST(COrvalinDocCommandsTest, LegendShowsTheInfoText) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    doc.OnLegend(); // no dialogs registered: nothing happens
    RecordingDocumentDialogs dialogs;
    doc.OnLegend();
    EXPECT_EQ(dialogs.legends.size(), 1u);
}

// ---------------------------------------------------------------- whole installations

namespace {

void Round(CRohr &r, double d, double l, double h) {
    r.m_Wangendicke.SetValue(0.001);
    r.SetCrossSection(d, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
    r.m_L.SetValue(l);
    r.m_H.SetValue(h);
    r.m_WandArt.SetValue(5);
    r.m_Wdw.SetValue(0.12);
    r.m_Rauigkeit.SetValue(0.001);
    r.ResetTotalLength();
}

void Appliance(CWaerme &w) {
    w.m_Brst.SetValue(0);
    w.m_Qn.SetValue(20.0);
    w.m_M.SetValue(0.012);
    w.m_CO2.SetValue(9.0);
    w.m_Tw.SetValue(160.0);
    w.m_Pw.SetValue(5.0);
    w.m_M_TL.SetValue(0.005);
    w.m_CO2_TL.SetValue(8.0);
    w.m_Tw_TL.SetValue(120.0);
    // the outlet as wide as the connecting piece
    w.m_Dhw.SetValue(0.13);
    w.m_AStutzen.SetValue(3.141592654 / 4.0 * 0.13 * 0.13);
    w.m_UStutzen.SetValue(3.141592654 * 0.13);
}

// What the driver does before the cases: the junction flags, the connection values and the
// accumulated lengths along the chain.
void PrepareChain(COrvalinDoc &doc) {
    doc.GetKette()->PropagateJunctionFlag(0);
    int i = 0;
    double x = 0.0, y = 0.0;
    doc.GetKette()->PassConnectionValuesChain(&i, &x, &y);
    doc.GetKette()->UpdateTotalLengths();
}

// Every component of the chain kept a record of the case.
void ExpectEveryComponentCalculated(const COrvalinDoc &doc) {
    for (CModul *m : doc.GetModulListe()) {
        if (auto *r = dynamic_cast<CRohr *>(m)) {
            EXPECT_GE(r->GetRechnenCount(), 1) << m->ClassName() << m->GetId1() << "." << m->GetId2();
        } else if (auto *w = dynamic_cast<CWaerme *>(m)) {
            EXPECT_GE(w->GetFaelle(0).GetSize(), 1) << m->GetId1() << "." << m->GetId2();
        }
    }
}

} // namespace

TEST(COrvalinDocCommandsTest, WholeSingleOccupancyInstallationCalculatesOneCase) {
    DocumentTestEnv env;
    ScopedFuels fuels{GasFuel()};
    COrvalinDoc doc;
    COrvalinDoc::CScope scope(doc);
    CAufBauE &a = doc.AufBauE();
    a.m_AnzWrz.SetValue(0);
    a.m_AbsVerb.SetValue(1);
    a.m_AbsSchorn.SetValue(1);
    CGrunddaten &gd = a.GetGrunddaten();
    gd.m_GeoH.SetValue(0.0);
    gd.CalcAirPressure();
    doc.BuildSingleStructure();
    for (const auto &s : doc.Schorn())
        Round(*s, 0.18, 4.0, 4.0);
    for (const auto &v : doc.Verb())
        Round(*v, 0.13, 1.0, 0.5);
    for (const auto &w : doc.Waerme())
        Appliance(*w);
    ASSERT_EQ(doc.GetModulListe().size(), 6u); // head, 2 sections, 2 pieces, the appliance
    PrepareChain(doc);
    CCalcContextScope context(LF_VOLLLAST, -1);
    const CAbgasZustand *out = nullptr;
    try {
        out = doc.GetKette()->CalculateChain();
    } catch (const CCalcExeption &e) {
        FAIL() << e.m_strText.c_str();
    }
    ASSERT_NE(out, nullptr);
    ExpectEveryComponentCalculated(doc);
    // the flue gas cools on its way from the appliance (160 °C) up to the head
    const double tTop = doc.Schorn().GetAt(1)->GetAbgas().m_Druck.m_dT;
    const double tLow = doc.Schorn().GetAt(0)->GetAbgas().m_Druck.m_dT;
    EXPECT_LT(tTop, tLow);
    EXPECT_LT(tLow, 160.0);
    EXPECT_GT(tTop, 15.0);
}

TEST(COrvalinDocCommandsTest, WholeMultipleOccupancyInstallationCalculatesOneCase) {
    DocumentTestEnv env;
    ScopedFuels fuels{GasFuel()};
    COrvalinDoc doc;
    COrvalinDoc::CScope scope(doc);
    doc.SetMehrfach(true);
    CAufBauE &a = doc.AufBauE();
    a.m_AnzBelegungen.SetValue(2);
    a.m_BelegAnzahl[0].SetValue(1);
    a.m_BelegAnzahl[1].SetValue(2);
    a.m_AbsSchorn.SetValue(1);
    CGrunddaten &gd = a.GetGrunddaten();
    gd.m_GeoH.SetValue(0.0);
    gd.CalcAirPressure();
    doc.BuildMultiStructure();
    for (const auto &s : doc.Schorn())
        Round(*s, 0.2, 3.0, 3.0);
    for (const auto &v : doc.Verb())
        Round(*v, 0.13, 1.0, 0.3);
    for (const auto &w : doc.Waerme())
        Appliance(*w);
    ASSERT_EQ(doc.Waerme().GetSize(), 3);
    PrepareChain(doc);
    CCalcContextScope context(LF_VOLLLAST, -1);
    const CAbgasZustand *out = nullptr;
    ASSERT_NO_THROW(out = doc.GetKette()->CalculateChain());
    ASSERT_NE(out, nullptr);
    ExpectEveryComponentCalculated(doc);
}

TEST(COrvalinDocCommandsTest, FanPageCalculatesOnceWithoutAFullLoadResult) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    doc.BuildSingleStructure();
    static int passes = 0;
    passes = 0;
    COrvalinDoc::SetSinglePassHandler([](COrvalinDoc &d) {
        ++passes;
        CErgebnis *e = d.SKopf().StartErgebnis(-1);
        e->m_Lastfall = 1;
        e->m_Pz = 9.0;
        e->m_Pze = 4.0;
    });
    int id = 0;
    const std::unique_ptr<CSauger> page = doc.CreateSaugerPage(&id);
    COrvalinDoc::SetSinglePassHandler(nullptr);
    EXPECT_EQ(passes, 1);
    EXPECT_DOUBLE_EQ(page->m_PVerfuegbar, 5.0);
}
