// The same project after a crash of the program and in the automated runs: the project a
// crashed run left is offered at the next start and, taken, gives the report it gave before;
// the command line's PRINT of the saved project writes the report the windows export.

#include <unistd.h>

#include "Scenario567Support.h"
#include "support/DesktopLocale.h"
#include <QProcess>
#include <QRegularExpression>

namespace Scenario7RecoveryAndAutomatedRunsTest {

using namespace s567;

namespace {

// What a crashed run leaves: its calculation snapshot under the number of a process that no
// longer runs.
std::string LeaveAsCrashed() {
    const std::string own = COrvalinDoc::TempSnapshotPath().str();
    std::string crashed = own;
    const std::string pid = "." + std::to_string(::getpid()) + ".";
    crashed.replace(crashed.find(pid), pid.size(), ".999999999.");
    std::filesystem::copy_file(own, crashed);
    return crashed;
}

} // namespace

TEST(Scenario7Recovery, ProjectOfACrashedRunIsOfferedAndGivesTheSameReport) {
    ProgramFolder folder;
    const std::string number = "R-2026-0007";
    std::string before, crashed;
    {
        Program app(folder, "Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(app.ok);
        EnterProjectNumber(app, QString::fromStdString(number));
        ASSERT_TRUE(app.Menu(ID_BERECHNUNG));
        ASSERT_TRUE(app.Doc()->IsCalculated());
        before = ExportPdf(app, folder.File("vorher.pdf"), "scenario7_options_before.png");
        ASSERT_NE(before.find(number), std::string::npos);
        // the program dies here: its snapshot stays behind (the project was never saved)
        crashed = LeaveAsCrashed();
    }
    ASSERT_TRUE(std::filesystem::exists(crashed));

    // the next start asks, the user takes the project
    folder.recorder.answers = {IDYES};
    Program again({});
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.startDialogs, 0);
    ASSERT_EQ(folder.recorder.boxes.size(), 1u);
    EXPECT_NE(folder.recorder.boxes[0].text.Find("nicht ordnungsgemäß beendet"), -1);
    ASSERT_NE(again.Doc(), nullptr);
    COrvalinDoc &doc = *again.Doc();
    EXPECT_EQ(doc.Projekt().m_Nummer.GetValue().str(), number);
    EXPECT_TRUE(doc.IsModified()) << "the recovered project has no file yet";
    EXPECT_FALSE(std::filesystem::exists(crashed)) << "taken over: the left snapshot goes";
    Keep(again.Frame(), "scenario7_recovered.png");

    // calculated again, it gives the report it gave before the crash
    ASSERT_TRUE(again.Menu(ID_BERECHNUNG));
    const std::string after = ExportPdf(again, folder.File("nachher.pdf"), "scenario7_options_after.png");
    EXPECT_EQ(after, before);
    EXPECT_EQ(folder.recorder.boxes.size(), 1u);
}

TEST(Scenario7AutomatedRuns, PrintFromTheCommandLineWritesTheReportTheWindowsExport) {
    ProgramFolder folder;
    // the report's title names the program: the windows here are the program's
    struct CName {
        QString saved = QCoreApplication::applicationName();
        CName() { QCoreApplication::setApplicationName("orvalin"); }
        ~CName() { QCoreApplication::setApplicationName(saved); }
    } name;
    const std::string number = "A-2026-0007";
    std::string windows;
    {
        Program app(folder, "Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(app.ok);
        EnterProjectNumber(app, QString::fromStdString(number));
        ASSERT_TRUE(app.Menu(ID_BERECHNUNG));
        ASSERT_TRUE(app.Menu(ID_FILE_SAVE));
        EXPECT_FALSE(app.Doc()->IsModified());
        windows = ExportPdf(app, folder.File("fenster.pdf"), "scenario7_options_windows.png");
        ASSERT_NE(windows.find(number), std::string::npos);
    }

    // the saved project opened again in the windows prints as it printed before
    {
        Program app(std::vector<std::string>{folder.File("Einzelbelegung-Gaskessel.ov1")});
        ASSERT_TRUE(app.ok);
        ASSERT_NE(app.Doc(), nullptr);
        EXPECT_TRUE(app.Doc()->IsCalculated());
        EXPECT_EQ(ExportPdf(app, folder.File("wieder.pdf"), "scenario7_options_reopened.png"), windows);
    }

    // the saved project from the command line, as a partner program runs it: the program in a
    // folder of its own with the installation's tables and no settings, so its data folder is
    // its own folder, where the project is put
    const std::filesystem::path bin = folder.File("bin");
    std::filesystem::create_directories(bin);
    std::filesystem::copy_file(ORV_PROGRAM, bin / "orvalin");
    std::filesystem::create_directory_symlink(ORV_DATA_BUILD_DIR, bin / "data");
    std::filesystem::copy_file(folder.File("Einzelbelegung-Gaskessel.ov1"), bin / "Projekt 7.ov1");
    const std::string target = folder.File("befehl.pdf");
    QProcess run;
    run.setWorkingDirectory(QString::fromStdString(folder.File("")));
    run.start(QString::fromStdString((bin / "orvalin").string()),
              {QString::fromStdString("<PRINT PROJEKT=\"Projekt 7\" DATEI=befehl.pdf FORMAT=PDF>")});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    ASSERT_TRUE(StartsAsPdf(target));
    EXPECT_EQ(PdfText(target), windows);
}

// The users' German desktop: each example exported from the window and printed by the
// command line's PRINT (a child with the desktop's environment) gives one report, whose
// numbers carry the desktop's decimal comma.
TEST(Scenario7AutomatedRuns, OnAGermanDesktopTheWindowsAndPrintWriteTheReportsWithTheComma) {
    orvtest::ScopedDesktopLocale desktop("de_DE.UTF-8", false);
    if (!desktop.Available())
        GTEST_SKIP() << "de_DE.UTF-8 not installed";
    ProgramFolder folder;
    struct CName {
        QString saved = QCoreApplication::applicationName();
        CName() { QCoreApplication::setApplicationName("orvalin"); }
        ~CName() { QCoreApplication::setApplicationName(saved); }
    } name;
    const std::filesystem::path bin = folder.File("bin");
    std::filesystem::create_directories(bin);
    std::filesystem::copy_file(ORV_PROGRAM, bin / "orvalin");
    std::filesystem::create_directory_symlink(ORV_DATA_BUILD_DIR, bin / "data");
    const struct {
        const char *file, *project;
    } kExamples[] = {{"Einzelbelegung-Gaskessel.ov1", "Einzel"},
                     {"Mehrfachbelegung-3-Feuerstaetten.ov3", "Mehrfach"}};
    for (const auto &example : kExamples) {
        SCOPED_TRACE(example.file);
        std::string windows;
        {
            Program app(folder, example.file);
            ASSERT_TRUE(app.ok);
            ASSERT_TRUE(app.Doc()->IsCalculated());
            windows = ExportPdf(app, folder.File((std::string(example.project) + "-fenster.pdf").c_str()),
                                "scenario7_options_german.png");
        }
        const QString text = QString::fromStdString(windows);
        // values with their units: the comma, never a point
        EXPECT_TRUE(text.contains(QRegularExpression("\\d,\\d+ (Pa|m|°C|g/s|kW)\\b"))) << windows;
        EXPECT_FALSE(text.contains(QRegularExpression("\\d\\.\\d+ (Pa|°C|g/s|m/s)\\b"))) << windows;

        std::filesystem::copy_file(
            folder.File(example.file),
            bin / (example.project + std::filesystem::path(example.file).extension().string()));
        const std::string target = folder.File((std::string(example.project) + "-befehl.pdf").c_str());
        QProcess run;
        run.setWorkingDirectory(QString::fromStdString(folder.File("")));
        run.start(QString::fromStdString((bin / "orvalin").string()),
                  {QString::fromStdString(std::string("<PRINT PROJEKT=") + example.project +
                                          " DATEI=" + target + " FORMAT=PDF>")});
        ASSERT_TRUE(run.waitForFinished(60000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        ASSERT_TRUE(StartsAsPdf(target));
        EXPECT_EQ(PdfText(target), windows);
    }
}

} // namespace Scenario7RecoveryAndAutomatedRunsTest
