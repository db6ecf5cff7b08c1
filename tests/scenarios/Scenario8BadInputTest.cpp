// Bad input on a user's way through the windows: letters typed into number fields, values
// outside their limits on the heat-generator, connecting-piece and room pages, a damaged table
// of the database, and a full disk while saving. Each time the user is told in German, and
// nothing is lost: the project file on disk and the document's values stay as they were.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/CFunkView.h"
#include "app/CMainFrame.h"
#include "app/COrvalinShell.h"
#include "app/COrvalinView.h"
#include "app/CSplitterFrame.h"
#include "app/CStandardToolBar.h"
#include "document/COrvalinDoc.h"
#include "document/CStartRequest.h"
#include "platform/mfc/FaultInjection.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "settings/AppGlobals.h"
#include "settings/COrvalinApp.h"
#include "settings/ProgramFolders.h"
#include "support/QtTestApp.h"
#include "support/TestSupport.h"
#include "uilib/COrvMasterDLG.h"
#include "uilib/COrvPage.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQSmallDialogs.h"
#include "values/BrstTabelle.h"
#include "values/CDatenbank.h"

namespace Scenario8BadInputTest {

namespace fs = std::filesystem;

namespace {

const char *const kExample = "Einzelbelegung-Gaskessel.ov1";

void Pump(int rounds = 3) {
    for (int i = 0; i < rounds; ++i)
        QApplication::processEvents();
}

void Keep(QWidget &w, const std::string &name) {
    Pump();
    ASSERT_TRUE(w.grab().save(QString::fromStdString((orvtest::ArtifactDir() / (name + ".png")).string())));
}

// A program folder of its own: settings with the shipped tables (or a copy of them), the
// temporary folder below it, message boxes recorded.
class ProgramFolder {
public:
    ProgramFolder()
        : m_prevProfile(theApp.GetProfilePath().str()), m_tmp("TMPDIR", m_dir.file("tmp")),
          m_hooks(&recorder) {
        fs::create_directories(m_dir.path() / "tmp");
        orvtest::EnsureQtApp();
        SetProgramFolder(m_dir.path().string().c_str());
        theApp.SetProfilePath(m_dir.file("orvalin.ini").c_str());
        theApp.WriteProfileString("Datenbank", "Pfad", ORV_DATA_BUILD_DIR);
        theApp.WriteProfileString("Global", "1stemal", "0");
        theApp.WriteProfileString("Global", "Info", "0");
        theApp.WriteProfileInt("WRZ", "Haftung", 1);
        ResetDatabaseFolderCache();
        theAutoRun = false;
        theOpenLastProject = false;
    }
    ~ProgramFolder() {
        SetProgramFolder(CString());
        theApp.SetProfilePath(m_prevProfile.c_str());
        ResetDatabaseFolderCache();
        theAutoRun = false;
        theOpenLastProject = false;
    }
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;
    std::string File(const char *name) const { return m_dir.file(name); }
    bool Said(const char *part) const {
        for (const auto &b : recorder.boxes)
            if (b.text.Find(part) != -1)
                return true;
        return false;
    }
    std::string Boxes() const {
        std::string all;
        for (const auto &b : recorder.boxes)
            all += std::string(b.text.c_str()) + " | ";
        return all;
    }
    CRecordingUiHooks recorder;

private:
    orvtest::TempDir m_dir;
    std::string m_prevProfile;
    orvtest::ScopedEnv m_tmp;
    CScopedUiHooks m_hooks;
};

CStartRequest Request(const std::string &project) {
    CStartRequest req;
    req.Parse({project}, "/");
    return req;
}

// The example copied into the program folder and opened from the command line in the main
// window; prepare runs on the folder before the program starts.
struct Session {
    explicit Session(const std::function<void(ProgramFolder &)> &prepare = {})
        : project(Copy(folder, prepare)), shell(Request(project)) {
        shell.m_bShowSplash = false;
        shell.m_bInstallUiHooks = false;
        shell.m_runStartDialog = [] { return 2; };
        started = shell.InitInstance();
        if (!started || !shell.MainFrame())
            return;
        main = shell.MainFrame();
        main->showNormal();
        main->resize(1200, 800);
        Pump();
        if (auto *frame = dynamic_cast<CSplitterFrame *>(main->MdiArea()->activeSubWindow())) {
            view = frame->View();
            results = frame->FunkView();
            doc = view->GetDocument();
        }
        onDisk = orvtest::ReadBytes(project);
    }
    static std::string Copy(ProgramFolder &f, const std::function<void(ProgramFolder &)> &prepare) {
        const std::string to = f.File(kExample);
        // the example before its first calculation (the shipped one comes calculated)
        const fs::path example(kExample);
        fs::copy_file(fs::path(ORV_SOURCE_DIR) / "tests" / "data" / "document" /
                          (example.stem().string() + "-unberechnet" + example.extension().string()),
                      to);
        if (prepare)
            prepare(f);
        return to;
    }
    // A menu entry chosen as the user chooses it.
    void Choose(int id) {
        for (QAction *a : main->findChildren<QAction *>())
            if (a->data().toInt() == id && a->isEnabled()) {
                a->trigger();
                Pump();
                return;
            }
        ADD_FAILURE() << "no enabled menu entry " << id;
    }
    COrvMasterDLG *Master() const { return view ? view->MasterDialog() : nullptr; }
    orvui::COrvDialog *Page() const {
        if (COrvMasterDLG *m = Master())
            for (orvui::COrvDialog *p : m->Pages())
                if (p->isVisible())
                    return p;
        return nullptr;
    }
    // A button of the master dialog: 1 "Weiter", 2 "Abbruch".
    void Press(int id) {
        SendMessage(Master(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        Pump();
    }

    ProgramFolder folder;
    std::string project;
    COrvalinShell shell;
    bool started = false;
    CMainFrame *main = nullptr;
    COrvalinView *view = nullptr;
    CFunkView *results = nullptr;
    COrvalinDoc *doc = nullptr;
    std::vector<uint8_t> onDisk;
};

void Focus(QWidget *control) {
    QWidget *window = control->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    control->setFocus(Qt::OtherFocusReason);
    Pump(1);
}

void TypeKeys(QWidget *w, const char *text) {
    for (const char *c = text; *c; ++c)
        QTest::keyClick(w, *c);
    Pump(1);
}

// The focus leaves the field for the master dialog's "Weiter" button, as a click there does.
void Leave(CParsedEdit *edit) {
    if (QWidget *next = GetDlgItem(edit->window(), 1))
        next->setFocus(Qt::MouseFocusReason);
    Pump();
}

// The field menu opened with the right mouse button, "Einfügen" chosen in it.
void PasteFromFieldMenu(CParsedEdit *edit, const std::string &picture) {
    bool chosen = false;
    QTimer::singleShot(0, [&chosen, picture] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        Keep(*menu, picture);
        for (QAction *a : menu->actions())
            if (a->text() == QString::fromUtf8("Einfügen")) {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
                return;
            }
        menu->close();
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(4, 4), edit->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(edit, &e);
    Pump();
    EXPECT_TRUE(chosen) << "no field menu with \"Einfügen\"";
}

} // namespace

// Letters never reach a number field, typed or pasted, and a value beyond its limits is named
// with its limits in the page's red prompt line while the focus stays in the field; Cancel
// then leaves the project as it was, on each kind of page.
TEST(Scenario8BadInput, LettersAndValuesBeyondTheLimitsOnThePagesLeaveTheProjectAsItWas) {
    Session s;
    ASSERT_TRUE(s.started);
    ASSERT_NE(s.doc, nullptr);
    const std::vector<uint8_t> values = s.doc->StoreToBytes();
    struct Case {
        const char *name;
        int command;
        int forward; // "Weiter" presses to reach the page
        int click;   // a choice made first (0: none)
        int field;
        const char *beyond; // a value beyond the field's limits
        const char *limit;  // the limit the message names
    } cases[] = {
        // the nominal heat output: at least 12 kW for this boiler
        {"waerme", ID_WAERMEERZEUGER, 0, 0, 1035, "5", "12"},
        // the connecting piece's inner diameter: at most 2 m
        {"verbindungsstueck", ID_VERBINDUNGSSTUECK, 1, 0, 1039, "3", "2"},
        // the room's supply-air pressure, typed once the user supplies it by hand: at most 100 Pa
        {"aufstellraum", ID_AUFSTELLRAUM, 0, 1123, 1124, "150", "100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        s.Choose(c.command);
        ASSERT_NE(s.Master(), nullptr);
        ASSERT_TRUE(s.Master()->isVisible());
        for (int i = 0; i < c.forward; ++i)
            s.Press(1);
        orvui::COrvDialog *page = s.Page();
        ASSERT_NE(page, nullptr);
        if (c.click) {
            auto *choice = dynamic_cast<QAbstractButton *>(GetDlgItem(page, c.click));
            ASSERT_NE(choice, nullptr);
            QTest::mouseClick(choice, Qt::LeftButton);
            Pump();
        }
        auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(page, c.field));
        ASSERT_NE(edit, nullptr);
        ASSERT_FALSE(edit->isReadOnly());
        const QString before = edit->text();

        // letters: each one refused with a beep, the field keeps its number
        Focus(edit);
        edit->selectAll();
        const int beeps = s.folder.recorder.beeps;
        TypeKeys(edit, "abc");
        EXPECT_EQ(edit->text(), before);
        EXPECT_EQ(s.folder.recorder.beeps, beeps + 3);
        // nor through the field menu's "Einfügen"
        QGuiApplication::clipboard()->setText("abc");
        PasteFromFieldMenu(edit, std::string("scenario8_") + c.name + "_feldmenue");
        EXPECT_EQ(edit->text(), before);
        EXPECT_EQ(s.folder.recorder.beeps, beeps + 4);

        // a value beyond the limits: the red prompt names the limits, the focus comes back
        Focus(edit);
        edit->selectAll();
        TypeKeys(edit, c.beyond);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.beyond));
        Leave(edit);
        ASSERT_NE(page->GetPrompt(), nullptr);
        EXPECT_EQ(page->GetPrompt()->GetKind(), 1);
        const std::string said = page->GetPrompt()->GetText().c_str();
        EXPECT_NE(said.find(c.limit), std::string::npos) << said;
        EXPECT_EQ(QApplication::focusWidget(), edit);
        Keep(*s.Master(), std::string("scenario8_") + c.name + "_grenze");

        // Abbruch: the document keeps its values
        s.Press(2);
        EXPECT_FALSE(s.Master()->isVisible());
        EXPECT_EQ(s.doc->StoreToBytes(), values);
        EXPECT_FALSE(s.doc->IsModified());
    }
    EXPECT_EQ(orvtest::ReadBytes(s.project), s.onDisk);
    EXPECT_TRUE(s.folder.recorder.boxes.empty()) << s.folder.Boxes();
}

// The user insists on a value beyond its limits: it stands in the project, marked, but the
// calculation refuses it with its message, and closing without saving leaves the file as it
// was.
TEST(Scenario8BadInput, AnInsistedValueBeyondTheLimitsIsRefusedByTheCalculation) {
    Session s;
    ASSERT_TRUE(s.started);
    ASSERT_NE(s.doc, nullptr);
    s.Choose(ID_WAERMEERZEUGER);
    orvui::COrvDialog *page = s.Page();
    ASSERT_NE(page, nullptr);
    auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(page, 1035));
    ASSERT_NE(edit, nullptr);
    Focus(edit);
    edit->selectAll();
    TypeKeys(edit, "5");
    Leave(edit);
    ASSERT_EQ(page->GetPrompt()->GetKind(), 1);
    // left a second time without a change: the entry stands
    s.Press(1);
    s.Press(2);
    ASSERT_EQ(s.doc->Waerme().GetSize(), 1);
    EXPECT_DOUBLE_EQ(s.doc->Waerme().GetAt(0)->m_Qn.GetValue(), 5.0);
    EXPECT_TRUE(s.doc->IsModified());

