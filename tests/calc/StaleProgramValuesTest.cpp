// Projects saved by an earlier program with values it set by the rules of another structure: the
// draughts a shared chimney gave a boiler taken back to one occupancy, and the single project's
// draughts, without curves, on a boiler taken to a shared chimney. Opened, such a file is as it
// was stored, its verdict included; calculated, every value the program set is the one the rules
// give for the structure at hand, and the calculation is that of the same input entered afresh.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ShippedTables.h"
#include "appliances/CWRZKennlinie.h"
#include "appliances/CWaerme.h"
#include "calc/AutomatedCalculation.h"
#include "calc/CMultiCalculation.h"
#include "calc/CalcCommand.h"
#include "components/CErgebnis.h"
#include "components/CSKopf.h"
#include "components/CSauger.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "model/CGrunddaten.h"
#include "model/ModelPages.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CFile.h"
#include "settings/DocInfo.h"
#include "support/TestSupport.h"
#include "values/BrstTabelle.h"

using namespace orvtest;

// a namespace of its own: the test files of this folder are built as one unit
namespace staleprogramvalues {

constexpr const char *kSingleExample = "Einzelbelegung-Gaskessel.ov1";

std::string ExamplePath() {
    return (std::filesystem::path(ORV_SOURCE_DIR) / "examples" / kSingleExample).string();
}

template <class T> std::vector<uint8_t> FileRecord(T &component) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    component.Serialize(ar);
    return file.Detach();
}

// A value typed on its page and taken over: the owner derives what follows, the project is
// changed.
template <class T> void Type(COrvalinDoc &doc, T &owner, CWDouble &value, double typed) {
    value.SetValue(typed);
    value.SetState(WS_EINGABE);
    owner.OnValueEdited(&value);
    doc.SetModifiedFlag(true);
}

// A value as the program sets it.
void ProgramSets(CWDouble &value, double x) {
    value.SetValue(x);
    value.SetState(WS_PROGRAMM);
}

// The example's boiler given 40 kW on its page, its draught a stale 0 the program set.
CWaerme &FortyKilowattsWithAStaleDraught(COrvalinDoc &doc) {
    CWaerme &w = *doc.Waerme().GetAt(0);
    Type(doc, w, w.m_Qn, 40.0);
    ProgramSets(w.m_Pw, 0.0);
    return w;
}

// The make-up's occupancy table set to n occupancies and taken over, as its page does it.
void ChooseOccupancies(COrvalinDoc &doc, int n) {
    CPageList pages;
    doc.AufBauE().CreatePages(&pages, nullptr);
    auto *first = dynamic_cast<CAufbauPage *>(pages.GetAt(0));
    ASSERT_NE(first, nullptr);
    CAufBauE &copy = *first->GetAufBauE();
    copy.m_AnzBelegungen.SetValue(n);
    for (int i = 1; i < copy.GetBelegungen(); ++i)
        copy.m_BelegAnzahl[static_cast<size_t>(i)].SetValue(i < n ? 1 : 0);
    const bool wasMulti =
        doc.QueryDocInfo(n > 1 ? DI_SWITCH_TO_MULTI : DI_SWITCH_TO_SINGLE, n > 1 ? n : 0, nullptr).AsInt() !=
        0;
    if (n > 1 && !wasMulti)
        copy.CountSingleVerbForMulti();
    CTreeCtrl tree;
    doc.AufBauE().ApplyDialog(&pages, &tree);
}

// Pz - Pze of every run of a single project.
std::vector<double> PressureMargins(COrvalinDoc &doc) {
    std::vector<double> margins;
    for (const auto &r : doc.SKopf().m_Ergebnisse)
        margins.push_back(r->m_Pz - r->m_Pze);
    return margins;
}

double MainMargin(COrvalinDoc &doc) {
    const int main = doc.SKopf().MainResultIndex();
    return main < 0
               ? NAN
               : doc.SKopf().m_Ergebnisse.GetAt(main)->m_Pz - doc.SKopf().m_Ergebnisse.GetAt(main)->m_Pze;
}

