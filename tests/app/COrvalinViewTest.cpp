// The program as a user meets it: start-up lists the recent files in the start dialog, the
// example chosen there opens in a split window of the main frame, the view draws the sketch,
// a click opens a page, resting the mouse shows the values, the calculation fills the result
// pane, the optimisation lists its candidates and Cancel brings the start cross-section back;
// the toolbar saves it and the frame closes without a question. Then the parts that can go
// wrong on their own: the update hints, the close protocol of the hosted pages and the dialog
// bar's case list.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <limits>
#include <map>
#include <set>

#include "AppTestSupport.h"
#include "ProjectWindowSupport.h"
#include "ShellTestSupport.h"
#include "app/CDlgOpen.h"
#include "app/CFunkView.h"
#include "app/CMainFrame.h"
#include "app/COrvalinShell.h"
#include "app/COrvalinView.h"
#include "app/CSplitterFrame.h"
#include "app/CStandardToolBar.h"
#include "app/CdlgSkizzeBar.h"
#include "app/IResultWindows.h"
#include "app/ISkizzeBar.h"
#include "calc/CMultiCalculation.h"
#include "calc/COpti_M.h"
#include "components/CAbgasAbluft.h"
#include "components/CErgebnis_MF.h"
#include "dbdialogs/CDlgSonstBearb.h"
#include "document/COrvalinDoc.h"
#include "document/CStartRequest.h"
#include "pages/CDlgSauger.h"
#include "pages/RegisterPages.h"
#include "resources/StringTable.h"
#include "results/CDlgOberFlTemp.h"
#include "results/CDlgQTab.h"
#include "results/CLBQtabStd.h"
#include "results/CPgeMsn_P.h"
#include "results/CShtMassnahme_MF.h"
#include "sketch/CNavPosM.h"
#include "sketch/CWndWerteInfo.h"
#include "support/FuelTableScope.h"
#include "uilib/COrvMasterDLG.h"
#include "uilib/CVRQSmallDialogs.h"
#include "uilib/VrqMessages.h"

using namespace apptest;

namespace {

// An example project as the user enters it, before its first calculation (the shipped
// examples come calculated): the uncalculated copy of the test data.
CString ExamplePath(const char *name) {
    const std::filesystem::path example(name);
    const std::string copy = example.stem().string() + "-unberechnet" + example.extension().string();
    return CString(
        (std::filesystem::path(ORV_SOURCE_DIR) / "tests" / "data" / "document" / copy).string().c_str());
}

// The first point of the view over a symbol of the kind and number.
QPoint FindSymbol(COrvalinView &view, int kind, int number) {
    CNavSymbol *root = view.SketchRoot();
    if (!root)
        return {-1, -1};
    for (int y = 0; y < view.height(); y += 2)
        for (int x = 0; x < view.width(); x += 2) {
            const CPoint p = view.ToSketch(QPoint(x, y));
            const CNavSymbol *s = root->FindAt(p.x, p.y);
            if (s && s->m_nKind == kind && (number < 0 || s->m_nNumber == number))
                return {x, y};
        }
    return {-1, -1};
}

// The dialog bar as the view fills it.
class RecordingBar : public ISkizzeBar {
public:
    void ResetList() override { entries.clear(); }
    int AddEntry(unsigned id) override {
        entries.push_back(id);
        return static_cast<int>(entries.size()) - 1;
    }
    void SetSelection(int index) override { selection = index; }
    int GetSelection() const override { return selection; }
    void EnableAll(bool on) override { enabled = on; }
    void SetText(const CString &t) override { text = t; }
    std::vector<unsigned> entries;
    int selection = -1;
    bool enabled = false;
    CString text;
};

struct BarScope {
    RecordingBar bar;
    BarScope() {
        SkizzeBarSource() = [this] { return &bar; };
    }
    ~BarScope() { SkizzeBarSource() = nullptr; }
};

} // namespace

