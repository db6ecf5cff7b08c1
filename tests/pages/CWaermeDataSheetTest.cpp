// Makers' data sheets: keywords, units, outlet shapes, fuels, manufacturer names from the
// manufacturer table and from Zuordnung.dat, sheets of a text file, and the clipboard mode
// that never empties the clipboard and takes a sheet over once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../dbdialogs/DialogTestSupport.h"
#include "appliances/WaermePages.h"
#include "document/COrvalinDoc.h"
#include "pages/CWaermeDbActions.h"
#include "settings/ProgramFolders.h"
#include "values/BrstTabelle.h"
#include "values/CBrstTable.h"
#include "values/CHerstellTable.h"
#include "values/CWaermeDBTable.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

namespace {

struct SheetTest {
    SheetTest() : env("[Global]\r\n[WRZ]\r\nHaftung=1\r\n") {
        theApp.SetActiveDocument(&doc);
        theDatenbank.BRST->LoadFuelTable(0);
        // the next free appliance number is counted per table opened here
        CWaermeDBTable::ResetNextWrzNr();
        page.GetWaerme().SetAufBauE(&doc.AufBauE());
        AddRecord(*theDatenbank.HERSTELL, {{"HERSTELLER", "Gebr. Muster"}, {"VONWAS", "1"}, {"HNR", "10"}});
        theDatenbank.HERSTELL->Data().reindex();
    }
    ~SheetTest() {
        ClearFuelTable();
        CWaermeDBTable::ResetNextWrzNr();
        theApp.SetActiveDocument(nullptr);
    }
    // The appliance a sheet gives (with the make-up of the project).
    std::unique_ptr<CWaerme> Read(const std::string &lines, bool *ok = nullptr) {
        auto w = std::make_unique<CWaerme>(&doc.AufBauE());
        const bool read = CWaermeDbActions::ReadDataSheet(CString("Feuerstätte\r\n" + lines), *w);
        if (ok)
            *ok = read;
        return w;
    }
    long Records() { return theDatenbank.WAERMEDB->Data().recCount(); }

    DialogTestEnv env;
    COrvalinDoc doc;
    ::CDlgWaerme page{nullptr};
    QWidget parent;
};

// A complete sheet of an oil boiler.
std::string Sheet(const char *maker, const char *output) {
    return std::string("Feuerstätte\r\nHersteller\t") + maker +
           "\r\nBrennstoff\tHeizöl EL\r\nNennwärmeleistung\t" + output +
           " kW\r\nFeuerungswärmeleistung\t22 kW\r\nCO2-Gehalt\t12 %\r\nAbgasmassenstrom\t9 g/s\r\n"
           "Abgastemperatur\t150 °C\r\nNotwendiger Förderdruck\t5 Pa\r\nAbgasstutzen\tRund 130 mm\r\n"
           "Luftbedarf (Faktor Beta)\t1.2\r\n";
}

} // namespace