// The shipped boiler given 40 kW in a shared chimney and taken back by an earlier program: the
// file holds the shared chimney's draughts 0* / 0* / 0* and its curves in a single project, where
// one occupancy's rule gives 15 lg 40 = 24.03* and 15 lg 12 = 16.19* (the setting value, off,
// follows the nominal output: 24.03* at 40 kW). Saved once as calculated with those
// values ("erfüllt", a real change needed before a new run) and once as changed.
TEST(StaleProgramValues, ASingleProjectCalculatesWithTheDraughtsOfOneOccupancy) {
    const struct {
        const char *name;
        bool savedCalculated;
        double geoH;   // the change before Strg+E, 0: none
        double margin; // Pz - Pze of the main run entered afresh, Pa
    } cases[] = {
        {"berechnet gespeichert, 330 m", true, 330.0, -0.90},
        {"geändert gespeichert, Höhe wie geliefert", false, 0.0, -0.88},
    };
    CMultiCalculation::Install();
    CSingleCalculation::Install();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTempFolder tmp;
        const std::string path = (tmp.path() / "Altbestand.ov1").string();
        {
            // what the earlier program wrote
            OpenedExample old(ExamplePath());
            ASSERT_TRUE(old.opened);
            CWaerme &w = *old.doc.Waerme().GetAt(0);
            Type(old.doc, w, w.m_Qn, 40.0);
            // the shared chimney's draughts as it derived them (the overpressures follow)
            for (CWDouble *v : {&w.m_Pw, &w.m_Pw_TL, &w.m_Pw_EW})
                ProgramSets(*v, 0.0);
            for (CWDouble *v : {&w.m_Pwo, &w.m_Pwo_TL, &w.m_Pwo_EW})
                v->SetValue(-0.0);
            w.m_Kennlinie.SetTyp(3);
            w.m_Kennlinie.ApplyTypePresets();
            if (c.savedCalculated) {
                ASSERT_TRUE(CheckAndCalculate(old.doc));
                ASSERT_TRUE(old.doc.SKopf().AllConditionsMet());
            }
            ASSERT_TRUE(old.doc.DoSave(path.c_str()));
        }
        const std::vector<uint8_t> file = ReadBytes(path);

        OpenedExample control(ExamplePath());
        OpenedExample stale(path);
        ASSERT_TRUE(control.opened && stale.opened);
        // its window is the active one
        stale.doc.Activate();
        CWaerme &w = *stale.doc.Waerme().GetAt(0);
        // opened, the file is as it was stored: its values, and a stored verdict as stored
        EXPECT_EQ(w.m_Pw.GetValue(), 0.0);
        EXPECT_EQ(w.m_Pw.GetText(), "0*");
        EXPECT_EQ(stale.doc.IsCalculated(), c.savedCalculated);
        if (c.savedCalculated) {
            EXPECT_TRUE(stale.doc.SKopf().AllConditionsMet());
        }
        EXPECT_FALSE(stale.doc.IsModified());
        EXPECT_EQ(stale.doc.StoreToBytes(), file);

        CWaerme &fresh = *control.doc.Waerme().GetAt(0);
        for (COrvalinDoc *d : {&control.doc, &stale.doc}) {
            COrvalinDoc::CScope scope(*d);
            if (d == &control.doc)
                Type(*d, fresh, fresh.m_Qn, 40.0);
            CGrunddaten &gd = d->AufBauE().GetGrunddaten();
            if (c.geoH > 0.0)
                Type(*d, gd, gd.m_GeoH, c.geoH);
        }
        if (c.savedCalculated) {
            // the fan page of the changed project works out its lack on a copy: by the same
            // values as a calculation, and the file's project keeps its own
            int page = 0;
            const std::unique_ptr<CSauger> freshFan = control.doc.CreateSaugerPage(&page);
            const std::unique_ptr<CSauger> staleFan = stale.doc.CreateSaugerPage(&page);
            ASSERT_TRUE(freshFan && staleFan);
            EXPECT_EQ(staleFan->m_PVerfuegbar, freshFan->m_PVerfuegbar);
            EXPECT_EQ(w.m_Pw.GetValue(), 0.0);
        }
        ASSERT_TRUE(CCalcCommand::OnCalculate(control.doc));
        ASSERT_TRUE(CCalcCommand::OnCalculate(stale.doc));
        ASSERT_TRUE(control.doc.IsCalculated() && stale.doc.IsCalculated());

        EXPECT_NEAR(w.m_Pw.GetValue(), 24.03, 1e-9);
        EXPECT_NEAR(w.m_Pwo.GetValue(), -24.03, 1e-9);
        EXPECT_NEAR(w.m_Pw_TL.GetValue(), 16.19, 1e-9);
        EXPECT_NEAR(w.m_Pw_EW.GetValue(), 24.03, 1e-9);
        for (const CWDouble *v : {&w.m_Pw, &w.m_Pw_TL, &w.m_Pw_EW})
            EXPECT_NE(v->GetState(), WS_EINGABE);
        // one occupancy has no curves; the appliance is the one entered afresh, states included
        EXPECT_EQ(w.m_Kennlinie.GetTyp(), -1);
        EXPECT_EQ(FileRecord(w), FileRecord(fresh));
        EXPECT_FALSE(control.doc.SKopf().AllConditionsMet());
        EXPECT_EQ(PressureMargins(stale.doc), PressureMargins(control.doc));
        EXPECT_NEAR(MainMargin(control.doc), c.margin, 0.005);
        // the whole project as the one entered afresh
        EXPECT_EQ(stale.doc.StoreToBytes(), control.doc.StoreToBytes());
        // the values set anew are a change of the project; its file is what it was
        EXPECT_TRUE(stale.doc.IsModified());
        EXPECT_EQ(ReadBytes(path), file);
    }
}