TEST(ProjectWindowSession, StartOpenClickRestCalculateOptimiseCancelSaveAndExit) {
    shelltest::ProgramFolder folder;
    theApp.WriteProfileString("Global", "Info", "0");
    // the example in a folder of its own, since the session saves it
    const std::string project = folder.File("Einzelbelegung-Gaskessel.ov1");
    std::filesystem::copy_file(ExamplePath("Einzelbelegung-Gaskessel.ov1").str(), project);
    theApp.WriteProfileString("Recent File List", "File1", "/projekte/Anderes.ov1");
    theApp.WriteProfileString("Recent File List", "File2", project.c_str());

    COrvalinShell shell(CStartRequest{});
    shell.m_bShowSplash = false;
    shell.m_bInstallUiHooks = false;
    // 0. the start dialog as start-up runs it: it lists the recent files, the example is chosen
    QStringList listed;
    int startDialogs = 0;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dlg = dynamic_cast<CDlgOpen *>(w);
            if (!dlg || !dlg->isVisible())
                continue;
            ++startDialogs;
            for (int r = 0; r < dlg->m_pList->count(); ++r)
                listed << dlg->m_pList->item(r)->data(Qt::UserRole).toString();
            Keep(*dlg, "session_0_start_dialog.png");
            for (int r = 0; r < dlg->m_pList->count(); ++r)
                if (dlg->m_pList->item(r)->data(Qt::UserRole).toString() == QString::fromStdString(project))
                    dlg->m_pList->setCurrentRow(r);
            dlg->OnOK();
            answer.stop();
        }
    });
    answer.start();
    ASSERT_TRUE(shell.InitInstance());
    answer.stop();
    EXPECT_EQ(startDialogs, 1);
    EXPECT_EQ(listed, (QStringList{QString(), "/projekte/Anderes.ov1", QString::fromStdString(project)}));
    CMainFrame *main = shell.MainFrame();
    ASSERT_NE(main, nullptr);
    main->showNormal();
    main->resize(1200, 800);
    Pump();
    ASSERT_EQ(main->GetDocuments().size(), 1u);
    COrvalinDoc &doc = *main->GetDocuments().front();
    EXPECT_EQ(doc.GetPathName().str(), project);
    auto *frame = dynamic_cast<CSplitterFrame *>(main->MdiArea()->activeSubWindow());
    ASSERT_NE(frame, nullptr);
    frame->showMaximized();
    Pump();
    COrvalinView &view = *frame->View();
    CdlgSkizzeBar *bar = main->DialogBar();
    // the bar is empty and disabled until the project is calculated
    EXPECT_EQ(bar->Combo()->count(), 0);
    EXPECT_FALSE(bar->Combo()->isEnabled());

    // 1. the window: the result pane takes a quarter of the area, the view draws the sketch
    COrvalinView::s_bSketchPainted = 0;
    Keep(*main, "session_1_opened.png");
    EXPECT_EQ(COrvalinView::s_bSketchPainted, 1);
    EXPECT_NEAR(frame->FunkView()->width(), main->MdiArea()->viewport()->width() / 4, 8);
    ASSERT_NE(view.MasterDialog(), nullptr);
    EXPECT_FALSE(view.MasterDialog()->isVisible());

    // 2. a click on the upper chimney section opens its page in the master dialog
    ASSERT_GE(doc.Schorn().GetSize(), 2);
    const QPoint section2 = FindSymbol(view, NAV_SCHORN, 2);
    ASSERT_GE(section2.x(), 0);
    QTest::mouseClick(&view, Qt::LeftButton, {}, section2);
    Pump();
    ASSERT_TRUE(view.MasterDialog()->isVisible());
    EXPECT_EQ(doc.GetAktSchorn(), 1);
    EXPECT_EQ(COrvMasterDLG::ItemObject(view.MasterDialog()->CurrentObjectItem()), doc.Schorn().GetAt(1));
    Keep(*view.MasterDialog(), "session_2_page_of_the_clicked_section.png");
    SendMessage(view.MasterDialog(), WM_COMMAND, 2, 0); // Abbruch
    Pump();

    // 3. resting on the lower chimney section: the values after three quiet ticks, not before
    const QPoint head = FindSymbol(view, NAV_SCHORN, 1);
    ASSERT_GE(head.x(), 0);
    view.OnMouseMove(head);
    ASSERT_TRUE(view.HoverPending());
    ASSERT_NE(view.WerteInfo(), nullptr);
    const CNavSymbol *over = view.SketchRoot()->FindAt(view.ToSketch(head).x, view.ToSketch(head).y);
    EXPECT_EQ(view.StatusText().toStdString(),
              (LoadStringId(static_cast<unsigned>(over->m_nPromptId)) + " 1").c_str());
    view.OnTimer();
    view.OnTimer();
    EXPECT_FALSE(view.WerteInfo()->isVisible());
    view.OnMouseMove(head + QPoint(1, 0)); // a move within the symbol starts the count again
    view.OnTimer();
    view.OnTimer();
    EXPECT_FALSE(view.WerteInfo()->isVisible());
    view.OnTimer();
    EXPECT_TRUE(view.WerteInfo()->isVisible());
    Keep(*main, "session_3_values_after_resting.png");
    Keep(*view.WerteInfo(), "session_3_value_window.png"); // a window of its own: not in the frame's picture
    // leaving every symbol hides it and the status line goes back to the help text
    view.OnMouseMove(QPoint(2, 2));
    EXPECT_FALSE(view.WerteInfo()->isVisible());
    EXPECT_EQ(view.StatusText().toStdString(), LoadStringId(57345).c_str());

    // 4. calculate from the toolbar: the result pane shows the table, the bar the cases
    main->ToolBar()->Button(ID_BERECHNUNG)->click();
    Pump();
    ASSERT_TRUE(doc.IsCalculated()) << (folder.recorder.boxes.empty()
                                            ? ""
                                            : folder.recorder.boxes.back().text.c_str());
    EXPECT_EQ(view.WerteInfo(), nullptr); // the update destroys the value window
    const std::string body = frame->FunkView()->Body().c_str();
    EXPECT_EQ(body.find("<table"), body.rfind("<table", body.find("<table"))); // first table once
    EXPECT_NE(body.find("class=\"kopfzeile\""), std::string::npos);
    EXPECT_NE(frame->FunkView()->toPlainText().indexOf(QString::fromUtf8(LoadStringId(10033).c_str())), -1);
    EXPECT_EQ(bar->Combo()->count(), doc.SKopf().m_Ergebnisse.GetSize());
    EXPECT_GT(bar->Combo()->count(), 0);
    EXPECT_TRUE(bar->Combo()->isEnabled());
    EXPECT_EQ(bar->Combo()->currentIndex(), doc.GetErgebnisWahl());
    EXPECT_FALSE(bar->TextLine()->text().isEmpty());
    Keep(*main, "session_4_calculated.png");
    // resting again: the window now lists the section's calculated values
    view.OnMouseMove(QPoint(2, 2));
    view.OnMouseMove(head);
    for (int i = 0; i < 3; ++i)
        view.OnTimer();
    ASSERT_NE(view.WerteInfo(), nullptr);
    EXPECT_TRUE(view.WerteInfo()->isVisible());
    EXPECT_GE(view.WerteInfo()->m_Labels.size(), 3u);
    Keep(*view.WerteInfo(), "session_4_values_of_the_calculated_section.png");
    view.OnMouseMove(QPoint(2, 2));

    // the surface-temperature page opens in the view and goes with its values at the next
    // document operation
    ASSERT_TRUE(view.OnCommand(ID_OBERFLAECHENTEMP));
    ASSERT_NE(dynamic_cast<CDlgOberFlTemp *>(view.ViewPage()), nullptr);
    EXPECT_EQ(view.ViewPageDialogId(), 453);
    Pump();
    Keep(*main, "session_4_surface_temperature_page.png");
    EXPECT_EQ(SendMessage(&view, WM_VRQDLGCLOSE, 1, static_cast<LPARAM>(-1)), 1);
    EXPECT_EQ(view.ViewPage(), nullptr);

    // the printer definition is the report services' and works on this project's form
    {
        const CReportServices saved = ReportServices();
        CReportServices with = saved;
        COrvalinDoc *defined = nullptr;
        with.definePrinters = [&defined](QWidget *, COrvalinDoc &d) { defined = &d; };
        SetReportServices(with);
        EXPECT_TRUE(view.OnCommand(ID_DRUCKER_DEFINIEREN));
        SetReportServices(saved);
        EXPECT_EQ(defined, &doc);
    }

    // 5. optimise over the round sizes of the construction's table, the construction chosen
    // once more on the sections' pages (which marks the project modified)
    const double startD = doc.Schorn().GetAt(0)->m_Dh.GetValue();
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        ASSERT_TRUE(doc.Schorn().GetAt(i)->TakeOverBauartBySysNr(3));
    doc.SetModifiedFlag(true);
    main->ToolBar()->Button(ID_OPTIMIEREN)->click();
    Pump();
    auto *table = dynamic_cast<CDlgQTab *>(view.CandidateTable() ? view.CandidateTable()->Window() : nullptr);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->isVisible());
    const auto &candidates = view.CalcData().candidates;
    ASSERT_EQ(table->m_pList->count(), static_cast<int>(candidates.size()));
    ASSERT_GE(table->m_pList->count(), 3);
    int firstMet = -1, failed = 0;
    for (int r = 0; r < table->m_pList->count(); ++r) {
        const CString text = table->m_pList->item(r)->data(Qt::UserRole).toString().toStdString().c_str();
        bool met = false;
        EXPECT_EQ(view.CandidateRowSingle(candidates[static_cast<size_t>(r)], &met), text) << r;
        // the list paints a row red when it fails, green when it passes
        EXPECT_EQ(table->m_pList->IsMet(r), met) << r;
        if (met && firstMet < 0)
            firstMet = r;
        failed += met ? 0 : 1;
    }
    Keep(*main, "session_5_candidates.png");
    ASSERT_GE(firstMet, 0);
    EXPECT_GT(failed, 0);
    // the first candidate that meets every condition is chosen and applied
    EXPECT_EQ(table->m_pList->currentRow(), firstMet);
    const double chosenD = candidates[static_cast<size_t>(firstMet)].front()->m_OptMasse[0];
    EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(0)->m_Dh.GetValue(), chosenD);
    EXPECT_EQ(view.OptiStart().d, startD);
    // the result pane shows the chosen candidate, not the last one tried
    EXPECT_EQ(std::string(frame->FunkView()->Body().c_str()),
              "<div style=\"margin:3px\">" + std::string(frame->FunkView()->ResultTable().c_str()) +
                  "</div>");

    // the user chooses another row: its cross-section goes into the sections
    const int other = firstMet == 0 ? 1 : 0;
    table->m_pList->setCurrentRow(other);
    Pump();
    const double otherD = candidates[static_cast<size_t>(other)].front()->m_OptMasse[0];
    EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(0)->m_Dh.GetValue(), otherD);

    // 6. Cancel: the start cross-section comes back and is calculated again
    SendMessage(table, WM_COMMAND, 2, 0);
    Pump(6);
    EXPECT_EQ(view.CandidateTable(), nullptr);
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(i)->m_Dh.GetValue(), startD) << i;
    EXPECT_EQ(doc.IsOptimierung(), 0);
    EXPECT_TRUE(doc.IsCalculated());
    Keep(*main, "session_6_start_cross_section_back.png");

    // 7. save from the toolbar, then the frame closes without asking anything; the changed
    // construction stays a change to save after Cancel
    ASSERT_TRUE(doc.IsModified());
    main->ToolBar()->Button(ID_FILE_SAVE)->click();
    Pump();
    EXPECT_FALSE(doc.IsModified());
    const std::vector<uint8_t> saved = orvtest::ReadBytes(project);
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(main->close());
    Pump();
    EXPECT_TRUE(folder.recorder.boxes.empty()) << folder.recorder.boxes.front().text.c_str();
    EXPECT_EQ(orvtest::ReadBytes(project), saved);

    // the saved project opens again with the start cross-section and writes the same bytes
    COrvalinDoc again;
    ASSERT_TRUE(again.OnOpenDocument(project.c_str()));
    ASSERT_EQ(again.Schorn().GetSize(), doc.Schorn().GetSize());
    for (int i = 0; i < again.Schorn().GetSize(); ++i)
        EXPECT_DOUBLE_EQ(again.Schorn().GetAt(i)->m_Dh.GetValue(), startD) << i;
    const std::string copy = folder.File("wieder.ov1");
    ASSERT_TRUE(again.DoSave(copy.c_str()));
    EXPECT_EQ(orvtest::ReadBytes(copy), saved);
    shell.ExitInstance();
}

