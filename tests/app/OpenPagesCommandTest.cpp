// A command of the main window given while input pages are open: the pages are taken over
// first, as "Weiter" does, and the command runs on the project as taken over. An occupancy
// switched on the open occupancy table is the hard case: the page tells the document the new
// mode at once, so a command that ran without the take-over, or undid the switch after it,
// left a project that crashed the navigator or was saved in a form that cannot be read back.
// Then the keys around the pages: a menu opened by Alt+letter from a page gives the keys back,
// and the tree follows the page shown.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "AppTestSupport.h"
#include "ShellTestSupport.h"
#include "app/CMainFrame.h"
#include "app/COrvalinShell.h"
#include "app/COrvalinView.h"
#include "app/CQtDocumentDialogs.h"
#include "app/CSplitterFrame.h"
#include "app/CStandardToolBar.h"
#include "app/IResultWindows.h"
#include "components/CSchorn.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "pages/CPInitBeleg.h"
#include "platform/qt/MessageRouter.h"
#include "results/CDlgOberFlTemp.h"
#include "results/CDlgQTab.h"
#include "results/CLBQtabStd.h"
#include "uilib/CListDlg.h"
#include "uilib/COrvMasterDLG.h"

namespace openpages {

using apptest::Pump;

// An example project as the user enters it, before its first calculation; a project of the
// test data by its own name.
std::string Example(const char *name) {
    const std::filesystem::path folder =
        std::filesystem::path(ORV_SOURCE_DIR) / "tests" / "data" / "document";
    if (std::filesystem::exists(folder / name))
        return (folder / name).string();
    const std::filesystem::path example(name);
    const std::string copy = example.stem().string() + "-unberechnet" + example.extension().string();
    return (folder / copy).string();
}

// "Speichern unter..." answered with a path of the test's folder.
class SaveAsDialogs : public CQtDocumentDialogs {
public:
    bool AskSavePath(int, CString &path) override {
        ++asked;
        path = CString(target.c_str());
        return true;
    }
    std::string target;
    int asked = 0;
};

// The print jobs as the view hands them over: what the project was when it was printed.
class RecordingPrint : public IResultWindows {
public:
    void Print(QWidget *, COrvalinDoc &doc, int mode, const CString &, const CString &,
               const CString &) override {
        modes.push_back(mode);
        multi.push_back(doc.IsMehrfach());
    }
    std::vector<int> modes;
    std::vector<bool> multi;
};

// The program started on a copy of an example, its main window shown.
class PagesSession {
public:
    explicit PagesSession(const char *example) {
        theApp.WriteProfileString("Global", "Info", "0");
        project = folder.File(std::filesystem::path(example).filename().string().c_str());
        std::filesystem::copy_file(Example(example), project);
        started = std::make_unique<shelltest::StartedShell>(std::vector<std::string>{project});
        if (!started->ok)
            return;
        main = started->shell.MainFrame();
        main->showNormal();
        main->resize(1200, 800);
        Pump();
        auto *frame = dynamic_cast<CSplitterFrame *>(main->MdiArea()->activeSubWindow());
        view = frame ? frame->View() : nullptr;
        doc = main->GetActiveDocument();
    }
    ~PagesSession() {
        if (started && started->ok) {
            // nothing left to ask: the test's own questions were answered
            for (auto &d : main->GetDocuments())
                d->SetModifiedFlag(false);
            started->shell.ExitInstance();
        }
    }
    bool Ok() const { return main && view && doc; }
    COrvMasterDLG *Master() const { return view->MasterDialog(); }
    orvui::COrvDialog *ShownPage() const {
        COrvMasterDLG *m = Master();
        if (!m || !m->isVisible())
            return nullptr;
        for (orvui::COrvDialog *p : m->Pages())
            if (p->isVisible())
                return p;
        return nullptr;
    }
    static void Activate(QWidget *w) {
        w->window()->activateWindow();
        QApplication::setActiveWindow(w->window());
        w->setFocus(Qt::OtherFocusReason);
        Pump();
    }
    // A key of the main window pressed in the main window itself.
    void PressInMain(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        Activate(main);
        QTest::keyClick(main, key, mods);
        Pump();
    }
    // The first field of the page shown that takes the keys.
    QWidget *Field() const {
        orvui::COrvDialog *page = ShownPage();
        if (!page)
            return nullptr;
        for (QWidget *w : page->findChildren<QWidget *>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
                return w;
        return nullptr;
    }
    // A key pressed in a field of the page shown; false when no page was there to take it.
    bool PressInPage(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        QWidget *field = Field();
        if (!field)
            return false;
        Activate(field);
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        Pump();
        return true;
    }
    // The item of the shown object's tree entry with the text.
    QTreeWidgetItem *SubItem(const QString &text) const {
        QTreeWidgetItem *object = Master() ? Master()->CurrentObjectItem() : nullptr;
        for (int c = 0; object && c < object->childCount(); ++c)
            if (object->child(c)->text(0) == text)
                return object->child(c);
        return nullptr;
    }
    // Opens the make-up's occupancy table and switches the occupancy there by keys, leaving
    // the page open; false when that could not be done.
    bool SwitchOccupancy(bool toMulti) {
        PressInMain(Qt::Key_A);
        QTreeWidgetItem *item = SubItem(QStringLiteral("Belegungstabelle"));
        if (!item)
            return false;
        Master()->Tree()->setCurrentItem(item);
        Pump();
        auto *page = dynamic_cast<orvui::CPInitBeleg *>(ShownPage());
        if (!page)
            return false;
        auto keyIn = [](QWidget *w, Qt::Key key) {
            Activate(w);
            QTest::keyClick(w, key);
            Pump();
        };
        if (!toMulti)
            if (auto *count = dynamic_cast<QComboBox *>(GetDlgItem(page, 1215)))
                while (count->currentIndex() > 0)
                    keyIn(count, Qt::Key_Up);
        QWidget *row = page->GetList()->Row(0);
        auto *appliances = row ? dynamic_cast<QComboBox *>(GetDlgItem(row, 1216)) : nullptr;
        if (!appliances)
            return false;
        if (toMulti)
            keyIn(appliances, Qt::Key_Down);
        else
            while (appliances->currentIndex() > 0)
                keyIn(appliances, Qt::Key_Up);
        return doc->IsMehrfach() == toMulti && ShownPage() == page;
    }

    shelltest::ProgramFolder folder;
    std::string project;
    std::unique_ptr<shelltest::StartedShell> started;
    CMainFrame *main = nullptr;
    COrvalinView *view = nullptr;
    COrvalinDoc *doc = nullptr;
};

// Whether the file opens again, and in which occupancy.
struct Reopened {
    bool ok = false;
    bool multi = false;
};
Reopened Reopen(const std::string &path) {
    COrvalinDoc check;
    Reopened r;
    r.ok = check.OnOpenDocument(CString(path.c_str()));
    r.multi = check.IsMehrfach();
    return r;
}

// Alt with each letter a page shows, pressed in another field of the page (a list or an
// edit), as the keys of the page: the letter of a live field puts the keys into that field (or
// its list's edit) or clicks its check box or option; the letter of a greyed field leaves the
// keys where they were; no menu opens, and samePage() holds afterwards. The letters shown are
// told apart in `window`: the page with its frame in the master dialog, the page alone where
// the main window hosts it. A push button's command is the page's own business: its letter is
// pressed only where mayPress says so (the caller looks at what the button did).
void SweepLetters(QWidget *window, QWidget *page, const std::function<bool()> &samePage,
                  const std::function<bool(QAbstractButton *)> &mayPress = nullptr) {
    struct Mnemonic {
        QKeySequence key;
        QWidget *owner;
        QWidget *field; // the label's buddy, or the button itself
    };
    std::vector<Mnemonic> shown;
    auto collect = [&](QWidget *w, const QString &text, QWidget *field) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty() && w->isVisible())
            shown.push_back({key, w, field});
    };
    for (QLabel *l : window->findChildren<QLabel *>())
        collect(l, l->text(), l->buddy());
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        collect(b, b->text(), b);
    auto name = [](QWidget *w) {
        const auto *l = qobject_cast<QLabel *>(w);
        const auto *b = qobject_cast<QAbstractButton *>(w);
        return (l   ? l->text()
                : b ? b->text()
                    : QString())
                   .toStdString() +
               " (" + std::to_string(GetDlgCtrlID(w)) + ")";
    };
    // a field that takes the keys: its own, or those of the edit standing in for its list
    auto live = [](const Mnemonic &mn) {
        QWidget *taker = mn.field;
        while (taker && taker->focusProxy())
            taker = taker->focusProxy();
        return mn.owner->isEnabled() && taker && taker->isVisible() && taker->isEnabled() &&
               (qobject_cast<QAbstractButton *>(taker) || taker->focusPolicy() != Qt::NoFocus);
    };
    for (size_t a = 0; a < shown.size(); ++a)
        for (size_t b = a + 1; b < shown.size(); ++b)
            if (shown[a].owner->isEnabled() && shown[b].owner->isEnabled()) {
                EXPECT_NE(shown[a].key, shown[b].key)
                    << name(shown[a].owner) << " and " << name(shown[b].owner) << " share a letter";
            }
    for (const Mnemonic &mn : shown) {
        if (!page->isAncestorOf(mn.owner))
            continue; // the frame's own buttons
        SCOPED_TRACE(name(mn.owner));
        EXPECT_NE(mn.field, nullptr) << "the label's letter names no field";
        const bool greyed = !live(mn);
        auto *button = qobject_cast<QAbstractButton *>(mn.field);
        if (!greyed && button && !button->isCheckable() && !(mayPress && mayPress(button)))
            continue;
        // the keys start in another field of the page
        QWidget *start = nullptr;
        for (QWidget *w : page->findChildren<QWidget *>())
            if (!start && w != mn.field && (!mn.field || !mn.field->isAncestorOf(w)) && w->isVisible() &&
                w->isEnabled() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
                start = w;
        if (!start)
            continue;
        PagesSession::Activate(start);
        QWidget *before = QApplication::focusWidget();
        const bool wasChecked = button && button->isChecked();
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(mn.key[0].key()), Qt::AltModifier);
        if (button)
            QTest::qWait(150); // a button's click shows for a moment first
        Pump();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        ASSERT_TRUE(samePage()) << "another page is shown";
        QWidget *focus = QApplication::focusWidget();
        if (greyed) {
            EXPECT_EQ(focus, before) << "the letter of a greyed field moved the keys to "
                                     << (focus ? focus->metaObject()->className() : "nothing") << " "
                                     << (focus ? GetDlgCtrlID(focus) : -1);
        } else if (button) {
            EXPECT_TRUE(!button->isCheckable() || button->isChecked() != wasChecked || focus == button)
                << "not clicked";
            if (button->isChecked() != wasChecked && qobject_cast<QCheckBox *>(button)) {
                button->click(); // back as the project had it
                Pump();
            }
        } else {
            EXPECT_TRUE(focus && (focus == mn.field || mn.field->isAncestorOf(focus) ||
                                  focus == mn.field->focusProxy()))
                << "the keys are in " << (focus ? focus->metaObject()->className() : "nothing") << " "
                << (focus ? GetDlgCtrlID(focus) : -1) << ", not in its field " << GetDlgCtrlID(mn.field);
        }
    }
}

} // namespace openpages

