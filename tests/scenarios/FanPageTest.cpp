// The fan page is a page the project view hosts: it opens after a run with fans to show the
// operating point, and from the menu. A command of the main window given while it is open
// takes it over and closes it as any open page, so that it is never left painted over the
// sketch once the input pages have gone; and the calculation that leaving it asks for does
// not bring it back. Through the window's keys, on the shared-chimney example with the
// shipped tables.

#include "Scenario567Support.h"

#include <QMdiArea>

#include "app/CSplitterFrame.h"
#include "appliances/CWaerme.h"
#include "calc/CMassnahmenText.h"
#include "calc/COpti.h"
#include "calc/CSingleCalculation.h"
#include "components/CAbluftVentil.h"
#include "components/CSchorn.h"
#include "model/CAufBauE.h"
#include "pages/CDlgSauger.h"

using namespace s567;

namespace {

COrvalinView *ViewOf(Program &app) {
    auto *frame = dynamic_cast<CSplitterFrame *>(app.Frame()->MdiArea()->activeSubWindow());
    return frame ? frame->View() : nullptr;
}

void Pump() {
    for (int i = 0; i < 6; ++i)
        QApplication::processEvents();
}

// The key pressed where the user is: the widget with the focus, in its active window.
void Press(QWidget *where, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    ASSERT_NE(where, nullptr);
    where->window()->activateWindow();
    QApplication::setActiveWindow(where->window());
    where->setFocus(Qt::OtherFocusReason);
    Pump();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : where, key, mods);
    Pump();
}

// The fan pages shown over the project: the view's children that are fan pages and visible.
int FanPagesShown(COrvalinView &view) {
    int shown = 0;
    for (QWidget *w : view.findChildren<QWidget *>())
        if (dynamic_cast<orvui::CDlgSauger *>(w) && w->isVisible())
            ++shown;
    return shown;
}

// The field of the fan page that has the keys once the main window is active again (as the
// window manager makes it when a run's progress window goes): the page gives them to its
// first field. Where it did not, the user clicks into that field.
QWidget *FanPageField(COrvalinView &view) {
    view.window()->activateWindow();
    QApplication::setActiveWindow(view.window());
    Pump();
    QWidget *page = view.ViewPage();
    if (!page)
        return nullptr;
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && page->isAncestorOf(focus)) << "the fan page opened without the keys";
    if (focus && page->isAncestorOf(focus))
        return focus;
    for (QWidget *w : page->findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) && w->isVisible() && w->isEnabled())
            return w;
    return nullptr;
}

// A field of the input page shown in the input-page frame.
QWidget *InputPageField(COrvMasterDLG &master) {
    for (orvui::COrvDialog *p : master.Pages())
        if (p->isVisible())
            for (QWidget *w : p->findChildren<QWidget *>())
                if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                    return w;
    return nullptr;
}

} // namespace

