// The example projects under examples/: built here, opened and saved again byte for byte.
// ORV_REGENERATE_EXAMPLES=1 writes them anew (after a change of a record layout), uncalculated;
// test_calc's ExampleProjectsCalculated then calculates them as they are shipped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DocumentTestSupport.h"
#include "ProjectFileTestSupport.h"
#include "appliances/CAufRaum.h"
#include "appliances/CWRZKennlinie.h"
#include "components/CRohr.h"
#include "components/CSKopf.h"
#include "model/SCHICHT.h"
#include "support/ShippedData.h"
#include "support/TestSupport.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"

using namespace orvtest;
namespace fs = std::filesystem;

namespace {

// What a page does with an entry: the value takes it, its owner derives what depends on it.
template <class V, class T> void Enter(CVRQBase &owner, V &value, T x) {
    value.SetValue(x);
    owner.OnValueEdited(&value);
}

// What a page does when it is closed: the owner's limits are checked and its status set.
void Confirm(CVRQBase &owner, const char *what) {
    CString messages;
    EXPECT_EQ(owner.CheckLimits(&messages, nullptr), 0) << what << ": " << messages.c_str();
    owner.SetOwnerStatus(VRQ_OK);
}

// Site data of a town in the lowlands, entered on the basic-data page.
void SiteData(COrvalinDoc &doc) {
    CGrunddaten &gd = doc.AufBauE().GetGrunddaten();
    Enter(gd, gd.m_GeoH, 325.0);
    gd.m_GeoH.SetState(WS_EINGABE);
    gd.CalcAirPressure();
    Confirm(gd, "Grunddaten");
}

// A natural-gas boiler with burner fan: the nominal output and the flue-gas temperatures are
// entered; efficiency, CO2, mass flows and draught follow from the fuel's formulas.
void GasBoiler(CWaerme &w, const char *typ, double qn, double tw, double twTl) {
    w.m_Hersteller.SetValue("Beispiel");
    w.m_Typ.SetValue(typ);
    w.m_Baujahr.SetValue("2024");
    Enter(w, w.m_Brst, 0); // natural gas with burner fan
    Enter(w, w.m_Qn, qn);
    Enter(w, w.m_Tw, tw);
    Enter(w, w.m_Teillast, 1);
    Enter(w, w.m_Qn_TL, qn / 2.0);
    Enter(w, w.m_Tw_TL, twTl);
    Enter(w, w.m_Dhw, 0.08);
}

// A round flue of a shipped construction: lengths and diameter on the section's pages, the
// construction chosen on its construction page (layers, roughness and maker of the table).
void Flue(CRohr &r, double l, double h, double d, int sysnr) {
    Enter(r, r.m_L, l);
    Enter(r, r.m_H, h);
    Enter(r, r.m_Dh, d);
    ASSERT_TRUE(r.TakeOverBauartBySysNr(sysnr)) << sysnr;
}

// The shipped constructions the examples are built of (BAUART.csv).
constexpr int kEinwandig = 1;    // single-wall stainless pipe
constexpr int kDoppelwandig = 2; // double-wall stainless pipe with 25 mm rock wool
constexpr int kKeramik = 3;      // ceramic flue with insulation and jacket

// What the construction page of a connecting piece shows of a layer taken from a list: its
// conductivity and resistance follow the list, so both are marked as set by the program.
void LayersAsTheirPageShowsThem(CRohr &r) {
    for (SCHICHT &layer : r.m_Wand.m_Schicht)
        if (layer.m_nTempAbh) {
            layer.m_Wlz.SetState(WS_PROGRAMM);
            layer.m_Wdw.SetState(WS_PROGRAMM);
        }
}

// The project data: a fixed date, so that the project-data page has none to fill in.
void ProjectData(COrvalinDoc &doc, const char *text) {
    doc.Projekt().m_Text1 = text;
    doc.Projekt().m_Datum.SetValue("14.12.2026");
}

void ConfirmAll(COrvalinDoc &doc) {
    Confirm(doc.Projekt(), "Projekt");
    Confirm(doc.AufBauE(), "Aufbau");
    Confirm(doc.AufRaum(), "AufRaum");
    for (int i = 0; i < doc.AufRaumMF().GetSize(); ++i)
        Confirm(*doc.AufRaumMF().GetAt(i), "AufRaumMF");
    for (int i = 0; i < doc.Waerme().GetSize(); ++i)
        Confirm(*doc.Waerme().GetAt(i), "Waerme");
    for (int i = 0; i < doc.Verb().GetSize(); ++i)
        Confirm(*doc.Verb().GetAt(i), "Verb");
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        Confirm(*doc.Schorn().GetAt(i), "Schorn");
    Confirm(doc.SKopf(), "SKopf");
}

// A 24 kW gas boiler with an insulated connecting piece of 0.13 m rising 1 m and a ceramic
// chimney of 0.14 m, 8 m high, in two sections.
void BuildEinzelbelegung(COrvalinDoc &doc) {
    CAufBauE &a = doc.AufBauE();
    a.m_AnzWrz.SetValue(0);
    a.m_AbsVerb.SetValue(0);
    a.m_AbsSchorn.SetValue(1);
    doc.SetMehrfach(false);
    doc.BuildSingleStructure();
    SiteData(doc);
    GasBoiler(*doc.Waerme().GetAt(0), "Gas-Heizkessel 24 kW", 24.0, 140.0, 130.0);
    Flue(*doc.Verb().GetAt(0), 1.0, 1.0, 0.13, kDoppelwandig);
    LayersAsTheirPageShowsThem(*doc.Verb().GetAt(0));
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        Flue(*doc.Schorn().GetAt(i), i == 0 ? 1.5 : 6.5, i == 0 ? 1.5 : 6.5, 0.14, kKeramik);
    // a boiler room with a supply-air opening: its supply air takes the fixed 3 Pa
    CAufRaum &room = doc.AufRaum();
    room.m_Pl.SetValue(3.0);
    room.m_Pl.SetState(WS_PROGRAMM);
    ProjectData(doc, "Einfamilienhaus, Gaskessel");
    doc.Bemerkung().SetValue("Beispiel: Gas-Heizkessel mit Verbindungsstück und Schornstein.");
    ConfirmAll(doc);
}

// Three gas boilers on three floors, one per occupancy, with bare connecting pieces on one
// insulated chimney of 0.2 m.
void BuildMehrfachbelegung(COrvalinDoc &doc) {
    CAufBauE &a = doc.AufBauE();
    a.m_AnzBelegungen.SetValue(3);
    for (size_t i = 0; i < 3; ++i)
        a.m_BelegAnzahl[i].SetValue(1);
    a.m_AbsSchorn.SetValue(1);
    doc.SetMehrfach(true);
    doc.BuildMultiStructure();
    SiteData(doc);
    for (int i = 0; i < doc.Waerme().GetSize(); ++i) {
        CWaerme &w = *doc.Waerme().GetAt(i);
        GasBoiler(w, "Gas-Heizkessel 18 kW", 18.0, 130.0, 110.0);
        // the curves of a gas appliance with burner fan, as its page gives them, referred to
        // the entered values: the maker states 5 Pa at full and 3 Pa at part load
        w.m_Kennlinie.SetTyp(3);
        w.m_Kennlinie.ApplyTypePresets();
        Enter(w, w.m_Tw, 130.0);
        Enter(w, w.m_Pw, 5.0);
        Enter(w, w.m_Tw_TL, 110.0);
        Enter(w, w.m_Pw_TL, 3.0);
        // without a setting value of its own the appliance's setting-value column holds its
        // full-load values (the calculation copies them there), and the page refers the
        // setting-value curves to that column
        w.m_Tw_EW.SetValue(130.0);
        w.m_Pw_EW.SetValue(5.0);
        w.m_Kennlinie.SetReferenceValue(KL_TEMP_EW, 130.0);
        w.m_Kennlinie.SetReferenceValue(KL_DRUCK_EW, 5.0);
        Confirm(w.m_Kennlinie, "Kennlinien");
    }
    for (int i = 0; i < doc.Verb().GetSize(); ++i) {
        Flue(*doc.Verb().GetAt(i), 1.0, 0.5, 0.13, kEinwandig);
        LayersAsTheirPageShowsThem(*doc.Verb().GetAt(i));
    }
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        Flue(*doc.Schorn().GetAt(i), 2.75, 2.75, 0.2, kDoppelwandig);
    // the installation room of one occupancy, which no page of the shared chimney shows, as a
    // read gives it its kind's draught
    doc.AufRaum().ApplyKindRule();
    ProjectData(doc, "Mehrfamilienhaus, drei Gas-Heizkessel");
    doc.Bemerkung().SetValue("Beispiel: Mehrfachbelegung mit drei Feuerstätten.");
    ConfirmAll(doc);
    doc.StoreToBytes(); // the rooms are linked by the first write
}

struct Example {
    const char *file;
    void (*build)(COrvalinDoc &);
    int waerme;
};
const Example kExamples[] = {
    {"Einzelbelegung-Gaskessel.ov1", &BuildEinzelbelegung, 1},
    {"Mehrfachbelegung-3-Feuerstaetten.ov3", &BuildMehrfachbelegung, 3},
};

} // namespace

TEST(ExampleProjectsTest, ExamplesOpenAndSaveByteIdentical) {
    DocumentTestEnv env;
    const bool regenerate = std::getenv("ORV_REGENERATE_EXAMPLES") != nullptr;
    TempDir tmp;
    for (const Example &e : kExamples) {
        SCOPED_TRACE(e.file);
        const fs::path path = ExamplesDir() / e.file;
        if (regenerate) {
            // the shipped tables, as the program has them open while the user enters
            ShippedDataFolder folder;
            theDatenbank.OpenAll();
            theDatenbank.BRST->LoadFuelTable(0);
            COrvalinDoc doc;
            COrvalinDoc::CScope scope{doc};
            e.build(doc);
            ASSERT_TRUE(doc.DoSave(path.c_str()));
            fs::remove(fs::path(COrvalinDoc::CompanionPath(path.c_str()).c_str()));
            theDatenbank.CloseAll();
        }
        COrvalinDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path.c_str())) << "regenerate with ORV_REGENERATE_EXAMPLES=1";
        EXPECT_EQ(doc.Waerme().GetSize(), e.waerme);
        EXPECT_EQ(doc.Projekt().m_Text1.IsEmpty(), false);
        const fs::path again = tmp.path() / e.file;
        ASSERT_TRUE(doc.DoSave(again.c_str()));
        EXPECT_EQ(ReadBytes(again), ReadBytes(path));
    }
}
