// The run of the project report on the calculated example projects, through its export as the
// tests' window on the pages: the listing table follows the printout kind in single occupancy
// (standard when the settings say nothing) and always comes in multiple occupancy; a remark
// longer than a page goes on over the pages before the function proof; the fan's table follows
// its flag, the room-air table needs a room-air network; a PDF export keeps the job's printer
// and any other format resets it; the footer numbers its page.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "platform/qt/CDC.h"
#include "platform/ui/UiHooks.h"
#include "print/COrvPrint.h"
#include "print/PrintSupport.h"
#include "resources/StringTable.h"
#include "settings/AppGlobals.h"
#include "settings/COrvalinApp.h"
#include "sketch/CNavSymbol.h"
#include "sketch/CVRQStatic.h"
#include "support/QtTestApp.h"
#include "support/ShippedData.h"
#include "support/TestSupport.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"
#include "values/ProgramGlobals.h"

using namespace orvtest;
namespace fs = std::filesystem;

namespace {

class COrvPrintJobTest : public testing::Test {
protected:
    COrvPrintJobTest() {
        EnsureQtApp();
        ResetDatabaseFolderCache();
        CNavSymbol::RegisterFactory();
        RegisterNavPicture();
        theDatenbank.OpenAll();
        if (theDatenbank.BRST)
            theDatenbank.BRST->LoadFuelTable(0);
    }

    void Open(COrvalinDoc &doc, bool multi) {
        const auto file = TestDataDir() / "print" /
                          (multi ? "Mehrfachbelegung-3-Feuerstaetten-berechnet.ov3"
                                 : "Einzelbelegung-Gaskessel-berechnet.ov1");
        ASSERT_TRUE(doc.OnOpenDocument(CString(file.string())));
    }

    // The report as a PDF export without dialog; the job of the run for a look at its pages.
    void Run(COrvPrint &job, COrvalinDoc &doc) {
        COrvalinDoc::CScope scope(doc);
        job.Print(0, doc, "PDF", "bericht.pdf", CString(out.path().string()));
        EXPECT_EQ(job.Result(), 0);
        EXPECT_TRUE(ui.boxes.empty());
    }

    // The numbers (from 1) of the pages with a text line that holds text.
    static std::vector<int> PagesWith(const COrvPrint &job, const QString &text) {
        std::vector<int> pages;
        for (const CReportPage &p : job.Job().Pages()) {
            bool found = false;
            for (const CReportItem &item : p.items)
                for (const CReportTextLine &line : item.lines)
                    found = found || line.text.contains(text);
            if (found)
                pages.push_back(p.number);
        }
        return pages;
    }

