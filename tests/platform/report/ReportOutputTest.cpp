// Where the pages go: printer configurations kept in .prt files, the exports (PDF, HTML, RTF,
// JPEG) with escaped texts, the preview and the print options.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

#include "ReportTestSupport.h"
#include "platform/mfc/FaultInjection.h"
#include "platform/report/CReportOptionsDialog.h"
#include "platform/report/CReportPreview.h"
#include "support/QtTestApp.h"
#include "support/TestSupport.h"

using namespace orvtest;
namespace fs = std::filesystem;

namespace {

class ReportOutputTest : public testing::Test {
protected:
    ReportOutputTest() {
        EnsureQtApp();
        CReportLayout layout;
        std::string error;
        EXPECT_TRUE(CReportLayout::Parse(SampleLayout(), layout, &error)) << error;
        job.SetLayout(layout);
    }
    // Two pages: five value rows, the last with characters every format must escape.
    void TwoPages(ReportDestination d, const char *format = "") {
        ASSERT_EQ(job.PrintStart(d, format), CReportJob::kOk);
        job.DefineVariable("Titel",
                           "Bericht <\"M\xC3\xBCller\" & {S\xC3\xB6hne}\\> \xE2\x82\xAC \xE2\x84\xA6");
        job.Print();
        for (int i = 1; i <= 5; ++i) {
            job.DefineField("InfoFlag", CReportValue::Number("0"));
            job.DefineField("Bezeichnung", CString("Zeile " + std::to_string(i)));
            job.DefineField("Wert1", i == 5 ? CString("<b>&amp;") : CString(std::to_string(i)));
            if (job.PrintFields() == CReportJob::kDidNotFit) {
                job.Print();
                job.PrintFields();
            }
        }
        job.PrintFieldsEnd();
    }
    CReportJob job;
    TempDir dir;
};

} // namespace

TEST_F(ReportOutputTest, PrinterConfigurationRoundTripAndDamagedFiles) {
    CPrinterConfig c;
    c.name = "B\xC3\xBCro Laser";
    c.paper = "Custom";
    c.paperWidth = 148.5;
    c.paperHeight = 210;
    c.landscape = true;
    c.copies = 3;
    c.duplex = 2;
    c.color = false;
    c.resolution = 600;
    c.collate = false;
    job.SetPrinterConfig(c);
    const std::string path = dir.file("orvalin_PRT_1.prt");
    ASSERT_TRUE(job.SavePrinterConfig(path.c_str()));
    const std::string text = ReadText(path);
    EXPECT_NE(text.find("[Printer]"), std::string::npos);
    EXPECT_NE(text.find("Name=B\xFCro Laser"), std::string::npos); // the disk code page
    CReportJob other;
    ASSERT_TRUE(other.RestorePrinterConfig(path.c_str()));
    EXPECT_EQ(other.PrinterConfig(), c);

    // a damaged file is refused whole: the configuration stays
    for (const char *bad : {"[Printer]\nCopies=0\n", "[Printer]\nCopies=x\n", "[Printer]\nPaper=A9\n",
                            "[Printer]\nDuplex=oft\n", "[Printer]\nFarbe=1\n", "[Drucker]\nName=x\n", ""}) {
        WriteText(dir.file("bad.prt"), bad);
        CString error;
        EXPECT_FALSE(other.RestorePrinterConfig(dir.file("bad.prt").c_str(), &error)) << bad;
        EXPECT_FALSE(error.IsEmpty());
        EXPECT_EQ(other.PrinterConfig(), c) << bad;
    }
    EXPECT_FALSE(other.RestorePrinterConfig(dir.file("missing.prt").c_str()));
    // an unknown printer is not taken; the default printer keeps the other settings
    EXPECT_FALSE(other.SetPrinterName("kein solcher Drucker"));
    EXPECT_EQ(other.PrinterConfig().name, c.name);
    other.SetPrinterToDefault();
    EXPECT_EQ(other.PrinterConfig().name, "");
    EXPECT_EQ(other.PrinterConfig().copies, 3);
}

