#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "ShellTestSupport.h"
#include "app/CFunkView.h"
#include "app/CMainFrame.h"
#include "app/COrvalinShell.h"
#include "app/CRecentFileList.h"
#include "app/CSplitterFrame.h"
#include "app/CStandardToolBar.h"
#include "app/CdlgSkizzeBar.h"
#include "app/ProjectWindowFactory.h"
#include "appliances/CWaerme.h"
#include "document/COrvalinDoc.h"
#include "document/IDocumentView.h"
#include "model/CAusgabeZeile.h"
#include "platform/qt/MessageRouter.h"
#include "resources/StringTable.h"
#include "support/InternalValuesText.h"

using shelltest::ProgramFolder;
using shelltest::StartedShell;

namespace {

std::vector<int> ToolbarEntries(const CStandardToolBar &bar) {
    std::vector<int> out;
    for (QAction *a : bar.actions())
        out.push_back(a->isSeparator() ? ID_SEPARATOR : a->data().toInt());
    return out;
}

} // namespace

TEST(CStandardToolBar, TwentyFiveEntriesWithOfferProgramTwentyFourWithout) {
    ProgramFolder folder;
    theApp.WriteProfileInt("KVR", "KVR", 1);
    CStandardToolBar with(nullptr, nullptr);
    EXPECT_EQ(with.GetButtonCount(), 18);
    const std::vector<int> entries = ToolbarEntries(with);
    ASSERT_EQ(entries.size(), 25u);
    EXPECT_TRUE(std::equal(entries.begin(), entries.end(), CStandardToolBar::kCommands));
    // the texts follow the buttons in order; separators take none
    EXPECT_EQ(with.Button(ID_FILE_NEW)->text(), QString::fromUtf8("Neu"));
    EXPECT_EQ(with.Button(40005)->text(), QString::fromUtf8("Ergebnis"));
    EXPECT_EQ(with.Button(ID_KOPF)->text(), QString::fromUtf8("Kopf"));
    EXPECT_EQ(with.Button(ID_ANGEBOT)->text(), QString::fromUtf8("Angebot"));
    EXPECT_EQ(with.Button(ID_DRUCKEN)->popupMode(), QToolButton::MenuButtonPopup);

    theApp.WriteProfileInt("KVR", "KVR", 0);
    CStandardToolBar without(nullptr, nullptr);
    EXPECT_EQ(without.GetButtonCount(), 17);
    EXPECT_EQ(ToolbarEntries(without).size(), 24u);
    EXPECT_EQ(without.Button(ID_ANGEBOT), nullptr);

    EXPECT_EQ(CStandardToolBar::FindCommand(ID_DRUCKEN), 17);
    EXPECT_EQ(CStandardToolBar::FindCommand(ID_ANGEBOT), 24);
    EXPECT_EQ(CStandardToolBar::FindCommand(ID_SEPARATOR), -1);
    EXPECT_EQ(CStandardToolBar::FindCommand(12345), -1);
    // 1024 pixels shared by 18 buttons, less the 7 separators
    EXPECT_EQ(CStandardToolBar::ButtonWidth(1024, 18, 25), 49);
}

TEST(CStandardToolBar, PrinterDropDownShowsTheTwoPrintersOrUndefined) {
    ProgramFolder folder;
    std::vector<int> commands;
    CStandardToolBar bar(nullptr, [&](int id) { commands.push_back(id); });
    QMenu menu;
    bar.FillPrinterMenu(&menu);
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text(), QString::fromUtf8("undefiniert"));
    EXPECT_EQ(menu.actions()[1]->text(), QString::fromUtf8("undefiniert"));

    theApp.WriteProfileString("LuL", "Drucker1", "Büro & Technik");
    bar.FillPrinterMenu(&menu);
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text(), QString::fromUtf8("Büro && Technik"));
    EXPECT_EQ(menu.actions()[1]->text(), QString::fromUtf8("undefiniert"));
    menu.actions()[1]->trigger();
    EXPECT_EQ(commands, std::vector<int>{ID_DRUCKER2});
}

