// The fan page is a page the project view hosts: it opens after a run with fans to show the
// operating point, and from the menu. A command of the main window given while it is open
// takes it over and closes it as any open page, so that it is never left painted over the
// sketch once the input pages have gone; and the calculation that leaving it asks for does
// not bring it back. Confirmed in single occupancy, a fan that delivers what the chimney lacks
// covers it. Through the window's keys, on the examples with the shipped tables.

#include "Scenario567Support.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <algorithm>
#include <string>

#include "appliances/CWaerme.h"
#include "calc/CMassnahmenText.h"
#include "calc/COpti.h"
#include "calc/CSingleCalculation.h"
#include "components/CAbluftVentil.h"
#include "components/CErgebnis.h"
#include "components/CSKopf.h"
#include "components/CSchorn.h"
#include "model/CAufBauE.h"
#include "pages/CDlgSauger.h"
#include "results/CDlgMassnahmeE.h"

using namespace s567;

namespace {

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
        COrvalinView *view = app.View();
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
    COrvalinView *view = app.View();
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

// A single-occupancy project that lacks draught: "notwendiger Förderdruck" 60 Pa, Strg+E
// fails, "Maßnahme" > "Rauchsauger" > "Lösung" calculates with the fan and shows the fan page;
// "Weiter" (Enter) confirms it. A fan that delivers the requirement covers the deficit: the
// head's draught becomes its requirement, the proof passes on screen and on paper, and the fan
// is printed. A requirement typed beyond what the fan delivers is refused on the page ("kann
// nicht eingesetzt werden") and the chimney's own verdict stays. The next ordinary calculation
// drops the fan again.
TEST(FanPage, AConfirmedFanCoversTheDeficitOnlyWhenItDeliversTheRequirement) {
    struct Case {
        const char *what;
        const char *requirement; // typed into "&Zugbedarf", or nothing
        bool met;
    };
    for (const Case c : {Case{"the fan the page proposes", nullptr, true},
                         Case{"a requirement the fan cannot deliver", "500", false}}) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        Program app(folder, "Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(app.ok);
        COrvalinDoc &doc = *app.Doc();
        COrvalinView *view = app.View();
        ASSERT_NE(view, nullptr);
        doc.Waerme().GetAt(0)->m_Pw.SetValue(60.0);
        doc.SetModifiedFlag(true);
        Press(view, Qt::Key_E, Qt::ControlModifier);
        ASSERT_TRUE(doc.IsCalculated());
        ASSERT_FALSE(doc.SKopf().AllConditionsMet());
        const double pz = doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pz;
        const double pze = doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pze;
        ASSERT_LT(pz, pze);

        // the measures: "Rauchsauger", "&Lösung"
        bool offered = false;
        OnNextModal<CDlgMassnahmeE>([&offered](CDlgMassnahmeE *dlg) {
            auto *fan = dynamic_cast<QAbstractButton *>(GetDlgItem(dlg, 1496));
            offered = fan && fan->isEnabled();
            if (offered)
                QTest::mouseClick(fan, Qt::LeftButton);
            QTest::mouseClick(dynamic_cast<QAbstractButton *>(GetDlgItem(dlg, 1)), Qt::LeftButton);
        });
        ASSERT_TRUE(app.Menu(ID_MASSNAHMEN));
        Pump();
        ASSERT_TRUE(offered) << "the fan is not offered";
        auto *page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
        ASSERT_NE(page, nullptr) << "a run with the fan measure shows the fan";
        ASSERT_TRUE(doc.IsCalculated());
        ASSERT_FALSE(doc.SKopf().AllConditionsMet()) << "the run with the fan is the chimney's own";
        Keep(app.Frame(), std::string("fanpage_cover_") + (c.met ? "page" : "short_page") + ".png");

        QWidget *field = FanPageField(*view);
        ASSERT_NE(field, nullptr);
        folder.recorder.boxes.clear();
        if (c.requirement) {
            auto *requirement = qobject_cast<QLineEdit *>(GetDlgItem(page, 1007));
            ASSERT_NE(requirement, nullptr);
            requirement->setFocus(Qt::TabFocusReason);
            requirement->selectAll();
            QTest::keyClicks(requirement, c.requirement);
            QTest::keyClick(requirement, Qt::Key_Tab);
            Pump();
            field = requirement;
        }
        const bool refused =
            std::any_of(folder.recorder.boxes.begin(), folder.recorder.boxes.end(),
                        [](const auto &b) { return b.text.Find("kann nicht eingesetzt") >= 0; });
        EXPECT_EQ(refused, !c.met) << "the page says whether the fan can be used";
        // "&Weiter  >"
        Press(field, Qt::Key_Return);
        Pump();
        EXPECT_EQ(view->ViewPage(), nullptr);
        EXPECT_EQ(FanPagesShown(*view), 0);
        EXPECT_TRUE(doc.IsCalculated());
        EXPECT_EQ(doc.Sauger().m_Merker1, 0) << "the fan stays in use";
        EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, c.met);
        const CErgebnis &full = *doc.SKopf().m_Ergebnisse.GetAt(0);
        EXPECT_NEAR(full.m_Pze, pze, 1e-9);
        EXPECT_NEAR(full.m_Pz, c.met ? pze : pz, 1e-9);
        Keep(app.Frame(), std::string("fanpage_cover_") + (c.met ? "taken" : "short_taken") + ".png");

        // the report: the verdict of the screen, and the fan with its table
        const std::string text =
            ExportPdf(app, folder.File("rauchsauger.pdf"), c.met ? "fanpage_cover.png" : "fanpage_short.png");
        EXPECT_NE(text.find(c.met ? "erfüllt alle Bedingungen" : "erfüllt nicht alle Bedingungen"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find(c.met ? "erfüllt nicht alle Bedingungen" : "erfüllt alle Bedingungen"),
                  std::string::npos);
        EXPECT_NE(text.find("Kennwerte Rauchsauger"), std::string::npos) << "the fan's table is printed";

        // opened again from the menu, the page shows the fan as confirmed
        theApp.WriteProfileInt("Sauger", "Aktiv", 1);
        ASSERT_TRUE(app.Menu(ID_RAUCHSAUGER));
        Pump();
        page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
        ASSERT_NE(page, nullptr);
        if (c.requirement) {
            EXPECT_DOUBLE_EQ(page->GetCopy().m_Zugbedarf.GetValue(), 500.0);
        }
        Press(FanPageField(*view), Qt::Key_Escape);
        Pump();

        // the next ordinary calculation is the chimney's own again, without the fan
        doc.SetModifiedFlag(true);
        Press(view, Qt::Key_E, Qt::ControlModifier);
        ASSERT_TRUE(doc.IsCalculated());
        EXPECT_FALSE(doc.SKopf().AllConditionsMet());
        EXPECT_NEAR(doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pz, pz, 1e-9);
        EXPECT_EQ(doc.Sauger().m_Merker1, 1);
        EXPECT_EQ(FanPagesShown(*view), 0);
    }
}

// The keys where the user has them: the widget with the focus, none given by the test.
QWidget *WhereTheKeysAre() {
    QWidget *focus = QApplication::focusWidget();
    EXPECT_NE(focus, nullptr) << "no field of any window has the keys";
    return focus;
}

// A run with fans shows the fan page with the keys in its field; Escape ("Abbruch") or Enter
// ("Weiter") closes it and calculates again; then the main window's keys work where the user
// is, Strg+T opening the chimney's pages, without the user clicking into the window first.
TEST(FanPage, TheMainWindowsKeysWorkAfterThePageClosesByItsKeys) {
    for (const Qt::Key close : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(close == Qt::Key_Escape ? "Escape" : "Enter");
        ProgramFolder folder;
        Program app(folder, "Mehrfachbelegung-3-Feuerstaetten.ov3");
        ASSERT_TRUE(app.ok);
        COrvalinDoc &doc = *app.Doc();
        COrvalinView *view = app.View();
        ASSERT_NE(view, nullptr);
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
        ASSERT_TRUE(doc.IsCalculated());
        QWidget *page = view->ViewPage();
        ASSERT_NE(dynamic_cast<orvui::CDlgSauger *>(page), nullptr);
        QWidget *field = WhereTheKeysAre();
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(page->isAncestorOf(field)) << field->metaObject()->className();
        QTest::keyClick(field, close);
        Pump();
        ASSERT_EQ(view->ViewPage(), nullptr);
        ASSERT_TRUE(doc.IsCalculated());
        QWidget *keys = WhereTheKeysAre();
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(keys->window(), app.Frame());
        QTest::keyClick(keys, Qt::Key_T, Qt::ControlModifier);
        Pump();
        COrvMasterDLG *master = view->MasterDialog();
        ASSERT_NE(master, nullptr) << "Strg+T did nothing";
        EXPECT_TRUE(master->isVisible());
        EXPECT_EQ(COrvMasterDLG::ItemObject(master->CurrentObjectItem()),
                  static_cast<const void *>(doc.Schorn().GetAt(doc.GetAktSchorn())));
    }
}
