// The surface-temperature report of a check on the calculated single-occupancy example: the
// layers of non-zero thickness with their suffixes, the temperatures and the result, the
// remark of the run, and the PDF page kept for a look.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <filesystem>

#include "components/COberflTemp.h"
#include "document/COrvalinDoc.h"
#include "platform/report/CReportPreview.h"
#include "platform/ui/UiHooks.h"
#include "print/COFTPrint.h"
#include "settings/COrvalinApp.h"
#include "sketch/CNavSymbol.h"
#include "sketch/CVRQStatic.h"
#include "support/QtTestApp.h"
#include "support/ShippedData.h"
#include "support/TestSupport.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"

using namespace orvtest;
namespace fs = std::filesystem;

namespace {

// Prints a wall-temperature check through COFTPrint and looks at what comes out, as HTML text, as
// a PDF or in the preview window. The constructor opens the example project and fills one check
// with layers and temperatures, so each test adds just its remark or setting. Export runs the job
// without a dialog and hands back the written file, while the tests for a missing layout and for
// the preview call Print themselves, since they need another result or mode. A scope on the
// document is held around each Print.
class COFTPrintTest : public testing::Test {
protected:
    COFTPrintTest() {
        EnsureQtApp();
        // The members exist before this body runs, so the shipped data folder is already set up;
        // the cached folder is dropped before OpenAll, so that no folder found by an earlier test
        // is used.
        ResetDatabaseFolderCache();
        CNavSymbol::RegisterFactory();
        RegisterNavPicture();
        theDatenbank.OpenAll();
        if (theDatenbank.BRST)
            theDatenbank.BRST->LoadFuelTable(0);
        // EXPECT, since gtest's ASSERT macros return from the function and cannot stand in a
        // constructor; after a failed open the test body still runs.
        EXPECT_TRUE(doc.OnOpenDocument(
            CString((TestDataDir() / "print" / "Einzelbelegung-Gaskessel-berechnet.ov1").string())));
        // Two of the five layers have no thickness, one named and one nameless, and both stand
        // before a layer that prints. The suffix therefore shows whether rows or array places are
        // counted: Mineralwolle at index 2 becomes (2), Mauerwerk at index 4 becomes (3).
        const struct {
            const char *name;
            double thickness, resistance;
        } layers[] = {{"Edelstahl", 0.0006, 0.00004},
                      {"Luftspalt", 0.0, 0.0},
                      {"Mineralwolle", 0.03, 0.75},
                      {"", 0.0, 0.0},
                      {"Mauerwerk\tKalksandstein", 0.115, 0.12}};
        for (int i = 0; i < 5; ++i) {
            check.m_Wdw.m_Schicht[i].m_Name.SetValue(layers[i].name);
            check.m_Wdw.m_Schicht[i].m_Dicke.SetValue(layers[i].thickness);
            check.m_Wdw.m_Schicht[i].m_Wdw.SetValue(layers[i].resistance);
        }
        check.m_strName = "Schornstein (Abschnitt 1)";
        check.m_dTe = 140.4;
        check.m_dTu = 20.0;
        check.m_dAlphaI = 12.34;
        check.m_dAlphaA = 8.0;
        check.m_dTo = 31.6;
    }

    // Mode 0 with a format and a file name exports into the temporary folder. The job ends with
    // this call, so its page count is kept in pages for the caller.
    std::string Export(const char *format, const char *file) {
        COrvalinDoc::CScope scope(doc);
        COFTPrint job(nullptr);
        job.Print(0, doc, check, format, file, CString(out.path().string()));
        EXPECT_EQ(job.Result(), 0);
        pages = job.Job().Pages().size();
        return ReadText(out.path() / file);
    }