TEST_F(ReportOutputTest, ExportsWriteTheirFilesWithEscapedTexts) {
    struct Format {
        const char *format, *file;
    } formats[] = {
        {"PDF", "bericht.pdf"}, {"HTML", "bericht"}, {"RTF", "bericht.rtf"}, {"PICTURE_JPEG", "seite.jpg"}};
    for (const Format &f : formats) {
        TwoPages(ReportDestination::Export, f.format);
        job.SetExportOption("Export.File", f.file);
        job.SetExportOption("Export.Path", dir.path().string().c_str());
        job.SetExportOption("Export.Quiet", "1");
        ASSERT_EQ(job.PrintEnd(), CReportJob::kOk) << f.format;
        ASSERT_EQ(job.Pages().size(), 2u);
    }
    EXPECT_EQ(ReadText(dir.file("bericht.pdf")).substr(0, 5), "%PDF-");
    const std::string html = ReadText(dir.file("bericht.html"));
    EXPECT_NE(
        html.find(
            "Bericht &lt;&quot;M\xC3\xBCller&quot; &amp; {S\xC3\xB6hne}\\&gt; \xE2\x82\xAC \xE2\x84\xA6"),
        std::string::npos);
    EXPECT_NE(html.find("&lt;b&gt;&amp;amp;"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("id=\"seite2\""), std::string::npos);
    const std::string rtf = ReadText(dir.file("bericht.rtf"));
    WriteText(ArtifactDir() / "report_sample.rtf", rtf);
    EXPECT_EQ(rtf.substr(0, 6), "{\\rtf1");
    EXPECT_NE(rtf.find("Bericht <\"M\\'fcller\" & \\{S\\'f6hne\\}\\\\> \\'80 \\u8486?"), std::string::npos);
    EXPECT_NE(rtf.find("\\page"), std::string::npos);
    // one picture per page
    const QImage first(QString::fromStdString(dir.file("seite.jpg")));
    const QImage second(QString::fromStdString(dir.file("seite_2.jpg")));
    EXPECT_EQ(first.width(), 591); // 100 mm at 150 dpi
    EXPECT_FALSE(second.isNull());
    EXPECT_FALSE(fs::exists(dir.file("seite_3.jpg")));
    // an export without a file name or into a folder that does not exist fails and writes nothing
    TwoPages(ReportDestination::Export, "HTML");
    job.SetExportOption("Export.File", "");
    EXPECT_EQ(job.PrintEnd(), CReportJob::kErrExport);
    job.SetExportOption("Export.File", (dir.path() / "fehlt" / "x.html").string().c_str());
    EXPECT_EQ(job.PrintEnd(), CReportJob::kErrExport);
    EXPECT_FALSE(fs::exists(dir.path() / "fehlt"));
}

// An export that cannot be written whole (a full disk, a file-size limit) fails and leaves the
// old export as it was, in both PDF formats; with room it replaces it.
TEST_F(ReportOutputTest, AnExportThatCannotBeWrittenWholeKeepsTheOldFile) {
    for (const char *format : {"FILE", "PDF"}) {
        SCOPED_TRACE(format);
        const auto exportTo = [&](const char *file) {
            TwoPages(ReportDestination::Export, format);
            job.SetExportOption("Export.File", file);
            job.SetExportOption("Export.Path", dir.path().string().c_str());
            job.SetExportOption("Export.Quiet", "1");
            return job.PrintEnd();
        };
        ASSERT_EQ(exportTo("alt.pdf"), CReportJob::kOk);
        const std::string whole = ReadText(dir.file("alt.pdf"));
        ASSERT_GT(whole.size(), 4096u);
        const std::string old = "%PDF-1.4 der alte Bericht";
        WriteText(dir.file("bericht.pdf"), old);
        const long long half = static_cast<long long>(whole.size() / 2);
        for (const bool limit : {false, true}) {
            SCOPED_TRACE(limit ? "a file-size limit" : "a full disk");
            int rc = 0;
            if (limit) {
                struct rlimit was {};
                ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
                struct rlimit cut = was;
                cut.rlim_cur = static_cast<rlim_t>(half);
                const auto handler = ::signal(SIGXFSZ, SIG_IGN);
                ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cut), 0);
                rc = exportTo("bericht.pdf");
                ::setrlimit(RLIMIT_FSIZE, &was);
                ::signal(SIGXFSZ, handler);
            } else {
                orv::fio::FaultPlan plan;
                plan.diskRoom = half;
                orv::fio::CScopedFaults faults(plan);
                rc = exportTo("bericht.pdf");
            }
            EXPECT_EQ(rc, CReportJob::kErrExport);
            EXPECT_TRUE(ReadText(dir.file("bericht.pdf")) == old) << "the old export was replaced";
            std::vector<std::string> names;
            for (const auto &e : fs::directory_iterator(dir.path()))
                names.push_back(e.path().filename().string());
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, (std::vector<std::string>{"alt.pdf", "bericht.pdf"}));
        }
        // with room the export takes the old one's place, whole
        ASSERT_EQ(exportTo("bericht.pdf"), CReportJob::kOk);
        const std::string written = ReadText(dir.file("bericht.pdf"));
        EXPECT_EQ(written.substr(0, 5), "%PDF-");
        EXPECT_NE(written.find("%%EOF", written.size() - 8), std::string::npos);
        fs::remove(dir.file("alt.pdf"));
    }
}

