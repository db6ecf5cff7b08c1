// Makers' data sheets: keywords, units, outlet shapes, fuels, manufacturer names from the
// manufacturer table and from Zuordnung.dat, sheets of a text file, and the clipboard mode
// that never empties the clipboard and takes a sheet over once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "../dbdialogs/DialogTestSupport.h"
#include "appliances/WaermePages.h"
#include "document/COrvalinDoc.h"
#include "pages/CWaermeDbActions.h"
#include "platform/mfc/FaultInjection.h"
#include "settings/ProgramFolders.h"
#include "values/BrstTabelle.h"
#include "values/CBrstTable.h"
#include "values/CHerstellTable.h"
#include "values/CMEinheitListe.h"
#include "values/CWaermeDBTable.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

namespace {

// State the tests below share: an environment, an active document, the page an import writes to
// and a parent widget. Members are built in the order declared and destroyed in reverse, so env
// outlives the document and the page.
struct SheetTest {
    // Under Haftung=1 the imports below write their records.
    // WithTheDatabaseRefusedTheSummaryNamesTheReason sets it to 2 and takes the table away, and
    // its sheet is then refused over the terms of use.
    SheetTest() : env("[Global]\r\n[WRZ]\r\nHaftung=1\r\n") {
        // The application holds a bare pointer to doc, so the destructor has to clear it before
        // doc goes.
        theApp.SetActiveDocument(&doc);
        // The fuel positions expected in ValuesUnitsShapesAndFuels are positions in this table.
        theDatenbank.BRST->LoadFuelTable(0);
        // the next free appliance number is counted per table opened here
        CWaermeDBTable::ResetNextWrzNr();
        // Ties the page's appliance to the same make-up that Read() gives its appliances.
        page.GetWaerme().SetAufBauE(&doc.AufBauE());
        // The one maker the tests can rely on finding in the table. Its name has two words, so a
        // split at the first blank would give "Gebr." and be noticed.
        AddRecord(*theDatenbank.HERSTELL, {{"HERSTELLER", "Gebr. Muster"}, {"VONWAS", "1"}, {"HNR", "10"}});
        theDatenbank.HERSTELL->Data().reindex();
    }
    // Puts back what outlives a single test: the fuel table, the appliance counter and the active
    // document. The body runs before the members are destroyed, so doc still exists when the
    // application lets go of it.
    ~SheetTest() {
        ClearFuelTable();
        CWaermeDBTable::ResetNextWrzNr();
        theApp.SetActiveDocument(nullptr);
    }
    // The appliance a sheet gives (with the make-up of the project).
    std::unique_ptr<CWaerme> Read(const std::string &lines, bool *ok = nullptr) {
        // The sheet's first line is put in front here, so callers pass only the lines under test.
        // The appliance comes back even if the sheet was refused; a caller that cares passes ok.
        auto w = std::make_unique<CWaerme>(&doc.AufBauE());
        const bool read = CWaermeDbActions::ReadDataSheet(CString("Feuerstätte\r\n" + lines), *w);
        if (ok)
            *ok = read;
        return w;
    }
    // The count includes records marked as deleted. A test in which a record may be taken back has
    // to walk the table and ask deleted(), as the full-disk test does.
    long Records() { return theDatenbank.WAERMEDB->Data().recCount(); }

    // Has to stay the first member: the document, the page and the widget are built after it and
    // destroyed before it.
    DialogTestEnv env;
    COrvalinDoc doc;
    ::CDlgWaerme page{nullptr};
    QWidget parent;
};

// A complete sheet of an oil boiler.
std::string Sheet(const char *maker, const char *output) {
    // Keyword and value are parted by a tab, and maker and type share one line: "Gebr. Muster K1"
    // is maker "Gebr. Muster", type "K1". The sheet holds enough to be saved. Only the rated
    // output varies; the 22 kW of the line after it are fixed, so a search for "20 kW" hits the
    // rated output alone.
    return std::string("Feuerstätte\r\nHersteller\t") + maker +
           "\r\nBrennstoff\tHeizöl EL\r\nNennwärmeleistung\t" + output +
           " kW\r\nFeuerungswärmeleistung\t22 kW\r\nCO2-Gehalt\t12 %\r\nAbgasmassenstrom\t9 g/s\r\n"
           "Abgastemperatur\t150 °C\r\nNotwendiger Förderdruck\t5 Pa\r\nAbgasstutzen\tRund 130 mm\r\n"
           "Luftbedarf (Faktor Beta)\t1.2\r\n";
}

} // namespace