// Opened from the menu, then Ctrl+A or Ctrl+E, then Escape in the input page: the fan page
// went with the command, and the sketch is free again.
TEST(FanPage, ACommandGivenWhileItIsOpenTakesItOverAndLeavesNothingOverTheSketch) {
    for (const Qt::Key command : {Qt::Key_A, Qt::Key_E}) {
        SCOPED_TRACE(command == Qt::Key_A ? "Strg+A" : "Strg+E");
        ProgramFolder folder;
        // the fan's command is offered on a calculated project
        theApp.WriteProfileInt("Sauger", "Aktiv", 1);
        Program app(folder, "Mehrfachbelegung-3-Feuerstaetten.ov3");
        ASSERT_TRUE(app.ok);
        COrvalinDoc &doc = *app.Doc();
        COrvalinView *view = ViewOf(app);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(doc.IsCalculated());
        ASSERT_TRUE(app.Menu(ID_RAUCHSAUGER));
        Pump();
        ASSERT_NE(dynamic_cast<orvui::CDlgSauger *>(view->ViewPage()), nullptr);
        ASSERT_EQ(FanPagesShown(*view), 1);
        QWidget *field = FanPageField(*view);
        ASSERT_NE(field, nullptr);
        Press(field, command, Qt::ControlModifier);
        EXPECT_EQ(view->ViewPage(), nullptr);
        EXPECT_EQ(FanPagesShown(*view), 0);
        if (command == Qt::Key_A) {
            COrvMasterDLG *master = view->MasterDialog();
            ASSERT_NE(master, nullptr);
            ASSERT_TRUE(master->isVisible());
            EXPECT_EQ(COrvMasterDLG::ItemObject(master->CurrentObjectItem()), &doc.AufBauE());
            Press(InputPageField(*master), Qt::Key_Escape);
            EXPECT_FALSE(master->isVisible());
        }
        EXPECT_EQ(FanPagesShown(*view), 0);
        Keep(app.Frame(), command == Qt::Key_A ? "fanpage_after_ctrl_a.png" : "fanpage_after_ctrl_e.png");
        // the menu opens it again, as the one page open: input pages open at that moment are
        // taken over and go, so that it does not open beneath them
        if (command == Qt::Key_A) {
            Press(view, Qt::Key_A, Qt::ControlModifier);
            ASSERT_TRUE(view->MasterDialog()->isVisible());
        }
        ASSERT_TRUE(app.Menu(ID_RAUCHSAUGER));
        Pump();
        EXPECT_EQ(FanPagesShown(*view), 1);
        EXPECT_FALSE(view->MasterDialog() && view->MasterDialog()->isVisible());
    }
}