    ShippedDataFolder data;
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
    TempDir out;
};

const QString kListe = QStringLiteral("Eingabedaten und Ergebnisse");
const QString kSauger = QStringLiteral("Abgasventilator");
const QString kRaumLuft = QStringLiteral("Verbrennungsluftverbund");

TEST_F(COrvPrintJobTest, TheListingFollowsThePrintoutKindInSingleOccupancyOnly) {
    const struct {
        bool multi;
        int formular; // -1: not in the settings
        bool table;
    } cases[] = {{false, 0, false}, {false, 1, true}, {false, -1, true}, {true, 0, true}, {true, 1, true}};
    for (const auto &c : cases) {
        if (c.formular < 0)
            theApp.WriteProfileString("LuL", "Formular", nullptr);
        else
            theApp.WriteProfileInt("LuL", "Formular", c.formular);
        COrvalinDoc doc;
        Open(doc, c.multi);
        COrvPrint job(nullptr);
        Run(job, doc);
        const std::vector<int> pages = PagesWith(job, kListe);
        EXPECT_EQ(!pages.empty(), c.table) << c.multi << " " << c.formular;
        // the function proof comes either way, and FormArt tells the layout the kind
        EXPECT_FALSE(PagesWith(job, QStringLiteral("Funktionsnachweis")).empty()) << c.multi;
        const CReportValue *formArt = job.Job().Variable("FormArt");
        ASSERT_NE(formArt, nullptr);
        EXPECT_EQ(formArt->text, CString(c.formular == 0 ? "0" : "1"));
    }
}

// Appliances that share one room: the listing has the room's group, as in single occupancy,
// with the supply air's pressure and the exponent of its flow; with a room per storey it has
// none.
TEST_F(COrvPrintJobTest, AppliancesSharingOneRoomListTheRoomWithPressureAndExponent) {
    theApp.WriteProfileInt("LuL", "Formular", 1);
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "one room" : "a room per storey");
        COrvalinDoc doc;
        Open(doc, true);
        if (shared) {
            COrvalinDoc::CScope scope(doc);
            CAufBauE &a = doc.AufBauE();
            for (int i = 0; i < a.m_AnzBelegungen.GetValue(); ++i)
                for (int j = 0; j < a.GetAnzahl(i); ++j)
                    a.m_TabAufstellraum.At(i, j).SetValue(1);
            doc.BuildMultiStructure();
        }
        ASSERT_EQ(doc.IsEinRaum(), shared);
        COrvPrint job(nullptr);
        Run(job, doc);
        // the group's lines by their number, label, first value and unit
        std::vector<std::string> group;
        CString number;
        for (const auto &line : job.Lines()) {
            if (number.IsEmpty() && line->m_nArt == AZ_WERT && line->m_Bezeichnung == "Aufstellraum")
                number = line->m_LineNummer;
            if (!number.IsEmpty() && line->m_LineNummer == number) {
                CString value = line->m_Wert1;
                group.push_back((line->m_Bezeichnung + "|" + value.Trim() + "|" + line->m_Einheit).str());
            }
        }
        if (!shared) {
            EXPECT_TRUE(group.empty());
            continue;
        }
        // the fixture's rooms are joined by ventilation: 4 Pa and the exponent 1.5
        EXPECT_EQ(group, (std::vector<std::string>{"Aufstellraum||", "AUFSTELLRAUM|Lüftungsverbund|",
                                                   "notwendiger Förderdruck Zuluft|4|Pa", "Exponent|1.5|"}));
        EXPECT_FALSE(PagesWith(job, QStringLiteral("notwendiger Förderdruck Zuluft")).empty());
    }
    theApp.WriteProfileString("LuL", "Formular", nullptr);
}

TEST_F(COrvPrintJobTest, ALongRemarkGoesOnOverThePagesBeforeTheFunctionProof) {
    COrvalinDoc doc;
    Open(doc, false);
    CString remark;
    for (int i = 1; i <= 150; ++i)
        remark += CString::Formatted("Absatz %d der Bemerkung zur Anlage.\r\n", i);
    remark += "Ende der Bemerkung.";
    doc.SetBemerkung(remark);
    COrvPrint job(nullptr);
    Run(job, doc);
    // the pieces of the remark, in page order, one after the other without a gap
    std::vector<const CReportItem *> pieces;
    std::vector<int> pages;
    for (const CReportPage &p : job.Job().Pages())
        for (const CReportItem &item : p.items)
            if (item.kind == CReportItem::RichText && item.document && !item.document->isEmpty()) {
                pieces.push_back(&item);
                pages.push_back(p.number);
            }
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_DOUBLE_EQ(pieces.front()->from, 0.0);
    for (size_t i = 1; i < pieces.size(); ++i) {
        EXPECT_EQ(pages[i], pages[i - 1] + 1);
        EXPECT_DOUBLE_EQ(pieces[i]->from, pieces[i - 1]->to) << i;
        EXPECT_EQ(pieces[i]->document, pieces[0]->document);
    }
    EXPECT_TRUE(pieces[0]->document->toPlainText().contains(QStringLiteral("Ende der Bemerkung.")));
    EXPECT_TRUE(pieces[0]->document->toPlainText().contains(QStringLiteral("Absatz 150 ")));
    const std::vector<int> proof = PagesWith(job, QStringLiteral("Funktionsnachweis"));
    ASSERT_FALSE(proof.empty());
    EXPECT_EQ(proof.front(), pages.back() + 1);
}

