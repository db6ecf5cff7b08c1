#pragma once
// What the scenarios of the report, the addresses and the recovery share: the program started
// as the user starts it (a program folder of its own, the report jobs installed, recorded
// message boxes), its menu commands picked as the user picks them, fields typed into,
// modal dialogs answered from inside their own event loop, the print options filled in,
// and the text and the ink of a PDF read back.

#include "app/CMainFrame.h"
#include "app/COrvalinShell.h"
#include "app/COrvalinView.h"
#include "app/CSplitterFrame.h"
#include "app/CStandardToolBar.h"
#include "app/ReportJobs.h"
#include "app/ShellTestSupport.h"
#include "document/COrvalinDoc.h"
#include "pages/CDlgGeomet_V.h"
#include "pages/CDlgProjektV2.h"
#include "platform/qt/MessageRouter.h"
#include "platform/report/CReportOptionsDialog.h"
#include "platform/report/CReportPreview.h"
#include "platform/ui/UiHooks.h"
#include "results/CDlgOberFlTemp.h"
#include "uilib/COrvMasterDLG.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPalette>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

using shelltest::ProgramFolder;

namespace s567 {

inline const std::string kExamples = orvtest::ExamplesDir().string() + "/";

// The events posted so far handled, and those their handlers post.
inline void Pump() {
    for (int i = 0; i < 6; ++i)
        QApplication::processEvents();
}

// The key pressed where the user is: the widget with the focus, in its active window.
inline void Press(QWidget *where, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    ASSERT_NE(where, nullptr);
    where->window()->activateWindow();
    QApplication::setActiveWindow(where->window());
    where->setFocus(Qt::OtherFocusReason);
    Pump();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : where, key, mods);
    Pump();
}

// A key pressed where the keys are, and the short wait a button's mnemonic clicks it after.
inline void PressAndWait(QWidget *at, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    ASSERT_NE(at, nullptr) << "no widget has the keys";
    QTest::keyClick(at, key, mods);
    Pump();
    QTest::qWait(150);
    Pump();
}

// The page the master dialog shows (the last one visible), or null.
inline orvui::COrvDialog *ShownPage(COrvMasterDLG &master) {
    orvui::COrvDialog *shown = nullptr;
    for (orvui::COrvDialog *p : master.Pages())
        if (p->isVisible())
            shown = p;
    return shown;
}

// Strg+T opens the first chimney section at its construction; "&Weiter" leads to its
// geometry, which has the keys then.
inline void OpenTheChimneysGeometry(COrvalinView &view, QWidget *&geometry) {
    geometry = nullptr;
    Press(&view, Qt::Key_T, Qt::ControlModifier);
    COrvMasterDLG *master = view.MasterDialog();
    ASSERT_TRUE(master && master->isVisible()) << "Strg+T opened no page";
    master->window()->activateWindow();
    QApplication::setActiveWindow(master->window());
    Pump();
    PressAndWait(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    geometry = ShownPage(*master);
    ASSERT_NE(dynamic_cast<orvui::CDlgGeomet_V *>(geometry), nullptr);
}

// Whether a page's field is marked as faulty: its background red.
inline bool Red(QWidget *w) {
    return w && w->palette().color(QPalette::Base) == QColor(255, 0, 0);
}

inline void Keep(QWidget *w, const std::string &name) {
    ASSERT_NE(w, nullptr);
    w->grab().save(QString::fromStdString((orvtest::ArtifactDir() / name).string()));
}

// Runs `answer` on the next modal dialog of type T once it is up (polled, so it is called
// from inside the dialog's own event loop); `seen` tells whether it came.
template <class T> void OnNextModal(std::function<void(T *)> answer, bool *seen = nullptr) {
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, answer, seen] {
        if (auto *dlg = dynamic_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            if (seen)
                *seen = true;
            QTest::qWait(20);
            answer(dlg);
        } else if (clock->elapsed() < 10000) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        delete clock;
    });
    timer->start(10);
}

