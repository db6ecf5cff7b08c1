// The example projects under examples/: built here, opened and saved again byte for byte.
// ORV_REGENERATE_EXAMPLES=1 writes them anew (after a change of a record layout).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DocumentTestSupport.h"
#include "ProjectFileTestSupport.h"
#include "support/TestSupport.h"

using namespace orvtest;
namespace fs = std::filesystem;

namespace {

fs::path ExamplesDir() {
    return fs::path(ORV_SOURCE_DIR) / "examples";
}

void CheckAll(COrvalinDoc &doc) {
    for (int i = 0; i < doc.m_arWaerme.GetSize(); ++i)
        doc.m_arWaerme.GetAt(i)->SetOwnerStatus(1);
    for (int i = 0; i < doc.m_arVerb.GetSize(); ++i)
        doc.m_arVerb.GetAt(i)->SetOwnerStatus(1);
    for (int i = 0; i < doc.m_arSchorn.GetSize(); ++i)
        doc.m_arSchorn.GetAt(i)->SetOwnerStatus(1);
}

void SetGasBoiler(CWaerme &w, const char *typ, double qn) {
    w.m_Hersteller.SetValue("Beispiel");
    w.m_Typ.SetValue(typ);
    w.m_Baujahr.SetValue("2024");
    w.m_Qn.SetValue(qn);
    w.m_Qn_TL.SetValue(qn / 3.0);
    w.m_Tw.SetValue(80.0);
    w.m_CO2.SetValue(9.0);
    w.m_Pw.SetValue(0.0);
    w.m_Dhw.SetValue(0.08);
}

// A gas boiler with a connecting piece and a two-part chimney in single occupancy.
void BuildEinzelbelegung(COrvalinDoc &doc) {
    CAufBauE &a = doc.m_AufBauE;
    a.m_AnzWrz.SetValue(0);
    a.m_AbsVerb.SetValue(0);
    a.m_AbsSchorn.SetValue(1);
    doc.m_bMehrfach = 0;
    doc.BuildSingleStructure();
    SetGasBoiler(*doc.m_arWaerme.GetAt(0), "Gas-Heizkessel 24 kW", 24.0);
    doc.m_arVerb.GetAt(0)->m_L.SetValue(1.5);
    doc.m_arVerb.GetAt(0)->m_Dh.SetValue(0.13);
    for (int i = 0; i < doc.m_arSchorn.GetSize(); ++i) {
        doc.m_arSchorn.GetAt(i)->m_L.SetValue(i == 0 ? 6.0 : 1.5);
        doc.m_arSchorn.GetAt(i)->m_Dh.SetValue(0.16);
    }
    doc.m_Projekt.m_Text1 = "Einfamilienhaus, Gaskessel";
    doc.m_Bemerkung.SetValue("Beispiel: Gas-Heizkessel mit Verbindungsstück und Schornstein.");
    CheckAll(doc);
}

// Three appliances in three occupancies of one chimney.
void BuildMehrfachbelegung(COrvalinDoc &doc) {
    CAufBauE &a = doc.m_AufBauE;
    a.m_AnzBelegungen.SetValue(3);
    for (size_t i = 0; i < 3; ++i)
        a.m_BelegAnzahl[i].SetValue(1);
    a.m_AbsSchorn.SetValue(0);
    doc.m_bMehrfach = 1;
    doc.BuildMultiStructure();
    for (int i = 0; i < doc.m_arWaerme.GetSize(); ++i)
        SetGasBoiler(*doc.m_arWaerme.GetAt(i), "Gas-Therme 18 kW", 18.0);
    for (int i = 0; i < doc.m_arVerb.GetSize(); ++i) {
        doc.m_arVerb.GetAt(i)->m_L.SetValue(1.0);
        doc.m_arVerb.GetAt(i)->m_Dh.SetValue(0.11);
    }
    for (int i = 0; i < doc.m_arSchorn.GetSize(); ++i) {
        doc.m_arSchorn.GetAt(i)->m_L.SetValue(2.75);
        doc.m_arSchorn.GetAt(i)->m_Dh.SetValue(0.2);
    }
    doc.m_Projekt.m_Text1 = "Mehrfamilienhaus, drei Gasthermen";
    doc.m_Bemerkung.SetValue("Beispiel: Mehrfachbelegung mit drei Feuerstätten.");
    CheckAll(doc);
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
            COrvalinDoc doc;
            e.build(doc);
            ASSERT_TRUE(doc.DoSave(path.c_str()));
            fs::remove(fs::path(COrvalinDoc::CompanionPath(path.c_str()).c_str()));
        }
        COrvalinDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path.c_str())) << "regenerate with ORV_REGENERATE_EXAMPLES=1";
        EXPECT_EQ(doc.m_arWaerme.GetSize(), e.waerme);
        EXPECT_EQ(doc.m_Projekt.m_Text1.IsEmpty(), false);
        const fs::path again = tmp.path() / e.file;
        ASSERT_TRUE(doc.DoSave(again.c_str()));
        EXPECT_EQ(ReadBytes(again), ReadBytes(path));
    }
}