TEST_F(COrvPrintJobTest, TheExtraTablesFollowTheirConditions) {
    for (const int merker : {0, 1}) {
        COrvalinDoc doc;
        Open(doc, false);
        doc.Sauger().m_Merker1 = merker;
        COrvPrint job(nullptr);
        Run(job, doc);
        EXPECT_EQ(PagesWith(job, kSauger).empty(), merker != 0) << merker;
        // the example has no room-air network in use
        EXPECT_TRUE(PagesWith(job, kRaumLuft).empty());
        const CReportValue *flag = job.Job().Variable("MitSauger");
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->text, CString(merker != 0 ? "1" : "0"));
    }
    // a room-air network in use has its table, before the fan's
    COrvalinDoc doc;
    Open(doc, false);
    doc.Sauger().m_Merker1 = 0;
    ASSERT_NE(doc.LuftVerbund().GetRoot(), nullptr);
    doc.LuftVerbund().SetOwnerStatus(VRQ_OK);
    COrvPrint job(nullptr);
    Run(job, doc);
    const std::vector<int> raumLuft = PagesWith(job, kRaumLuft), sauger = PagesWith(job, kSauger);
    ASSERT_FALSE(raumLuft.empty());
    ASSERT_FALSE(sauger.empty());
    EXPECT_LT(raumLuft.back(), sauger.front());
    EXPECT_TRUE(PagesWith(job, kListe).back() < raumLuft.front());
}

TEST_F(COrvPrintJobTest, PdfKeepsTheJobsPrinterOtherFormatsReset) {
    const struct {
        int mode;
        const char *format;
        bool kept;
    } cases[] = {{0, "PDF", true}, {0, "RTF", false}, {7, "HTML", false}, {7, "PDF", true}};
    for (const auto &c : cases) {
        CReportJob job;
        CString error;
        ASSERT_TRUE(job.Open(orvprint::LayoutFile("Formular1", "orv1.LST"), &error)) << error.str();
        CPrinterConfig printer;
        printer.name = "Büro Laser";
        job.SetPrinterConfig(printer);
        orvprint::CRunRequest run;
        run.mode = c.mode;
        run.format = c.format;
        run.file = "bericht";
        run.folder = CString(out.path().string());
        run.module = "orvprint";
        CWaitCursor wait;
        ASSERT_TRUE(orvprint::StartRun(job, run, wait)) << c.format;
        EXPECT_EQ(job.PrinterConfig().name, c.kept ? "Büro Laser" : "") << c.mode << " " << c.format;
    }
}

// The window's export as "FILE" onto a file that is there already: the report takes its
// place, nothing of the writing is left beside it, and the run reports success.
TEST_F(COrvPrintJobTest, AFileExportReplacesAnExistingFile) {
    const std::string target = out.file("bericht.pdf");
    WriteText(target, "alte Bytes");
    COrvalinDoc doc;
    Open(doc, false);
    COrvPrint job(nullptr);
    COrvalinDoc::CScope scope(doc);
    job.Print(0, doc, "FILE", "bericht.pdf", CString(out.path().string()));
    EXPECT_EQ(job.Result(), 0);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(ReadText(target).substr(0, 5), "%PDF-");
    EXPECT_FALSE(fs::exists(target + ".part"));
}