namespace {

// The page library's side of the two pages the view hosts: what was created and taken over.
class RecordingPages : public IViewPages {
public:
    struct TakeOverCall {
        int id, result, takenOver;
        bool operator==(const TakeOverCall &) const = default;
    };
    QWidget *CreatePage(int id, COrvalinDoc &, QWidget *view) override {
        created.push_back(id);
        return new QWidget(view);
    }
    void CloseDirect(QWidget *) override { ++stored; }
    void TakeOver(QWidget *, int id, int result, int takenOver, COrvalinDoc &) override {
        takeOvers.push_back({id, result, takenOver});
    }
    std::vector<int> created;
    int stored = 0;
    std::vector<TakeOverCall> takeOvers;
};

struct PagesScope {
    RecordingPages pages;
    PagesScope() { SetViewPages(&pages); }
    ~PagesScope() { SetViewPages(nullptr); }
};

// A view that records the commands it posts to itself instead of carrying them out.
class CommandView : public COrvalinView {
public:
    using COrvalinView::COrvalinView;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND) {
            commands.push_back(static_cast<int>(wParam));
            return 1;
        }
        return COrvalinView::WindowProc(message, wParam, lParam);
    }
    std::vector<int> commands;
};

struct SingleProject {
    AppEnv env;
    orvtest::CFuelTableScope fuels; // as the start-up loads it: calculate and optimise need it
    COrvalinDoc doc;
    SingleProject() {
        theApp.SetActiveDocument(&doc);
        doc.AufBauE().m_AbsSchorn.SetValue(1);
        doc.BuildSingleStructure();
        doc.SetModifiedFlag(false);
    }
};

} // namespace

TEST(COrvalinView, HostedPagesCloseByTheProtocol) {
    SingleProject p;
    PagesScope pages;
    using Call = RecordingPages::TakeOverCall;
    COrvalinView bare(&p.doc);
    // without a master dialog the view does not answer the close message
    EXPECT_EQ(SendMessage(&bare, WM_VRQDLGCLOSE, 1, static_cast<LPARAM>(-1)), 0);

    COrvalinView view(&p.doc);
    view.OnInitialUpdate();
    // the fan page while the surface-temperature page is open: that one is taken over first
    view.OnCommand(ID_OBERFLAECHENTEMP);
    EXPECT_EQ(view.ViewPageDialogId(), 453);
    view.OnCommand(ID_RAUCHSAUGER);
    EXPECT_EQ(view.ViewPageDialogId(), 101);
    EXPECT_EQ(pages.pages.takeOvers, (std::vector<Call>{{453, 1, 1}}));
    // a calculation closes it: the page stores its values and the document takes them
    EXPECT_EQ(SendMessage(&view, WM_VRQDLGCLOSE, 1, static_cast<LPARAM>(-1)), 1);
    EXPECT_EQ(view.ViewPage(), nullptr);
    EXPECT_EQ(pages.pages.stored, 1);
    EXPECT_EQ(pages.pages.takeOvers.back(), (Call{101, 1, 1}));
    // reading a project discards it
    view.OnCommand(ID_RAUCHSAUGER);
    view.ClosePages(0, -4);
    EXPECT_EQ(view.ViewPage(), nullptr);
    EXPECT_EQ(pages.pages.takeOvers.back(), (Call{101, 2, 1}));
    EXPECT_EQ(pages.pages.stored, 1);
    // the page closes itself with its own result
    view.OnCommand(ID_OBERFLAECHENTEMP);
    EXPECT_EQ(SendMessage(&view, WM_VRQDLGCLOSE, 3, 453), 1);
    EXPECT_EQ(pages.pages.takeOvers.back(), (Call{453, 3, 0}));
    // a click on a symbol takes an open page over before the component's page opens
    view.resize(500, 500);
    view.grab();
    view.OnCommand(ID_RAUCHSAUGER);
    const QPoint section = FindSymbol(view, NAV_SCHORN, 1);
    ASSERT_GE(section.x(), 0);
    view.OnLButtonDown(section);
    EXPECT_EQ(view.ViewPage(), nullptr);
    EXPECT_EQ(pages.pages.takeOvers.back(), (Call{101, 1, 1}));
}