// Stored numbers are in kW, kg/s, Pa, °C and metres whatever unit the sheet used; the expectations
// below are in those units.
TEST(CWaermeDataSheet, ValuesUnitsShapesAndFuels) {
    SheetTest t;
    // The second number of a line is the part-load value. The sheet gives no efficiency, so both
    // are worked out from the outputs, in percent.
    auto w = t.Read("Nennwärmeleistung\t20 kW\t8 kW\r\nFeuerungswärmeleistung\t25 kW\t10 kW\r\n");
    EXPECT_DOUBLE_EQ(w->m_Qn.GetValue(), 20.0);
    EXPECT_DOUBLE_EQ(w->m_Qn_TL.GetValue(), 8.0);
    EXPECT_DOUBLE_EQ(w->m_Eta.GetValue(), 80.0) << "20 / 25";
    EXPECT_DOUBLE_EQ(w->m_Eta_TL.GetValue(), 80.0) << "8 / 10";
    // The derived efficiency carries the same state as a value typed in.
    EXPECT_EQ(w->m_Eta.GetState(), WS_EINGABE);
    EXPECT_EQ(w->m_Teillast.GetValue(), 0) << "no line names part load";
    // The value "x" is no number; the word in the keyword is enough to switch part load on.
    EXPECT_EQ(t.Read("Leistung Teillast\tx\r\n")->m_Teillast.GetValue(), 1);

    // 17 Mcal/h is 17000 kcal/h, which the unit table converts with 1.16 W per kcal/h
    auto mcal = t.Read("Nennwärmeleistung\t17 Mcal/h\r\n");
    auto kcal = t.Read("Nennwärmeleistung\t17000 kcal/h\r\n");
    // 17000 × 1.16 W = 19720 W, stored as 19.72 kW.
    EXPECT_NEAR(mcal->m_Qn.GetValue(), 19.72, 1e-9);
    EXPECT_DOUBLE_EQ(mcal->m_Qn.GetValue(), kcal->m_Qn.GetValue());
    // other units of the sheets, and a decimal comma
    auto units = t.Read("Abgasmassenstrom\t36 kg/h\r\nNotwendiger Förderdruck\t0,1 mbar\t0,05 mbar\r\n"
                        "Abgastemperatur\t400 K\r\n");
    // 36 kg/h divided by 3600 s is 0.01 kg/s; 0.1 mbar is 10 Pa and 0.05 mbar is 5 Pa; 400 K less
    // 273.15 is 126.85 °C.
    EXPECT_NEAR(units->m_M.GetValue(), 0.01, 1e-9);
    EXPECT_NEAR(units->m_Pw.GetValue(), 10.0, 1e-9);
    EXPECT_NEAR(units->m_Pwo.GetValue(), 10.0, 1e-9) << "the overpressure takes the draught's number";
    EXPECT_NEAR(units->m_Pwo_TL.GetValue(), 5.0, 1e-9);
    EXPECT_NEAR(units->m_Tw.GetValue(), 126.85, 1e-6);

    // Expected shape number and sizes in metres. Round and square outlets have one size, kept in
    // d; rectangular and oval ones have two, kept in l1 and l2 in the order written. The sizes a
    // shape does not use stay 0.
    struct Outlet {
        const char *value;
        int shape;
        double d, l1, l2;
    };
    // The blanks around the "x" may be missing on either side or on both; "200x100", "200 x100"
    // and "150x 200" all give two sizes.
    const Outlet outlets[] = {
        {"Rechteckig 150 x 200 mm", 2, 0.0, 0.15, 0.2},
        {"Rechteckig 200x100 mm", 2, 0.0, 0.2, 0.1},
        {"Rechteckig 200 x100 mm", 2, 0.0, 0.2, 0.1},
        {"Rechteckig 150x 200 mm", 2, 0.0, 0.15, 0.2},
        {"Rund 130 mm", 0, 0.13, 0.0, 0.0},
        {"Quadratisch 12 cm", 1, 0.12, 0.0, 0.0},
        {"Oval 10 x 20 cm", 3, 0.0, 0.1, 0.2},
        {"Oval 10x20 cm", 3, 0.0, 0.1, 0.2},
    };
    for (const Outlet &o : outlets) {
        // A new appliance for each outlet, so no size of the previous shape can hide a wrong one.
        auto s = t.Read(std::string("Abgasstutzen\t") + o.value + "\r\n");
        EXPECT_EQ(s->m_QForm.GetValue(), o.shape) << o.value;
        EXPECT_NEAR(s->m_Dhw.GetValue(), o.d, 1e-9) << o.value;
        EXPECT_NEAR(s->m_L1.GetValue(), o.l1, 1e-9) << o.value;
        EXPECT_NEAR(s->m_L2.GetValue(), o.l2, 1e-9) << o.value;
    }

    // The fuel is compared by its position in the loaded fuel table.
    struct Fuel {
        const char *lines;
        int position;
    };
    // Lines are read in order, and the category counts only for a fuel named after it:
    // "Atmosphärisch" before "Erdgas" moves the position from 0 to 1, after it the position stays
    // 0. Flüssiggas moves from 2 to 3 in the same way. An unknown fuel such as "Stroh" leaves the
    // position a new appliance has.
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
    // The first line decides: "Heizkessel" begins no sheet, so the whole text is refused although
    // its second line could be read.
    CWaerme none;
    EXPECT_FALSE(CWaermeDbActions::ReadDataSheet("Heizkessel\r\nCO2-Gehalt\t11 %\r\n", none));
}