TEST_F(COrvPrintJobTest, TheFooterNumbersItsPage) {
    COrvalinDoc doc;
    Open(doc, false);
    COrvalinDoc::CScope scope(doc);
    doc.Projekt().m_Nummer.SetValue("P-17");
    COrvPrint job(nullptr);
    CString layout;
    ASSERT_EQ(job.OpenJob(layout, doc), 0);
    for (const int page : {2, 12}) {
        CRecordingDC dc;
        EXPECT_EQ(job.ReportNotification({"FUSS", true, dc, dc, CRect(0, 0, 1800, 60), page}), 1);
        const std::string calls = dc.Text();
        EXPECT_NE(calls.find(page == 2 ? "Seite - 2-" : "Seite -12-"), std::string::npos) << calls;
        EXPECT_NE(calls.find("P-17"), std::string::npos) << calls;
    }
    // drawn in the first phase only
    CRecordingDC late;
    job.ReportNotification({"FUSS", false, late, late, CRect(0, 0, 1800, 60), 2});
    EXPECT_EQ(late.Text().find("Seite"), std::string::npos);
}

// Empty parts of the user's address and of the project's data leave no separators behind: the
// sender line, the site and the function proof's heading read as far as they are filled, and
// the footer starts with the version when the user has no name.
TEST_F(COrvPrintJobTest, EmptyAddressPartsLeaveNoSeparatorsBehind) {
    const struct {
        const char *user[3]; // name, street, postcode and place
        const char *site[5]; // project number, name, street, postcode, place
        const char *sender, *building, *proof;
    } cases[] = {
        {{"", "", ""}, {"", "", "", "", ""}, "", "Bauvorhaben:", "Projekt"},
        {{"Muster GmbH", "Hauptstr. 1", "12345 Musterstadt"},
         {"P-1", "Haus Meier", "Gartenweg 2", "54321", "Dorf"},
         "Muster GmbH, Hauptstr. 1, 12345 Musterstadt",
         "Bauvorhaben: Haus Meier, Gartenweg 2, 54321 Dorf",
         "Projekt P-1 - Haus Meier, Gartenweg 2, 54321 Dorf"},
        {{"", "Hauptstr. 1", ""},
         {"P-1", "", "Gartenweg 2", "", "Dorf"},
         "Hauptstr. 1",
         "Bauvorhaben: Gartenweg 2, Dorf",
         "Projekt P-1, Gartenweg 2, Dorf"},
        {{"Muster GmbH", "", "12345 Musterstadt"},
         {"", "Haus Meier", "", "54321", ""},
         "Muster GmbH, 12345 Musterstadt",
         "Bauvorhaben: Haus Meier, 54321",
         "Projekt Haus Meier, 54321"},
    };
    const CString saved[3] = {theAnwender[ANW_NAME1], theAnwender[ANW_STRASSE], theAnwender[ANW_PLZORT]};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.sender) + " | " + c.building);
        theAnwender[ANW_NAME1] = c.user[0];
        theAnwender[ANW_STRASSE] = c.user[1];
        theAnwender[ANW_PLZORT] = c.user[2];
        COrvalinDoc doc;
        Open(doc, false);
        CProjekt &p = doc.Projekt();
        p.m_Nummer.SetValue(c.site[0]);
        p.m_SName1.SetValue(c.site[1]);
        p.m_SName2.SetValue("");
        p.m_SStrasse.SetValue(c.site[2]);
        p.m_SPlz.SetValue(c.site[3]);
        p.m_SOrt.SetValue(c.site[4]);
        COrvPrint job(nullptr);
        Run(job, doc);
        std::map<std::string, std::vector<std::string>> objects; // the page layer's lines by object
        for (const CReportPage &page : job.Job().Pages())
            for (const CReportItem &item : page.items)
                if (!item.name.empty())
                    for (const CReportTextLine &line : item.lines)
                        objects[item.name].push_back(line.text.trimmed().toStdString());
        const std::vector<std::string> sender = objects["Absender"];
        EXPECT_EQ(sender.empty() ? std::string() : sender.front(), c.sender);
        ASSERT_EQ(objects["Projektangaben"].size(), 2u);
        EXPECT_EQ(objects["Projektangaben"][1], c.building);
        ASSERT_FALSE(objects["FktProjekt"].empty());
        EXPECT_EQ(objects["FktProjekt"].front(), c.proof);

        COrvalinDoc::CScope scope(doc);
        CRecordingDC dc;
        job.ReportNotification({"FUSS", true, dc, dc, CRect(0, 0, 1800, 60), 1});
        const std::string footer = dc.Text();
        if (*c.user[0])
            EXPECT_NE(footer.find(std::string(c.user[0]) + " / V-"), std::string::npos) << footer;
        else
            EXPECT_NE(footer.find("\"V-"), std::string::npos) << footer;
    }
    for (int i = 0; i < 3; ++i)
        theAnwender[i == 0 ? ANW_NAME1 : i == 1 ? ANW_STRASSE : ANW_PLZORT] = saved[i];
}