using namespace openpages;

// Each command of the main window from the open occupancy table after a switch, in both
// directions: the switch is taken over (no crash, no "Abbruch" undo behind the take-over),
// the command runs, and the file saved afterwards opens again in the new occupancy.
TEST(OpenPagesCommand, EveryCommandTakesTheSwitchedOccupancyOverAndTheFileOpensAgain) {
    struct Direction {
        const char *example;
        bool toMulti;
    };
    const Direction directions[] = {{"Einzelbelegung-Gaskessel.ov1", true},
                                    {"Mehrfachbelegung-3-Feuerstaetten.ov3", false}};
    enum Command { kCalculate, kSave, kSaveAs, kPrint, kOtherPage, kClose, kQuit };
    const char *const names[] = {"Strg+E", "Strg+S",  "Speichern unter", "Strg+P",
                                 "Strg+G", "Strg+F4", "Beenden"};
    for (const Direction &d : directions)
        for (int c = kCalculate; c <= kQuit; ++c) {
            SCOPED_TRACE(std::string(d.example) + " " + names[c]);
            PagesSession s(d.example);
            ASSERT_TRUE(s.Ok());
            SaveAsDialogs dialogs;
            dialogs.target = s.folder.File("unter.ov");
            IDocumentDialogs *savedDialogs = DocumentDialogs();
            SetDocumentDialogs(&dialogs);
            RecordingPrint printer;
            IResultWindows *savedWindows = &ResultWindows();
            SetResultWindows(&printer);
            if (c == kPrint) {
                // printing needs a calculated project
                s.PressInMain(Qt::Key_E);
                ASSERT_TRUE(s.doc->IsCalculated());
            }
            ASSERT_TRUE(s.SwitchOccupancy(d.toMulti));
            std::string saved = s.project;
            switch (c) {
            case kCalculate:
                EXPECT_TRUE(s.PressInPage(Qt::Key_E));
                break;
            case kSave:
                EXPECT_TRUE(s.PressInPage(Qt::Key_S));
                EXPECT_FALSE(s.doc->IsModified());
                break;
            case kSaveAs:
                s.Activate(s.Field());
                s.main->OnCommand(ID_FILE_SAVE_AS);
                Pump();
                EXPECT_EQ(dialogs.asked, 1);
                saved = dialogs.target;
                break;
            case kPrint:
                EXPECT_TRUE(s.PressInPage(Qt::Key_P));
                // the print runs on the project as taken over, or says why it cannot
                EXPECT_TRUE(printer.modes.empty() || printer.multi.back() == d.toMulti);
                break;
            case kOtherPage:
                EXPECT_TRUE(s.PressInPage(Qt::Key_G));
                EXPECT_EQ(COrvMasterDLG::ItemObject(s.Master()->CurrentObjectItem()),
                          &s.doc->AufBauE().GetGrunddaten());
                break;
            case kClose:
            case kQuit: {
                // the open page holds a change: the question of an unsaved project, answered
                // with "Ja"; a shared chimney read from a file and taken to one occupancy first
                // names the warm zones the single project's room gives the program
                const size_t told = d.toMulti ? 0u : 1u;
                s.folder.recorder.boxes.clear();
                s.folder.recorder.answers =
                    d.toMulti ? std::vector<int>{IDYES} : std::vector<int>{IDOK, IDYES};
                const COrvalinDoc *doc = s.doc;
                if (c == kClose) {
                    EXPECT_TRUE(s.PressInPage(Qt::Key_F4));
                } else {
                    s.Activate(s.Field());
                    s.main->OnCommand(ID_APP_EXIT);
                    Pump();
                }
                ASSERT_EQ(s.folder.recorder.boxes.size(), told + 1) << "closed without asking";
                if (told > 0) {
                    EXPECT_NE(s.folder.recorder.boxes[0].text.Find("Warmbereich"), -1);
                }
                EXPECT_NE(s.folder.recorder.boxes[told].text.Find(".ov"), -1);
                if (c == kClose) {
                    EXPECT_EQ(s.main->GetActiveDocument(), nullptr);
                }
                (void)doc;
                break;
            }
            default:
                break;
            }
            if (c != kClose && c != kQuit) {
                // the project as the command left it, consistent, and saved
                EXPECT_EQ(s.doc->IsMehrfach(), d.toMulti);
                if (c != kSave && c != kSaveAs) {
                    s.PressInMain(Qt::Key_S);
                    EXPECT_FALSE(s.doc->IsModified());
                }
            }
            SetResultWindows(savedWindows);
            SetDocumentDialogs(savedDialogs);
            const Reopened r = Reopen(saved);
            EXPECT_TRUE(r.ok) << "the saved file does not open again";
            EXPECT_EQ(r.multi, d.toMulti);
        }
}