// The program as the user starts it: with a project of the examples (copied into the program
// folder, so nothing is written beside the sources), or with a command line; a start dialog
// it shows is counted and cancelled.
struct Program {
    Program(ProgramFolder &folder, const char *example) : path(folder.File(example)) {
        std::filesystem::copy_file(kExamples + example, path);
        Start({path});
    }
    explicit Program(const std::vector<std::string> &args) { Start(args); }
    void Start(const std::vector<std::string> &args) {
        InstallReportJobs();
        CStartRequest req;
        req.Parse(args, "/");
        shell = std::make_unique<COrvalinShell>(req);
        shell->m_bShowSplash = false;
        shell->m_bInstallUiHooks = false;
        shell->m_runStartDialog = [this] {
            ++startDialogs;
            return 2;
        };
        ok = shell->InitInstance();
        if (ok) {
            Frame()->showNormal();
            Frame()->resize(1100, 760);
            (void)QTest::qWaitForWindowExposed(Frame());
        }
    }
    ~Program() {
        if (ok && Doc())
            Doc()->SetModifiedFlag(false);
        shell->ExitInstance();
    }
    CMainFrame *Frame() const { return shell->MainFrame(); }
    COrvalinDoc *Doc() const { return Frame()->GetActiveDocument(); }
    // The view of the active project window (null without one).
    COrvalinView *View() const {
        auto *frame = dynamic_cast<CSplitterFrame *>(Frame()->MdiArea()->activeSubWindow());
        return frame ? frame->View() : nullptr;
    }

    // The menu command as the user picks it: only an enabled entry does anything.
    bool Menu(int id) {
        Frame()->UpdateCommandUI();
        std::function<QAction *(const QList<QAction *> &)> find =
            [&](const QList<QAction *> &list) -> QAction * {
            for (QAction *a : list) {
                if (a->menu())
                    if (QAction *inner = find(a->menu()->actions()))
                        return inner;
                if (!a->isSeparator() && a->data().toInt() == id)
                    return a;
            }
            return nullptr;
        };
        QAction *a = find(Frame()->menuBar()->actions());
        if (!a || !a->isEnabled())
            return false;
        a->trigger();
        QApplication::processEvents();
        return true;
    }

    // A key with Ctrl pressed in the main window, as the user presses it there.
    void PressCtrl(Qt::Key key) {
        Frame()->activateWindow();
        QTest::keyClick(Frame(), key, Qt::ControlModifier);
        QApplication::processEvents();
    }

    std::string path;
    std::unique_ptr<COrvalinShell> shell;
    bool ok = false;
    int startDialogs = 0;
};

// The print options as the user fills them: the destination by its German name, the file.
inline void ChooseExport(CReportOptionsDialog *dlg, const QString &target, const std::string &file,
                         const std::string &picture) {
    auto *combo = dlg->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    const int at = combo->findText(target);
    ASSERT_GE(at, 0) << target.toStdString();
    combo->setCurrentIndex(at);
    auto *edit = dlg->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    edit->clear();
    QTest::keyClicks(edit, QString::fromStdString(file));
    Keep(dlg, picture);
    for (QPushButton *b : dlg->findChildren<QPushButton *>())
        if (b->text() == "OK") {
            ASSERT_TRUE(b->isEnabled());
            b->click();
            return;
        }
    ADD_FAILURE() << "no OK button";
}

inline void ClosePreview(CReportPreview *preview, const std::string &picture, int *pages) {
    preview->resize(900, 700);
    QApplication::processEvents();
    Keep(preview, picture);
    // the last page shows how many there are
    preview->ShowPage(1000);
    *pages = preview->PageIndex() + 1;
    preview->reject();
}

// The visible window of type T below the main window.
template <class T> T *Shown(QWidget *top) {
    for (T *w : top->findChildren<T *>())
        if (w->isVisible())
            return w;
    return nullptr;
}