// A group that goes on over a page break shows its number and heading again at the top of
// the next page: every page of the listing begins with a group's heading row.
TEST_F(COrvPrintJobTest, AGroupContinuedOnTheNextPageRepeatsItsHeading) {
    theApp.WriteProfileInt("LuL", "Formular", 1);
    theApp.WriteProfileInt("LuL", "Detail", 1);
    const QRegularExpression number(QStringLiteral("^\\d\\d\\.\\d+\\.\\d+$"));
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "multiple occupancy" : "single occupancy");
        COrvalinDoc doc;
        Open(doc, multi);
        COrvPrint job(nullptr);
        Run(job, doc);
        int listingPages = 0;
        for (const CReportPage &page : job.Job().Pages()) {
            const bool listing = std::any_of(page.items.begin(), page.items.end(),
                                             [](const CReportItem &i) { return i.name == "ListeTitel"; });
            if (!listing)
                continue;
            ++listingPages;
            // the table's cells, top to bottom and left to right: the page's header row first
            std::vector<const CReportItem *> cells;
            for (const CReportItem &item : page.items)
                if (item.name.empty() && item.kind == CReportItem::Text && !item.lines.empty())
                    cells.push_back(&item);
            std::sort(cells.begin(), cells.end(), [](const CReportItem *a, const CReportItem *b) {
                return a->y < b->y - 0.01 || (a->y < b->y + 0.01 && a->x < b->x);
            });
            ASSERT_GE(cells.size(), 2u) << page.number;
            EXPECT_TRUE(cells[0]->lines.front().text.startsWith(QStringLiteral("Projekt"))) << page.number;
            const QString first = cells[1]->lines.front().text.trimmed();
            EXPECT_TRUE(number.match(first).hasMatch())
                << "page " << page.number << " begins with " << first.toStdString();
        }
        EXPECT_GE(listingPages, 3) << "the listing goes over several pages";
    }
    theApp.WriteProfileString("LuL", "Detail", nullptr);
    theApp.WriteProfileString("LuL", "Formular", nullptr);
}

// The detailed results of single occupancy carry units such as "* 1E-6 * Ns/m²" and
// "W/(m²*K)", the internal values of multiple occupancy "W/(m²K)" and "J/(KG*K)" beside five
// columns of values of up to five digits before the point: each unit and each value stands
// whole on one line.
TEST_F(COrvPrintJobTest, TheDetailedResultsKeepEachUnitAndValueOnOneLine) {
    theApp.WriteProfileInt("LuL", "Formular", 1);
    theApp.WriteProfileInt("LuL", "Detail", 1);
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "multiple occupancy" : "single occupancy");
        COrvalinDoc doc;
        Open(doc, multi);
        COrvPrint job(nullptr);
        Run(job, doc);
        std::set<std::string> seen;
        for (const CReportPage &page : job.Job().Pages())
            for (const CReportItem &item : page.items) {
                // the cells right of the label column that are narrower than an information text
                if (!item.name.empty() || item.kind != CReportItem::Text || item.lines.empty() ||
                    item.x < 82.0 || item.w > 40.0)
                    continue;
                QString text;
                for (const CReportTextLine &line : item.lines)
                    text += line.text + QLatin1Char('|');
                EXPECT_EQ(item.lines.size(), 1u) << "page " << page.number << ": " << text.toStdString();
                seen.insert(item.lines.front().text.trimmed().toStdString());
            }
        const std::vector<const char *> units =
            multi ? std::vector<const char *>{"W/(m²K)", "J/(KG*K)", "m²K/W", "kg/m³"}
                  : std::vector<const char *>{"* 1E-6 * Ns/m²", "W/(m²*K)", "J/(kg*K)", "m²K/W", "kg/m³"};
        for (const char *unit : units)
            EXPECT_EQ(seen.count(unit), 1u) << unit;
        if (multi) { // values of five digits before the point among them
            EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const std::string &v) {
                return QRegularExpression(QStringLiteral("^\\d{5}\\.\\d{4}$"))
                    .match(QString::fromStdString(v))
                    .hasMatch();
            }));
        }
    }
    theApp.WriteProfileString("LuL", "Detail", nullptr);
    theApp.WriteProfileString("LuL", "Formular", nullptr);
}

} // namespace