// The shipped single project taken to a shared chimney of two by an earlier program: the carried
// boiler keeps one occupancy's 15 lg 24 = 20.7* (part load 15 lg 12 = 16.19*) and has no curves.
// Calculated, it is the boiler this program carries there, saved and opened the same way: the
// shared chimney's 0 Pa at every load and the curves of its gas burner through its entered
// 140 / 130 degrees.
TEST(StaleProgramValues, ASharedChimneyCalculatesACarriedBoilerByItsCurves) {
    CMultiCalculation::Install();
    // the curves as the earlier program left them: none, or built through the stale draughts
    for (const bool curvesBuilt : {false, true}) {
        SCOPED_TRACE(curvesBuilt ? "Kennlinien durch 20,7 Pa" : "ohne Kennlinien");
        ScopedTempFolder tmp;
        const std::string freshPath = (tmp.path() / "Neu.ov3").string();
        const std::string stalePath = (tmp.path() / "Altbestand.ov3").string();
        for (const bool stale : {false, true}) {
            OpenedExample made(ExamplePath());
            ASSERT_TRUE(made.opened);
            ChooseOccupancies(made.doc, 2);
            ASSERT_TRUE(made.doc.IsMehrfach());
            EnterSecondOccupancy(made.doc);
            if (stale) {
                // what the earlier program left on the carried boiler
                CWaerme &kept = *At(made.doc.Waerme(), 1);
                for (CWDouble *v : {&kept.m_Pw, &kept.m_Pw_EW})
                    ProgramSets(*v, 20.7);
                ProgramSets(kept.m_Pw_TL, 16.19);
                for (CWDouble *v : {&kept.m_Pwo, &kept.m_Pwo_EW})
                    v->SetValue(-20.7);
                kept.m_Pwo_TL.SetValue(-16.19);
                if (curvesBuilt) {
                    kept.ApplyCurveReferences();
                } else {
                    const CWRZKennlinie none;
                    kept.m_Kennlinie.CopyFrom(none);
                }
            }
            ASSERT_TRUE(made.doc.DoSave((stale ? stalePath : freshPath).c_str()));
        }
        const std::vector<uint8_t> file = ReadBytes(stalePath);

        OpenedExample control(freshPath);
        OpenedExample stale(stalePath);
        ASSERT_TRUE(control.opened && stale.opened);
        CWaerme &kept = *At(stale.doc.Waerme(), 1);
        EXPECT_EQ(kept.m_Pw.GetText(), "20.7*");
        EXPECT_EQ(kept.m_Kennlinie.GetTyp(), curvesBuilt ? 3 : -1);

        ASSERT_TRUE(CCalcCommand::OnCalculate(control.doc));
        ASSERT_TRUE(CCalcCommand::OnCalculate(stale.doc));
        ASSERT_TRUE(control.doc.IsCalculated() && stale.doc.IsCalculated());
        for (const CWDouble *v : {&kept.m_Pw, &kept.m_Pw_TL, &kept.m_Pw_EW}) {
            EXPECT_EQ(v->GetValue(), 0.0);
            EXPECT_NE(v->GetState(), WS_EINGABE);
        }
        EXPECT_EQ(kept.m_Tw.GetValue(), 140.0);
        EXPECT_EQ(kept.EvalKennlinie(KL_TEMP_VL, 1.0, 1.0), 140.0);
        EXPECT_EQ(kept.EvalKennlinie(KL_TEMP_TL, 1.0, 1.0), 130.0);
        EXPECT_EQ(kept.EvalKennlinie(KL_DRUCK_VL, 1.0, 1.0), 0.0);
        EXPECT_EQ(kept.EvalKennlinie(KL_DRUCK_TL, 1.0, 1.0), 0.0);
        stale.doc.Activate();
        const int met = stale.doc.SKopf().AllConditionsMet();
        control.doc.Activate();
        EXPECT_EQ(met, control.doc.SKopf().AllConditionsMet());
        if (!curvesBuilt) {
            // built as this program builds them: every record of the run as the fresh one's,
            // the shared chimney's results included
            EXPECT_EQ(FileRecord(kept), FileRecord(*At(control.doc.Waerme(), 1)));
            EXPECT_EQ(stale.doc.StoreToBytes(), control.doc.StoreToBytes());
        } else {
            // the setting-value set, unused without the setting value, keeps what it had; the
            // run and its results are those of the fresh project
            EXPECT_EQ(FileRecord(stale.doc.SKopf()), FileRecord(control.doc.SKopf()));
        }
        EXPECT_TRUE(stale.doc.IsModified());
        EXPECT_FALSE(control.doc.IsModified());
        EXPECT_EQ(ReadBytes(stalePath), file);
    }
}