    ShippedDataFolder data;
    CRecordingUiHooks ui;
    // Declared after ui, whose address it holds, and so destroyed before it.
    CScopedUiHooks hooks{&ui};
    TempDir out;
    COrvalinDoc doc;
    COberflTemp check;
    size_t pages = 0;
};

TEST_F(COFTPrintTest, LayersOfNonZeroThicknessTemperaturesAndRemark) {
    // The literal is split after \xBC and \xA4 because the next letters, f and c, are hex digits
    // and would be read as part of the escape; the \xBC before r needs no split.
    doc.SetBemerkung("Pr\xC3\xBC"
                     "fung der Oberfl\xC3\xA4"
                     "chentemperatur f\xC3\xBCr @PRJNR@");
    const std::string html = Export("HTML", "oft.html");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_NE(html.find("Edelstahl (1)"), std::string::npos);
    EXPECT_NE(html.find("Mineralwolle (2)"), std::string::npos);
    // the name is cut at its tab and keeps its suffix
    EXPECT_NE(html.find("Mauerwerk (3)"), std::string::npos);
    EXPECT_EQ(html.find("Kalksandstein"), std::string::npos);
    // a layer of no thickness has no row
    EXPECT_EQ(html.find("Luftspalt"), std::string::npos);
    EXPECT_NE(html.find("Schornstein (Abschnitt 1)"), std::string::npos);
    EXPECT_NE(html.find("140"), std::string::npos);
    EXPECT_NE(html.find("32"), std::string::npos); // the surface temperature, rounded
    EXPECT_NE(html.find("Oberfl\xC3\xA4"
                        "chentemperatur f\xC3\xBCr"),
              std::string::npos);
    // The placeholder must not reach the output, though the document's own remark still holds it
    // afterwards.
    EXPECT_EQ(html.find("@PRJNR@"), std::string::npos);
    // the run reads the remark and leaves it
    EXPECT_EQ(doc.GetBemerkung(), CString("Pr\xC3\xBC"
                                          "fung der Oberfl\xC3\xA4"
                                          "chentemperatur f\xC3\xBCr @PRJNR@"));
}

TEST_F(COFTPrintTest, PdfPagesForALook) {
    doc.SetBemerkung("Bemerkung zur Oberfl\xC3\xA4"
                     "chentemperatur");
    const std::string pdf = Export("PDF", "oft.pdf");
    ASSERT_EQ(pdf.substr(0, 4), "%PDF");
    EXPECT_GE(pages, 2u); // the remark, then the table
    const fs::path png = ArtifactDir() / "oft_page";
    // The last argument is a prefix to which pdftoppm adds the page number and ending; the quotes
    // keep paths with spaces whole. The tool must be on the path, or the test fails.
    const std::string command =
        "pdftoppm -r 50 -png '" + (out.path() / "oft.pdf").string() + "' '" + png.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

TEST_F(COFTPrintTest, MissingLayoutIsToldAndNothingWritten) {
    // Points the report's layout setting at a file that does not exist.
    theApp.WriteProfileString("LuL", "Formular1_OFT", CString((out.path() / "fehlt.LST").string()));
    COrvalinDoc::CScope scope(doc);
    COFTPrint job(nullptr);
    job.Print(0, doc, check, "PDF", "oft.pdf", CString(out.path().string()));
    EXPECT_NE(job.Result(), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_FALSE(fs::exists(out.path() / "oft.pdf"));
}

TEST_F(COFTPrintTest, PreviewGoesStraightToThePagesWithoutOptions) {
    doc.SetBemerkung("Vorschau");
    std::vector<std::string> shown;
    // Print blocks while a modal window is open, so this runs from the event loop: it tries again
    // every 10 ms until a window is there, notes what it is and accepts it, which lets Print
    // return. It answers one window and does not start itself again. An options dialog coming
    // first would be noted by its title instead of "preview".
    std::function<void()> look = [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            QTimer::singleShot(10, look);
            return;
        }
        shown.push_back(dynamic_cast<CReportPreview *>(modal) ? "preview"
                                                              : modal->windowTitle().toStdString());
        static_cast<QDialog *>(modal)->accept();
    };
    // Queued before Print, because nothing after that call runs until the window is closed.
    QTimer::singleShot(0, look);
    COrvalinDoc::CScope scope(doc);
    COFTPrint job(nullptr);
    job.Print(5, doc, check, CString(), CString(), CString());
    EXPECT_EQ(job.Result(), 0);
    EXPECT_EQ(shown, std::vector<std::string>{"preview"});
    EXPECT_GE(job.Job().Pages().size(), 2u);
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace
