// The report of a calculated single- and multiple-occupancy project through the windows:
// preview, export to PDF, print into a printer file, the surface-temperature report, and the
// e-mail that hands the exported PDF to the mail program.

#include "Scenario567Support.h"

#include <QToolButton>

#include "app/IResultWindows.h"

namespace Scenario6ReportTest {

using namespace s567;

TEST(Scenario6Report, SingleOccupancyPreviewExportPrintFileSurfaceTemperatureAndMail) {
    ProgramFolder folder;
    Program app(folder, "Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(app.ok);
    ASSERT_NE(app.Doc(), nullptr);
    COrvalinDoc &doc = *app.Doc();
    const std::string number = "P-2026-0417";
    EnterProjectNumber(app, QString::fromStdString(number));
    ASSERT_EQ(doc.Projekt().m_Nummer.GetValue().str(), number);

    // before a calculation there is nothing to print
    EXPECT_FALSE(app.Menu(ID_SEITENANSICHT));
    ASSERT_TRUE(app.Menu(ID_BERECHNUNG));
    ASSERT_TRUE(doc.IsCalculated());
    Keep(app.Frame(), "scenario6_single_calculated.png");

    // the preview
    bool seen = false;
    int pages = 0;
    OnNextModal<CReportPreview>(
        [&](CReportPreview *p) { ClosePreview(p, "scenario6_single_preview.png", &pages); }, &seen);
    ASSERT_TRUE(app.Menu(ID_SEITENANSICHT));
    EXPECT_TRUE(seen);
    EXPECT_GE(pages, 2);

    // the export to PDF through the print options
    const std::string pdf = folder.File("bericht einzel.pdf");
    seen = false;
    OnNextModal<CReportOptionsDialog>(
        [&](CReportOptionsDialog *d) {
            ChooseExport(d, "PDF-Dokument", pdf, "scenario6_single_options_pdf.png");
        },
        &seen);
    ASSERT_TRUE(app.Menu(ID_DRUCKEN_EXPORT));
    EXPECT_TRUE(seen);
    ASSERT_TRUE(StartsAsPdf(pdf));
    std::filesystem::copy_file(pdf, orvtest::ArtifactDir() / "scenario6_single_report.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find(number), std::string::npos) << text;
    // the results: the conditions and the verdict
    EXPECT_NE(text.find("Druckbedingung Pz >= Pze"), std::string::npos) << text;
    EXPECT_NE(text.find("Die Abgasanlage erfüllt alle Bedingungen der EN 13384-1."), std::string::npos)
        << text;
    // the sketch of the function proof: its labels, and its lines in the upper half of page 2
    EXPECT_NE(text.find("Volllast/Einstellwert"), std::string::npos) << text;
    EXPECT_NE(text.find("Abschnitt 2"), std::string::npos) << text;
    EXPECT_GT(InkIn(pdf, folder.File("tmp"), 2, 0.2, 0.1, 0.9, 0.55), 400);

    // a printer's output into a file
    const std::string prn = folder.File("drucker.pdf");
    seen = false;
    OnNextModal<CReportOptionsDialog>(
        [&](CReportOptionsDialog *d) {
            ChooseExport(d, "Druckdatei (PDF)", prn, "scenario6_single_options_file.png");
        },
        &seen);
    ASSERT_TRUE(app.Menu(ID_DRUCKEN_EXPORT));
    EXPECT_TRUE(seen);
    ASSERT_TRUE(StartsAsPdf(prn));
    EXPECT_NE(PdfText(prn).find(number), std::string::npos);

    // the surface-temperature check of the view, its report printed into a PDF
    ASSERT_TRUE(app.Menu(ID_OBERFLAECHENTEMP));
    auto *check = Shown<CDlgOberFlTemp>(app.Frame());
    ASSERT_NE(check, nullptr);
    Keep(check, "scenario6_single_surface_temperature.png");
    const std::string oft = folder.File("oberflaeche.pdf");
    seen = false;
    OnNextModal<CReportOptionsDialog>(
        [&](CReportOptionsDialog *d) {
            ChooseExport(d, "PDF-Dokument", oft, "scenario6_single_options_oft.png");
        },
        &seen);
    QTest::mouseClick(dynamic_cast<QPushButton *>(GetDlgItem(check, 1632)), Qt::LeftButton);
    EXPECT_TRUE(seen);
    ASSERT_TRUE(StartsAsPdf(oft));
    std::filesystem::copy_file(oft, orvtest::ArtifactDir() / "scenario6_single_surface.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string oftText = PdfText(oft);
    EXPECT_NE(oftText.find(number), std::string::npos) << oftText;
    // its preview
    seen = false;
    OnNextModal<CReportPreview>(
        [&](CReportPreview *p) { ClosePreview(p, "scenario6_single_oft_preview.png", &pages); }, &seen);
    QTest::mouseClick(dynamic_cast<QPushButton *>(GetDlgItem(check, 1634)), Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_GE(pages, 1);
    QTest::mouseClick(dynamic_cast<QPushButton *>(GetDlgItem(check, 2)), Qt::LeftButton);
    QApplication::processEvents();

    // the e-mail: the mail program (a stand-in recording its arguments) gets the exported
    // report and, as the user answers, the project file, with the project owner as recipient
    MailStandIn mail(folder);
    folder.recorder.answers = {IDYES}; // the project file goes along
    ASSERT_TRUE(app.Menu(ID_EMAIL_SENDEN));
    const std::vector<std::string> args = mail.Arguments();
    ASSERT_GE(args.size(), 5u);
    std::string attachedPdf, attachedProject;
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--attach") {
            const std::string &f = args[i + 1];
            if (f.ends_with(".PDF") || f.ends_with(".pdf"))
                attachedPdf = f;
            else
                attachedProject = f;
        }
    ASSERT_FALSE(attachedPdf.empty());
    EXPECT_EQ(std::filesystem::path(attachedPdf).filename(), "Einzelbelegung-Gaskessel.PDF");
    EXPECT_EQ(std::filesystem::path(attachedProject).filename(), "Einzelbelegung-Gaskessel.OV1");
    // the handed-over report opens and is the project's
    ASSERT_TRUE(StartsAsPdf(attachedPdf));
    EXPECT_NE(PdfText(attachedPdf).find(number), std::string::npos);

    // the only question on the way was the one about the project file
    ASSERT_EQ(folder.recorder.boxes.size(), 1u) << folder.recorder.boxes[0].text.str();
    EXPECT_EQ(folder.recorder.boxes[0].text.str(), "Soll die Projektdatei ebenfalls versendet werden ?");
}

TEST(Scenario6Report, MultipleOccupancyPreviewAndPdfExport) {
    ProgramFolder folder;
    Program app(folder, "Mehrfachbelegung-3-Feuerstaetten.ov3");
    ASSERT_TRUE(app.ok);
    ASSERT_NE(app.Doc(), nullptr);
    COrvalinDoc &doc = *app.Doc();
    ASSERT_TRUE(doc.IsMehrfach());
    const std::string number = "M-2026-0815";
    EnterProjectNumber(app, QString::fromStdString(number));
    ASSERT_TRUE(app.Menu(ID_BERECHNUNG));
    ASSERT_TRUE(doc.IsCalculated());
    Keep(app.Frame(), "scenario6_multi_calculated.png");

    bool seen = false;
    int pages = 0;
    OnNextModal<CReportPreview>(
        [&](CReportPreview *p) { ClosePreview(p, "scenario6_multi_preview.png", &pages); }, &seen);
    ASSERT_TRUE(app.Menu(ID_SEITENANSICHT));
    EXPECT_TRUE(seen);
    EXPECT_GE(pages, 2);

    const std::string pdf = folder.File("mehrfach.pdf");
    seen = false;
    OnNextModal<CReportOptionsDialog>(
        [&](CReportOptionsDialog *d) {
            ChooseExport(d, "PDF-Dokument", pdf, "scenario6_multi_options_pdf.png");
        },
        &seen);
    ASSERT_TRUE(app.Menu(ID_DRUCKEN_EXPORT));
    EXPECT_TRUE(seen);
    ASSERT_TRUE(StartsAsPdf(pdf));
    std::filesystem::copy_file(pdf, orvtest::ArtifactDir() / "scenario6_multi_report.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find(number), std::string::npos) << text;
    EXPECT_NE(text.find("EN 13384-2"), std::string::npos) << text;
    EXPECT_TRUE(folder.recorder.boxes.empty()) << folder.recorder.boxes[0].text.str();
}

// Before a calculation the menu's print is greyed while the toolbar's print button stays
// enabled: the button says the project must be calculated first and prints nothing. Once
// calculated, the export proposes the project's name in its folder, with the extension of the
// chosen format.
TEST(Scenario6Report, ToolbarPrintOfAnUncalculatedProjectSaysWhyAndTheExportProposesTheProjectName) {
    ProgramFolder folder;
    // the example before its first calculation (the shipped one comes calculated)
    const std::string project = folder.File("Einzelbelegung-Gaskessel.ov1");
    std::filesystem::copy_file(std::string(ORV_SOURCE_DIR) +
                                   "/tests/data/document/Einzelbelegung-Gaskessel-unberechnet.ov1",
                               project);
    Program app(std::vector<std::string>{project});
    ASSERT_TRUE(app.ok);
    COrvalinDoc &doc = *app.Doc();
    ASSERT_FALSE(doc.IsCalculated());
    EXPECT_FALSE(app.Menu(ID_DRUCKEN_EXPORT));
    app.Frame()->UpdateCommandUI();
    QToolButton *print = app.Frame()->ToolBar()->Button(ID_DRUCKEN);
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->isEnabled());
    int printRuns = 0;
    {
        const CReportServices saved = ReportServices();
        CReportServices counting = saved;
        counting.print = [&printRuns](QWidget *, COrvalinDoc &, int, const CString &, const CString &,
                                      const CString &) { ++printRuns; };
        SetReportServices(counting);
        folder.recorder.boxes.clear();
        print->click();
        QApplication::processEvents();
        SetReportServices(saved);
    }
    ASSERT_EQ(folder.recorder.boxes.size(), 1u);
    EXPECT_NE(folder.recorder.boxes[0].text.Find("nicht berechnet"), -1)
        << folder.recorder.boxes[0].text.c_str();
    EXPECT_EQ(printRuns, 0);
    EXPECT_FALSE(doc.IsCalculated());

    ASSERT_TRUE(app.Menu(ID_BERECHNUNG));
    ASSERT_TRUE(doc.IsCalculated());
    const std::string stem =
        (std::filesystem::path(project).parent_path() / "Einzelbelegung-Gaskessel").string();
    QStringList proposed;
    bool seen = false;
    OnNextModal<CReportOptionsDialog>(
        [&](CReportOptionsDialog *d) {
            auto *combo = d->findChild<QComboBox *>();
            auto *edit = d->findChild<QLineEdit *>();
            ASSERT_TRUE(combo && edit);
            proposed << edit->text();
            combo->setCurrentIndex(combo->findText("PDF-Dokument"));
            proposed << edit->text();
            Keep(d, "scenario6_export_proposal.png");
            d->reject();
        },
        &seen);
    ASSERT_TRUE(app.Menu(ID_DRUCKEN_EXPORT));
    EXPECT_TRUE(seen);
    EXPECT_EQ(proposed,
              (QStringList{QString::fromStdString(stem + ".rtf"), QString::fromStdString(stem + ".pdf")}));

    // a project not saved yet: the name and folder its saving would propose
    const std::filesystem::path unsaved = std::filesystem::path(project).parent_path() / "W-1.OV1";
    doc.SetPathNameOnly(CString());
    doc.ProposePathName(CString(unsaved.string().c_str()));
    proposed.clear();
    OnNextModal<CReportOptionsDialog>(
        [&](CReportOptionsDialog *d) {
            proposed << d->findChild<QLineEdit *>()->text();
            d->reject();
        },
        &seen);
    ASSERT_TRUE(app.Menu(ID_DRUCKEN_EXPORT));
    EXPECT_EQ(proposed, QStringList{QString::fromStdString((unsaved.parent_path() / "W-1.rtf").string())});
}

} // namespace Scenario6ReportTest