TEST(CMainFrame, ToolbarStatusBarAndDialogBarOfTheStartedProgram) {
    ProgramFolder folder;
    theApp.WriteProfileInt("KVR", "KVR", 1);
    CStartRequest req;
    req.Parse({std::string(ORV_SOURCE_DIR) + "/examples/Einzelbelegung-Gaskessel.ov1"}, "/");
    COrvalinShell shell(req);
    shell.m_bShowSplash = false;
    shell.m_bInstallUiHooks = false;
    ASSERT_TRUE(shell.InitInstance());
    CMainFrame *frame = shell.MainFrame();
    ASSERT_NE(frame, nullptr);
    frame->showNormal();
    frame->resize(1024, 700);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));

    EXPECT_EQ(frame->ToolBar()->GetButtonCount(), 18);
    // the panes of the status bar
    EXPECT_EQ(frame->StatusPane(0)->text(), QString::fromUtf8("UF"));
    EXPECT_EQ(frame->StatusPane(1)->text(), QString::fromUtf8("NUM"));
    EXPECT_EQ(frame->StatusPane(2)->text(), QString::fromUtf8("RF"));
    // with a project open its commands are there; the offer waits for a calculation
    EXPECT_TRUE(frame->ToolBar()->Button(40005)->isEnabled());
    EXPECT_TRUE(frame->ToolBar()->Button(ID_DRUCKEN)->isEnabled());
    EXPECT_FALSE(frame->ToolBar()->Button(ID_ANGEBOT)->isEnabled());

    CdlgSkizzeBar *bar = frame->DialogBar();
    bar->ResetList();
    EXPECT_EQ(bar->AddEntry(10399), 0);
    EXPECT_EQ(bar->AddEntry(10402), 1);
    EXPECT_EQ(bar->AddEntry(9999999), -1); // no such text: nothing added
    bar->SetSelection(1);
    EXPECT_EQ(bar->GetSelection(), 1);
    bar->SetText("Volllast erfüllt");
    frame->grab().save(QString::fromStdString((orvtest::ArtifactDir() / "app_main_frame.png").string()));

    // without a project the project's commands are greyed
    frame->MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame->GetDocuments().empty());
    EXPECT_FALSE(frame->ToolBar()->Button(40005)->isEnabled());
    EXPECT_TRUE(frame->ToolBar()->Button(ID_FILE_NEW)->isEnabled());
    frame->grab().save(
        QString::fromStdString((orvtest::ArtifactDir() / "app_main_frame_empty.png").string()));
}

TEST(CMainFrame, OfferEntryLeavesTheMenuWithOneSeparatorWhenNotInstalled) {
    ProgramFolder folder;
    auto count = [](QMenu *menu, bool separators) {
        int n = 0;
        for (QAction *a : menu->actions())
            n += a->isSeparator() == separators ? 1 : 0;
        return n;
    };
    theApp.WriteProfileInt("KVR", "KVR", 1);
    CMainFrame with;
    ASSERT_TRUE(with.OnCreate());
    theApp.WriteProfileInt("KVR", "KVR", 0);
    CMainFrame without;
    ASSERT_TRUE(without.OnCreate());
    EXPECT_EQ(count(without.FileMenu(), false), count(with.FileMenu(), false) - 1);
    EXPECT_EQ(count(without.FileMenu(), true), count(with.FileMenu(), true) - 1);
    for (QAction *a : without.FileMenu()->actions())
        EXPECT_NE(a->text(), QString::fromUtf8("Angebo&t erstellen"));
}

