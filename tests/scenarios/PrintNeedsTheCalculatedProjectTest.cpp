// What goes on paper is the project's calculated verdict. A print command given from an open
// page takes the page over first; a change typed there leaves the project uncalculated, and
// the command then says so instead of printing, previewing, mailing or setting up printers.
// A project never calculated gets the same answer from its keys. Through the window's keys:
// Ctrl+R opens the project data, Ctrl+P prints, Alt+D opens the file menu from the page.

#include "Scenario567Support.h"

#include <QFileDialog>
#include <QMenu>
#include <set>

#include "model/CProjekt.h"

namespace PrintNeedsTheCalculatedProjectTest {

using namespace s567;

namespace {

const char kNotCalculated[] = "Das Projekt ist nicht berechnet.";

// Answers every modal dialog that comes while it lives: the print options with an export into
// the PDF, the preview by its own PDF export, a file dialog with the PDF, any other dialog
// cancelled. It tells which dialogs came.
class DialogWatch {
public:
    explicit DialogWatch(std::string pdf) : m_pdf(std::move(pdf)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start(10);
    }
    ~DialogWatch() { m_timer.stop(); }
    std::vector<std::string> seen;

private:
    void Answer() {
        auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dlg || m_answered.count(dlg))
            return;
        m_answered.insert(dlg);
        QTest::qWait(20);
        if (auto *options = dynamic_cast<CReportOptionsDialog *>(dlg)) {
            seen.push_back("print options");
            ChooseExport(options, "PDF-Dokument", m_pdf, "print_needs_results_options.png");
        } else if (auto *preview = dynamic_cast<CReportPreview *>(dlg)) {
            seen.push_back("preview");
            Keep(preview, "print_needs_results_preview.png");
            // its export asks for the file in a dialog of its own, answered on the next tick
            QTimer::singleShot(0, preview, [preview] {
                preview->ExportButton()->click();
                preview->reject();
            });
        } else if (auto *files = qobject_cast<QFileDialog *>(dlg)) {
            // the name typed into its field, as the user types it
            if (auto *name = files->findChild<QLineEdit *>()) {
                name->setText(QString::fromStdString(m_pdf));
                QTest::keyClick(name, Qt::Key_Return);
            }
        } else {
            seen.push_back(dlg->metaObject()->className());
            dlg->reject();
        }
    }
    std::string m_pdf;
    QTimer m_timer;
    std::set<QDialog *> m_answered;
};

void Pump() {
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// The file menu opened by a click on its title (the page keeps what was typed), and its
// entry picked by the keys.
void FromFileMenu(CMainFrame *main, int id) {
    QMenuBar *bar = main->menuBar();
    QAction *file = bar->actions().value(0);
    ASSERT_NE(file, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    Pump();
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the click opened no menu";
    for (QAction *a : menu->actions())
        if (a->data().toInt() == id) {
            ASSERT_TRUE(a->isEnabled()) << "a calculated project offers the command";
            menu->setActiveAction(a);
        }
    QTest::keyClick(menu, Qt::Key_Return);
    Pump();
}

// The line of the PDF's text that holds the words.
std::string LineWith(const std::string &text, const std::string &words) {
    const size_t at = text.find(words);
    if (at == std::string::npos)
        return {};
    const size_t from = text.rfind('\n', at) + 1;
    return text.substr(from, text.find('\n', at) - from);
}

// The verdict lines of a PDF: the pressure and temperature conditions and the closing sentence.
std::string Verdicts(const std::string &pdf) {
    const std::string text = PdfText(pdf);
    return LineWith(text, "Druckbedingung") + "\n" + LineWith(text, "Temperaturbedingung") + "\n" +
           LineWith(text, "Bedingungen der EN");
}

bool SaysNotCalculated(const CRecordingUiHooks &recorder) {
    return recorder.boxes.size() == 1 && recorder.boxes[0].text.Find(kNotCalculated) == 0;
}

} // namespace

// The shipped example, calculated and passing: the project data's page gets a project number
// typed (not yet taken over), and a command that needs the results is given from the page.
// Each takes the page over (the number is the project's), finds the project uncalculated and
// says so: no print options, no preview, no printer dialog, no mail. After Ctrl+E the same
// keys print and preview the calculated verdict for the number typed.
TEST(PrintNeedsTheCalculatedProject, ACommandFromAnOpenPageJudgesTheProjectAsThePageLeavesIt) {
    const struct {
        const char *name;
        int id;
    } commands[] = {
        {"Strg+P", ID_DRUCKEN_EXPORT},
        {"Seitenansicht", ID_SEITENANSICHT},
        {"Drucker definieren", ID_DRUCKER_DEFINIEREN},
        {"Email senden", ID_EMAIL_SENDEN},
    };
    for (const auto &c : commands) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        MailStandIn mail(folder);
        Program app(folder, "Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(app.ok);
        COrvalinDoc &doc = *app.Doc();
        ASSERT_TRUE(doc.IsCalculated());
        ASSERT_TRUE(app.Menu(ID_PROJEKTDATEN));
        auto *page = Shown<orvui::CDlgProjektV2>(app.Frame());
        ASSERT_NE(page, nullptr);
        TypeInto(page, orvui::CDlgProjekt::IDC_NUMMER, "77-1");
        folder.recorder.boxes.clear();
        const std::string pdf = folder.File("unberechnet.pdf");
        {
            DialogWatch watch(pdf);
            if (c.id == ID_DRUCKEN_EXPORT) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
                Pump();
            } else {
                FromFileMenu(app.Frame(), c.id);
            }
            EXPECT_TRUE(watch.seen.empty()) << watch.seen.front() << "\n" << Verdicts(pdf);
        }
        EXPECT_EQ(doc.Projekt().m_Nummer.GetValue(), CString("77-1"));
        EXPECT_FALSE(doc.IsCalculated());
        EXPECT_FALSE(std::filesystem::exists(pdf)) << Verdicts(pdf);
        EXPECT_TRUE(mail.Arguments().empty());
        EXPECT_TRUE(SaysNotCalculated(folder.recorder))
            << (folder.recorder.boxes.empty() ? "no message" : folder.recorder.boxes[0].text.str());
        Keep(app.Frame(), std::string("print_needs_results_") + std::to_string(c.id) + ".png");

        if (c.id != ID_DRUCKEN_EXPORT && c.id != ID_SEITENANSICHT)
            continue;
        // calculated again, the same keys give the verdict of the project as it stands
        app.Frame()->activateWindow();
        Pump();
        QTest::keyClick(app.Frame(), Qt::Key_E, Qt::ControlModifier);
        Pump();
        ASSERT_TRUE(doc.IsCalculated())
            << (folder.recorder.boxes.empty() ? "no message" : folder.recorder.boxes[0].text.str());
        folder.recorder.boxes.clear();
        const std::string printed = folder.File("berechnet.pdf");
        {
            DialogWatch watch(printed);
            app.Frame()->activateWindow();
            Pump();
            if (c.id == ID_DRUCKEN_EXPORT) {
                QTest::keyClick(app.Frame(), Qt::Key_P, Qt::ControlModifier);
                Pump();
            } else {
                FromFileMenu(app.Frame(), c.id);
            }
            ASSERT_EQ(watch.seen.size(), 1u);
            EXPECT_EQ(watch.seen[0], c.id == ID_DRUCKEN_EXPORT ? "print options" : "preview");
        }
        const std::string text = PdfText(printed);
        std::filesystem::copy_file(
            printed, orvtest::ArtifactDir() / ("print_needs_results_" + std::to_string(c.id) + ".pdf"),
            std::filesystem::copy_options::overwrite_existing);
        EXPECT_NE(text.find("77-1"), std::string::npos) << text;
        const std::string pressure = LineWith(text, "Druckbedingung");
        EXPECT_NE(pressure.find(" ja"), std::string::npos) << pressure;
        EXPECT_NE(text.find("Die Abgasanlage erfüllt alle Bedingungen"), std::string::npos) << text;
        EXPECT_TRUE(folder.recorder.boxes.empty());
    }
}

// A project never calculated: Ctrl+P (its menu entry greyed) and the view's own keys P and U
// (print, preview) say why nothing is printed, instead of doing nothing or printing a proof
// without values.
TEST(PrintNeedsTheCalculatedProject, APrintKeyOnAProjectNeverCalculatedSaysWhy) {
    const struct {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } keys[] = {
        {"Strg+P", Qt::Key_P, Qt::ControlModifier},
        {"P", Qt::Key_P, Qt::NoModifier},
        {"U", Qt::Key_U, Qt::NoModifier},
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(k.name);
        ProgramFolder folder;
        const std::string project = folder.File("roh.ov1");
        std::filesystem::copy_file(std::string(ORV_SOURCE_DIR) +
                                       "/tests/data/document/Einzelbelegung-Gaskessel-unberechnet.ov1",
                                   project);
        Program app({project});
        ASSERT_TRUE(app.ok);
        ASSERT_FALSE(app.Doc()->IsCalculated());
        QWidget *view = app.View();
        ASSERT_NE(view, nullptr);
        view->activateWindow();
        view->setFocus(Qt::OtherFocusReason);
        Pump();
        folder.recorder.boxes.clear();
        const std::string pdf = folder.File("roh.pdf");
        {
            DialogWatch watch(pdf);
            QTest::keyClick(view, k.key, k.mods);
            Pump();
            EXPECT_TRUE(watch.seen.empty()) << watch.seen.front() << "\n" << Verdicts(pdf);
        }
        EXPECT_FALSE(std::filesystem::exists(pdf)) << Verdicts(pdf);
        EXPECT_TRUE(SaysNotCalculated(folder.recorder))
            << (folder.recorder.boxes.empty() ? "no message" : folder.recorder.boxes[0].text.str());
    }
}

} // namespace PrintNeedsTheCalculatedProjectTest