    s.main->ToolBar()->Button(ID_BERECHNUNG)->click();
    Pump();
    EXPECT_FALSE(s.doc->IsCalculated());
    ASSERT_FALSE(s.folder.recorder.boxes.empty());
    EXPECT_EQ(s.folder.recorder.boxes.back().text.str(), LoadStringId(186).str());
    // the result pane shows no verdict
    EXPECT_FALSE(s.results->toPlainText().contains(QString::fromUtf8("erfüllt")))
        << s.results->toPlainText().toStdString();
    Keep(*s.main, "scenario8_berechnung_abgelehnt");

    // closing: asked whether to save, the user says no
    s.folder.recorder.answers = {IDNO};
    const size_t asked = s.folder.recorder.boxes.size();
    EXPECT_TRUE(s.main->close());
    Pump();
    EXPECT_EQ(s.folder.recorder.boxes.size(), asked + 1);
    EXPECT_EQ(orvtest::ReadBytes(s.project), s.onDisk);
}

// The disk is full while the project is saved: the message, the old file stays whole, the
// document keeps the change and stays modified; once there is room the same command saves it.
TEST(Scenario8BadInput, AFullDiskOnSaveKeepsTheOldFileAndTheChange) {
    Session s;
    ASSERT_TRUE(s.started);
    ASSERT_NE(s.doc, nullptr);
    s.Choose(ID_WAERMEERZEUGER);
    orvui::COrvDialog *page = s.Page();
    ASSERT_NE(page, nullptr);
    auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(page, 1035));
    ASSERT_NE(edit, nullptr);
    Focus(edit);
    edit->selectAll();
    TypeKeys(edit, "30");
    Leave(edit);
    EXPECT_NE(page->GetPrompt()->GetKind(), 1) << page->GetPrompt()->GetText().c_str();
    s.Press(1);
    s.Press(2);
    ASSERT_DOUBLE_EQ(s.doc->Waerme().GetAt(0)->m_Qn.GetValue(), 30.0);
    ASSERT_TRUE(s.doc->IsModified());
    const std::vector<uint8_t> values = s.doc->StoreToBytes();