// A calculated project opened while another, uncalculated one was the current window (or no
// window at all, as on the command line) prints its own verdict; and an uncalculated one never
// borrows the verdict of the window before it: the job refuses it, says why and writes nothing,
// whatever path the request took past the greyed commands.
TEST_F(COrvPrintJobTest, TheVerdictIsThePrintedProjectsWhicheverWasCurrentBefore) {
    const QString passes = QString::fromUtf8("Die Abgasanlage erfüllt alle Bedingungen der EN 13384-1.");
    const QString fails = QString::fromUtf8("Die Abgasanlage erfüllt nicht alle Bedingungen der EN 13384-1!");
    for (const int before : {0, 1}) {
        g_BerechnungAktuell = before;
        COrvalinDoc doc;
        Open(doc, false);
        ASSERT_TRUE(doc.IsCalculated());
        COrvPrint job(nullptr);
        Run(job, doc);
        EXPECT_EQ(PagesWith(job, passes).size(), 1u) << before;
        EXPECT_TRUE(PagesWith(job, fails).empty()) << before;
        EXPECT_EQ(g_BerechnungAktuell, before) << "the current window's state stays";

        doc.SetModifiedFlag(true); // an edit: no longer calculated
        g_BerechnungAktuell = before;
        fs::remove(out.path() / "bericht.pdf");
        COrvPrint changed(nullptr);
        {
            COrvalinDoc::CScope scope(doc);
            changed.Print(0, doc, "PDF", "bericht.pdf", CString(out.path().string()));
        }
        EXPECT_NE(changed.Result(), 0) << before;
        ASSERT_EQ(ui.boxes.size(), 1u) << before;
        EXPECT_EQ(ui.boxes[0].text.Find("Das Projekt ist nicht berechnet."), 0) << ui.boxes[0].text.str();
        ui.boxes.clear();
        EXPECT_TRUE(PagesWith(changed, passes).empty()) << before;
        EXPECT_FALSE(fs::exists(out.path() / "bericht.pdf")) << before;
        EXPECT_EQ(g_BerechnungAktuell, before);
    }
    g_BerechnungAktuell = 0;
}