TEST(COrvalinView, TheFanCommandShowsTheFanPageWhichTheDocumentTakesBack) {
    SingleProject p;
    orvui::RegisterInputPages();
    COrvalinView view(&p.doc);
    view.resize(1000, 760);
    view.OnInitialUpdate();
    ASSERT_TRUE(view.OnCommand(ID_RAUCHSAUGER));
    auto *page = dynamic_cast<orvui::CDlgSauger *>(view.ViewPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(view.ViewPageDialogId(), 101);
    EXPECT_EQ(page->parentWidget(), &view);
    // an uncalculated project leaves the volume flow below its limit: "&Weiter" keeps the page
    SendMessage(page, WM_COMMAND, 1, 0);
    Pump();
    EXPECT_EQ(view.ViewPage(), page);
    EXPECT_EQ(page->GetCopy().GetOwnerStatus(), VRQ_FEHLER);
    // "Dea&ktivieren" closes it all the same: the document's fan is switched off
    p.doc.Sauger().m_Merker1 = 0;
    ASSERT_TRUE(page->OnCommand(1627));
    Pump();
    EXPECT_EQ(view.ViewPage(), nullptr);
    EXPECT_EQ(p.doc.Sauger().m_Merker1, 1);
}

TEST(COrvalinView, TheFanPagesButtonRowLeadsToTheChimneySection) {
    AppEnv env("[Global]\r\nInfo=0\r\nAlternate=1\r\n");
    COrvalinDoc doc;
    theApp.SetActiveDocument(&doc);
    doc.AufBauE().m_AbsSchorn.SetValue(1);
    doc.BuildSingleStructure();
    doc.SetModifiedFlag(false);
    orvui::RegisterInputPages();
    CommandView view(&doc);
    view.resize(1000, 760);
    view.OnInitialUpdate();
    ASSERT_TRUE(view.OnCommand(ID_RAUCHSAUGER));
    auto *page = dynamic_cast<orvui::CDlgSauger *>(view.ViewPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsAlternate());
    page->GetCopy().m_V.SetValue(100.0);
    // the chimney's second section: the page goes with its values, the view is sent on to it
    page->OnButtonRow(4, &page->SubRow());
    Pump();
    EXPECT_EQ(view.ViewPage(), nullptr);
    EXPECT_DOUBLE_EQ(doc.Sauger().m_V.GetValue(), 100.0);
    EXPECT_EQ(doc.GetAktSchorn(), 1);
    EXPECT_NE(std::find(view.commands.begin(), view.commands.end(), ID_SCHORNSTEIN), view.commands.end());
    // the basic-data button: its own command
    ASSERT_TRUE(view.OnCommand(ID_RAUCHSAUGER));
    page = dynamic_cast<orvui::CDlgSauger *>(view.ViewPage());
    ASSERT_NE(page, nullptr);
    page->GetCopy().m_V.SetValue(100.0);
    view.commands.clear();
    page->OnButtonRow(0, &page->MainRow());
    Pump();
    EXPECT_EQ(view.ViewPage(), nullptr);
    EXPECT_NE(std::find(view.commands.begin(), view.commands.end(), ID_GRUNDDATEN), view.commands.end());
}

TEST(COrvalinView, TheOptimiseCommandIsTheDocumentsOwn) {
    // the view runs the document's command: the document keeps the start size the table
    // marks, and the view shows the same
    SingleProject p;
    for (int i = 0; i < p.doc.Schorn().GetSize(); ++i) {
        CSchorn &s = *p.doc.Schorn().GetAt(i);
        s.m_QForm.SetValue(0);
        s.m_Dh.SetValue(0.18);
    }
    COrvalinView view(&p.doc);
    view.OnInitialUpdate();
    view.OnOptimise();
    EXPECT_EQ(p.doc.LetzterQuerschnittMF().shape, 0);
    EXPECT_DOUBLE_EQ(p.doc.LetzterQuerschnittMF().d, 0.18);
    EXPECT_DOUBLE_EQ(view.OptiStart().d, 0.18);
    EXPECT_EQ(p.doc.IsOptimierung(), 1);
    EXPECT_EQ(p.doc.IsUndoSichern(), 0);
}

TEST(COrvalinView, UpdateHintsRebuildDiscardAndDestroy) {
    SingleProject p;
    COrvalinView view(&p.doc);
    view.resize(500, 500);
    view.OnInitialUpdate();
    ASSERT_NE(view.MasterDialog(), nullptr);
    QTreeWidget *tree = view.MasterDialog()->Tree();
    const int items = tree->topLevelItemCount();

    // 2: the structure changed, the tree follows
    p.doc.AufBauE().m_AbsSchorn.SetValue(2);
    p.doc.BuildSingleStructure();
    view.OnUpdate(HINT_REPLACED);
    EXPECT_GT(view.MasterDialog()->Tree()->topLevelItemCount(), items);

    // 4: the open pages go at once, without their values
    view.OnCommand(ID_SCHORNSTEINKOPF);
    Pump();
    ASSERT_FALSE(view.MasterDialog()->Pages().empty());
    view.OnUpdate(4);
    EXPECT_TRUE(view.MasterDialog()->Pages().empty());

    // any update destroys the value window of the last hover
    view.grab();
    view.OnMouseMove(FindSymbol(view, NAV_SCHORN, 1));
    ASSERT_NE(view.WerteInfo(), nullptr);
    view.OnUpdate(HINT_MODIFIED);
    EXPECT_EQ(view.WerteInfo(), nullptr);

    // 3: the master dialog goes
    view.OnUpdate(3);
    EXPECT_EQ(view.MasterDialog(), nullptr);
    EXPECT_EQ(SendMessage(&view, WM_VRQDLGCLOSE, 1, static_cast<LPARAM>(-1)), 0);
}

TEST(COrvalinView, DialogBarListsTheCasesAndANewDocumentShowsTheLastFullLoadWithSecondaryAir) {
    SingleProject p;
    BarScope bar;
    COrvalinView view(&p.doc);
    auto records = [&](std::initializer_list<int> codes) {
        p.doc.SKopf().m_Ergebnisse.DeleteAllObjects();
        for (int code : codes) {
            auto r = std::make_unique<CErgebnis>();
            r->m_Lastfall = code;
            p.doc.SKopf().m_Ergebnisse.Add(std::move(r));
        }
    };
    const struct {
        int nebenluft, druck;
        std::initializer_list<int> codes;
        std::vector<unsigned> entries;
        int chosen;
    } cases[] = {
        {1, 0, {1, 2, 9, 10, 9}, {239, 240, 242, 241, 242}, 4},
        {0, 0, {1, 2, 9, 10}, {239, 240, 239, 240}, 0},
        {1, 0, {2, 1}, {240, 239}, 0},
        // each run of the largest draught is named apart from the normal run of its load, and
        // a new document shows the normal full-load run with the device
        {1, 0, {1, 129, 2, 130, 9, 137, 10, 138}, {239, 234, 240, 235, 242, 237, 241, 236}, 4},
        {0, 1, {1, 129, 2, 130}, {239, 267, 240, 268}, 0}, // overpressure: the least overpressure
    };
    for (const auto &c : cases) {
        p.doc.AufBauE().m_Nebenluft.SetValue(c.nebenluft);
        p.doc.AufBauE().m_Druck.SetValue(c.druck);
        records(c.codes);
        p.doc.SetErgebnisWahl(-1);
        p.doc.SetBerechnet(true);
        view.UpdateSkizzeBar();
        EXPECT_EQ(bar.bar.entries, c.entries);
        EXPECT_EQ(p.doc.GetErgebnisWahl(), c.chosen);
        EXPECT_EQ(bar.bar.selection, c.chosen);
        EXPECT_TRUE(bar.bar.enabled);
    }
    // the names the list shows: each its own, the largest draught's saying so
    std::set<std::string> names;
    for (unsigned id : {239u, 240u, 241u, 242u, 234u, 235u, 236u, 237u, 267u, 268u}) {
        const std::string name = LoadStringId(id).str();
        EXPECT_TRUE(names.insert(name).second) << id << " " << name;
        const bool max = id < 239 || id > 242;
        EXPECT_EQ(name.find(id > 242 ? "min. Überdruck" : "max. Unterdruck") != std::string::npos, max)
            << name;
    }
    // a choice in the bar becomes the document's case
    bar.bar.selection = 1;
    SendMessage(&view, WM_COMMAND, ID_SKIZZE_AUSWAHL | (CBN_SELCHANGE << 16), 0);
    EXPECT_EQ(p.doc.GetErgebnisWahl(), 1);
    // not calculated: empty and disabled
    p.doc.SetBerechnet(false);
    view.UpdateSkizzeBar();
    EXPECT_TRUE(bar.bar.entries.empty());
    EXPECT_FALSE(bar.bar.enabled);
}

TEST(COrvalinView, KeysAndSketchClicksPostTheirCommands) {
    SingleProject p;
    CommandView view(&p.doc);
    const struct {
        int key;
        bool calculated;
        std::vector<int> commands;
    } keys[] = {
        {'A', false, {ID_AUFBAU}},
        {'E', false, {ID_BERECHNUNG}},
        {'E', true, {40014}},
        {'Q', false, {ID_BERECHNUNG}},
        {'G', false, {ID_GRUNDDATEN}},
        {'K', false, {ID_SCHORNSTEINKOPF}},
        {'P', false, {ID_DRUCKEN_EXPORT}},
        {'Z', false, {ID_RUECKGAENGIG}},
        {'Y', false, {ID_WIEDERHERSTELLEN}},
        {'L', false, {}}, // no secondary-air device
        {'S', false, {}}, // saving goes to the frame
    };
    for (const auto &k : keys) {
        view.commands.clear();
        p.doc.SetBerechnet(k.calculated);
        view.OnKeyDown(k.key);
        Pump();
        EXPECT_EQ(view.commands, k.commands) << static_cast<char>(k.key);
    }
    p.doc.SetBerechnet(false);
    const struct {
        int kind;
        LPARAM index;
        std::vector<int> commands;
    } clicks[] = {
        {NAV_SCHORN, 1, {ID_SCHORNSTEIN}},
        {NAV_KOPF, 0, {ID_SCHORNSTEINKOPF}},
        {NAV_ROHR, 0, {ID_VERBINDUNGSSTUECK}},
        {NAV_WRZ, 0, {ID_WAERMEERZEUGER}},
        {NAV_ABZWEIGE, 0, {}},
        {NAV_HOSE, 0, {}},
        {12, 0, {}},
    };
    for (const auto &c : clicks) {
        view.commands.clear();
        EXPECT_EQ(SendMessage(&view, WM_VRQ_SELECTOBJECT, static_cast<WPARAM>(c.kind), c.index), 1);
        Pump();
        EXPECT_EQ(view.commands, c.commands) << c.kind;
    }
    EXPECT_EQ(p.doc.GetAktSchorn(), 1);

    // "Info Automatik" is a setting: toggled, written and checked in the menu
    bool checked = false;
    EXPECT_TRUE(view.IsCommandEnabled(ID_INFO_AUTOMATIK, &checked));
    EXPECT_FALSE(checked); // the test's settings switch it off
    view.OnCommand(ID_INFO_AUTOMATIK);
    EXPECT_TRUE(view.InfoAutomatik());
    EXPECT_EQ(theApp.GetProfileInt("Global", "Info", 0), 1);
    view.IsCommandEnabled(ID_INFO_AUTOMATIK, &checked);
    EXPECT_TRUE(checked);
}

TEST(COrvalinView, ARightClickWithTranslateOpensTheTextTableEditor) {
    SingleProject p;
    COrvalinView view(&p.doc);
    view.resize(600, 400);
    view.OnInitialUpdate();
    for (const int translate : {0, 1}) {
        SCOPED_TRACE(translate);
        theApp.WriteProfileInt("Global", "Translate", translate);
        p.env.ui.boxes.clear();
        bool opened = false;
        QTimer::singleShot(0, [&opened] {
            if (auto *dlg = dynamic_cast<CDlgSonstBearb *>(QApplication::activeModalWidget())) {
                opened = true;
                SendMessage(dlg, WM_COMMAND, 2, 0);
            }
        });
        view.OnRButtonUp(QPoint(1, 1));
        Pump();
        EXPECT_EQ(opened, translate == 1);
        for (const auto &box : p.env.ui.boxes)
            EXPECT_NE(box.text, LoadStringId(61700)) << "the editor exists";
    }
    theApp.WriteProfileInt("Global", "Translate", 0);
}

TEST(COrvalinView, MultipleOccupancyExampleDrawsAndAClickSelectsTheAppliance) {
    AppEnv env;
    auto owned = std::make_unique<COrvalinDoc>();
    COrvalinDoc &doc = *owned;
    ASSERT_TRUE(doc.OnOpenDocument(ExamplePath("Mehrfachbelegung-3-Feuerstaetten.ov3")));
    ASSERT_TRUE(doc.IsMehrfach());
    QMdiArea area;
    CSplitterFrame *frame = ShowProjectWindow(area, std::move(owned));
    ASSERT_NE(frame, nullptr);
    COrvalinView &view = *frame->View();
    COrvalinView::s_bSketchPainted = 0;
    Keep(*frame, "multiple_occupancy_opened.png");
    EXPECT_EQ(COrvalinView::s_bSketchPainted, 1);
    CNavSymbol *root = view.SketchRoot();
    ASSERT_NE(root, nullptr);
    // the appliance of the second occupancy, wherever it stands in the array
    QPoint over(-1, -1);
    for (int y = 0; y < view.height() && over.x() < 0; y += 2)
        for (int x = 0; x < view.width(); x += 2) {
            const CPoint pt = view.ToSketch(QPoint(x, y));
            int offset = -200;
            const CNavPosM *pos = root->FindPosAt(pt.x, pt.y, &offset);
            if (pos && pos->m_nKind == NAV_WRZ && pos->m_nStorey == 2) {
                over = QPoint(x, y);
                break;
            }
        }
    ASSERT_GE(over.x(), 0);
    QTest::mouseClick(&view, Qt::LeftButton, {}, over);
    Pump();
    const CWaerme *w = doc.Waerme().GetAt(doc.GetAktWrz());
    EXPECT_EQ(w->GetId1(), 2);
    ASSERT_TRUE(view.MasterDialog()->isVisible());
    EXPECT_EQ(COrvMasterDLG::ItemObject(view.MasterDialog()->CurrentObjectItem()), w);
    SendMessage(view.MasterDialog(), WM_COMMAND, 2, 0);
    // resting over it tells the occupancy in the status line
    view.OnMouseMove(over);
    EXPECT_TRUE(view.StatusText().endsWith(QString(" (Belegung 2.%1)").arg(w->GetId2())))
        << view.StatusText().toStdString();
}

TEST(ProjectWindowSession, TheToolbarOffersOnlyWhatTheActiveViewCanCarryOut) {
    shelltest::ProgramFolder folder;
    CStartRequest req;
    req.Parse({ExamplePath("Einzelbelegung-Gaskessel.ov1").str()}, "/");
    COrvalinShell shell(req);
    shell.m_bShowSplash = false;
    shell.m_bInstallUiHooks = false;
    ASSERT_TRUE(shell.InitInstance());
    CMainFrame *main = shell.MainFrame();
    ASSERT_EQ(main->GetDocuments().size(), 1u);
    COrvalinDoc &doc = *main->GetDocuments().front();
    QToolButton *secondaryAir = main->ToolBar()->Button(ID_NEBENLUFT);
    QToolButton *room = main->ToolBar()->Button(ID_AUFSTELLRAUM);
    ASSERT_NE(secondaryAir, nullptr);
    ASSERT_NE(room, nullptr);
    // the document allows both pages; the view only when the construction has the part: the
    // installation room where the appliance draws from it or a secondary-air device does, the
    // device where the structure carries it (its place names sections the project has)
    const struct {
        int device, roomSealed, place;
        bool devicePage, roomPage;
    } rows[] = {{0, 0, 4, false, true}, {1, 1, 4, true, true},  {0, 1, 4, false, false},
                {1, 0, 4, true, true},  {1, 0, 6, false, true}, {0, 0, 4, false, true}};
    for (const auto &r : rows) {
        SCOPED_TRACE(::testing::Message() << r.device << " " << r.roomSealed << " " << r.place);
        doc.AufBauE().m_Nebenluft.SetValue(r.device);
        doc.AufBauE().m_NebenluftOrt.SetValue(r.place);
        doc.AufBauE().m_Zuluft.SetValue(r.roomSealed);
        doc.BuildSingleStructure();
        main->UpdateCommandUI();
        EXPECT_EQ(secondaryAir->isEnabled(), r.devicePage);
        EXPECT_EQ(room->isEnabled(), r.roomPage);
        // a disabled command is not carried out when it arrives anyway
        if (!r.devicePage) {
            EXPECT_FALSE(main->OnCommand(ID_NEBENLUFT));
        }
        if (!r.roomPage) {
            EXPECT_FALSE(main->OnCommand(ID_AUFSTELLRAUM));
        }
    }
    // the view's pages that need results wait for the calculation
    EXPECT_FALSE(main->IsCommandEnabled(ID_OBERFLAECHENTEMP));
    EXPECT_TRUE(main->IsCommandEnabled(ID_BERECHNUNG));
    shell.ExitInstance();
}

TEST(ProjectWindowSession, InfoAutomatikShowsTheMeasuresOfAFailedCalculation) {
    AppEnv env("[Global]\r\nInfo=1\r\n");
    auto owned = std::make_unique<COrvalinDoc>();
    COrvalinDoc &doc = *owned;
    ASSERT_TRUE(doc.OnOpenDocument(ExamplePath("Einzelbelegung-Gaskessel.ov1")));
    // a chimney too narrow for the boiler: the pressure condition fails
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        doc.Schorn().GetAt(i)->SetCrossSection(0.08, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
    QMdiArea area;
    CSplitterFrame *frame = ShowProjectWindow(area, std::move(owned));
    ASSERT_NE(frame, nullptr);
    COrvalinView &view = *frame->View();
    ASSERT_TRUE(view.InfoAutomatik());
    ASSERT_TRUE(view.OnCommand(ID_BERECHNUNG));
    Pump();
    ASSERT_TRUE(doc.IsCalculated());
    EXPECT_FALSE(doc.SKopf().AllConditionsMet());
    ASSERT_NE(view.InfoWindow(), nullptr);
    EXPECT_TRUE(view.InfoWindow()->Window()->isVisible());
    EXPECT_TRUE(view.IsCommandEnabled(ID_MASSNAHMEN));
    Keep(*frame, "session_info_automatik.png");
    // its "Schließen" asks the view to destroy it
    SendMessage(view.InfoWindow()->Window(), WM_COMMAND, 1, 0);
    Pump();
    EXPECT_EQ(view.InfoWindow(), nullptr);
}

TEST(COrvalinView, CandidatesOfASharedChimneyAreListedAfterTheRunAndAChosenRowSizesEverySection) {
    AppEnv env;
    COrvalinDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(ExamplePath("Mehrfachbelegung-3-Feuerstaetten.ov3")));
    COrvalinView view(&doc);
    view.resize(900, 700);
    view.OnInitialUpdate();
    for (int i = 0; i < 3; ++i) {
        auto r = std::make_unique<CErgebnis_MF>(doc.AufBauE());
        r->InitArrays();
        r->m_nReserve = 0;
        r->m_dReserve[0] = 0.16 + 0.02 * i;
        doc.OptiErgebnisseMF().push_back(std::move(r));
    }
    // while the run goes on, the candidates it reports are not listed yet
    doc.SetBerechnet(true);
    doc.SetOptimierung(true);
    view.OnUpdate(HINT_CALCULATED);
    EXPECT_EQ(view.CandidateTable(), nullptr);
    // the run has ended
    doc.SetOptimierung(false);
    view.OnUpdate(HINT_CALCULATED);
    ASSERT_NE(view.CandidateTable(), nullptr);
    auto *table = dynamic_cast<CDlgQTab *>(view.CandidateTable()->Window());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->m_pList->count(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(table->m_pList->item(r)->data(Qt::UserRole).toString().toStdString(),
                  doc.OptiErgebnisseMF()[static_cast<size_t>(r)]->GetSummaryText().c_str());
    Keep(view, "multiple_occupancy_candidates.png");
    // the user chooses the third: every section gets its diameter
    table->m_pList->setCurrentRow(2);
    Pump();
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(i)->m_Dh.GetValue(), 0.20) << i;
    // OK keeps it, the candidates are done with and the project is calculated again
    SendMessage(table, WM_COMMAND, 1, 0);
    Pump();
    EXPECT_EQ(view.CandidateTable(), nullptr);
    EXPECT_TRUE(doc.OptiErgebnisseMF().empty());
    EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(0)->m_Dh.GetValue(), 0.20);
}