    {
        orv::fio::FaultPlan full;
        full.diskRoom = 100;
        orv::fio::CScopedFaults faults(full);
        s.main->ToolBar()->Button(ID_FILE_SAVE)->click();
        Pump();
    }
    ASSERT_EQ(s.folder.recorder.boxes.size(), 1u) << s.folder.Boxes();
    EXPECT_EQ(s.folder.recorder.boxes[0].text.str(), LoadStringId(61698).str());
    EXPECT_EQ(orvtest::ReadBytes(s.project), s.onDisk);
    EXPECT_TRUE(s.doc->IsModified());
    EXPECT_EQ(s.doc->StoreToBytes(), values);
    // no half-written file is left beside it
    int files = 0;
    for (const auto &e : fs::directory_iterator(fs::path(s.project).parent_path()))
        files += e.is_regular_file() && e.path().extension() != ".ini" ? 1 : 0;
    EXPECT_EQ(files, 1);
    Keep(*s.main, "scenario8_platte_voll");

    // closing on the full disk, "Ja" to saving: the save fails again and the window stays
    // with the change
    {
        orv::fio::FaultPlan full;
        full.diskRoom = 100;
        orv::fio::CScopedFaults faults(full);
        s.folder.recorder.answers = {IDYES};
        EXPECT_FALSE(s.main->close());
        Pump();
    }
    ASSERT_EQ(s.folder.recorder.boxes.size(), 3u) << s.folder.Boxes();
    EXPECT_EQ(s.folder.recorder.boxes[2].text.str(), LoadStringId(61698).str());
    ASSERT_EQ(s.main->GetDocuments().size(), 1u);
    EXPECT_TRUE(s.doc->IsModified());
    EXPECT_EQ(s.doc->StoreToBytes(), values);
    EXPECT_EQ(orvtest::ReadBytes(s.project), s.onDisk);
    s.folder.recorder.boxes.clear();