// A calculation without a window (a batch request, an automated run) derives them the same way.
TEST(StaleProgramValues, AnAutomatedRunCalculatesWithTheDraughtsOfOneOccupancy) {
    ScopedTempFolder tmp;
    OpenedExample e(ExamplePath());
    ASSERT_TRUE(e.opened);
    CWaerme &w = FortyKilowattsWithAStaleDraught(e.doc);
    w.m_Pwo.SetValue(-0.0);
    CalculateAutomated(e.doc);
    ASSERT_TRUE(e.doc.IsCalculated());
    EXPECT_NEAR(w.m_Pw.GetValue(), 24.03, 1e-9);
    EXPECT_NEAR(w.m_Pwo.GetValue(), -24.03, 1e-9);
    EXPECT_FALSE(e.doc.SKopf().AllConditionsMet());
}

// Without the fuel table (a table of the database could not be opened) no rule gives a value:
// the step before a calculation leaves everything as it is.
TEST(StaleProgramValues, WithoutTheFuelTableNothingIsDerived) {
    ScopedTempFolder tmp;
    OpenedExample e(ExamplePath());
    ASSERT_TRUE(e.opened);
    CWaerme &w = FortyKilowattsWithAStaleDraught(e.doc);
    e.doc.SetModifiedFlag(false);
    const std::vector<uint8_t> before = e.doc.StoreToBytes();
    ClearFuelTable();
    e.doc.RederiveBeforeCalculation();
    EXPECT_EQ(w.m_Pw.GetValue(), 0.0);
    EXPECT_FALSE(e.doc.IsModified());
    EXPECT_EQ(e.doc.StoreToBytes(), before);
}

// Where the program's values are those of the structure at hand, the step before a calculation
// changes nothing: the project is not marked changed and calculates to the bytes it had. So it
// is after a run, which leaves the full-load values in the setting-value set of an appliance
// without setting value (unused there, its curves keep what they had): with draughts typed
// whose interpolation at the full load would not give the full-load value bit for bit
// (16.19 + (24 - 12) (18.83 - 3.3) / (24 - 12)), and with flue-gas temperatures typed in a
// shared chimney, which its run takes into the setting-value sets.
TEST(StaleProgramValues, NothingChangesWhereTheValuesFitTheStructure) {
    CMultiCalculation::Install();
    enum class Typed { Nothing, Draughts, Temperatures };
    const struct {
        const char *name;
        Typed typed;
    } projects[] = {
        {"Einzelbelegung-Gaskessel.ov1", Typed::Nothing},
        {"Einzelbelegung-Gaskessel.ov1", Typed::Draughts},
        {"Mehrfachbelegung-3-Feuerstaetten.ov3", Typed::Nothing},
        {"Mehrfachbelegung-3-Feuerstaetten.ov3", Typed::Temperatures},
    };
    for (const auto &p : projects) {
        SCOPED_TRACE(testing::Message() << p.name << ", eingegeben " << static_cast<int>(p.typed));
        ScopedTempFolder tmp;
        OpenedExample e(p.name);
        ASSERT_TRUE(e.opened);
        for (const auto &w : e.doc.Waerme()) {
            if (p.typed == Typed::Draughts) {
                Type(e.doc, *w, w->m_Pw, 18.83);
                Type(e.doc, *w, w->m_Pw_TL, 3.3);
            } else if (p.typed == Typed::Temperatures) {
                // as the page takes it: the curves run through the typed temperature
                Type(e.doc, *w, w->m_Tw, 120.0);
                w->ApplyCurveReferences();
            }
        }
        e.doc.SetModifiedFlag(false);
        const std::vector<uint8_t> opened = e.doc.StoreToBytes();
        e.doc.SetBerechnet(false);
        ASSERT_TRUE(CCalcCommand::OnCalculate(e.doc));
        EXPECT_TRUE(e.doc.IsCalculated());
        EXPECT_FALSE(e.doc.IsModified());
        if (p.typed == Typed::Nothing) {
            EXPECT_EQ(e.doc.StoreToBytes(), opened);
        }
        // what a run leaves in the setting-value sets
        for (const auto &w : e.doc.Waerme()) {
            w->m_Tw_EW.SetValue(w->m_Tw.GetValue());
            w->m_Pw_EW.SetValue(w->m_Pw.GetValue());
            w->m_Pwo_EW.SetValue(w->m_Pwo.GetValue());
        }
        const std::vector<uint8_t> calculated = e.doc.StoreToBytes();
        e.doc.RederiveBeforeCalculation();
        EXPECT_FALSE(e.doc.IsModified());
        EXPECT_EQ(e.doc.StoreToBytes(), calculated);
    }
}

} // namespace staleprogramvalues