// Types a text into a field of a window as the user does: focus, old text selected, keys.
inline void TypeInto(QWidget *window, int id, const QString &text) {
    auto *edit = dynamic_cast<QLineEdit *>(GetDlgItem(window, id));
    ASSERT_NE(edit, nullptr) << "no field " << id;
    edit->window()->activateWindow();
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    for (QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(edit, static_cast<char>(ch.unicode()));
        } else {
            // a key the test library cannot name (an umlaut): the key event with its text
            QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    QApplication::processEvents();
}

// The project number as the user gives it on the project-data page, which he leaves with
// "Weiter".
inline void EnterProjectNumber(Program &app, const QString &number) {
    ASSERT_TRUE(app.Menu(ID_PROJEKTDATEN));
    auto *page = Shown<orvui::CDlgProjektV2>(app.Frame());
    ASSERT_NE(page, nullptr);
    TypeInto(page, orvui::CDlgProjekt::IDC_NUMMER, number);
    Keep(page->window(), "scenario6_project_page.png");
    auto *master = Shown<COrvMasterDLG>(app.Frame());
    ASSERT_NE(master, nullptr);
    SendMessage(master, WM_COMMAND, 1, 0);
    QApplication::processEvents();
}

// The text of a PDF (empty when it cannot be read as one).
inline std::string PdfText(const std::string &pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput().toStdString();
}

// How many pixels of a page's area (fractions of the page) are dark, at 40 dpi (the light
// watermark does not count).
inline int InkIn(const std::string &pdf, const std::string &work, int page, double x0, double y0, double x1,
                 double y1) {
    const std::string stem = work + "/page";
    QProcess p;
    p.start("pdftoppm", {"-r", "40", "-f", QString::number(page), "-l", QString::number(page), "-png",
                         "-singlefile", QString::fromStdString(pdf), QString::fromStdString(stem)});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return -1;
    QImage img(QString::fromStdString(stem + ".png"));
    std::filesystem::remove(stem + ".png");
    if (img.isNull())
        return -1;
    int ink = 0;
    for (int y = int(y0 * img.height()); y < int(y1 * img.height()); ++y)
        for (int x = int(x0 * img.width()); x < int(x1 * img.width()); ++x)
            if (qGray(img.pixel(x, y)) < 120)
                ++ink;
    return ink;
}

// "Drucken/Export..." into a PDF file as the user fills the print options; the PDF's text
// (empty when none was written).
inline std::string ExportPdf(Program &app, const std::string &pdf, const std::string &picture) {
    bool seen = false;
    OnNextModal<CReportOptionsDialog>(
        [&](CReportOptionsDialog *d) { ChooseExport(d, "PDF-Dokument", pdf, picture); }, &seen);
    EXPECT_TRUE(app.Menu(ID_DRUCKEN_EXPORT));
    EXPECT_TRUE(seen);
    return PdfText(pdf);
}

// The mail program: a stand-in on the PATH that records its arguments, one a line.
class MailStandIn {
public:
    explicit MailStandIn(ProgramFolder &folder)
        : m_bin(folder.File("mailbin")), m_record(folder.File("mail-args.txt")),
          m_path("PATH", m_bin + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")) {
        std::filesystem::create_directories(m_bin);
        {
            std::ofstream script(m_bin + "/xdg-email");
            script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << m_record << "'\n";
        }
        std::filesystem::permissions(m_bin + "/xdg-email", std::filesystem::perms::owner_all);
    }
    std::vector<std::string> Arguments() const {
        std::ifstream recorded(m_record);
        std::vector<std::string> args;
        for (std::string line; std::getline(recorded, line);)
            args.push_back(line);
        return args;
    }

private:
    std::string m_bin, m_record;
    orvtest::ScopedEnv m_path;
};

// Alt+A and the arrow keys: the output of that German name.
inline void ChooseOutput(CReportOptionsDialog *d, const QString &name) {
    auto *combo = d->findChild<QComboBox *>();
    QTest::keyClick(d, Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), combo);
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < combo->findText(name); ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), name);
}

// Alt+T, the old name selected, the new one typed.
inline void TypeFile(CReportOptionsDialog *d, const std::filesystem::path &file) {
    auto *edit = d->findChild<QLineEdit *>();
    QTest::keyClick(d, Qt::Key_T, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QString::fromStdString(file.string()));
}

inline void PressEnter(CReportOptionsDialog *d) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Return);
}

inline bool StartsAsPdf(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    char head[5] = {};
    in.read(head, 5);
    return std::string(head, 5) == "%PDF-";
}

} // namespace s567