TEST(CWaermeDataSheet, ValuesUnitsShapesAndFuels) {
    SheetTest t;
    auto w = t.Read("Nennwärmeleistung\t20 kW\t8 kW\r\nFeuerungswärmeleistung\t25 kW\t10 kW\r\n");
    EXPECT_DOUBLE_EQ(w->m_Qn.GetValue(), 20.0);
    EXPECT_DOUBLE_EQ(w->m_Qn_TL.GetValue(), 8.0);
    EXPECT_DOUBLE_EQ(w->m_Eta.GetValue(), 80.0) << "20 / 25";
    EXPECT_DOUBLE_EQ(w->m_Eta_TL.GetValue(), 80.0) << "8 / 10";
    EXPECT_EQ(w->m_Eta.GetState(), WS_EINGABE);
    EXPECT_EQ(w->m_Teillast.GetValue(), 0) << "no line names part load";
    EXPECT_EQ(t.Read("Leistung Teillast\tx\r\n")->m_Teillast.GetValue(), 1);

    // 17 Mcal/h is 17000 kcal/h, which the unit table converts with 1.16 W per kcal/h
    auto mcal = t.Read("Nennwärmeleistung\t17 Mcal/h\r\n");
    auto kcal = t.Read("Nennwärmeleistung\t17000 kcal/h\r\n");
    EXPECT_NEAR(mcal->m_Qn.GetValue(), 19.72, 1e-9);
    EXPECT_DOUBLE_EQ(mcal->m_Qn.GetValue(), kcal->m_Qn.GetValue());
    // other units of the sheets, and a decimal comma
    auto units = t.Read("Abgasmassenstrom\t36 kg/h\r\nNotwendiger Förderdruck\t0,1 mbar\t0,05 mbar\r\n"
                        "Abgastemperatur\t400 K\r\n");
    EXPECT_NEAR(units->m_M.GetValue(), 0.01, 1e-9);
    EXPECT_NEAR(units->m_Pw.GetValue(), 10.0, 1e-9);
    EXPECT_NEAR(units->m_Pwo.GetValue(), 10.0, 1e-9) << "the overpressure takes the draught's number";
    EXPECT_NEAR(units->m_Pwo_TL.GetValue(), 5.0, 1e-9);
    EXPECT_NEAR(units->m_Tw.GetValue(), 126.85, 1e-6);

    struct Outlet {
        const char *value;
        int shape;
        double d, l1, l2;
    };
    const Outlet outlets[] = {
        {"Rechteckig 150 x 200 mm", 2, 0.0, 0.15, 0.2},
        {"Rund 130 mm", 0, 0.13, 0.0, 0.0},
        {"Quadratisch 12 cm", 1, 0.12, 0.0, 0.0},
        {"Oval 10 x 20 cm", 3, 0.0, 0.1, 0.2},
    };
    for (const Outlet &o : outlets) {
        auto s = t.Read(std::string("Abgasstutzen\t") + o.value + "\r\n");
        EXPECT_EQ(s->m_QForm.GetValue(), o.shape) << o.value;
        EXPECT_NEAR(s->m_Dhw.GetValue(), o.d, 1e-9) << o.value;
        EXPECT_NEAR(s->m_L1.GetValue(), o.l1, 1e-9) << o.value;
        EXPECT_NEAR(s->m_L2.GetValue(), o.l2, 1e-9) << o.value;
    }

    struct Fuel {
        const char *lines;
        int position;
    };
    const Fuel fuels[] = {
        {"Brennstoff\tErdgas\r\n", 0},
        {"Kategorie\tGerät Atmosphärisch\r\nBrennstoff\tErdgas\r\n", 1},
        {"Brennstoff\tErdgas\r\nKategorie\tAtmosphärisch\r\n", 0},
        {"Brennstoff\tFlüssiggas\r\n", 2},
        {"Kategorie\tAtmosphärisch\r\nBrennstoff\tFlüssiggas\r\n", 3},
        {"Brennstoff\tRapsöl\r\n", 4},
        {"Brennstoff\tPellets\r\n", 11},
        {"Brennstoff\tStroh\r\n", CWaerme().m_Brst.GetValue()},
    };
    for (const Fuel &f : fuels)
        EXPECT_EQ(t.Read(f.lines)->m_Brst.GetValue(), f.position) << f.lines;

    // an empty line ends the sheet; a text of another kind is no sheet
    EXPECT_DOUBLE_EQ(t.Read("CO2-Gehalt\t11 %\r\n\r\nCO2-Gehalt\t3 %\r\n")->m_CO2.GetValue(), 11.0);
    CWaerme none;
    EXPECT_FALSE(CWaermeDbActions::ReadDataSheet("Heizkessel\r\nCO2-Gehalt\t11 %\r\n", none));
}