// A manufacturer line holds maker and type without a mark between them. The split looks for
// leading words that the manufacturer table or the name map knows and leaves the rest as the type.
TEST(CWaermeDataSheet, ManufacturerFromTheTableOrTheNameMap) {
    SheetTest t;
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // when the first split reads it.
    std::ofstream(std::filesystem::path(GetProgramFolder().str()) / "Zuordnung.dat")
        << "[Hersteller]\r\nZentra=Zentra Heiztechnik\r\n";
    struct Case {
        const char *text, *manufacturer, *type;
    };
    // In order: a two-word name from the table; a short name that the map replaces by the full
    // one; an unknown name, where the first word becomes the maker and trailing blanks of the type
    // are dropped; a single word, which leaves no type.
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

// Covers the whole way of a file: cut into sheets, each read, taken onto the page and written as a
// record.
TEST(CWaermeDataSheet, ThreeSheetsOfAFileAddThreeRecords) {
    SheetTest t;
    CWaermeDbActions a(t.page, &t.parent);
    int taken = 0;
    // Called once for each record written, which is why it is compared with the number of records.
    a.OnRecordTaken = [&taken] { ++taken; };
    TempDir dir;
    const auto file = dir.path() / "blaetter.txt";
    // The line before the first sheet belongs to none and is passed over. Sheets may be parted by
    // an empty line or follow each other directly, as the second and third do.
    std::ofstream(file, std::ios::binary)
        << DbText(CString("Liste der Geräte\r\n" + Sheet("Gebr. Muster K1", "20") + "\r\n" +
                          Sheet("Gebr. Muster K2", "24") + Sheet("Zentra K3", "28")));
    EXPECT_EQ(a.ImportTextFile(CString(file.string())), 3);
    EXPECT_EQ(taken, 3);
    ASSERT_EQ(t.Records(), 3) << t.env.Messages().size();
    CWaermeDBTable &db = *theDatenbank.WAERMEDB;
    // Record numbers begin at 1, so this is the last of the three sheets.
    db.Data().go(3);
    // "Zentra" is not in the manufacturer table, so the first word is taken as the maker and "K3"
    // remains as the type.
    EXPECT_EQ(ReadFieldTrimmed(db.HERSTELLER), "Zentra");
    EXPECT_EQ(ReadFieldTrimmed(db.TYP), "K3");
    EXPECT_EQ(db.QN.getInt(), 28);
    // The value is 1 again after the import, so a later save from the page behaves as before.
    EXPECT_EQ(a.m_InteractiveSave, 1);
    EXPECT_EQ(t.page.GetWaerme().m_Typ.GetValue(), "K3") << "the last sheet stays on the page";
    // A file that cannot be read gives -1; 0 is the answer for a readable file without a sheet.
    EXPECT_EQ(a.ImportTextFile(CString((dir.path() / "fehlt.txt").string())), -1);
    EXPECT_EQ(t.Records(), 3);
}

// The clipboard here is the recording hook object, so the test sets its text and can see whether
// the code changed it. OnClipboardChanged() stands for the system's notice and has to be called by
// hand after each change.
TEST(CWaermeDataSheet, ClipboardModeNeverEmptiesTheClipboardAndTakesASheetOnce) {
    SheetTest t;
    CRecordingUiHooks &ui = t.env.env.ui;
    ui.hasClipboardText = true;
    ui.clipboardText = CString(Sheet("Gebr. Muster Alt", "11"));
    CWaermeDbActions a(t.page, &t.parent);
    // The same call switches the mode on and, further down, off again. The text on the clipboard
    // at this moment is remembered as already seen.
    a.OnViewerClicked();
    ASSERT_TRUE(a.IsViewerActive());
    a.OnClipboardChanged();
    EXPECT_EQ(t.Records(), 0) << "what was copied before the mode began is no new sheet";
    ui.clipboardText = CString(Sheet("Gebr. Muster Neu", "15"));
    // Two notices for one text: the second must not add a record, since the text is the one just
    // taken.
    a.OnClipboardChanged();
    a.OnClipboardChanged();
    EXPECT_EQ(t.Records(), 1) << "a sheet that stays on the clipboard is taken once";
    EXPECT_EQ(ui.clipboardText, CString(Sheet("Gebr. Muster Neu", "15"))) << "the clipboard keeps its text";
    // A text that is no sheet is passed over without a record.
    ui.clipboardText = "irgendein Text";
    a.OnClipboardChanged();
    EXPECT_EQ(t.Records(), 1);
    a.OnViewerClicked();
    EXPECT_FALSE(a.IsViewerActive());
    ui.clipboardText = CString(Sheet("Gebr. Muster Aus", "17"));
    a.OnClipboardChanged();
    EXPECT_EQ(t.Records(), 1) << "off: nothing is read";
}

namespace {

// The page's appliance as the user entered it before an import.
void EnterOwnAppliance(CWaerme &w) {
    // Values that occur in none of the sheets, so a partial takeover by a refused sheet would
    // show.
    w.m_Hersteller.SetValue("Eigener Hersteller");
    w.m_Typ.SetValue("Eigener Typ");
    w.m_Qn.SetValue(33.0);
}

} // namespace

// A refused sheet must leave both the page and the table as they were, and the refusals of one
// import are gathered in a single message at its end.
TEST(CWaermeDataSheet, AFileIsReadWholeAndOnlyCompleteSheetsReachThePageAndTheTable) {
    SheetTest t;
    CWaermeDbActions a(t.page, &t.parent);
    CWaerme &page = t.page.GetWaerme();
    EnterOwnAppliance(page);
    TempDir dir;
    // sheets of nothing but their first line: each one refused, the page's appliance kept, and
    // a single message however many there are
    std::string empty;
    // With a message per refused sheet the user would have to close 2000 boxes; the count of
    // messages below guards against that.
    for (int i = 0; i < 2000; ++i)
        empty += "Feuerstätte\r\n";
    const auto emptyFile = dir.path() / "leer.txt";
    std::ofstream(emptyFile, std::ios::binary) << empty;
    // The return value counts the sheets read, not those saved: 2000 here with no record written.
    EXPECT_EQ(a.ImportTextFile(CString(emptyFile.string())), 2000);
    EXPECT_EQ(t.Records(), 0);
    EXPECT_EQ(page.m_Typ.GetValue(), "Eigener Typ")
        << "an incomplete sheet never replaces the page's appliance";
    EXPECT_DOUBLE_EQ(page.m_Qn.GetValue(), 33.0);
    ASSERT_EQ(t.env.Messages().size(), 1u);
    // rfind with start position 0 tests whether the text begins with the given words. The rest of
    // the message may list further refusals.
    EXPECT_EQ(t.env.Messages()[0].str().rfind("Datenblätter gelesen: 2000\nin die Datenbank übernommen: 0\n"
                                              "abgewiesen: 2000\n\nDatenblatt 1 (): Feuerstätte wurden nicht "
                                              "komplett eingegeben.",
                                              0),
              0u)
        << t.env.Messages()[0];

    // a sheet of maker and output only, an absurd one, a complete one between them
    const std::string absurd = "Feuerstätte\r\nHersteller\tGebr. Muster Riese\r\nBrennstoff\tHeizöl EL\r\n"
                               "Nennwärmeleistung\t20 kW\r\nFeuerungswärmeleistung\t22 kW\r\n"
                               "CO2-Gehalt\t80 %\r\nAbgasmassenstrom\t5000 kg/s\r\n"
                               "Abgastemperatur\t5000 °C\r\nNotwendiger Förderdruck\t5 Pa\r\n"
                               "Abgasstutzen\tRund 130 mm\r\n";
    // Four sheets: one with maker and output only, one with values out of range, a complete one,
    // and a last one of nothing but its first line. The complete one stands third, so the refusals
    // before it must not end the import, nor the one after it undo it.
    const auto file = dir.path() / "gemischt.txt";
    std::ofstream(file, std::ios::binary)
        << DbText(CString("Feuerstätte\r\nHersteller\tGebr. Muster Halb\r\nNennwärmeleistung\t20 kW\r\n" +
                          absurd + Sheet("Gebr. Muster Gut", "24") + "Feuerstätte\r\n"));
    EXPECT_EQ(a.ImportTextFile(CString(file.string())), 4);
    ASSERT_EQ(t.Records(), 1) << "only the complete sheet is written";
    CWaermeDBTable &db = *theDatenbank.WAERMEDB;
    db.Data().go(1);
    EXPECT_EQ(ReadFieldTrimmed(db.TYP), "Gut");
    EXPECT_EQ(page.m_Typ.GetValue(), "Gut") << "the complete sheet was taken over";
    // Messages pile up over the test: the first belongs to the file of empty sheets, the second to
    // this one.
    ASSERT_EQ(t.env.Messages().size(), 2u);
    const std::string summary = t.env.Messages()[1].str();
    EXPECT_EQ(summary.rfind("Datenblätter gelesen: 4\nin die Datenbank übernommen: 1\nabgewiesen: 3", 0), 0u)
        << summary;
    // The summary numbers the sheets by their place in the file and puts the name in brackets;
    // sheet 4 gave no name, so its brackets are empty. Sheet 2 is refused with each value that is
    // out of range named.
    for (const char *part :
         {"Datenblatt 1 (Gebr. Muster Halb): Feuerstätte wurden nicht komplett eingegeben.",
          "Datenblatt 2 (Gebr. Muster Riese)", "Volumenkonzentration CO2", "Abgasmassenstrom",
          "Abgastemperatur",
          "Datenblatt 4 (): Feuerstätte wurden nicht komplett eingegeben. "
          "(Hersteller, Typ"})
        EXPECT_NE(summary.find(part), std::string::npos) << part << "\n" << summary;
    EXPECT_EQ(a.m_InteractiveSave, 1);
}

// A line that cannot be read is dropped whole and reported, while the sheet itself still counts as
// read. Only the import from a file turns such a line into a refusal of the sheet.
TEST(CWaermeDataSheet, UnreadableValuesAreNotTakenAndNamed) {
    SheetTest t;
    // Refused are units the sheets do not use for the value (W, MW, kg/s for a temperature),
    // negative outputs, a number joined to its unit ("130mm"), letters O in place of zeros
    // ("2OO"), "nan", words, and an unknown fuel. 150 K would be -123.15 °C and is refused, while
    // 423,15 K is 150 °C.
    struct Case {
        const char *line;
        bool taken;
    };
    // each refusal beside a twin that is read
    const Case cases[] = {
        {"Nennwärmeleistung\t20000 W", false},
        {"Nennwärmeleistung\t2 MW", false},
        {"Nennwärmeleistung\t-20 kW", false},
        {"Nennwärmeleistung\t20 kW", true},
        {"Nennwärmeleistung\t20 kW\t-8 kW", false},
        {"Nennwärmeleistung\t20 kW\t8 kW", true},
        {"Abgastemperatur\t150 K", false},
        {"Abgastemperatur\t423,15 K", true},
        {"Abgastemperatur\t150 kg/s", false},
        {"Abgasstutzen\tRund 130mm", false},
        {"Abgasstutzen\tRund 130 mm", true},
        {"Abgasstutzen\tRechteckig 150 x 2OO mm", false},
        {"Brennstoff\tStroh", false},
        {"Brennstoff\tHolz", true},
        {"CO2-Gehalt\tnan %", false},
        {"CO2-Gehalt\t12 %", true},
        {"Luftbedarf (Faktor Beta)\t1,2", true},
        {"Luftbedarf (Faktor Beta)\teins", false},
    };
    for (const Case &c : cases) {
        // An appliance nothing was read into: its start values are what the other one must still
        // have after a refused line.
        CWaerme fresh(&t.doc.AufBauE());
        std::vector<CString> notTaken;
        auto w = std::make_unique<CWaerme>(&t.doc.AufBauE());
        // True even for a line that is refused, because the first line makes the text a sheet; the
        // refusal shows up in notTaken alone.
        ASSERT_TRUE(CWaermeDbActions::ReadDataSheet(CString("Feuerstätte\r\n" + std::string(c.line) + "\r\n"),
                                                    *w, &notTaken));
        if (c.taken) {
            EXPECT_TRUE(notTaken.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(notTaken.size(), 1u) << c.line;
        // The expected beginning of the report: the first tab becomes a blank and the text is cut
        // at a second tab if there is one. "Nennwärmeleistung\t20 kW\t-8 kW" thus gives
        // "Nennwärmeleistung 20 kW". With one tab only, find() returns npos and the whole line is
        // compared.
        std::string named = c.line;
        named[named.find('\t')] = ' ';
        EXPECT_EQ(notTaken[0].str().rfind(named.substr(0, named.find('\t')), 0), 0u) << c.line;
        // nothing of a line that cannot be read reaches the appliance
        EXPECT_DOUBLE_EQ(w->m_Qn.GetValue(), fresh.m_Qn.GetValue()) << c.line;
        // For "20 kW" with "-8 kW" neither number may arrive: the good first one goes with the bad
        // second one.
        EXPECT_DOUBLE_EQ(w->m_Qn_TL.GetValue(), fresh.m_Qn_TL.GetValue()) << c.line;
        EXPECT_DOUBLE_EQ(w->m_Tw.GetValue(), fresh.m_Tw.GetValue()) << c.line;
        EXPECT_DOUBLE_EQ(w->m_Dhw.GetValue(), fresh.m_Dhw.GetValue()) << c.line;
        EXPECT_DOUBLE_EQ(w->m_L2.GetValue(), fresh.m_L2.GetValue()) << c.line;
        EXPECT_EQ(w->m_Brst.GetValue(), fresh.m_Brst.GetValue()) << c.line;
        EXPECT_EQ(w->m_QForm.GetValue(), fresh.m_QForm.GetValue()) << c.line;
        // The shown unit must not change either, or a refused "20000 W" would still alter how the
        // page displays the output.
        EXPECT_EQ(w->m_Qn.GetShownUnit(), fresh.m_Qn.GetShownUnit()) << c.line;
    }
    // 423.15 K is 150 °C
    EXPECT_NEAR(t.Read("Abgastemperatur\t423,15 K\r\n")->m_Tw.GetValue(), 150.0, 1e-9);

    // a file's sheet with such a line is refused and the line named; the complete one is saved
    CWaermeDbActions a(t.page, &t.parent);
    TempDir dir;
    std::string bad = Sheet("Gebr. Muster Watt", "20");
    // Replaces the first "20 kW", which is the rated output; the sheet is otherwise complete, so
    // the unit is the only reason for its refusal.
    bad.replace(bad.find("20 kW"), 5, "20000 W");
    const auto file = dir.path() / "einheit.txt";
    std::ofstream(file, std::ios::binary) << DbText(CString(bad + Sheet("Gebr. Muster Kilowatt", "20")));
    EXPECT_EQ(a.ImportTextFile(CString(file.string())), 2);
    EXPECT_EQ(t.Records(), 1);
    ASSERT_EQ(t.env.Messages().size(), 1u);
    EXPECT_NE(t.env.Messages()[0].Find("Datenblatt 1 (Gebr. Muster Watt): nicht lesbare Angaben: "
                                       "Nennwärmeleistung 20000 W"),
              -1)
        << t.env.Messages()[0];
}

// The import has to tell the encodings apart by itself. A wrong choice would garble the "ä" of the
// first line, so that no sheet is found, or the "Ü" of the type.
TEST(CWaermeDataSheet, FilesInUtf8OrTheWindowsCodePageAndFilesWithoutASheet) {
    SheetTest t;
    CWaermeDbActions a(t.page, &t.parent);
    TempDir dir;
    const std::string sheet = Sheet("Gebr. Muster Ü1", "20");
    struct File {
        const char *name;
        std::string bytes;
    };
    // The same kind of sheet as plain UTF-8, as UTF-8 behind a byte order mark, and in the code
    // page DbText() writes. The mark stands before the first line's word and must not keep it from
    // being recognised.
    const File files[] = {
        {"utf8.txt", sheet},
        {"bom.txt", "\xEF\xBB\xBF" + Sheet("Gebr. Muster U2", "20")},
        {"ansi.txt", DbText(CString(Sheet("Gebr. Muster Ü3", "20")))},
    };
    long records = 0;
    for (const File &f : files) {
        const auto path = dir.path() / f.name;
        std::ofstream(path, std::ios::binary) << f.bytes;
        EXPECT_EQ(a.ImportTextFile(CString(path.string())), 1) << f.name;
        // Each file adds exactly one record, so the expected count grows by one per round.
        EXPECT_EQ(t.Records(), ++records) << f.name;
    }
    CWaermeDBTable &db = *theDatenbank.WAERMEDB;
    const char *types[] = {"Ü1", "U2", "Ü3"};
    // Records count from 1, the array from 0.
    for (long r = 1; r <= 3; ++r) {
        db.Data().go(r);
        EXPECT_EQ(ReadFieldTrimmed(db.TYP), types[r - 1]);
    }
    // a text without a sheet says so and writes nothing
    const auto none = dir.path() / "keins.txt";
    // "Feuerstaette" spelled with "ae" is not the word that begins a sheet.
    std::ofstream(none, std::ios::binary) << "Feuerstaette\r\nHersteller\tX Y\r\n";
    const size_t before = t.env.Messages().size();
    // 0 and a message, unlike the -1 of a file that cannot be read.
    EXPECT_EQ(a.ImportTextFile(CString(none.string())), 0);
    EXPECT_EQ(t.Records(), 3);
    ASSERT_EQ(t.env.Messages().size(), before + 1);
    EXPECT_NE(t.env.Messages().back().Find("kein Datenblatt"), -1);
}

// A shown unit belongs to a row of the page, not to one number, so a line that gives one value
// sets the unit for its neighbours too.
TEST(CWaermeDataSheet, TheRowsUnitLabelNamesTheUnitTheSheetGave) {
    SheetTest t;
    // the full-load field and its part-load twin share one unit label
    auto w = t.Read("Abgasmassenstrom\t7 g/s\r\nNotwendiger Förderdruck\t0,05 mbar\r\n"
                    "Nennwärmeleistung\t20 kW\t8 kW\r\nFeuerungswärmeleistung\t18000 kcal/h\r\n");
    // 7 g/s is stored as 0.007 kg/s; only the label says g/s.
    EXPECT_NEAR(w->m_M.GetValue(), 0.007, 1e-12);
    for (const CWDouble *v : {&w->m_M, &w->m_M_TL})
        EXPECT_EQ(v->GetShownUnit(), EH_G_S);
    for (const CWDouble *v : {&w->m_Pw, &w->m_Pw_TL, &w->m_Pwo, &w->m_Pwo_TL})
        EXPECT_EQ(v->GetShownUnit(), EH_MBAR);
    // the outputs share a unit too: the one named last
    for (const CWDouble *v : {&w->m_Qn, &w->m_Qn_TL, &w->m_Qf, &w->m_Qf_TL})
        EXPECT_EQ(v->GetShownUnit(), EH_KCALH);
    // The part-load output was given as 8 kW and stays 8.0, although the later line in kcal/h
    // changed the unit it is shown in.
    EXPECT_NEAR(w->m_Qn_TL.GetValue(), 8.0, 1e-12) << "a shown unit changes no stored number";
}

// Trying every leading part of a line as a name would cost time that grows with the square of its
// length. The width of the name field, 50 characters, bounds the search.
TEST(CWaermeDataSheet, ALongManufacturerLineLooksOnlyAtNamesThatFitTheField) {
    SheetTest t;
    // 64 000 words: the search tries only the leading words within the field's width
    std::string words = "Gebr. Muster";
    for (int i = 0; i < 64000; ++i)
        words += " w";
    CString m, typ;
    CWaermeDbActions::SplitManufacturerType(CString(words), m, typ);
    EXPECT_EQ(m, "Gebr. Muster");
    // 64,000 one-letter words with 63,999 blanks between them: 127,999 characters. The blank after
    // the maker is not part of the type.
    EXPECT_EQ(typ.GetLength(), 64000 * 2 - 1);
    // a name as wide as the field is still found, one beyond it is no candidate, even where
    // the name map knows it
    const std::string wide(50, 'A');
    // Exactly as wide as the field, the longest name the table can hold.
    AddRecord(*theDatenbank.HERSTELL, {{"HERSTELLER", wide.c_str()}, {"VONWAS", "1"}, {"HNR", "11"}});
    theDatenbank.HERSTELL->Data().reindex();
    CWaermeDbActions::SplitManufacturerType(CString(wide + " T1"), m, typ);
    EXPECT_EQ(m, CString(wide));
    EXPECT_EQ(typ, "T1");
    // "Heiztechnik " has 12 characters, so 38 more make 50, which just fits, and 39 make 51, one
    // too many.
    const std::string fits = "Heiztechnik " + std::string(38, 'B');
    const std::string beyond = "Heiztechnik " + std::string(39, 'B');
    // Written after the earlier splits, so the map must be seen as it is now and not as it was at
    // the first call.
    std::ofstream(std::filesystem::path(GetProgramFolder().str()) / "Zuordnung.dat")
        << "[Hersteller]\r\n"
        << fits << "=Passt\r\n"
        << beyond << "=Zu lang\r\n";
    CWaermeDbActions::SplitManufacturerType(CString(fits + " T2"), m, typ);
    EXPECT_EQ(m, "Passt");
    CWaermeDbActions::SplitManufacturerType(CString(beyond + " T3"), m, typ);
    // The map does know the 51-character name, but it is not tried. The split falls back to the
    // first word as for any unknown maker, and the rest becomes the type.
    EXPECT_EQ(m, "Heiztechnik");
    EXPECT_EQ(typ, CString(std::string(39, 'B') + " T3"));
}

// The clipboard has the same bound as a file, 16 MB (16 × 1024 × 1024 bytes), and the text is
// tried one byte above it and exactly at it.
TEST(CWaermeDataSheet, TheClipboardIsReadOnlyUpToTheSizeOfADataSheetFile) {
    SheetTest t;
    CRecordingUiHooks &ui = t.env.env.ui;
    ui.hasClipboardText = true;
    ui.clipboardText = "";
    CWaermeDbActions a(t.page, &t.parent);
    // Has to come before the sheet is put on the clipboard: what lies there when the mode begins
    // is not taken.
    a.OnViewerClicked();
    std::string huge = Sheet("Gebr. Muster Gross", "20");
    // Pads the sheet with blanks to one byte more than the bound; the sheet itself stays complete,
    // so only the length can be the reason for refusing it.
    huge += std::string((16u << 20) - huge.size() + 1, ' ');
    ui.clipboardText = CString(huge);
    a.OnClipboardChanged();
    EXPECT_EQ(t.Records(), 0) << "a text beyond the bound is no sheet";
    // One blank fewer brings the text to exactly the bound.
    huge.pop_back();
    ui.clipboardText = CString(huge);
    a.OnClipboardChanged();
    EXPECT_EQ(t.Records(), 1) << "one at the bound is read";
}

// In clipboard mode a copied sheet asks for its connection. A file may hold many sheets, so its
// import must not ask even while the mode is on.
TEST(CWaermeDataSheet, AFileImportAsksNoConnectionPerSheetInClipboardMode) {
    SheetTest t;
    CRecordingUiHooks &ui = t.env.env.ui;
    ui.hasClipboardText = true;
    ui.clipboardText = "";
    CWaermeDbActions a(t.page, &t.parent);
    int asked = 0;
    // Answers as a user who declines. The copied sheet is saved all the same, as the third record
    // shows.
    a.AskConnection = [&asked](int &, CString &, CString &) {
        ++asked;
        return false;
    };
    // Switched on before the import, since the question belongs to this mode.
    a.OnViewerClicked();
    TempDir dir;
    const auto file = dir.path() / "zwei.txt";
    std::ofstream(file, std::ios::binary)
        << DbText(CString(Sheet("Gebr. Muster K1", "20") + Sheet("Gebr. Muster K2", "24")));
    EXPECT_EQ(a.ImportTextFile(CString(file.string())), 2);
    EXPECT_EQ(t.Records(), 2);
    EXPECT_EQ(asked, 0);
    ui.clipboardText = CString(Sheet("Gebr. Muster K3", "28"));
    a.OnClipboardChanged();
    EXPECT_EQ(asked, 1) << "a copied sheet asks for its connection";
    EXPECT_EQ(t.Records(), 3);
}

// A sheet begins at every line that begins with the word, whatever follows it there: no record
// takes values of two sheets, and a sheet whose first line says more is counted and named.
TEST(CWaermeDataSheet, EveryLineThatBeginsWithTheWordBeginsASheet) {
    SheetTest t;
    CWaermeDbActions a(t.page, &t.parent);
    TempDir dir;
    std::string second = Sheet("Gebr. Muster K2", "24");
    // size() gives the length of the word in bytes, which is what replace() needs; the "ä" takes
    // more than one byte in UTF-8. A blank and a tab after the word are accepted.
    second.replace(0, std::string("Feuerstätte").size(), "Feuerstätte \t");
    std::string third = Sheet("Gebr. Muster K3", "28");
    // More than blanks after the word: the line still begins a new sheet, so K3's values do not
    // run into K2's record, but the sheet is refused.
    third.replace(0, std::string("Feuerstätte").size(), "Feuerstätte 3");
    const auto file = dir.path() / "blaetter.txt";
    std::ofstream(file, std::ios::binary)
        << DbText(CString(Sheet("Gebr. Muster K1", "20") + second + third + Sheet("Gebr. Muster K4", "21")));
    EXPECT_EQ(a.ImportTextFile(CString(file.string())), 4);
    ASSERT_EQ(t.Records(), 3) << t.env.Messages()[0];
    CWaermeDBTable &db = *theDatenbank.WAERMEDB;
    // K3 with its 28 kW is missing, and K2 keeps its own 24 kW.
    const struct {
        const char *type;
        int output;
    } records[] = {{"K1", 20}, {"K2", 24}, {"K4", 21}};
    for (long r = 1; r <= 3; ++r) {
        db.Data().go(r);
        EXPECT_EQ(ReadFieldTrimmed(db.TYP), records[r - 1].type);
        EXPECT_EQ(db.QN.getInt(), records[r - 1].output) << records[r - 1].type;
    }
    ASSERT_EQ(t.env.Messages().size(), 1u);
    const std::string summary = t.env.Messages()[0].str();
    EXPECT_EQ(summary.rfind("Datenblätter gelesen: 4\nin die Datenbank übernommen: 3\nabgewiesen: 1", 0), 0u)
        << summary;
    // The brackets are empty although the sheet names K3: its first line already refuses it.
    EXPECT_NE(
        summary.find("Datenblatt 3 (): die erste Zeile ist nicht „Feuerstätte“, sondern „Feuerstätte 3“."),
        std::string::npos)
        << summary;
    // the clipboard takes a sheet whose first line has trailing blanks as well
    EXPECT_TRUE(
        CWaermeDbActions::ReadDataSheet(CString(second), *std::make_unique<CWaerme>(&t.doc.AufBauE())));
}

// With the database refused, the summary says why no sheet was taken.
TEST(CWaermeDataSheet, WithTheDatabaseRefusedTheSummaryNamesTheReason) {
    SheetTest t;
    CWaermeDbActions a(t.page, &t.parent);
    TempDir dir;
    const auto file = dir.path() / "blatt.txt";
    std::ofstream(file, std::ios::binary) << DbText(CString(Sheet("Gebr. Muster K1", "20")));
    theApp.WriteProfileInt("WRZ", "Haftung", 2);
    // The table is taken out for the time of the import and must be back before Records(), which
    // reads through the same pointer.
    auto kept = std::move(theDatenbank.WAERMEDB);
    // The sheet counts as read although it could not be saved.
    EXPECT_EQ(a.ImportTextFile(CString(file.string())), 1);
    theDatenbank.WAERMEDB = std::move(kept);
    ASSERT_EQ(t.env.Messages().size(), 1u);
    EXPECT_NE(t.env.Messages()[0].str().find(
                  "Datenblatt 1 (Gebr. Muster K1): die Nutzungsbedingungen der Feuerstätten-Datenbank wurden "
                  "nicht akzeptiert"),
              std::string::npos)
        << t.env.Messages()[0];
    EXPECT_EQ(t.Records(), 0);
}

// A file of data sheets at the import's bound: a "Hersteller" line of 8 MB and a sheet of
// "Hersteller" lines of 25 words each are read in time in proportion to their length (the
// manufacturer names read once, never a copy of the line per word); without this the import
// ran for half an hour.
TEST(CWaermeDataSheet, ManufacturerLinesUpToTheFileBound) {
    SheetTest t;
    std::ofstream(std::filesystem::path(GetProgramFolder().str()) / "Zuordnung.dat")
        << "[Hersteller]\r\nZentra=Zentra Heiztechnik\r\n";
    CWaermeDbActions a(t.page, &t.parent);
    TempDir dir;
    // The first half of the file: one manufacturer line grown to 8 MB, almost all of it type.
    std::string longLine = "Gebr. Muster";
    while (longLine.size() < (8u << 20))
        longLine += " w";
    std::string manyLines = "Feuerstätte\r\n";
    std::string words = "Zentra";
    // Adds Typ0 to Typ23 to "Zentra", 25 words in all.
    for (int i = 0; i < 24; ++i)
        words += " Typ" + std::to_string(i);
    // Stops 1000 bytes short of 8 MB. That leaves room for the last line added, about 150 bytes,
    // and for the other lines of both sheets, so the file stays within the bound checked below.
    while (manyLines.size() < (8u << 20) - 1000)
        manyLines += "Hersteller\t" + words + "\r\n";
    std::string sheets = Sheet(longLine.c_str(), "20") + manyLines;
    // Cuts off the first two lines of a complete sheet. What remains begins no new sheet but
    // supplies the values the second one still lacks, among them its 24 kW.
    sheets += Sheet("Zentra Z1", "24").substr(std::string("Feuerstätte\r\nHersteller\tZentra Z1\r\n").size());
    ASSERT_LE(sheets.size(), 16u << 20);
    const auto file = dir.path() / "gross.txt";
    std::ofstream(file, std::ios::binary) << sheets;
    EXPECT_EQ(a.ImportTextFile(CString(file.string())), 2);
    ASSERT_EQ(t.Records(), 2) << t.env.Messages()[0];
    CWaermeDBTable &db = *theDatenbank.WAERMEDB;
    db.Data().go(1);
    EXPECT_EQ(ReadFieldTrimmed(db.HERSTELLER), "Gebr. Muster");
    // Only the beginning is compared, as a type of 8 MB cannot fit the field.
    EXPECT_EQ(ReadFieldTrimmed(db.TYP).Left(4), "w w ");
    db.Data().go(2);
    EXPECT_EQ(ReadFieldTrimmed(db.HERSTELLER), "Zentra Heiztechnik");
    EXPECT_EQ(ReadFieldTrimmed(db.TYP).Left(9), "Typ0 Typ1");
    EXPECT_EQ(db.QN.getInt(), 24);
}

// An import can be stopped between sheets: what was saved stays, and the summary says where
// it stopped. The maker a sheet registered is known to the sheets after it.
TEST(CWaermeDataSheet, AnImportStoppedKeepsWhatWasSavedAndSaysSo) {
    SheetTest t;
    CWaermeDbActions a(t.page, &t.parent);
    std::vector<std::pair<size_t, size_t>> calls;
    // Called after each sheet with the number done and the total; false ends the import. Here the
    // answer for sheet 1 is true and for sheet 2 false, so sheets 3 to 5 are not read.
    a.ImportProgress = [&calls](size_t done, size_t total) {
        calls.emplace_back(done, total);
        return done < 2;
    };
    int ended = 0;
    // Called once, also for a stopped import, and only when InFileImport() is already false again.
    a.ImportEnded = [&ended, &a] {
        EXPECT_FALSE(a.InFileImport());
        ++ended;
    };
    TempDir dir;
    const auto file = dir.path() / "fuenf.txt";
    std::string text;
    // No part of "Neuer Hersteller K1" is a known name, so the maker is "Neuer" and the type
    // "Hersteller K1". All five sheets therefore share one maker.
    for (int i = 1; i <= 5; ++i)
        text += Sheet(("Neuer Hersteller K" + std::to_string(i)).c_str(), "20");
    std::ofstream(file, std::ios::binary) << DbText(CString(text));
    EXPECT_EQ(a.ImportTextFile(CString(file.string())), 2);
    EXPECT_EQ(t.Records(), 2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(calls, (std::vector<std::pair<size_t, size_t>>{{1, 5}, {2, 5}}));
    ASSERT_EQ(t.env.Messages().size(), 1u);
    EXPECT_EQ(t.env.Messages()[0].str(),
              "Datenblätter gelesen: 2\nin die Datenbank übernommen: 2\nabgewiesen: 0\n\n"
              "Das Einlesen wurde nach Datenblatt 2 von 5 abgebrochen. Die bis dahin "
              "übernommenen Datenblätter bleiben in der Datenbank; die übrigen wurden "
              "nicht gelesen.");
    EXPECT_EQ(a.m_InteractiveSave, 1);
    // the maker "Neuer" was registered once, numbered after the table's largest number (9000)
    CHerstellTable &h = *theDatenbank.HERSTELL;
    int found = 0;
    // Walks all records, because a second registration of the same maker would show up only as a
    // second hit.
    for (int rc = h.Data().top(); rc == r4success && !h.Data().eof(); rc = h.Data().skip(1))
        if (ReadFieldTrimmed(h.HERSTELLER) == "Neuer") {
            ++found;
            EXPECT_EQ(h.HNR.getInt(), 9001);
        }
    EXPECT_EQ(found, 1);
}

// A disk that fills in the middle of an import: an appliance is kept only with its maker, and
// the summary counts as taken exactly the appliances kept. The rooms are those where a record
// of either table just fits or just does not.
TEST(CWaermeDataSheet, AFullDiskKeepsNoApplianceWithoutItsMaker) {
    // The sizes of one record of each table, measured in a fixture of their own. The block ends it
    // before the loop builds the next one, as both set the same global state.
    size_t appliance = 0, maker = 0;
    {
        SheetTest t;
        theDatenbank.WAERMEDB->Data().go(0);
        appliance = theDatenbank.WAERMEDB->Data().record().size();
        theDatenbank.HERSTELL->Data().go(1);
        maker = theDatenbank.HERSTELL->Data().record().size();
    }
    // The list of rooms below rests on this order of sizes.
    ASSERT_GT(appliance, maker);
    // Each of the two sheets has an unknown maker and so needs a + m bytes. At a + m - 1 the first
    // pair misses by one byte, at a + m it fits, and 2 * a + 2 * m holds both pairs. The other
    // rooms lie at the edges of a single record.
    const long long a = static_cast<long long>(appliance), m = static_cast<long long>(maker);
    for (const long long room :
         {0LL, m - 1, m, a - 1, a, a + m - 1, a + m, a + 2 * m, 2 * a + m, 2 * a + 2 * m}) {
        SCOPED_TRACE("disk room " + std::to_string(room));
        SheetTest t;
        CWaermeDbActions actions(t.page, &t.parent);
        TempDir dir;
        const auto file = dir.path() / "zwei.txt";
        std::ofstream(file, std::ios::binary)
            << DbText(CString(Sheet("Erster K1", "20") + Sheet("Zweiter K2", "24")));
        {
            // The limit holds only within this block: the file to import is written before it, and
            // the tables are examined after it.
            orv::fio::FaultPlan plan;
            plan.diskRoom = room;
            orv::fio::CScopedFaults faults(plan);
            EXPECT_EQ(actions.ImportTextFile(CString(file.string())), 2);
        }
        // the live makers of the user and the live appliances
        std::set<std::string> makers;
        CHerstellTable &h = *theDatenbank.HERSTELL;
        // Records are visited by number and deleted ones left out, because a record that was taken
        // back still counts in recCount().
        for (long r = 1; r <= h.Data().recCount(); ++r)
            if (h.Data().go(r) == r4success && !h.Data().deleted())
                makers.insert(ReadFieldTrimmed(h.HERSTELLER).str());
        CWaermeDBTable &db = *theDatenbank.WAERMEDB;
        int kept = 0;
        for (long r = 1; r <= db.Data().recCount(); ++r)
            if (db.Data().go(r) == r4success && !db.Data().deleted()) {
                ++kept;
                // The rule under test: a maker without an appliance may remain, an appliance
                // without its maker may not.
                EXPECT_EQ(makers.count(ReadFieldTrimmed(db.HERSTELLER).str()), 1u)
                    << "an appliance of " << ReadFieldTrimmed(db.HERSTELLER) << " without its maker";
            }
        ASSERT_EQ(t.env.Messages().size(), 1u);
        const std::string summary = t.env.Messages()[0].str();
        // The line break after the number belongs to the search; without it "1" would also match
        // "10".
        EXPECT_NE(summary.find("in die Datenbank übernommen: " + std::to_string(kept) + "\n"),
                  std::string::npos)
            << summary;
        // Only here is the number fixed in advance. For the smaller rooms the test asks that table
        // and summary agree, not how many appliances were kept.
        if (room >= 2 * a + 2 * m) {
            EXPECT_EQ(kept, 2) << "both fit";
        }
    }
}

// A file that is no file of data sheets says why nothing was read; a name with control
// characters is refused as a typed one is.
TEST(CWaermeDataSheet, FilesThatCannotBeReadAndNamesWithControlCharacters) {
    SheetTest t;
    CWaermeDbActions a(t.page, &t.parent);
    TempDir dir;
    const auto fifo = dir.path() / "pipe.txt";
    // Opening a pipe for reading waits until someone writes to it, so the import has to find out
    // what kind of file it is before it reads, or this test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto folder = dir.path() / "ordner.txt";
    std::filesystem::create_directory(folder);
    const auto huge = dir.path() / "gross.txt";
    std::ofstream(huge, std::ios::binary) << Sheet("Gebr. Muster K1", "20");
    // Extends the file with zero bytes to one more than 16 MB; its beginning is still a complete
    // sheet.
    std::filesystem::resize_file(huge, (16u << 20) + 1);
    const struct {
        std::filesystem::path file;
        const char *message;
    } cases[] = {
        {fifo, "wurde nicht gelesen: sie ist keine gewöhnliche Datei"},
        {folder, "wurde nicht gelesen: sie ist keine gewöhnliche Datei"},
        {huge, "wurde nicht gelesen: sie ist größer als 16 MB"},
        {dir.path() / "fehlt.txt", "kann nicht gelesen werden."},
    };
    for (const auto &c : cases) {
        // Emptied for each case, so that exactly one message can be expected.
        t.env.env.ui.boxes.clear();
        EXPECT_EQ(a.ImportTextFile(CString(c.file.string())), -1);
        ASSERT_EQ(t.env.Messages().size(), 1u) << c.file;
        EXPECT_NE(t.env.Messages()[0].str().find(c.message), std::string::npos) << t.env.Messages()[0];
    }
    // One byte less is exactly the bound. The zero bytes behind the sheet do not spoil it.
    std::filesystem::resize_file(huge, 16u << 20);
    t.env.env.ui.boxes.clear();
    EXPECT_EQ(a.ImportTextFile(CString(huge.string())), 1) << "a file at the bound is read";

    // Control characters at the end and in the middle of the name, from both ends of the range
    // below the blank, and 0x7F. The sheet is still read; its manufacturer line alone is refused.
    for (const char *name : {"Gebr. Muster K\x01", "Gebr. Muster K\x7F", "Gebr.\x1F Muster K"}) {
        std::vector<CString> notTaken;
        auto w = std::make_unique<CWaerme>(&t.doc.AufBauE());
        ASSERT_TRUE(CWaermeDbActions::ReadDataSheet(CString(Sheet(name, "20")), *w, &notTaken));
        EXPECT_EQ(w->m_Hersteller.GetValue(), "") << name;
        ASSERT_EQ(notTaken.size(), 1u) << name;
    }
    std::string withNul = Sheet("Gebr. Muster K", "20");
    // A zero byte cannot go through Sheet(), whose parameter is a C string that would end there.
    // It is put into the finished text right after the "K" of the name.
    withNul.insert(withNul.find(" K") + 2, 1, '\0');
    std::vector<CString> notTaken;
    auto w = std::make_unique<CWaerme>(&t.doc.AufBauE());
    ASSERT_TRUE(CWaermeDbActions::ReadDataSheet(CString(withNul), *w, &notTaken));
    EXPECT_EQ(w->m_Typ.GetValue(), "");
    EXPECT_EQ(notTaken.size(), 1u);
    // The same name with a blank in that place is read, so the refusal is due to the control
    // character.
    auto twin = t.Read("Hersteller\tGebr. Muster K 1\r\n");
    EXPECT_EQ(twin->m_Typ.GetValue(), "K 1");
}