    // room again: the same command saves the change
    s.main->ToolBar()->Button(ID_FILE_SAVE)->click();
    Pump();
    EXPECT_TRUE(s.folder.recorder.boxes.empty()) << s.folder.Boxes();
    EXPECT_FALSE(s.doc->IsModified());
    COrvalinDoc again;
    ASSERT_TRUE(again.OnOpenDocument(s.project.c_str()));
    ASSERT_EQ(again.Waerme().GetSize(), 1);
    EXPECT_DOUBLE_EQ(again.Waerme().GetAt(0)->m_Qn.GetValue(), 30.0);
}

// The heat-generator table of the database is damaged in the user's copy of the tables: the
// start names it, leaves it as it is, and the project still opens and shows its pages.
TEST(Scenario8BadInput, ADamagedTableIsNamedAtTheStartAndLeftAsItIs) {
    // a fresh start: no table open yet, no fuel table loaded; the tables of the damaged copy
    // are closed again afterwards
    struct FreshTables {
        FreshTables() { Reset(); }
        ~FreshTables() { Reset(); }
        static void Reset() {
            theDatenbank.CloseAll();
            ClearFuelTable();
        }
    } fresh;
    fs::path table;
    std::vector<uint8_t> damaged;
    Session s([&](ProgramFolder &f) {
        const fs::path data = f.File("daten");
        fs::copy(ORV_DATA_BUILD_DIR, data);
        table = data / "WAERMEDB.DBF";
        damaged = orvtest::ReadBytes(table.string());
        damaged.resize(damaged.size() / 2); // cut off in the middle of its header
        orvtest::WriteBytes(table.string(), damaged);
        theApp.WriteProfileString("Datenbank", "Pfad", data.string().c_str());
        ResetDatabaseFolderCache();
    });
    ASSERT_TRUE(s.started);
    ASSERT_NE(s.doc, nullptr);
    ASSERT_FALSE(s.folder.recorder.boxes.empty());
    const std::string said = s.folder.recorder.boxes[0].text.c_str();
    EXPECT_NE(said.find("beschädigt"), std::string::npos) << said;
    EXPECT_NE(said.find("WAERMEDB.DBF"), std::string::npos) << said;
    EXPECT_EQ(orvtest::ReadBytes(table.string()), damaged);

    // the pages open with the project's values
    s.Choose(ID_WAERMEERZEUGER);
    orvui::COrvDialog *page = s.Page();
    ASSERT_NE(page, nullptr);
    auto *qn = dynamic_cast<QLineEdit *>(GetDlgItem(page, 1035));
    ASSERT_NE(qn, nullptr);
    EXPECT_EQ(qn->text(), QString("24"));
    // saving into the table and searching in it are greyed
    for (int button : {1238, 1239}) {
        QWidget *b = GetDlgItem(page, button);
        ASSERT_NE(b, nullptr) << button;
        EXPECT_FALSE(b->isEnabled()) << button;
    }
    Keep(*s.Master(), "scenario8_tabelle_beschaedigt");
    s.Press(2);

    // the calculation says why it does not calculate
    s.folder.recorder.boxes.clear();
    s.main->ToolBar()->Button(ID_BERECHNUNG)->click();
    Pump();
    EXPECT_FALSE(s.doc->IsCalculated());
    ASSERT_EQ(s.folder.recorder.boxes.size(), 1u) << s.folder.Boxes();
    EXPECT_EQ(s.folder.recorder.boxes[0].text.str(), LoadStringId(29106).str());
    EXPECT_EQ(orvtest::ReadBytes(s.project), s.onDisk);
    EXPECT_EQ(orvtest::ReadBytes(table.string()), damaged);
}

} // namespace Scenario8BadInputTest