TEST(COrvalinView, AFailingSharedChimneyExplainsItselfAndOffersItsMeasures) {
    AppEnv env;
    CMultiCalculation::Install();
    COrvalinDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(ExamplePath("Mehrfachbelegung-3-Feuerstaetten.ov3")));
    // a chimney too narrow for three boilers; the walls of entered resistances, since a wall
    // of layers is worked out anew in each of the many rounds of a hopeless case
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        doc.Schorn().GetAt(i)->SetCrossSection(0.07, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
    auto entered = [](CRohr &r, double wdw) {
        r.m_WandArt.SetValue(5);
        r.m_Wdw.SetValue(wdw);
    };
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        entered(*doc.Schorn().GetAt(i), 0.5);
    for (int i = 0; i < doc.Verb().GetSize(); ++i)
        entered(*doc.Verb().GetAt(i), 0.12);
    COrvalinView view(&doc);
    view.resize(900, 700);
    view.show();
    view.OnInitialUpdate();
    EXPECT_FALSE(view.IsCommandEnabled(ID_INFO)) << "nothing to explain before a calculation";
    ASSERT_TRUE(view.OnCommand(ID_BERECHNUNG));
    Pump();
    ASSERT_TRUE(doc.IsCalculated());
    ASSERT_EQ(doc.SKopf().AllConditionsMet(), 0);
    EXPECT_TRUE(view.IsCommandEnabled(ID_INFO));
    EXPECT_TRUE(view.IsCommandEnabled(ID_MASSNAHMEN));
    ASSERT_TRUE(view.OnCommand(ID_INFO));
    Pump();
    ASSERT_NE(view.InfoWindow(), nullptr);
    Keep(view, "multiple_occupancy_info.png");

    // the sheet: the cross-section optimisation chosen
    bool sheetShown = false;
    QTimer::singleShot(0, [&sheetShown] {
        auto *sheet = dynamic_cast<CShtMassnahme_MF *>(QApplication::activeModalWidget());
        if (!sheet) {
            ADD_FAILURE() << "no measures sheet";
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        sheetShown = true;
        QTest::mouseClick(dynamic_cast<QWidget *>(GetDlgItem(sheet->m_pPageP, 1482)), Qt::LeftButton);
        SendMessage(sheet, WM_COMMAND, 1, 0);
    });
    ASSERT_TRUE(view.OnCommand(ID_MASSNAHMEN));
    EXPECT_TRUE(sheetShown);
    const COpti_M *opti = COpti_M::FindOfDocument(doc);
    ASSERT_NE(opti, nullptr);
    EXPECT_TRUE(opti->OptimisationChosen()) << "the choice reached the document's measures";
    EXPECT_FALSE(doc.IsCalculated()) << "the chosen measures wait for the next run";
}

// The sections of a shared chimney stand in the master dialog's tree under names of their own,
// numbered as the sketch numbers them: a new project of three occupancies as the window makes
// it (its make-up keeps the single-occupancy section count at 0).
TEST(COrvalinView, MultipleOccupancyTreeNumbersTheChimneySections) {
    AppEnv env;
    auto owned = std::make_unique<COrvalinDoc>();
    COrvalinDoc &doc = *owned;
    CAufBauE &a = doc.AufBauE();
    for (size_t i = 0; i < a.m_BelegAnzahl.size(); ++i)
        a.m_BelegAnzahl[i].SetValue(i < 3 ? 1 : 0);
    doc.QueryDocInfo(85, 2, nullptr);
    doc.BuildMultiStructure();
    ASSERT_TRUE(doc.IsMehrfach());
    ASSERT_EQ(a.m_AbsSchorn.GetValue(), 0);
    QMdiArea area;
    CSplitterFrame *frame = ShowProjectWindow(area, std::move(owned));
    ASSERT_NE(frame, nullptr);
    QTreeWidget *tree = frame->View()->MasterDialog()->Tree();
    ASSERT_NE(tree, nullptr);
    const QString name = QString::fromUtf8(LoadStringId(145).c_str());
    QStringList sections, expected;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0).startsWith(name))
            sections << tree->topLevelItem(i)->text(0);
    for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
        const CSchorn *s = doc.Schorn().GetAt(i);
        if (!s->m_IstAufsatz && !s->m_HatUeberStroem)
            expected << QString("%1 (%2)").arg(name).arg(s->GetId1());
    }
    ASSERT_GE(expected.size(), 2);
    sections.sort();
    expected.sort();
    EXPECT_EQ(sections.join(" | ").toStdString(), expected.join(" | ").toStdString());
    Keep(*frame->View()->MasterDialog(), "multiple_occupancy_tree.png");
}