// A project that always works with a fan (flue gas with exhaust air): a run shows the fan page
// once; "Abbruch" (Escape) asks for a calculation, which shows it no more; the next
// calculation of a changed project shows it again.
TEST(FanPage, ARunWithFansShowsItOnceAndLeavingItDoesNotBringItBack) {
    ProgramFolder folder;
    Program app(folder, "Mehrfachbelegung-3-Feuerstaetten.ov3");
    ASSERT_TRUE(app.ok);
    COrvalinDoc &doc = *app.Doc();
    COrvalinView *view = ViewOf(app);
    ASSERT_NE(view, nullptr);
    // Flue gas with exhaust air; no valve type ships, so the valves are given as a type of a
    // list gives them: ζ 20 and 100 mm.
    doc.AufBauE().m_AbgasAbluft.SetValue(1);
    for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
        CAbluftVentil &v = doc.Schorn().GetAt(i)->m_AbluftVentile;
        v.m_Zeta1.SetValue(20.0);
        v.m_Zeta2.SetValue(20.0);
        v.m_Durchmesser1.SetValue(0.1);
        v.m_Durchmesser2.SetValue(0.1);
    }
    doc.SetModifiedFlag(true);
    Press(view, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(doc.IsCalculated()) << (folder.recorder.boxes.empty() ? ""
                                                                      : folder.recorder.boxes[0].text.str());
    ASSERT_NE(dynamic_cast<orvui::CDlgSauger *>(view->ViewPage()), nullptr)
        << "a run with fans shows the fan";
    EXPECT_EQ(FanPagesShown(*view), 1);
    Keep(app.Frame(), "fanpage_after_run.png");
    // Escape: the fan was never entered, so it is switched off and the project calculated
    // again; that run does not reopen the page
    QWidget *field = FanPageField(*view);
    ASSERT_NE(field, nullptr);
    Press(field, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(view->ViewPage(), nullptr);
    EXPECT_EQ(FanPagesShown(*view), 0);
    EXPECT_TRUE(doc.IsCalculated());
    Keep(app.Frame(), "fanpage_after_escape.png");
    // a changed project calculated again shows the operating point of its run
    doc.SetModifiedFlag(true);
    Press(view, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(doc.IsCalculated());
    EXPECT_EQ(FanPagesShown(*view), 1);
}

// A single-occupancy project that lacks draught takes the fan among the measures: the run
// shows the fan page, the user enters the fan's flue-gas temperature and confirms with Enter.
// The calculation that confirming asks for works with that fan: the entered data stay with
// the project, the page does not come back, and the verdict shown is that run's own.
TEST(FanPage, TheFanConfirmedAfterTheFanMeasureStaysForTheCalculationItAsksFor) {
    ProgramFolder folder;
    Program app(folder, "Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(app.ok);
    COrvalinDoc &doc = *app.Doc();
    COrvalinView *view = ViewOf(app);
    ASSERT_NE(view, nullptr);
    // 60 Pa of needed draught: the chimney cannot give it, the fan is offered
    doc.Waerme().GetAt(0)->m_Pw.SetValue(60.0);
    doc.SetModifiedFlag(true);
    Press(view, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(doc.IsCalculated());
    ASSERT_FALSE(doc.SKopf().AllConditionsMet());
    CSingleCalcData &data = view->CalcData();
    if (!data.opti)
        CMassnahmenText::GetMassnahmenTextE(doc, data);
    ASSERT_NE(data.opti, nullptr);
    ASSERT_EQ(data.opti->m_Flag[OPTI_SAUGER], 0) << "the fan is offered";
    // the measure chosen as the measures dialog hands it over
    data.opti->m_Flag[OPTI_SAUGER] = 1;
    data.opti->Apply();
    doc.SetModifiedFlag(true);
    Press(view, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(doc.IsCalculated());
    auto *page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
    ASSERT_NE(page, nullptr) << "a run with the fan measure shows the fan";
    const bool met = doc.SKopf().AllConditionsMet() != 0;
    const double pz = doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pz;
    const double pze = doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pze;
    ASSERT_LT(pz, pze);

    // "&Abgastemperatur" 173 °C, Enter
    FanPageField(*view);
    auto *temperature = qobject_cast<QLineEdit *>(GetDlgItem(page, 1005));
    ASSERT_NE(temperature, nullptr);
    temperature->setFocus(Qt::TabFocusReason);
    temperature->selectAll();
    QTest::keyClicks(temperature, "173");
    Press(temperature, Qt::Key_Return);
    Pump();
    EXPECT_EQ(view->ViewPage(), nullptr);
    EXPECT_EQ(FanPagesShown(*view), 0) << "the run the page asked for does not bring it back";
    EXPECT_TRUE(doc.IsCalculated());
    // the fan entered stays in use with its data, and the run was one with the fan
    EXPECT_EQ(doc.Sauger().m_Merker1, 0);
    EXPECT_DOUBLE_EQ(doc.Sauger().m_T.GetValue(), 173.0);
    EXPECT_EQ(doc.Waerme().GetAt(0)->m_SaugerBetrieb, 1);
    // the verdict is the calculation's: the chimney's own draught, not the fan's claim
    EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, met);
    EXPECT_NEAR(doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pz, pz, 1e-9);
    EXPECT_NEAR(doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pze, pze, 1e-9);
    // the report prints the fan as entered
    const std::string text = ExportPdf(app, folder.File("rauchsauger.pdf"), "fanpage_confirmed_options.png");
    const size_t table = text.find("Kennwerte Rauchsauger");
    ASSERT_NE(table, std::string::npos) << "the fan's table is printed";
    const size_t row = text.find("Abgastemperatur", table);
    ASSERT_NE(row, std::string::npos);
    EXPECT_NE(text.substr(row, text.find('\n', row) - row).find("173"), std::string::npos);
    // opened again from the menu, the page shows what was entered
    theApp.WriteProfileInt("Sauger", "Aktiv", 1);
    ASSERT_TRUE(app.Menu(ID_RAUCHSAUGER));
    Pump();
    page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(page->GetCopy().m_T.GetValue(), 173.0);
}