// A value typed into a page and not yet taken over is in the saved file, and closing the
// project asks before it goes.
TEST(OpenPagesCommand, AValueTypedAndNotTakenOverIsSavedAndClosingAsks) {
    PagesSession s("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(s.Ok());
    s.PressInMain(Qt::Key_R); // the project data
    QLineEdit *field = nullptr;
    for (QLineEdit *e : s.ShownPage()->findChildren<QLineEdit *>())
        if (!field && e->isVisible() && e->isEnabled() && !e->isReadOnly())
            field = e;
    ASSERT_NE(field, nullptr);
    PagesSession::Activate(field);
    field->selectAll();
    QTest::keyClicks(field, "Getippt 4711");
    Pump();
    ASSERT_FALSE(s.doc->IsModified()) << "the value is taken over only on leaving the page";
    // closing asks: "Abbrechen" keeps the project, with the value taken over
    s.folder.recorder.answers = {IDCANCEL};
    PagesSession::Activate(field);
    QTest::keyClick(field, Qt::Key_F4, Qt::ControlModifier);
    Pump();
    ASSERT_EQ(s.folder.recorder.boxes.size(), 1u) << "the typed value would have been lost unasked";
    ASSERT_EQ(s.main->GetActiveDocument(), s.doc);
    // saved, it is in the file
    s.PressInMain(Qt::Key_S);
    EXPECT_FALSE(s.doc->IsModified());
    std::ifstream in(s.project, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find("Getippt 4711"), std::string::npos);
    EXPECT_TRUE(Reopen(s.project).ok);
}

// Alt with a letter no control of the page takes opens the main menu; once it is closed with
// Escape, the keys are the page's again: Strg+G, Alt+E, Escape, Alt+H, "444" reaches the
// height field.
TEST(OpenPagesCommand, AfterTheMenuOpenedFromAPageTheKeysReturnToThePage) {
    PagesSession s("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(s.Ok());
    s.PressInMain(Qt::Key_G);
    QWidget *field = s.Field();
    ASSERT_NE(field, nullptr);
    PagesSession::Activate(field);
    QTest::keyClick(field, Qt::Key_E, Qt::AltModifier);
    Pump();
    QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "Alt+E opened no menu";
    // the menu belongs to the main window, which the window manager makes the active one
    QApplication::setActiveWindow(s.main);
    QTest::keyClick(menu, Qt::Key_Escape);
    Pump(6);
    EXPECT_EQ(QApplication::activeWindow(), s.Master());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    Pump();
    auto *height = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(height, nullptr) << "Alt+H did not reach the page";
    EXPECT_EQ(height->window(), s.Master());
    height->selectAll();
    QTest::keyClicks(height, "444");
    Pump();
    EXPECT_EQ(height->text(), QStringLiteral("444"));
    EXPECT_EQ(s.main->GetDocuments().size(), 1u);
}

// The tree follows the pages: a page item of another object opens that object's page (not
// the page of the same number among the pages open), only the object shown has its items
// open, and the highlighted item is the page shown.
TEST(OpenPagesCommand, TheTreeShowsTheItemsOfThePagesOpenAndHighlightsThePageShown) {
    PagesSession s("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(s.Ok());
    QTreeWidget *tree = nullptr;
    auto highlighted = [&] { return tree->currentItem(); };
    // the connecting piece's pages, then its second page by "Weiter"
    s.PressInMain(Qt::Key_I);
    COrvMasterDLG *m = s.Master();
    ASSERT_NE(m, nullptr);
    tree = m->Tree();
    QTreeWidgetItem *verb = m->CurrentObjectItem();
    ASSERT_NE(verb, nullptr);
    ASSERT_GT(verb->childCount(), 0);
    QTreeWidgetItem *verbPage = verb->child(verb->childCount() - 1);
    const QString verbPageText = verbPage->text(0);
    const int verbPageIndex = verbPage->data(0, Qt::UserRole).toInt();
    // Strg+A from a field of that page: the make-up's pages
    ASSERT_TRUE(s.PressInPage(Qt::Key_A));
    ASSERT_EQ(COrvMasterDLG::ItemObject(m->CurrentObjectItem()), &s.doc->AufBauE());
    EXPECT_EQ(highlighted(), m->CurrentObjectItem());
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i) != m->CurrentObjectItem()) {
            EXPECT_FALSE(tree->topLevelItem(i)->isExpanded()) << tree->topLevelItem(i)->text(0).toStdString();
        }
    // the connecting piece's page item clicked: its own page, under its own object
    QTreeWidgetItem *again = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (COrvMasterDLG::ItemObject(tree->topLevelItem(i)) == COrvMasterDLG::ItemObject(verb))
            for (int c = 0; c < tree->topLevelItem(i)->childCount(); ++c)
                if (tree->topLevelItem(i)->child(c)->text(0) == verbPageText)
                    again = tree->topLevelItem(i)->child(c);
    ASSERT_NE(again, nullptr);
    tree->setCurrentItem(again);
    Pump();
    EXPECT_EQ(COrvMasterDLG::ItemObject(m->CurrentObjectItem()), COrvMasterDLG::ItemObject(verb));
    EXPECT_EQ(m->CurrentPage(), verbPageIndex);
    ASSERT_NE(highlighted(), nullptr);
    EXPECT_EQ(highlighted()->text(0), verbPageText);
}

// Escape in the candidate table after an optimisation closes it as "Schließen" does and marks
// it cancelled: the start cross-section comes back.
TEST(OpenPagesCommand, EscapeInTheCandidateTableCancelsIt) {
    PagesSession s("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(s.Ok());
    s.PressInMain(Qt::Key_E);
    ASSERT_TRUE(s.doc->IsCalculated());
    const double startD = s.doc->Schorn().GetAt(0)->m_Dh.GetValue();
    for (int i = 0; i < s.doc->Schorn().GetSize(); ++i)
        ASSERT_TRUE(s.doc->Schorn().GetAt(i)->TakeOverBauartBySysNr(3));
    s.main->ToolBar()->Button(ID_OPTIMIEREN)->click();
    Pump();
    auto *table =
        dynamic_cast<CDlgQTab *>(s.view->CandidateTable() ? s.view->CandidateTable()->Window() : nullptr);
    ASSERT_NE(table, nullptr);
    ASSERT_GE(table->m_pList->count(), 2);
    // a row of another size chosen
    for (int r = 0; r < table->m_pList->count() && s.doc->Schorn().GetAt(0)->m_Dh.GetValue() == startD; ++r) {
        table->m_pList->setCurrentRow(r);
        Pump();
    }
    ASSERT_NE(s.doc->Schorn().GetAt(0)->m_Dh.GetValue(), startD);
    // Escape where the keys are after the choice: the project window, the table beside it
    PagesSession::Activate(s.view);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Pump(6);
    EXPECT_EQ(s.view->CandidateTable(), nullptr) << "Escape left the table open";
    EXPECT_DOUBLE_EQ(s.doc->Schorn().GetAt(0)->m_Dh.GetValue(), startD);
}

// Every underlined letter a page shows reaches its own field: on every page of both examples
// and of a concentric air-flue project (its construction and geometry pages have layouts of
// their own), the shown labels and buttons of a page and its frame have letters of their own,
// a label's letter names a field, and Alt with it, pressed in another field of the page, puts
// the keys in that field (or its list's edit) or clicks the check box or option, while the
// main window's menus and commands keep out of it: the same object and page stay shown, no
// menu opens. A read-only field takes no keys, so its label shows no letter (the outside
// temperatures of the base data, the supply-air pressure of the room, the roughness of a
// construction, the warm length of a geometry, the angles of the outlet).
TEST(OpenPagesCommand, EveryMnemonicOfEveryPageReachesItsOwnField) {
    for (const char *example : {"Einzelbelegung-Gaskessel.ov1", "Mehrfachbelegung-3-Feuerstaetten.ov3",
                                "Luft-Abgas-System-konzentrisch.ov1"}) {
        SCOPED_TRACE(example);
        PagesSession s(example);
        ASSERT_TRUE(s.Ok());
        s.PressInMain(Qt::Key_A);
        COrvMasterDLG *m = s.Master();
        ASSERT_NE(m, nullptr);
        QTreeWidget *tree = m->Tree();
        // the object and page items as the tree first lists them; an object's page items show
        // once it is opened
        std::vector<std::pair<const void *, QString>> pages;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            tree->setCurrentItem(tree->topLevelItem(i));
            Pump();
            QTreeWidgetItem *object = m->CurrentObjectItem();
            if (object)
                pages.emplace_back(COrvMasterDLG::ItemObject(object), QString()); // its first page
            for (int c = 0; object && c < object->childCount(); ++c)
                pages.emplace_back(COrvMasterDLG::ItemObject(object), object->child(c)->text(0));
        }
        ASSERT_GT(pages.size(), 12u);
        for (const auto &[object, pageText] : pages) {
            QTreeWidgetItem *item = nullptr;
            for (int i = 0; !item && i < tree->topLevelItemCount(); ++i)
                if (COrvMasterDLG::ItemObject(tree->topLevelItem(i)) == object) {
                    tree->setCurrentItem(tree->topLevelItem(i));
                    Pump();
                    if (pageText.isEmpty())
                        item = m->CurrentObjectItem();
                    for (int c = 0; !pageText.isEmpty() && c < m->CurrentObjectItem()->childCount(); ++c)
                        if (m->CurrentObjectItem()->child(c)->text(0) == pageText)
                            item = m->CurrentObjectItem()->child(c);
                }
            ASSERT_NE(item, nullptr) << pageText.toStdString();
            if (tree->currentItem() != item) {
                tree->setCurrentItem(item);
                Pump();
            }
            orvui::COrvDialog *page = s.ShownPage();
            ASSERT_NE(page, nullptr) << pageText.toStdString();
            const std::string where =
                ((item->parent() ? item->parent()->text(0) + " / " : QString()) + item->text(0))
                    .toStdString();
            SCOPED_TRACE(where);
            SweepLetters(m, page, [&] { return s.Master() == m && s.ShownPage() == page; });
        }
    }
}

// The pages the main window hosts answer the letters they show while they have the keys, not
// the main window's menus: on the fan page Alt+A "&Abgastemperatur" (not "Ansicht"), Alt+D
// "Mit &Drosselklappe" (not "Datei"), and the greyed "Zug&verlust" of a fan without a flap does
// nothing; on the surface-temperature page Alt+E "&Ermitteln", Alt+D "&Drucken", Alt+B
// "&Bemerkung" (not "Eingabe", "Datei", "Bearbeiten"). With the keys in the sketch beside the
// open page the menus keep their letters.
TEST(OpenPagesCommand, ThePagesTheMainWindowHostsAnswerTheirOwnLetters) {
    PagesSession s("Mehrfachbelegung-3-Feuerstaetten.ov3");
    ASSERT_TRUE(s.Ok());
    // into the session's own settings file
    theApp.WriteProfileInt("Sauger", "Aktiv", 1);
    s.PressInMain(Qt::Key_E);
    ASSERT_TRUE(s.doc->IsCalculated());
    std::vector<int> reports;
    int remarks = 0, forms = 0;
    const auto savedReport = CDlgOberFlTemp::ReportHook();
    const auto savedRemark = CDlgOberFlTemp::RemarkHook();
    const auto savedForm = CDlgOberFlTemp::FormHook();
    CDlgOberFlTemp::ReportHook() = [&](QWidget *, int mode, COrvalinDoc &, const COberflTemp &) {
        reports.push_back(mode);
    };
    CDlgOberFlTemp::RemarkHook() = [&](QWidget *, CString &) {
        ++remarks;
        return false;
    };
    CDlgOberFlTemp::FormHook() = [&](QWidget *, const CString &) { ++forms; };
    for (int command : {int(ID_RAUCHSAUGER), int(ID_OBERFLAECHENTEMP)}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(s.view->OnCommand(command));
        Pump();
        QWidget *page = s.view->ViewPage();
        ASSERT_NE(page, nullptr);
        if (command == ID_RAUCHSAUGER) {
            // the example's fan has no flap: its loss is greyed
            QLabel *loss = nullptr;
            for (QLabel *l : page->findChildren<QLabel *>())
                if (l->text() == QString::fromUtf8("Zug&verlust"))
                    loss = l;
            ASSERT_NE(loss, nullptr);
            ASSERT_NE(loss->buddy(), nullptr);
            EXPECT_FALSE(loss->buddy()->isEnabled());
        }
        // the report buttons' letters are pressed too: "&Ermitteln" and those whose work the
        // test takes over
        SweepLetters(
            page, page, [&] { return s.view->ViewPage() == page; },
            [](QAbstractButton *b) { return GetDlgCtrlID(b) >= 1631 && GetDlgCtrlID(b) <= 1635; });
        // Alt with a letter no control of the page owns is no command of the sketch's letters
        // ("G" Grunddaten would take the page over, "U" would show the print preview)
        for (QLineEdit *edit : page->findChildren<QLineEdit *>())
            if (edit->isVisible() && edit->isEnabled()) {
                PagesSession::Activate(edit);
                break;
            }
        COrvMasterDLG *const master = s.Master();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
        Pump();
        EXPECT_EQ(s.view->ViewPage(), page) << "Alt+G left the page";
        EXPECT_EQ(s.Master(), master) << "Alt+G opened the base data";
        if (command == ID_OBERFLAECHENTEMP) {
            EXPECT_EQ(reports, (std::vector<int>{-1, 5})) << "\"&Drucken\" and \"&Vorschau\"";
            EXPECT_EQ(remarks, 1) << "\"&Bemerkung\"";
            EXPECT_EQ(forms, 1) << "\"&Formular\"";
            // with the keys in the sketch beside the page, Alt+D opens "Datei"
            PagesSession::Activate(s.view);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
            Pump();
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "Alt+D in the sketch opened no menu";
            EXPECT_EQ(menu->title(), QString::fromUtf8("&Datei"));
            menu->close();
            Pump();
        }
        SendMessage(s.view, WM_VRQDLGCLOSE, 2, static_cast<LPARAM>(-1));
        Pump();
        EXPECT_EQ(s.view->ViewPage(), nullptr);
    }
    CDlgOberFlTemp::ReportHook() = savedReport;
    CDlgOberFlTemp::RemarkHook() = savedRemark;
    CDlgOberFlTemp::FormHook() = savedForm;
}