// A layout cut short on its function-proof page is refused like a layout that cannot be
// read: the message, no report, a failed run; the whole layout prints. Cut before the sketch
// it would print letterhead and footer only; cut after the sketch, or after the verdict rows,
// a proof without the verdicts or without the closing sentence a reader could check. Both
// verdicts of single occupancy stand in one object, so one of them goes by an edit of its
// line, not by a cut. A shared chimney's layout cut after its sketch would drop the input
// and result listing that always follows its proof.
TEST_F(COrvPrintJobTest, ALayoutWithoutTheFunctionProofIsRefusedAndNothingWritten) {
    const struct {
        bool multi;
        const char *cutAt;   // the layout ends before this text
        const char *removed; // or this text is taken out of it
    } cases[] = {
        {false, "[Object FktTitel]", nullptr}, {false, "[Object FktAnlage]", nullptr},
        {false, "[Object ErgOK]", nullptr},    {false, nullptr, "{Fkt_t}"},
        {true, "[Object FktTitel]", nullptr},  {true, "[Object FktNorm]", nullptr},
    };
    for (const auto &c : cases) {
        const bool multi = c.multi;
        SCOPED_TRACE(std::string(multi ? "multiple occupancy, " : "single occupancy, ") +
                     (c.cutAt ? std::string("cut at ") + c.cutAt : std::string("without ") + c.removed));
        const char *key = multi ? "Formular1_MF" : "Formular1";
        theApp.WriteProfileString("LuL", key, nullptr);
        const std::string whole =
            ReadText(fs::path(orvprint::LayoutFile(key, multi ? "orv_MF2.LST" : "orv1.LST").str()));
        const size_t at = whole.find(c.cutAt ? c.cutAt : c.removed);
        ASSERT_NE(at, std::string::npos);
        const fs::path kurz = out.path() / "kurz.LST";
        WriteText(kurz, c.cutAt ? whole.substr(0, at)
                                : whole.substr(0, at) + whole.substr(at + std::strlen(c.removed)));
        theApp.WriteProfileString("LuL", key, kurz.string().c_str());
        ui.boxes.clear();
        COrvalinDoc doc;
        Open(doc, multi);
        COrvalinDoc::CScope scope(doc);
        COrvPrint job(nullptr);
        job.Print(0, doc, "PDF", "kurz.pdf", CString(out.path().string()));
        EXPECT_NE(job.Result(), 0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, LoadStringId(10091));
        EXPECT_FALSE(fs::exists(out.path() / "kurz.pdf"));

        // the whole layout
        ui.boxes.clear();
        theApp.WriteProfileString("LuL", key, nullptr);
        COrvPrint ganz(nullptr);
        Run(ganz, doc);
        EXPECT_TRUE(fs::exists(out.path() / "bericht.pdf"));
    }
}

// For every top margin the form settings accept (0 to 2 cm) the footer with the page number
// keeps its place at the page's foot, on every page of both reports; the body above it gives
// way and ends above the footer.
TEST_F(COrvPrintJobTest, TheFooterKeepsItsPlaceForEveryTopMarginAndTheBodyGivesWay) {
    for (const bool multi : {false, true}) {
        const char *key = multi ? "Formular1_MF" : "Formular1";
        theApp.WriteProfileString("LuL", key, nullptr);
        const std::string shipped =
            ReadText(fs::path(orvprint::LayoutFile(key, multi ? "orv_MF2.LST" : "orv1.LST").str()));
        for (const long top : {0L, 12000L, 12100L, 20000L}) {
            SCOPED_TRACE(std::string(multi ? "multiple" : "single") + " occupancy, top margin " +
                         std::to_string(top / 10000.0) + " cm");
            const fs::path form = out.path() / "rand.LST";
            WriteText(form, CReportLayout::ReplaceMargins(shipped, 1500, top));
            theApp.WriteProfileString("LuL", key, form.string().c_str());
            COrvalinDoc doc;
            Open(doc, multi);
            COrvPrint job(nullptr);
            Run(job, doc);
            ASSERT_GE(job.Job().Pages().size(), 3u);
            for (const CReportPage &p : job.Job().Pages()) {
                int footers = 0;
                for (const CReportItem &item : p.items) {
                    if (item.name == "FUSS") {
                        ++footers;
                        EXPECT_DOUBLE_EQ(item.y, 278.0) << p.number;
                        EXPECT_DOUBLE_EQ(item.x, 21.5) << p.number;
                    } else {
                        EXPECT_LE(item.y + item.h, 278.0 + 1e-9) << p.number << " " << item.name;
                        if (top > 0 && item.kind != CReportItem::Drawing) {
                            EXPECT_GE(item.y, top / 1000.0 - 1e-9) << p.number << " " << item.name;
                        }
                    }
                }
                EXPECT_EQ(footers, 1) << p.number;
            }
        }
        theApp.WriteProfileString("LuL", key, nullptr);
    }
}