TEST(CWaermeDataSheet, ManufacturerFromTheTableOrTheNameMap) {
    SheetTest t;
    std::ofstream(std::filesystem::path(GetProgramFolder().str()) / "Zuordnung.dat")
        << "[Hersteller]\r\nZentra=Zentra Heiztechnik\r\n";
    struct Case {
        const char *text, *manufacturer, *type;
    };
    const Case cases[] = {
        {"Gebr. Muster X12", "Gebr. Muster", "X12"},
        {"Zentra Therm 24 E", "Zentra Heiztechnik", "Therm 24 E"},
        {"Unbekannt Typ A  ", "Unbekannt", "Typ A"},
        {"Einwort", "Einwort", ""},
    };
    for (const Case &c : cases) {
        CString m, typ;
        CWaermeDbActions::SplitManufacturerType(c.text, m, typ);
        EXPECT_EQ(m, c.manufacturer) << c.text;
        EXPECT_EQ(typ, c.type) << c.text;
    }
}

TEST(CWaermeDataSheet, ThreeSheetsOfAFileAddThreeRecords) {
    SheetTest t;
    CWaermeDbActions a(t.page, &t.parent);
    int taken = 0;
    a.OnRecordTaken = [&taken] { ++taken; };
    TempDir dir;
    const auto file = dir.path() / "blaetter.txt";
    std::ofstream(file, std::ios::binary)
        << DbText(CString("Liste der Geräte\r\n" + Sheet("Gebr. Muster K1", "20") + "\r\n" +
                          Sheet("Gebr. Muster K2", "24") + Sheet("Zentra K3", "28")));
    EXPECT_EQ(a.ImportTextFile(CString(file.string())), 3);
    EXPECT_EQ(taken, 3);
    ASSERT_EQ(t.Records(), 3) << t.env.Messages().size();
    CWaermeDBTable &db = *theDatenbank.WAERMEDB;
    db.Data().go(3);
    EXPECT_EQ(ReadFieldTrimmed(db.HERSTELLER), "Zentra");
    EXPECT_EQ(ReadFieldTrimmed(db.TYP), "K3");
    EXPECT_EQ(db.QN.getInt(), 28);
    EXPECT_EQ(a.m_InteractiveSave, 1);
    EXPECT_EQ(t.page.GetWaerme().m_Typ.GetValue(), "K3") << "the last sheet stays on the page";
    EXPECT_EQ(a.ImportTextFile(CString((dir.path() / "fehlt.txt").string())), -1);
    EXPECT_EQ(t.Records(), 3);
}

TEST(CWaermeDataSheet, ClipboardModeNeverEmptiesTheClipboardAndTakesASheetOnce) {
    SheetTest t;
    CRecordingUiHooks &ui = t.env.env.ui;
    ui.hasClipboardText = true;
    ui.clipboardText = CString(Sheet("Gebr. Muster Alt", "11"));
    CWaermeDbActions a(t.page, &t.parent);
    a.OnViewerClicked();
    ASSERT_TRUE(a.IsViewerActive());
    a.OnClipboardChanged();
    EXPECT_EQ(t.Records(), 0) << "what was copied before the mode began is no new sheet";
    ui.clipboardText = CString(Sheet("Gebr. Muster Neu", "15"));
    a.OnClipboardChanged();
    a.OnClipboardChanged();
    EXPECT_EQ(t.Records(), 1) << "a sheet that stays on the clipboard is taken once";
    EXPECT_EQ(ui.clipboardText, CString(Sheet("Gebr. Muster Neu", "15"))) << "the clipboard keeps its text";
    ui.clipboardText = "irgendein Text";
    a.OnClipboardChanged();
    EXPECT_EQ(t.Records(), 1);
    a.OnViewerClicked();
    EXPECT_FALSE(a.IsViewerActive());
    ui.clipboardText = CString(Sheet("Gebr. Muster Aus", "17"));
    a.OnClipboardChanged();
    EXPECT_EQ(t.Records(), 1) << "off: nothing is read";
}