// The print options' export replaces only a regular file: a folder, a FIFO, a device or a
// link of the name (also one to a regular file or to nothing) is named with its cause and
// stays as it was, in every format.
TEST_F(ReportOutputTest, AnExportReplacesOnlyARegularFile) {
    struct Kind {
        const char *name;
        const char *cause;
        std::function<bool(const fs::path &)> make; // false: cannot be made here
    };
    const Kind kinds[] = {
        {"empty folder", "Ein Ordner trägt diesen Namen.",
         [](const fs::path &p) { return fs::create_directory(p); }},
        {"FIFO", "Unter diesem Namen steht keine gewöhnliche Datei.",
         [](const fs::path &p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
        {"device", "Unter diesem Namen steht keine gewöhnliche Datei.",
         [](const fs::path &p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
        {"link to a regular file", "Unter diesem Namen steht eine Verknüpfung (ein symbolischer Link).",
         [&](const fs::path &p) {
             WriteText(dir.path() / "ziel.txt", "das Ziel");
             fs::create_symlink(dir.path() / "ziel.txt", p);
             return true;
         }},
        {"link to nothing", "Unter diesem Namen steht eine Verknüpfung (ein symbolischer Link).",
         [&](const fs::path &p) {
             fs::create_symlink(dir.path() / "fehlt.txt", p);
             return true;
         }},
    };
    for (const char *format : {"PDF", "RTF"}) {
        for (const Kind &k : kinds) {
            SCOPED_TRACE(std::string(format) + ", " + k.name);
            const fs::path target =
                dir.path() / (std::string("bericht.") + (format == std::string("PDF") ? "pdf" : "rtf"));
            if (!k.make(target)) {
                ASSERT_NE(::geteuid(), 0u) << "cannot make the " << k.name;
                continue; // a device needs the superuser
            }
            struct stat before {};
            ASSERT_EQ(::lstat(target.c_str(), &before), 0);
            TwoPages(ReportDestination::Export, format);
            job.SetExportOption("Export.File", target.filename().string().c_str());
            job.SetExportOption("Export.Path", dir.path().string().c_str());
            job.SetExportOption("Export.Quiet", "1");
            EXPECT_EQ(job.PrintEnd(), CReportJob::kErrExport);
            EXPECT_EQ(job.FailureMessage().str(), "Die Datei „" + target.string() +
                                                      "“ kann nicht geschrieben werden: " + k.cause +
                                                      "\nWas unter diesem Namen stand, bleibt, wie es war.");
            struct stat after {};
            ASSERT_EQ(::lstat(target.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_TRUE(job.WrittenFiles().empty());
            if (fs::exists(dir.path() / "ziel.txt")) {
                EXPECT_EQ(ReadText(dir.path() / "ziel.txt"), "das Ziel");
            }
            EXPECT_FALSE(fs::exists(dir.path() / "fehlt.txt"));
            fs::remove(target);
            fs::remove(dir.path() / "ziel.txt");
            EXPECT_TRUE(fs::is_empty(dir.path())) << "a temporary file was left";
        }
    }
}

// An export never takes a project's place, whatever the program asked: a name ending in ".ov1"
// or ".ov3" in any case (also one without a file), or a second name of the job's project (a
// hard link, a symbolic link), is named with its cause, and every file stays as it was; the
// names beside them are written.
TEST_F(ReportOutputTest, AnExportNeverTakesAProjectsPlace) {
    const fs::path project = dir.path() / "Kraus.ov1";
    WriteText(project, "das Projekt");
    WriteText(dir.path() / "Anderes.OV3", "ein anderes Projekt");
    fs::create_hard_link(project, dir.path() / "Zweitname.pdf");
    fs::create_symlink(project, dir.path() / "Verweis.rtf");
    const auto bytes = [&] {
        std::map<std::string, std::string> all;
        for (const auto &e : fs::directory_iterator(dir.path()))
            all[e.path().filename().string()] =
                e.is_symlink() ? "-> " + fs::read_symlink(e.path()).string() : ReadText(e.path());
        return all;
    };
    const char *projectName = "Der Name gehört einer Projektdatei (Endung .ov1 oder .ov3)";
    const char *theProject = "Unter diesem Namen steht das Projekt, das gedruckt wird";
    const struct {
        const char *file, *format;
        const char *cause; // null: written
    } cases[] = {
        {"Kraus.ov1", "PDF", projectName},
        {"Anderes.OV3", "RTF", projectName},
        {"Neu.Ov1", "HTML", projectName},
        {"Neu.oV3", "PICTURE_JPEG", projectName},
        {"Zweitname.pdf", "PDF", theProject},
        {"Verweis.rtf", "RTF", theProject},
        {"Kraus", "PDF", nullptr},
        {"Kraus.ov1.pdf", "PDF", nullptr},
        {"Kraus.ov2", "RTF", nullptr},
        {"Kraus.ov", "HTML", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.format);
        const auto before = bytes();
        TwoPages(ReportDestination::Export, c.format);
        job.SetExportOption("Export.File", c.file);
        job.SetExportOption("Export.Path", dir.path().string().c_str());
        job.SetExportOption("Export.Project", project.string().c_str());
        const int rc = job.PrintEnd();
        if (c.cause) {
            EXPECT_EQ(rc, CReportJob::kErrExport);
            EXPECT_EQ(job.FailureMessage().str().rfind("Die Datei „" + (dir.path() / c.file).string() +
                                                           "“ kann nicht geschrieben werden: " + c.cause,
                                                       0),
                      0u)
                << job.FailureMessage().str();
            EXPECT_TRUE(bytes() == before) << "a file changed";
        } else {
            EXPECT_EQ(rc, CReportJob::kOk) << job.FailureMessage().str();
            ASSERT_EQ(job.WrittenFiles().size(), 1u);
            EXPECT_EQ(job.WrittenFiles().front().str(),
                      CReportJob::ExportFileOf(CString((dir.path() / c.file).string()), c.format).str());
            EXPECT_EQ(ReadText(project), "das Projekt");
            fs::remove(job.WrittenFiles().front().str());
        }
    }
}

// The pages as pictures, chosen in the print options: an older set of pictures is replaced
// only whole. A full disk on the second page or a FIFO under its name leaves every picture of
// the older set as it was (names, kinds, bytes), names the page that failed, and leaves
// nothing beside them; with room the new set takes the old one's place.
TEST_F(ReportOutputTest, PagesAsPicturesReplaceAnOlderSetOnlyWhole) {
    const fs::path first = dir.path() / "seite.jpg", second = dir.path() / "seite_2.jpg";
    const auto exportThroughTheOptions = [&] {
        TwoPages(ReportDestination::Export);
        CReportOptionsDialog dialog(nullptr, job, "", "PRN;PICTURE_JPEG;PDF", "PICTURE_JPEG");
        EXPECT_EQ(dialog.Format(), "PICTURE_JPEG");
        dialog.SetFile(QString::fromStdString(first.string()));
        dialog.Apply();
        job.SetExportOption("Export.Quiet", "1");
        return job.PrintEnd();
    };
    // the size of the first picture, for a disk that takes it and not the second
    ASSERT_EQ(exportThroughTheOptions(), CReportJob::kOk);
    const auto firstSize = static_cast<long long>(fs::file_size(first));
    const auto folder = [&] {
        std::map<std::string, std::string> all;
        for (const auto &e : fs::directory_iterator(dir.path())) {
            struct stat st {};
            ::lstat(e.path().c_str(), &st);
            all[e.path().filename().string()] = std::to_string(st.st_mode) + " " + std::to_string(st.st_ino) +
                                                (S_ISREG(st.st_mode) ? " " + ReadText(e.path()) : "");
        }
        return all;
    };
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "a FIFO under the second page's name" : "a full disk on the second page");
        WriteText(first, "die alte erste Seite");
        fs::remove(second);
        if (fifo)
            ASSERT_EQ(::mkfifo(second.c_str(), 0600), 0);
        else
            WriteText(second, "die alte zweite Seite");
        const auto before = folder();
        int rc = 0;
        {
            orv::fio::FaultPlan plan;
            plan.diskRoom = fifo ? -1 : firstSize + 100;
            orv::fio::CScopedFaults faults(plan);
            rc = exportThroughTheOptions();
        }
        EXPECT_EQ(rc, CReportJob::kErrExport);
        EXPECT_TRUE(folder() == before) << "a picture of the older set changed, or a file was left";
        EXPECT_EQ(job.FailedFile().str(), second.string());
        EXPECT_TRUE(job.WrittenFiles().empty());
        fs::remove(second);
        ASSERT_EQ(exportThroughTheOptions(), CReportJob::kOk);
        EXPECT_FALSE(QImage(QString::fromStdString(first.string())).isNull());
        EXPECT_FALSE(QImage(QString::fromStdString(second.string())).isNull());
        EXPECT_EQ(folder().size(), 2u);
    }
}

TEST_F(ReportOutputTest, PreviewShowsThePagesAndKeepsAScreenshot) {
    TwoPages(ReportDestination::Preview);
    ASSERT_EQ(job.PrintEnd(), CReportJob::kOk);
    job.ProhibitPreviewAction(ReportPreviewAction::Export);
    int helped = -1;
    job.SetHelpContext(245);
    job.SetHelpHandler([&](int context) { helped = context; });
    CReportPreview preview(nullptr, job);
    preview.show();
    EXPECT_FALSE(preview.ExportButton()->isVisibleTo(&preview));
    EXPECT_TRUE(preview.PrintButton()->isVisibleTo(&preview));
    auto label = [&] {
        for (QLabel *l : preview.findChildren<QLabel *>())
            if (l->text().startsWith(QStringLiteral("Seite")))
                return l->text();
        return QString();
    };
    EXPECT_EQ(label(), QStringLiteral("Seite 1 von 2"));
    preview.ShowPage(5);
    EXPECT_EQ(preview.PageIndex(), 1);
    EXPECT_EQ(label(), QStringLiteral("Seite 2 von 2"));
    preview.SetZoom(1.5);
    for (QPushButton *b : preview.findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("&Hilfe"))
            b->click();
    EXPECT_EQ(helped, 245);
    preview.grab().save(QString::fromStdString((ArtifactDir() / "report_preview.png").string()));
}

TEST_F(ReportOutputTest, OptionsDialogChoosesTheDestination) {
    TwoPages(ReportDestination::Export);
    CReportOptionsDialog dialog(nullptr, job, "Bestellformular drucken", "PRN;HTML;PDF", "PDF");
    auto *target = dialog.findChild<QComboBox *>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->count(), 3);
    EXPECT_EQ(dialog.Format(), "PDF");
    QPushButton *ok = nullptr;
    for (QPushButton *b : dialog.findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("OK"))
            ok = b;
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isEnabled()); // an export needs its file
    dialog.SetFile(QString::fromStdString(dir.file("aus.pdf")));
    EXPECT_TRUE(ok->isEnabled());
    dialog.grab().save(QString::fromStdString((ArtifactDir() / "report_options.png").string()));
    dialog.Apply();
    EXPECT_EQ(job.Destination(), ReportDestination::Export);
    EXPECT_EQ(job.ExportFormat(), "PDF");
    EXPECT_EQ(job.ExportOption("Export.File"), "aus.pdf");
    EXPECT_EQ(job.ExportOption("Export.Path"), CString(dir.path().string()));
    ASSERT_EQ(job.PrintEnd(), CReportJob::kOk);
    EXPECT_TRUE(fs::exists(dir.file("aus.pdf")));
    dialog.SetFormat("PRN");
    EXPECT_TRUE(ok->isEnabled());
    dialog.Apply();
    EXPECT_EQ(job.Destination(), ReportDestination::Printer);
    // a format the program does not allow is not offered; the printer always is
    CReportOptionsDialog narrow(nullptr, job, "", "RTF", "HTML");
    EXPECT_EQ(narrow.Format(), "PRN");
}

// A file name the user typed keeps its folder and base name whole when he chooses another
// output: only an extension that belongs to the output left gives way to the new one's, upper
// case or not; a name without an output's extension, and the printer, leave it as typed.
TEST_F(ReportOutputTest, AnotherOutputKeepsATypedFileNameWholeAndTakesItsExtension) {
    const QString folder = QString::fromStdString(dir.path().string()) + QStringLiteral("/Bau 2.1");
    const struct {
        const char *typed;                                        // after the folder
        std::vector<std::pair<const char *, const char *>> steps; // output chosen, name shown
    } cases[] = {
        {"/Mein Bericht.v2.pdf",
         {{"RTF-Dokument", "/Mein Bericht.v2.rtf"},
          {"HTML-Seite", "/Mein Bericht.v2.html"},
          {"Drucker", "/Mein Bericht.v2.html"},
          {"PDF-Dokument", "/Mein Bericht.v2.pdf"},
          {"Druckdatei (PDF)", "/Mein Bericht.v2.pdf"}}},
        {"/BERICHT.PDF", {{"RTF-Dokument", "/BERICHT.rtf"}, {"HTML-Seite", "/BERICHT.html"}}},
        {"/Bericht.htm", {{"PDF-Dokument", "/Bericht.pdf"}}},
        {"/Bericht.txt", {{"RTF-Dokument", "/Bericht.txt"}, {"HTML-Seite", "/Bericht.txt"}}},
        {"/Bericht", {{"RTF-Dokument", "/Bericht"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        CReportOptionsDialog dialog(nullptr, job, "", "PRN;FILE;HTML;RTF;PDF", "PDF");
        auto *target = dialog.findChild<QComboBox *>();
        auto *edit = dialog.findChild<QLineEdit *>();
        ASSERT_NE(target, nullptr);
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(target->currentText(), QStringLiteral("PDF-Dokument"));
        // typed by the keys, as the user types it
        edit->clear();
        QTest::keyClicks(edit, folder + QString::fromUtf8(c.typed));
        ASSERT_EQ(edit->text().toStdString(), (folder + QString::fromUtf8(c.typed)).toStdString());
        for (const auto &[output, shown] : c.steps) {
            SCOPED_TRACE(output);
            const int index = target->findText(QString::fromUtf8(output));
            ASSERT_GE(index, 0);
            target->setCurrentIndex(index);
            EXPECT_EQ(edit->text().toStdString(), (folder + QString::fromUtf8(shown)).toStdString());
        }
    }
}

TEST(PrinterConfig, LengthsAreReadToTheTenthOfAMillimetreTheFileKeeps) {
    CPrinterConfig c, again;
    std::string error;
    ASSERT_TRUE(CPrinterConfig::Parse("[Printer]\nPaperWidth=84.15\nPaperHeight=210.04\n", c, &error))
        << error;
    EXPECT_DOUBLE_EQ(c.paperWidth, 84.2);
    EXPECT_DOUBLE_EQ(c.paperHeight, 210.0);
    ASSERT_TRUE(CPrinterConfig::Parse(c.ToText(), again, &error)) << error;
    EXPECT_EQ(again, c);
}