// "A&nwender..." and "Ortsnamen, PLZ..." are entries of "&Bearbeiten", which the menu bar
// shows also while no project is open (the first-start dialog sends the user there); with a
// project the menu adds its own commands above them.
TEST(CMainFrame, TheUsersAddressAndThePlacesAreInTheEditMenuAlsoWithoutAProject) {
    ProgramFolder folder;
    CStartRequest req;
    req.Parse({std::string(ORV_SOURCE_DIR) + "/examples/Einzelbelegung-Gaskessel.ov1"}, "/");
    COrvalinShell shell(req);
    shell.m_bShowSplash = false;
    shell.m_bInstallUiHooks = false;
    ASSERT_TRUE(shell.InitInstance());
    CMainFrame *frame = shell.MainFrame();
    ASSERT_NE(frame, nullptr);
    // the visible entries of a visible menu of the bar, as the user reads them
    const auto entries = [frame](const char *title) {
        std::vector<QString> out;
        for (QAction *top : frame->menuBar()->actions())
            if (top->menu() && top->text() == QString::fromUtf8(title) && top->isVisible())
                for (QAction *a : top->menu()->actions())
                    if (a->isVisible())
                        out.push_back(a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    const QString user = QString::fromUtf8("A&nwender..."), places = QString::fromUtf8("Ortsnamen, PLZ...");
    const std::vector<QString> withProject = entries("&Bearbeiten");
    ASSERT_GE(withProject.size(), 3u);
    EXPECT_EQ(withProject.front(), QString::fromUtf8("&Rückgängig"));
    EXPECT_EQ(std::vector<QString>(withProject.end() - 2, withProject.end()),
              (std::vector<QString>{user, places}));
    for (const QString &text : entries("&Datei"))
        EXPECT_TRUE(text != user && text != places) << text.toStdString();

    frame->MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frame->GetDocuments().empty());
    EXPECT_EQ(entries("&Bearbeiten"), (std::vector<QString>{user, places}));
    EXPECT_TRUE(frame->IsCommandEnabled(ID_ANWENDER));
    EXPECT_TRUE(frame->IsCommandEnabled(ID_ORTE));
}

namespace {

// A project window as the project view's window makes it: a sub-window that hands the
// commands it does not know to the main window, with a view that calculates.
class FakeView : public QWidget, public CMsgTarget, public IDocumentView {
public:
    explicit FakeView(COrvalinDoc *doc) : m_doc(doc) { doc->AddView(this); }
    ~FakeView() override { m_doc->RemoveView(this); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override {
        if (message != WM_COMMAND)
            return 0;
        received.push_back(static_cast<unsigned>(wParam));
        return (wParam & 0xFFFF) == 40005 || (wParam & 0xFFFF) == 1215 ? 1 : 0;
    }
    void OnDocumentUpdate(CVRQDoc *, int) override {}
    bool PostCommand(int) override { return false; }
    std::vector<unsigned> received;
    COrvalinDoc *m_doc;
};

class FakeProjectWindow : public QMdiSubWindow, public CMsgTarget {
public:
    // as the real project window: its panes go before the frame hears that it is gone and
    // lets the document go
    ~FakeProjectWindow() override { delete widget(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        ++forwarded;
        return SendMessage(window(), message, wParam, lParam);
    }
    int forwarded = 0;
};

FakeView *s_view = nullptr;
FakeProjectWindow *s_window = nullptr;

QWidget *MakeFake(COrvalinDoc *doc, QWidget *parent) {
    s_window = new FakeProjectWindow;
    s_view = new FakeView(doc);
    s_window->setWidget(s_view);
    qobject_cast<QMdiArea *>(parent)->addSubWindow(s_window);
    return s_window;
}

} // namespace

TEST(CMainFrame, CommandsGoToTheViewThenTheDocumentThenTheApplication) {
    ProgramFolder folder;
    SetProjectWindowFactory(&MakeFake);
    CMainFrame frame;
    ASSERT_TRUE(frame.OnCreate());
    std::vector<int> app;
    frame.m_appCommands = [&](int id) {
        app.push_back(id);
        return id == ID_FILE_NEW;
    };
    auto doc = std::make_unique<COrvalinDoc>();
    doc->BuildSingleStructure();
    frame.AddDocument(std::move(doc));
    SetProjectWindowFactory(nullptr);
    ASSERT_EQ(frame.GetActiveView(), s_view);

    frame.ToolBar()->Button(40005)->click();
    EXPECT_EQ(s_view->received, std::vector<unsigned>{40005});
    EXPECT_EQ(s_window->forwarded, 0);

    // the project window hands New back to the main window: no loop, the application takes it
    EXPECT_TRUE(frame.OnCommand(ID_FILE_NEW));
    EXPECT_EQ(s_window->forwarded, 1);
    EXPECT_EQ(app, std::vector<int>{ID_FILE_NEW});

    // a change of the label choice reaches the view with its notification
    frame.DialogBar()->AddEntry(10399);
    frame.DialogBar()->AddEntry(10402);
    s_view->received.clear();
    frame.DialogBar()->Combo()->setCurrentIndex(1);
    EXPECT_EQ(s_view->received, std::vector<unsigned>{1215u | (1u << 16)});
}

TEST(CMainFrame, ACalculationPostedToTheViewOffersUndoInTheMenuAndTheToolbar) {
    ProgramFolder folder;
    theApp.WriteProfileString("Global", "Info", "0");
    CStartRequest req;
    req.Parse({std::string(ORV_SOURCE_DIR) + "/examples/Einzelbelegung-Gaskessel.ov1"}, "/");
    COrvalinShell shell(req);
    shell.m_bShowSplash = false;
    shell.m_bInstallUiHooks = false;
    ASSERT_TRUE(shell.InitInstance());
    CMainFrame *frame = shell.MainFrame();
    COrvalinDoc *doc = frame->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    auto pump = [] {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    };
    // calculated through the main window, then the history undone to its start: the
    // toolbar shows there is nothing left to undo
    frame->ToolBar()->Button(ID_BERECHNUNG)->click();
    pump();
    ASSERT_TRUE(doc->IsCalculated());
    for (int i = 0; i < 20 && doc->IsCommandEnabled(ID_RUECKGAENGIG); ++i)
        doc->OnUndo();
    ASSERT_FALSE(doc->IsCommandEnabled(ID_RUECKGAENGIG));
    frame->UpdateCommandUI();
    QAbstractButton *undo = frame->ToolBar()->Button(ID_RUECKGAENGIG);
    ASSERT_NE(undo, nullptr);
    ASSERT_FALSE(undo->isEnabled());
    // a change and a calculation the view is asked for directly, as the measures do it
    doc->SetModifiedFlag(true);
    PostMessage(frame->GetActiveView(), WM_COMMAND, ID_BERECHNUNG, 0);
    pump();
    ASSERT_TRUE(doc->IsCalculated());
    EXPECT_TRUE(undo->isEnabled());
    bool menuEntry = false;
    for (QAction *a : frame->findChildren<QAction *>())
        if (a->data().toInt() == ID_RUECKGAENGIG && !a->isSeparator() && a->isEnabled())
            menuEntry = true;
    EXPECT_TRUE(menuEntry);
    shell.ExitInstance();
}

// Calculated in the window, saved, closed and opened again: the project shows the results it
// was saved with (the result pane's verdicts and rows) and lists the same internal values.
TEST(CMainFrame, AReopenedCalculatedProjectShowsItsStoredResults) {
    for (const char *example : {"Einzelbelegung-Gaskessel.ov1", "Mehrfachbelegung-3-Feuerstaetten.ov3"}) {
        SCOPED_TRACE(example);
        ProgramFolder folder;
        theApp.WriteProfileString("Global", "Info", "0");
        const std::string project = folder.File(example);
        std::filesystem::copy_file(std::string(ORV_SOURCE_DIR) + "/examples/" + example, project);
        StartedShell started({project});
        ASSERT_TRUE(started.ok);
        COrvalinShell &shell = started.shell;
        CMainFrame *frame = shell.MainFrame();
        auto pump = [] {
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
        };
        COrvalinDoc *doc = frame->GetActiveDocument();
        // the result pane of the project's window
        auto pane = [frame, &doc]() -> CFunkView * {
            for (QMdiSubWindow *sub : frame->MdiArea()->subWindowList())
                if (sub->property("orvDocument").value<void *>() == doc)
                    if (auto *project = dynamic_cast<CSplitterFrame *>(sub))
                        return project->FunkView();
            return nullptr;
        };
        ASSERT_NE(doc, nullptr);
        frame->ToolBar()->Button(ID_BERECHNUNG)->click();
        pump();
        ASSERT_TRUE(doc->IsCalculated());
        ASSERT_NE(pane(), nullptr);
        const QString shown = pane()->toPlainText();
        const QString met = QString::fromUtf8(LoadStringId(10037).c_str());
        ASSERT_TRUE(shown.contains(met)) << shown.toStdString();
        // the rows of the results: the values of single occupancy, the pressures per appliance
        ASSERT_TRUE(shown.contains(doc->IsMehrfach() ? QString::fromUtf8("Feuerstätte 1.1")
                                                     : QString::fromUtf8(LoadStringId(10402).c_str())))
            << shown.toStdString();
        const std::string internals = doc->IsMehrfach() ? orvtest::InternalValuesText(*doc) : std::string();
        const std::vector<int> cases(std::begin(doc->MFFall()), std::end(doc->MFFall()));
        frame->ToolBar()->Button(ID_FILE_SAVE)->click();
        pump();
        ASSERT_FALSE(doc->IsModified());
        frame->MdiArea()->subWindowList().front()->close();
        pump();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(frame->GetDocuments().empty());
        // a new project is begun, then the saved one opened again
        frame->OnCommand(ID_FILE_NEW);
        pump();
        ASSERT_EQ(frame->GetDocuments().size(), 1u);

        doc = shell.OpenDocumentFile(project.c_str());
        pump();
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(doc->IsCalculated());
        ASSERT_NE(pane(), nullptr);
        EXPECT_EQ(pane()->toPlainText().toStdString(), shown.toStdString());
        if (doc->IsMehrfach()) {
            // every operating state's index is the one the run left
            for (int k = 0; k < 7; ++k)
                EXPECT_EQ(doc->MFFall()[k], cases[static_cast<size_t>(k)]) << k;
            EXPECT_NE(internals.find(LoadStringId(10077).c_str()), std::string::npos);
            EXPECT_EQ(orvtest::InternalValuesText(*doc), internals);
        }
        shell.ExitInstance();
    }
}

namespace {

// The result pane of the document's project window.
CFunkView *ResultPane(CMainFrame &frame, const COrvalinDoc *doc) {
    for (QMdiSubWindow *sub : frame.MdiArea()->subWindowList())
        if (sub->property("orvDocument").value<void *>() == doc)
            if (auto *project = dynamic_cast<CSplitterFrame *>(sub))
                return project->FunkView();
    return nullptr;
}

// The pixels of the pane in the colour of a met or of a failed verdict; the picture is kept.
int VerdictPixels(CFunkView &pane, const std::string &picture) {
    const QImage image = pane.grab().toImage();
    image.save(QString::fromStdString((orvtest::ArtifactDir() / picture).string()));
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) & 0xffffffu;
            n += c == 0x2d7100u || c == 0xc70000u ? 1 : 0;
        }
    return n;
}

} // namespace

// A project that was never calculated, opened or new, shows its verdict boxes without the
// colour of a verdict (a box that looks met would be signed as met); the calculation gives
// them their colours.
TEST(CMainFrame, VerdictBoxesOfAProjectNeverCalculatedShowNoVerdictColour) {
    for (const char *example : {"Einzelbelegung-Gaskessel.ov1", "Mehrfachbelegung-3-Feuerstaetten.ov3"}) {
        SCOPED_TRACE(example);
        ProgramFolder folder;
        theApp.WriteProfileString("Global", "Info", "0");
        const std::filesystem::path name(example);
        const std::string project = folder.File(example);
        std::filesystem::copy_file(std::filesystem::path(ORV_SOURCE_DIR) / "tests" / "data" / "document" /
                                       (name.stem().string() + "-unberechnet" + name.extension().string()),
                                   project);
        StartedShell started({project});
        ASSERT_TRUE(started.ok);
        COrvalinShell &shell = started.shell;
        CMainFrame *frame = shell.MainFrame();
        frame->resize(1024, 768);
        frame->show();
        auto pump = [] {
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
        };
        pump();
        COrvalinDoc *doc = frame->GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_FALSE(doc->IsCalculated());
        const std::string stem = name.stem().string();
        CFunkView *pane = ResultPane(*frame, doc);
        ASSERT_NE(pane, nullptr);
        // the boxes are there (multiple occupancy has no result record to show yet), empty
        // and neutral
        const QString pressure = QString::fromUtf8(LoadStringId(10033).c_str());
        if (!doc->IsMehrfach()) {
            ASSERT_TRUE(pane->toPlainText().contains(pressure)) << pane->toPlainText().toStdString();
        }
        EXPECT_FALSE(pane->toPlainText().contains(QString::fromUtf8(LoadStringId(10037).c_str())));
        EXPECT_EQ(VerdictPixels(*pane, "verdicts_uncalculated_" + stem + ".png"), 0);

        frame->ToolBar()->Button(ID_BERECHNUNG)->click();
        pump();
        ASSERT_TRUE(doc->IsCalculated());
        pane = ResultPane(*frame, doc);
        ASSERT_NE(pane, nullptr);
        EXPECT_GT(VerdictPixels(*pane, "verdicts_calculated_" + stem + ".png"), 0);

        frame->OnCommand(ID_FILE_NEW);
        pump();
        COrvalinDoc *fresh = frame->GetActiveDocument();
        ASSERT_NE(fresh, nullptr);
        ASSERT_NE(fresh, doc);
        pane = ResultPane(*frame, fresh);
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(pane->toPlainText().contains(pressure)) << pane->toPlainText().toStdString();
        EXPECT_EQ(VerdictPixels(*pane, "verdicts_new_" + stem + ".png"), 0);
        shell.ExitInstance();
    }
}

namespace {

// The recent-project entries of the file menu, their texts in order.
QStringList RecentEntries(CMainFrame &frame) {
    QStringList out;
    emit frame.FileMenu()->aboutToShow();
    for (QAction *a : frame.FileMenu()->actions()) {
        const int id = a->data().toInt();
        if (!a->isSeparator() && id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE4)
            out << a->text();
    }
    return out;
}

// Alt+D opens the file menu, the digit chooses a recent project, as a user would.
void ChooseRecent(CMainFrame &frame, Qt::Key digit) {
    QTest::keyClick(&frame, Qt::Key_D, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_TRUE(frame.FileMenu()->isVisible());
    QTest::keyClick(frame.FileMenu(), digit);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace

// The file menu lists the recent projects of the settings file before "Beenden"; one opens
// by its digit and becomes the newest; the list is there again after a restart; an entry whose
// file is gone leaves the list with a message.
TEST(CMainFrame, RecentProjectsInTheFileMenuOpenSurviveARestartAndLoseMissingFiles) {
    ProgramFolder folder;
    theApp.WriteProfileString("Global", "Info", "0");
    const std::string example = std::string(ORV_SOURCE_DIR) + "/examples/Einzelbelegung-Gaskessel.ov1";
    const std::string first = folder.File("Erstes.ov1"), second = folder.File("Zweites & Co.ov1"),
                      gone = folder.File("Weg.ov1");
    std::filesystem::copy_file(example, first);
    std::filesystem::copy_file(example, second);
    auto start = [&](COrvalinShell &shell) {
        shell.m_bShowSplash = false;
        shell.m_bInstallUiHooks = false;
        shell.m_runStartDialog = [] { return 2; };
        return shell.InitInstance();
    };
    CStartRequest req;
    req.Parse({first}, "/");
    {
        COrvalinShell shell(req);
        ASSERT_TRUE(start(shell));
        CMainFrame &frame = *shell.MainFrame();
        frame.show();
        QApplication::setActiveWindow(&frame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        // the project opened at the start is the newest; the others follow as the file lists them
        CRecentFileList list;
        list.ReadList();
        list.Add(CString(gone.c_str()));
        list.Add(CString(second.c_str()));
        list.Add(CString(first.c_str()));
        list.WriteList();
        const QString folderName = QDir::currentPath();
        ASSERT_EQ(RecentEntries(frame).size(), 3);
        EXPECT_TRUE(RecentEntries(frame)[1].startsWith("&2 ")) << RecentEntries(frame)[1].toStdString();
        EXPECT_TRUE(RecentEntries(frame)[1].endsWith("Zweites && Co.ov1"));
        // the entries stand between the settings and "Beenden"
        const QList<QAction *> entries = frame.FileMenu()->actions();
        ASSERT_GE(entries.size(), 2);
        EXPECT_EQ(entries.back()->data().toInt(), ID_APP_EXIT);
        EXPECT_TRUE(entries[entries.size() - 2]->isSeparator());
        EXPECT_EQ(entries[entries.size() - 3]->data().toInt(), ID_FILE_MRU_FILE1 + 2);

        ChooseRecent(frame, Qt::Key_2);
        ASSERT_EQ(frame.GetDocuments().size(), 2u);
        EXPECT_EQ(frame.GetActiveDocument()->GetPathName().str(), second);
        list.ReadList();
        ASSERT_EQ(list.GetSize(), 3);
        EXPECT_EQ(list[0].str(), second);
        EXPECT_EQ(list[1].str(), first);
        // saved under a new name, the project is the newest entry
        const std::string third = folder.File("Drittes.ov1");
        frame.GetActiveDocument()->SetPathNameOnly(CString(third.c_str()));
        frame.OnCommand(ID_FILE_SAVE);
        ASSERT_TRUE(std::filesystem::exists(third));
        list.ReadList();
        EXPECT_EQ(list[0].str(), third);
        shell.ExitInstance();
    }
    // a restart: the menu shows what the settings file kept
    COrvalinShell shell(CStartRequest{});
    ASSERT_TRUE(start(shell));
    CMainFrame &frame = *shell.MainFrame();
    frame.show();
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    ASSERT_EQ(RecentEntries(frame).size(), 4);
    EXPECT_TRUE(RecentEntries(frame)[3].endsWith("Weg.ov1"));
    const size_t docs = frame.GetDocuments().size();
    folder.recorder.boxes.clear();
    ChooseRecent(frame, Qt::Key_4);
    EXPECT_EQ(frame.GetDocuments().size(), docs);
    ASSERT_EQ(folder.recorder.boxes.size(), 1u);
    EXPECT_NE(folder.recorder.boxes[0].text.Find(gone.c_str()), -1) << folder.recorder.boxes[0].text.c_str();
    CRecentFileList list;
    list.ReadList();
    ASSERT_EQ(list.GetSize(), 3);
    for (int i = 0; i < list.GetSize(); ++i)
        EXPECT_NE(list[i].str(), gone);
    EXPECT_EQ(RecentEntries(frame).size(), 3);
    shell.ExitInstance();
}

TEST(CMainFrame, ACommandThatFailsSaysSoAndTheProgramGoesOn) {
    // a project whose occupancy flag does not match its make-up cannot be copied for the
    // calculation: the copy throws. Neither the toolbar nor a command posted to the view may
    // let that end the program; the user is told and the project stays as it was.
    ProgramFolder folder;
    theApp.WriteProfileString("Global", "Info", "0");
    // the example before its first calculation (the shipped one comes calculated)
    StartedShell started(
        {std::string(ORV_SOURCE_DIR) + "/tests/data/document/Einzelbelegung-Gaskessel-unberechnet.ov1"});
    ASSERT_TRUE(started.ok);
    COrvalinShell &shell = started.shell;
    CMainFrame *frame = shell.MainFrame();
    COrvalinDoc *doc = frame->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_FALSE(doc->IsCalculated());
    doc->SetMehrfach(true);
    // the boiler in the place of the first appliance of the first occupancy: the run goes on to
    // the copy
    ASSERT_EQ(doc->Waerme().GetSize(), 1);
    doc->Waerme().GetAt(0)->SetId(1, 1);
    const int appliances = doc->Waerme().GetSize();
    for (const bool posted : {false, true}) {
        SCOPED_TRACE(posted);
        folder.recorder.boxes.clear();
        if (posted)
            PostMessage(frame->GetActiveView(), WM_COMMAND, ID_BERECHNUNG, 0);
        else
            frame->ToolBar()->Button(ID_BERECHNUNG)->click();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_FALSE(doc->IsCalculated());
        EXPECT_TRUE(doc->IsMehrfach());
        EXPECT_EQ(doc->Waerme().GetSize(), appliances);
        ASSERT_FALSE(folder.recorder.boxes.empty());
        EXPECT_NE(folder.recorder.boxes.back().text.Find("Der Befehl konnte nicht ausgeführt werden"), -1);
    }
    EXPECT_EQ(frame->GetDocuments().size(), 1u);
}