// The main window's keys work while an input page (a window of its own) has the focus, as
// they do in the main window: the page keys open their pages, Ctrl+E calculates, Ctrl+S
// saves, Alt+D opens the "Datei" menu. Ctrl+W, the heat generator's key, works in both.
TEST(ProjectWindowSession, TheMainWindowsKeysWorkWhileAnInputPageHasTheFocus) {
    shelltest::ProgramFolder folder;
    theApp.WriteProfileString("Global", "Info", "0");
    const std::string project = folder.File("Einzelbelegung-Gaskessel.ov1");
    std::filesystem::copy_file(ExamplePath("Einzelbelegung-Gaskessel.ov1").str(), project);
    shelltest::StartedShell started({project});
    ASSERT_TRUE(started.ok);
    COrvalinShell &shell = started.shell;
    CMainFrame *main = shell.MainFrame();
    ASSERT_NE(main, nullptr);
    main->showNormal();
    main->resize(1200, 800);
    Pump();
    auto *frame = dynamic_cast<CSplitterFrame *>(main->MdiArea()->activeSubWindow());
    ASSERT_NE(frame, nullptr);
    COrvalinView &view = *frame->View();
    COrvalinDoc &doc = *main->GetActiveDocument();
    auto activate = [](QWidget *w) {
        w->window()->activateWindow();
        QApplication::setActiveWindow(w->window());
        w->setFocus(Qt::OtherFocusReason);
        Pump();
    };
    auto shownObject = [&]() -> const void * {
        COrvMasterDLG *m = view.MasterDialog();
        return m && m->isVisible() && m->CurrentObjectItem()
                   ? COrvMasterDLG::ItemObject(m->CurrentObjectItem())
                   : nullptr;
    };
    // each of the main window's keys has one owner among the window's actions (the project
    // window's own "Close" listened to Ctrl+W too, which left the key dead)
    std::map<QString, QStringList> owners;
    for (QAction *a : main->findChildren<QAction *>())
        for (const QKeySequence &k : a->shortcuts())
            owners[k.toString()] << a->text();
    for (QAction *a : main->actions()) {
        if (a->shortcut().isEmpty())
            continue;
        const QStringList &texts = owners[a->shortcut().toString()];
        EXPECT_EQ(texts.size(), 1) << texts.join(QStringLiteral(" | ")).toStdString();
    }
    // the key of the heat generator in the main window
    activate(main);
    QTest::keyClick(main, Qt::Key_W, Qt::ControlModifier);
    Pump();
    ASSERT_EQ(shownObject(), doc.Waerme().GetAt(0));

    // now the keys pressed in a field of the page
    auto pressInPage = [&](Qt::Key key, Qt::KeyboardModifiers mods) {
        COrvMasterDLG *m = view.MasterDialog();
        ASSERT_NE(m, nullptr);
        QWidget *field = nullptr;
        for (orvui::COrvDialog *p : m->Pages())
            if (p->isVisible())
                for (QLineEdit *e : p->findChildren<QLineEdit *>())
                    if (!field && e->isVisible() && e->isEnabled() && !e->isReadOnly())
                        field = e;
        ASSERT_NE(field, nullptr);
        activate(field);
        ASSERT_EQ(QApplication::activeWindow(), m);
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        Pump();
    };
    const struct {
        Qt::Key key;
        const void *object;
    } pageKeys[] = {
        {Qt::Key_G, &doc.AufBauE().GetGrunddaten()},
        {Qt::Key_K, &doc.SKopf()},
        {Qt::Key_T, doc.Schorn().GetAt(0)},
        {Qt::Key_W, doc.Waerme().GetAt(0)},
        {Qt::Key_R, &doc.Projekt()},
        {Qt::Key_A, &doc.AufBauE()},
    };
    for (const auto &k : pageKeys) {
        SCOPED_TRACE(QKeySequence(k.key).toString().toStdString());
        pressInPage(k.key, Qt::ControlModifier);
        EXPECT_EQ(shownObject(), k.object);
    }

    // Alt+D: the main window's "Datei" menu
    pressInPage(Qt::Key_D, Qt::AltModifier);
    QMenu *file = main->FileMenu();
    EXPECT_TRUE(file->isVisible());
    file->close();
    Pump();

    // Ctrl+E calculates, Ctrl+S saves
    pressInPage(Qt::Key_G, Qt::ControlModifier);
    pressInPage(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(doc.IsCalculated());
    if (!view.MasterDialog() || !view.MasterDialog()->isVisible()) {
        activate(main);
        QTest::keyClick(main, Qt::Key_G, Qt::ControlModifier);
        Pump();
    }
    const auto before = std::filesystem::last_write_time(project);
    doc.SetModifiedFlag(true);
    pressInPage(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_NE(std::filesystem::last_write_time(project), before);
    // Ctrl+F4 closes the saved project
    activate(main);
    QTest::keyClick(main, Qt::Key_F4, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(main->GetActiveDocument(), nullptr);
    shell.ExitInstance();
}

// An exhaust-air opening whose width a file holds as no number, its page left complete: the
// calculate command says "Eingabe fehlerhaft oder unvollständig." and opens the opening's
// page, where the prompt line names the width and the tree marks the opening as one with
// errors (not as the complete one it was when the window opened).
TEST(COrvalinView, ARefusedCalculationNamesTheFieldThatIsNoNumberOnItsPage) {
    AppEnv env;
    orvui::RegisterInputPages();
    auto owned = std::make_unique<COrvalinDoc>();
    COrvalinDoc &doc = *owned;
    ASSERT_TRUE(doc.OnOpenDocument(ExamplePath("Einzelbelegung-Gaskessel.ov1")));
    doc.AufBauE().m_AbgasAbluft.SetValue(1);
    doc.BuildSingleStructure();
    doc.AbgasAbluft().SetOwnerStatus(VRQ_OK);
    doc.AbgasAbluft().m_Weite1.SetValue(std::numeric_limits<double>::infinity());
    QMdiArea area;
    CSplitterFrame *frame = ShowProjectWindow(area, std::move(owned));
    ASSERT_NE(frame, nullptr);
    COrvalinView &view = *frame->View();
    COrvMasterDLG *master = view.MasterDialog();
    ASSERT_NE(master, nullptr);
    QTreeWidgetItem *opening = nullptr;
    auto image = [&] {
        for (int i = 0; i < master->Tree()->topLevelItemCount(); ++i)
            if (COrvMasterDLG::ItemObject(master->Tree()->topLevelItem(i)) == &doc.AbgasAbluft())
                opening = master->Tree()->topLevelItem(i);
        return opening ? opening->data(0, Qt::UserRole + 1).toInt() : -1;
    };
    EXPECT_EQ(image(), VRQ_OK);
    ASSERT_TRUE(view.OnCommand(ID_BERECHNUNG));
    Pump();
    EXPECT_FALSE(doc.IsCalculated());
    ASSERT_EQ(env.ui.boxes.size(), 1u);
    EXPECT_EQ(env.ui.boxes[0].text, "Eingabe fehlerhaft oder unvollständig.");
    ASSERT_TRUE(master->isVisible());
    EXPECT_EQ(image(), VRQ_FEHLER);
    EXPECT_EQ(master->Tree()->currentItem(), opening);
    ASSERT_NE(master->GetPrompt(), nullptr);
    EXPECT_EQ(master->GetPrompt()->GetKind(), 1);
    EXPECT_EQ(master->GetPrompt()->GetText().Find("lichte Weite:"), 0)
        << master->GetPrompt()->GetText().c_str();
    Keep(*master, "refused_width_no_number.png");
}

// The outlet's coefficient of the exit a file holds as no number, the head's pages left
// complete: the calculate command opens the chimney head's pages at the outlet's, whose prompt
// line names the coefficient, and the tree marks the head as one with errors. A value no page
// shows (the gas constant of air) is named in the message itself, and the basic data's page
// opens.
TEST(COrvalinView, ARefusedCalculationNamesTheOutletsFieldAndAValueNoPageShows) {
    AppEnv env;
    orvui::RegisterInputPages();
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "gas constant" : "outlet");
        env.ui.boxes.clear();
        auto owned = std::make_unique<COrvalinDoc>();
        COrvalinDoc &doc = *owned;
        ASSERT_TRUE(doc.OnOpenDocument(ExamplePath("Einzelbelegung-Gaskessel.ov1")));
        doc.SKopf().SetOwnerStatus(VRQ_OK);
        if (hidden)
            doc.AufBauE().GetGrunddaten().m_RL.SetValue(std::numeric_limits<double>::quiet_NaN());
        else
            doc.SKopf().m_Muendung.m_ZetaAustritt.SetValue(std::numeric_limits<double>::quiet_NaN());
        QMdiArea area;
        CSplitterFrame *frame = nullptr;
        ASSERT_NO_FATAL_FAILURE(ShowAndCalculateRefused(area, std::move(owned), env.ui, frame));
        COrvMasterDLG *master = frame->View()->MasterDialog();
        ASSERT_TRUE(master->isVisible());
        if (hidden) {
            EXPECT_EQ(env.ui.boxes[0].text, "Eingabe fehlerhaft oder unvollständig.\r\n\r\n"
                                            "Gaskonstante Außenluft: keine gültige Zahl\r\n");
            EXPECT_EQ(COrvMasterDLG::ItemObject(master->Tree()->currentItem()),
                      &doc.AufBauE().GetGrunddaten());
            continue;
        }
        EXPECT_EQ(env.ui.boxes[0].text, "Eingabe fehlerhaft oder unvollständig.");
        QTreeWidgetItem *head = master->Tree()->currentItem();
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(COrvMasterDLG::ItemObject(head), &doc.SKopf());
        EXPECT_EQ(head->data(0, Qt::UserRole + 1).toInt(), VRQ_FEHLER);
        ASSERT_NE(master->GetPrompt(), nullptr);
        EXPECT_EQ(master->GetPrompt()->GetKind(), 1);
        EXPECT_EQ(master->GetPrompt()->GetText().Find("Zeta:"), 0) << master->GetPrompt()->GetText().c_str();
        Keep(*master, "refused_outlet_no_number.png");
    }
}
