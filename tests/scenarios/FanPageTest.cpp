// The fan page is a page the project view hosts: it opens after a run with fans to show the
// operating point, and from the menu. A command of the main window given while it is open
// takes it over and closes it as any open page, so that it is never left painted over the
// sketch once the input pages have gone; and the calculation that leaving it asks for does
// not bring it back. Confirmed in single occupancy, a fan that delivers what the chimney lacks
// covers it. Through the window's keys, on the examples with the shipped tables.

#include "Scenario567Support.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/CFunkView.h"
#include "appliances/CWaerme.h"
#include "calc/CMassnahmenText.h"
#include "calc/COpti.h"
#include "calc/CSingleCalculation.h"
#include "components/CAbluftVentil.h"
#include "components/CErgebnis.h"
#include "components/CSKopf.h"
#include "components/CSchorn.h"
#include "model/CAufBauE.h"
#include "model/CRechnen.h"
#include "model/CalcContext.h"
#include "pages/CDlgGeomet_V.h"
#include "pages/CDlgSauger.h"
#include "platform/qt/WindowText.h"
#include "results/CDlgMassnahmeE.h"
#include "results/CPgeMsn_P.h"
#include "results/CShtMassnahme_MF.h"
#include "settings/DocInfo.h"
#include "sketch/CNavSymbol.h"
#include "support/FanRunSupport.h"
#include "support/ScreenSizeScope.h"
#include "uilib/CVRQSmallDialogs.h"
#include "uilib/VrqMessages.h"

namespace FanPageTest {

using namespace s567;

namespace {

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

// Types text into the fan page's "&Zugbedarf" and leaves the field by Tab; the field.
QWidget *TypeRequirement(orvui::CDlgSauger *page, const char *text) {
    auto *requirement = qobject_cast<QLineEdit *>(GetDlgItem(page, 1007));
    EXPECT_NE(requirement, nullptr);
    if (!requirement)
        return nullptr;
    requirement->setFocus(Qt::TabFocusReason);
    requirement->selectAll();
    QTest::keyClicks(requirement, text);
    QTest::keyClick(requirement, Qt::Key_Tab);
    Pump();
    return requirement;
}

// Whether the result pane beside the sketch, as it is shown, has a verdict box reading
// "erfüllt" (not "nicht erfüllt"); its verdict boxes must be there.
bool PaneShowsMet(Program &app) {
    Pump();
    auto *frame = dynamic_cast<CSplitterFrame *>(app.Frame()->MdiArea()->activeSubWindow());
    EXPECT_NE(frame, nullptr);
    if (!frame)
        return false;
    const std::string text = frame->FunkView()->toPlainText().toStdString();
    EXPECT_NE(text.find("Druckbedingung"), std::string::npos) << text;
    const std::string met = "erfüllt", not_ = "nicht ";
    for (std::size_t at = text.find(met); at != std::string::npos; at = text.find(met, at + 1))
        if (at < not_.size() || text.compare(at - not_.size(), not_.size(), not_) != 0)
            return true;
    return false;
}

// The measures of a shared chimney that failed: "Rauchsauger", "&Lösung"; whether the menu
// entry was there, and in offered whether the fan was offered.
bool ChooseTheFanMeasure(Program &app, bool &offered) {
    offered = false;
    OnNextModal<CShtMassnahme_MF>([&offered](CShtMassnahme_MF *sheet) {
        auto *fan = dynamic_cast<QAbstractButton *>(GetDlgItem(sheet->m_pPageP, 1491));
        offered = fan && fan->isEnabled();
        if (offered)
            QTest::mouseClick(fan, Qt::LeftButton);
        QTest::mouseClick(dynamic_cast<QAbstractButton *>(GetDlgItem(sheet, 1)), Qt::LeftButton);
    });
    const bool entered = app.Menu(ID_MASSNAHMEN);
    Pump();
    return entered;
}

// The measures of a single-occupancy project that failed: "Rauchsauger", "&Lösung" (or only
// looked at, "Abbruch"); whether the fan was offered.
bool ChooseTheFanMeasureSingle(Program &app, bool choose = true) {
    bool offered = false;
    OnNextModal<CDlgMassnahmeE>([&offered, choose](CDlgMassnahmeE *dlg) {
        auto *fan = dynamic_cast<QAbstractButton *>(GetDlgItem(dlg, 1496));
        offered = fan && fan->isEnabled();
        if (offered && choose)
            QTest::mouseClick(fan, Qt::LeftButton);
        QTest::mouseClick(dynamic_cast<QAbstractButton *>(GetDlgItem(dlg, choose ? 1 : 2)), Qt::LeftButton);
    });
    EXPECT_TRUE(app.Menu(ID_MASSNAHMEN));
    Pump();
    return offered;
}

// "notwendiger Förderdruck" typed on the appliance's page as the user does: Strg+W opens it,
// the value replaces the field's text, Tab, and Alt+W ("Weiter") leads to the next page, which
// stays open.
void TypeRequiredDraught(COrvalinDoc &doc, COrvalinView &view, const char *value) {
    Press(&view, Qt::Key_W, Qt::ControlModifier);
    COrvMasterDLG *master = view.MasterDialog();
    ASSERT_TRUE(master && master->isVisible()) << "Strg+W opened no page";
    QWidget *page = nullptr;
    for (orvui::COrvDialog *p : master->Pages())
        if (p->isVisible())
            page = p;
    ASSERT_NE(page, nullptr);
    TypeInto(page, doc.Waerme().GetAt(0)->m_Pw.GetControlId(), value);
    PressAndWait(QApplication::focusWidget(), Qt::Key_Tab);
    PressAndWait(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
}

// "Eingabe" > "Rauchsauger..." by the keys where they are: Alt+E, the menu's last entry (Up),
// Return.
void OpenTheFanPageByTheMenusKeys() {
    QWidget *keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    QTest::keyClick(keys, Qt::Key_E, Qt::AltModifier);
    Pump();
    QWidget *menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "Alt+E opened no menu";
    QTest::keyClick(menu, Qt::Key_Up);
    QTest::keyClick(menu, Qt::Key_Return);
    Pump();
    QTest::qWait(150);
    Pump();
}

// The shipped gas boiler at "notwendiger Förderdruck" 60 Pa, Strg+E: P_Z 22,23 Pa against
// P_Ze = P_W + P_FV + P_B = 60 − 4,08 + 3 = 58,92 Pa; "Maßnahme" > "Rauchsauger" > "Lösung":
// the page asks the lack of 36,69 Pa, which the standard fan's 127,1 Pa cover, and Alt+W
// confirms it: the project passes.
void ConfirmTheStandardFanAt60(Program &app) {
    COrvalinDoc &doc = *app.Doc();
    COrvalinView *view = app.View();
    ASSERT_NE(view, nullptr);
    // typed on the appliance's page: an entered value
    doc.Waerme().GetAt(0)->m_Pw.SetValue(60.0);
    doc.Waerme().GetAt(0)->m_Pw.SetState(WS_EINGABE);
    doc.SetModifiedFlag(true);
    Press(view, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(doc.IsCalculated());
    const CErgebnis &own = *doc.SKopf().m_Ergebnisse.GetAt(0);
    ASSERT_NEAR(own.m_Pz, 22.23, 0.005);
    ASSERT_NEAR(own.m_Pze, 58.92, 0.005);
    ASSERT_TRUE(ChooseTheFanMeasureSingle(app)) << "the fan is not offered";
    auto *page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->GetCopy().m_Zugbedarf.GetValue(), 36.69, 0.005);
    EXPECT_NEAR(page->GetCopy().m_PFoerder.GetValue(), 127.1, 0.05);
    PressAndWait(FanPageField(*view), Qt::Key_W, Qt::AltModifier);
    ASSERT_EQ(view->ViewPage(), nullptr);
    ASSERT_TRUE(doc.IsCalculated());
    ASSERT_TRUE(doc.SKopf().AllConditionsMet()) << "the fan covers the 60 Pa lack";
    ASSERT_EQ(doc.Sauger().m_Merker1, 0);
}

// The figure of a line of the PDF's text after its label, as a number.
double FigureAfter(const std::string &text, const std::string &label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos)
        return -1.0;
    std::string number;
    for (char ch : text.substr(at + label.size(), text.find('\n', at) - at - label.size()))
        if ((ch >= '0' && ch <= '9') || ch == '.' || ch == ',' || (ch == '-' && number.empty()))
            number += ch == ',' ? '.' : ch;
        else if (!number.empty())
            break;
    return number.empty() ? -1.0 : std::stod(number);
}

// The shipped gas boiler with the standard fan confirmed at 60 Pa (the maker tables' notice
// accepted before); Start() inside ASSERT_NO_FATAL_FAILURE.
struct BoilerWithTheStandardFanAt60 {
    ProgramFolder folder;
    std::unique_ptr<Program> app;
    void Start() {
        theApp.WriteProfileInt("WRZ", "Haftung", 1);
        app = std::make_unique<Program>(folder, "Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(app->ok);
        ASSERT_NE(app->View(), nullptr);
        ASSERT_NO_FATAL_FAILURE(ConfirmTheStandardFanAt60(*app));
    }
};

// "Weiter" by its key where the keys are, which must be the page's.
void WeiterByTheKeys(QWidget *page, QWidget *view) {
    QWidget *keys = QApplication::focusWidget();
    EXPECT_TRUE(keys && page->isAncestorOf(keys))
        << "the keys are not the page's: " << (keys ? keys->metaObject()->className() : "none");
    PressAndWait(keys ? keys : view, Qt::Key_W, Qt::AltModifier);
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

// Opened from the menu before any Tab in the window, the fan page shows where its keys are:
// its first control ("Ohne Drosselklappe") has them and is drawn with the focus frame, which
// the style draws only in a window whose focus the keys have moved. The example's chimney draws
// 2,61 Pa more than it needs: the page asks 0 Pa of the fan, which its check takes, and
// "Weiter" closes it with the verdict still met.
TEST(FanPage, OpenedItShowsWhichControlHasTheKeysAndWeiterClosesIt) {
    ProgramFolder folder;
    theApp.WriteProfileInt("Sauger", "Aktiv", 1);
    Program app(folder, "Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(app.ok);
    COrvalinView *view = app.View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(app.Menu(ID_RAUCHSAUGER));
    Pump();
    QWidget *page = view->ViewPage();
    ASSERT_NE(dynamic_cast<orvui::CDlgSauger *>(page), nullptr);
    QWidget *keys = QApplication::focusWidget();
    ASSERT_TRUE(keys && page->isAncestorOf(keys));
    EXPECT_EQ(GetDlgCtrlID(keys), 1001) << keys->metaObject()->className();
    QStyleOption shown;
    shown.initFrom(keys);
    EXPECT_TRUE(shown.state & QStyle::State_HasFocus);
    EXPECT_TRUE(shown.state & QStyle::State_KeyboardFocusChange) << "the focus frame is not drawn";
    Keep(app.Frame(), "fanpage_opened_keys.png");
    auto *requirement = qobject_cast<QLineEdit *>(GetDlgItem(page, 1007));
    ASSERT_NE(requirement, nullptr);
    EXPECT_EQ(requirement->text().toStdString(), "0*");
    PressAndWait(keys, Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(view->ViewPage(), nullptr) << "the page refused its own requirement";
    EXPECT_TRUE(PaneShowsMet(app));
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
    // flue gas with exhaust air, valves of ζ 20 and 100 mm
    orvtest::GiveEveryValve(doc, 20.0, 0.1);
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
// nicht eingesetzt werden") and the chimney's own verdict stays. A fan adds draught and never
// takes any away: with 25 Pa and "max. zulässiger Unterdruck" 28 / 28 Pa the chimney alone
// draws more than the appliance bears at full load (34,55 > 24,52 Pa), and the fan that covers
// the lack leaves that failure, at full and at part load; so with 61 Pa and 15 / 10 Pa, where
// the fan makes up a larger lack: the rows of the largest draught keep the chimney's own 34,55
// Pa, never the 11,52 Pa the appliance bears. The next ordinary calculation drops the fan again.
TEST(FanPage, AConfirmedFanCoversTheDeficitOnlyWhenItDeliversTheRequirement) {
    struct Case {
        const char *what;
        double pw;               // "notwendiger Förderdruck", Pa
        double puMax, puMaxTL;   // "max. zulässiger Unterdruck" at full and part load, 0: not ticked
        const char *requirement; // typed into "&Zugbedarf", or nothing
        bool covers;             // the fan covers the lack of draught
        bool met;
        const char *shot;
    };
    for (const Case c :
         {Case{"the fan the page proposes", 60.0, 0.0, 0.0, nullptr, true, true, "page"},
          Case{"a requirement the fan cannot deliver", 60.0, 0.0, 0.0, "500", false, false, "short_page"},
          Case{"a largest draught beyond the appliance's limit", 25.0, 28.0, 28.0, nullptr, true, false,
               "largest"},
          Case{"a larger lack and lower limits", 61.0, 15.0, 10.0, nullptr, true, false, "largest_61"}}) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        Program app(folder, "Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(app.ok);
        COrvalinDoc &doc = *app.Doc();
        COrvalinView *view = app.View();
        ASSERT_NE(view, nullptr);
        CWaerme &kessel = *doc.Waerme().GetAt(0);
        kessel.m_Pw.SetValue(c.pw);
        kessel.m_Pw.SetState(WS_EINGABE);
        if (c.puMax > 0.0) {
            kessel.m_PuMaxFlag.SetValue(1);
            kessel.m_PuMax.SetValue(c.puMax);
            kessel.m_PuMax_TL.SetValue(c.puMaxTL);
        }
        doc.SetModifiedFlag(true);
        Press(view, Qt::Key_E, Qt::ControlModifier);
        ASSERT_TRUE(doc.IsCalculated());
        ASSERT_FALSE(doc.SKopf().AllConditionsMet());
        const double pz = doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pz;
        const double pze = doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pze;
        ASSERT_LT(pz, pze);
        // the largest draught the chimney gives alone, P_Z and P_Ze of each load: at full load
        // it draws 34,55 Pa, whatever the appliance needs
        std::vector<std::pair<double, double>> ownLargest;
        for (const auto &e : doc.SKopf().m_Ergebnisse)
            if (e && (e->m_Lastfall & LF_MAX_UNTERDRUCK)) {
                ownLargest.emplace_back(e->m_Pz, e->m_Pze);
                if (!(e->m_Lastfall & LF_TEILLAST)) {
                    EXPECT_NEAR(e->m_Pz, 34.55, 0.005);
                }
            }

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
        const std::string shot = c.shot;
        Keep(app.Frame(), "fanpage_cover_" + shot + ".png");

        QWidget *field = FanPageField(*view);
        ASSERT_NE(field, nullptr);
        folder.recorder.boxes.clear();
        if (c.requirement) {
            field = TypeRequirement(page, c.requirement);
            ASSERT_NE(field, nullptr);
        }
        const bool refused =
            std::any_of(folder.recorder.boxes.begin(), folder.recorder.boxes.end(),
                        [](const auto &b) { return b.text.Find("kann nicht eingesetzt") >= 0; });
        EXPECT_EQ(refused, !c.covers) << "the page says whether the fan can be used";
        // "&Weiter  >"
        Press(field, Qt::Key_Return);
        Pump();
        EXPECT_EQ(view->ViewPage(), nullptr);
        EXPECT_EQ(FanPagesShown(*view), 0);
        EXPECT_TRUE(doc.IsCalculated());
        EXPECT_EQ(doc.Sauger().m_Merker1, c.covers ? 0 : 1) << "only a fan that covers the lack is taken";
        EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, c.met);
        const CErgebnis &full = *doc.SKopf().m_Ergebnisse.GetAt(0);
        EXPECT_NEAR(full.m_Pze, pze, 1e-9);
        EXPECT_NEAR(full.m_Pz, c.covers ? pze : pz, 1e-9);
        // the runs of the largest draught keep the chimney's own draught and their verdict
        std::size_t largest = 0;
        for (const auto &e : doc.SKopf().m_Ergebnisse)
            if (e && (e->m_Lastfall & LF_MAX_UNTERDRUCK)) {
                if (largest < ownLargest.size()) {
                    EXPECT_NEAR(e->m_Pz, ownLargest[largest].first, 1e-9) << "case " << e->m_Lastfall;
                    EXPECT_NEAR(e->m_Pze, ownLargest[largest].second, 1e-9) << "case " << e->m_Lastfall;
                }
                ++largest;
                EXPECT_GT(e->m_Pz, e->m_Pze) << "case " << e->m_Lastfall;
                EXPECT_EQ(e->m_Bedingung[BED_MAXZUG], 0) << "case " << e->m_Lastfall;
            }
        EXPECT_EQ(largest, c.puMax > 0.0 ? 2u : 0u) << "the largest draught at full and part load";
        EXPECT_EQ(largest, ownLargest.size());
        Keep(app.Frame(), "fanpage_cover_" + shot + "_taken.png");

        // the report: the verdict of the screen, and the fan with its table
        const std::string text = ExportPdf(app, folder.File("rauchsauger.pdf"), "fanpage_" + shot + ".png");
        EXPECT_NE(text.find(c.met ? "erfüllt alle Bedingungen" : "erfüllt nicht alle Bedingungen"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find(c.met ? "erfüllt nicht alle Bedingungen" : "erfüllt alle Bedingungen"),
                  std::string::npos);
        EXPECT_EQ(text.find("Kennwerte Rauchsauger") != std::string::npos, c.covers)
            << "the fan's table is printed beside the fan taken, and only there";
        // the rows of the largest draught, one a load: "nein", never "ja"
        int rows = 0;
        for (std::size_t at = text.find("Pzmax <= Pzemax"); at != std::string::npos;
             at = text.find("Pzmax <= Pzemax", at + 1)) {
            const std::string row = text.substr(at, text.find('\n', at) - at);
            ++rows;
            EXPECT_NE(row.find("nein"), std::string::npos) << row;
            EXPECT_EQ(row.find(" ja"), std::string::npos) << row;
        }
        EXPECT_EQ(rows > 0, c.puMax > 0.0) << text;

        // opened again from the menu, the page shows the fan as confirmed, asking what the
        // chimney lacks; after a refused fan it shows no typed requirement of that fan
        theApp.WriteProfileInt("Sauger", "Aktiv", 1);
        ASSERT_TRUE(app.Menu(ID_RAUCHSAUGER));
        Pump();
        page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
        ASSERT_NE(page, nullptr);
        EXPECT_NEAR(page->GetCopy().m_Zugbedarf.GetValue(), pze - pz, 0.005);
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

namespace {

// A point of the view over the chimney head of the single-occupancy sketch (-1, -1: none).
QPoint TheHeadInTheSketch(COrvalinView &view) {
    CNavSymbol *root = view.SketchRoot();
    if (!root)
        return {-1, -1};
    for (int y = 0; y < view.height(); y += 2)
        for (int x = 0; x < view.width(); x += 2) {
            const CPoint pt = view.ToSketch(QPoint(x, y));
            const CNavSymbol *s = root->FindAt(pt.x, pt.y);
            if (s && s->GetClass() == NavClass::KopfNeu)
                return {x, y};
        }
    return {-1, -1};
}

} // namespace

// The standard fan confirmed at "notwendiger Förderdruck" 60 Pa; the chimney head in the
// sketch stands for the fan, and a click on it opens the fan page, on the calculated project
// and on one given 100 Pa since (whose page asks the lack of 76,69 Pa). The page's keys work
// as when the menu opens it: they are in the page, and Alt+W ("Weiter") leaves it.
TEST(FanPage, OpenedFromTheHeadInTheSketchItsKeysWork) {
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "100 Pa since the run" : "calculated");
        BoilerWithTheStandardFanAt60 boiler;
        ASSERT_NO_FATAL_FAILURE(boiler.Start());
        Program &app = *boiler.app;
        COrvalinDoc &doc = *app.Doc();
        COrvalinView *view = app.View();
        if (changed)
            TypeRequiredDraught(doc, *view, "100");
        ASSERT_EQ(doc.IsCalculated(), !changed);
        Pump();
        const QPoint head = TheHeadInTheSketch(*view);
        ASSERT_GE(head.x(), 0) << "no chimney head in the sketch";
        QTest::mouseClick(view, Qt::LeftButton, {}, head);
        Pump();
        QTest::qWait(150);
        Pump();
        auto *page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
        ASSERT_NE(page, nullptr) << "the head opened no fan page";
        EXPECT_NEAR(page->GetCopy().m_Zugbedarf.GetValue(), changed ? 76.69 : 36.69, 0.005);
        Keep(app.Frame(), changed ? "fanpage_head_changed.png" : "fanpage_head.png");
        WeiterByTheKeys(page, view);
        ASSERT_EQ(view->ViewPage(), nullptr) << "Alt+W did not leave the page";
        EXPECT_TRUE(doc.IsCalculated());
        EXPECT_TRUE(doc.SKopf().AllConditionsMet());
    }
}

// The shipped gas boiler at "notwendiger Förderdruck" 60 Pa: P_Z 22,23 Pa against
// P_Ze = P_W + P_FV + P_B = 60 − 4,08 + 3 = 58,92 Pa, a lack of 36,69 Pa, which the
// catalogue's standard fan (127,1 Pa at its operating point) covers. Before any Strg+E the
// appliance's page is given 100 Pa (P_Ze 98,92, a lack of 76,69 Pa), or 100 and back to 60 in a
// second visit, each left by Alt+W; then "Eingabe" > "Rauchsauger..." by the keys. The page
// asks the lack of the input as it is now, its keys work (Alt+W), and the run it asks for ends
// covered by the fan: the pane reads met, and the paper's proof and the fan sheet's "benötigter
// Druck" read that lack.
TEST(FanPage, OpenedFromTheMenuOnAChangedInputItAsksAndCoversTheLackOfThatInput) {
    struct Case {
        const char *what;
        std::vector<const char *> visits;
        double pze, lack; // Pa, by hand
        const char *shot;
    };
    for (const Case &c : {Case{"100", {"100"}, 98.92, 76.69, "100"},
                          Case{"100 then 60 in two visits", {"100", "60"}, 58.92, 36.69, "100_60"}}) {
        SCOPED_TRACE(c.what);
        BoilerWithTheStandardFanAt60 boiler;
        ASSERT_NO_FATAL_FAILURE(boiler.Start());
        ProgramFolder &folder = boiler.folder;
        Program &app = *boiler.app;
        COrvalinDoc &doc = *app.Doc();
        COrvalinView *view = app.View();

        for (const char *value : c.visits)
            TypeRequiredDraught(doc, *view, value);
        ASSERT_FALSE(doc.IsCalculated());
        OpenTheFanPageByTheMenusKeys();
        auto *page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
        ASSERT_NE(page, nullptr) << "the menu opened no fan page";
        EXPECT_FALSE(view->MasterDialog() && view->MasterDialog()->isVisible());
        EXPECT_NEAR(page->GetCopy().m_Zugbedarf.GetValue(), c.lack, 0.005) << "the page asks another lack";
        Keep(app.Frame(), std::string("fanpage_menu_") + c.shot + ".png");
        WeiterByTheKeys(page, view);
        ASSERT_EQ(view->ViewPage(), nullptr) << "Alt+W did not leave the page";
        ASSERT_TRUE(doc.IsCalculated());
        EXPECT_EQ(doc.Sauger().m_Merker1, 0) << "the fan that delivers the lack went";
        const CErgebnis &full = *doc.SKopf().m_Ergebnisse.GetAt(0);
        EXPECT_NEAR(full.m_Pze, c.pze, 0.005);
        EXPECT_NEAR(full.m_Pz, c.pze, 0.005) << "the fan covers the lack";
        EXPECT_TRUE(doc.SKopf().AllConditionsMet());
        EXPECT_TRUE(PaneShowsMet(app));
        EXPECT_NEAR(doc.Sauger().m_Zugbedarf.GetValue(), c.lack, 0.005);
        Keep(app.Frame(), std::string("fanpage_menu_") + c.shot + "_taken.png");

        const std::string text =
            ExportPdf(app, folder.File("menu.pdf"), std::string("fanpage_menu_") + c.shot + "_pdf.png");
        EXPECT_NE(text.find("erfüllt alle Bedingungen"), std::string::npos) << text;
        EXPECT_EQ(text.find("erfüllt nicht alle Bedingungen"), std::string::npos) << text;
        EXPECT_NEAR(FigureAfter(text, "benötigter Druck"), c.lack, 0.005) << text;
    }
}

// The standard fan confirmed at "notwendiger Förderdruck" 60 Pa (a lack of 36,69 Pa, which its
// 127,1 Pa cover) no longer covers the input once the appliance's page is given 160 Pa:
// P_Ze = 160 − 4,08 + 3 = 158,92 Pa against P_Z 22,23 Pa, a lack of 136,69 Pa. The page opened
// from the menu asks that lack, and the fan it holds cannot deliver it. Left by "Weiter"
// (Alt+W), the page says so once, and the fan confirmed before goes with it: the project is
// calculated without a fan, the paper prints none (neither beside the sketch nor on a sheet of
// its own) and the measures offer "Rauchsauger" again. Left by "Abbruch" (Escape), nothing of
// the project changes, and the next Strg+E is the chimney's own again, with the same paper and
// the same offer.
TEST(FanPage, AFanConfirmedBeforeThatNoLongerCoversTheChangedInputNeverStays) {
    for (const bool weiter : {true, false}) {
        SCOPED_TRACE(weiter ? "Weiter" : "Abbruch");
        BoilerWithTheStandardFanAt60 boiler;
        ASSERT_NO_FATAL_FAILURE(boiler.Start());
        ProgramFolder &folder = boiler.folder;
        Program &app = *boiler.app;
        COrvalinDoc &doc = *app.Doc();
        COrvalinView *view = app.View();
        // the maker's name, as the sketch and the sheet print it (a list's entry names its
        // number behind a tab)
        std::string maker = doc.Sauger().m_Hersteller.GetValue().str();
        maker = maker.substr(0, maker.find('\t'));
        while (!maker.empty() && maker.back() == ' ')
            maker.pop_back();
        ASSERT_FALSE(maker.empty());

        TypeRequiredDraught(doc, *view, "160");
        ASSERT_FALSE(doc.IsCalculated());
        const std::vector<uint8_t> before = doc.StoreToBytes();
        OpenTheFanPageByTheMenusKeys();
        auto *page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
        ASSERT_NE(page, nullptr);
        EXPECT_NEAR(page->GetCopy().m_Zugbedarf.GetValue(), 136.69, 0.005);
        EXPECT_FALSE(page->GetCopy().CoversDraught());
        folder.recorder.boxes.clear();
        PressAndWait(QApplication::focusWidget(), weiter ? Qt::Key_W : Qt::Key_Escape,
                     weiter ? Qt::AltModifier : Qt::NoModifier);
        Pump();
        ASSERT_EQ(view->ViewPage(), nullptr);
        const auto told =
            std::count_if(folder.recorder.boxes.begin(), folder.recorder.boxes.end(),
                          [](const auto &b) { return b.text.Find("kann nicht eingesetzt") >= 0; });
        EXPECT_EQ(told, weiter ? 1 : 0) << "the user is told that the fan cannot be used";
        if (!weiter) {
            EXPECT_TRUE(doc.StoreToBytes() == before) << "\"Abbruch\" changed the project";
            EXPECT_FALSE(doc.IsCalculated());
            Press(view, Qt::Key_E, Qt::ControlModifier);
        }
        Keep(app.Frame(), weiter ? "fanpage_before_weiter.png" : "fanpage_before_abbruch.png");
        ASSERT_TRUE(doc.IsCalculated());
        EXPECT_EQ(doc.Sauger().m_Merker1, 1) << "the fan confirmed before stayed";
        EXPECT_FALSE(doc.SKopf().AllConditionsMet());
        const CErgebnis &full = *doc.SKopf().m_Ergebnisse.GetAt(0);
        EXPECT_NEAR(full.m_Pz, 22.23, 0.005) << "the chimney's own draught";
        EXPECT_NEAR(full.m_Pze, 158.92, 0.005);
        const std::string text =
            ExportPdf(app, folder.File("before.pdf"),
                      weiter ? "fanpage_before_weiter_pdf.png" : "fanpage_before_abbruch_pdf.png");
        EXPECT_NE(text.find("erfüllt nicht alle Bedingungen"), std::string::npos) << text;
        EXPECT_EQ(text.find("Kennwerte Rauchsauger"), std::string::npos) << text;
        EXPECT_EQ(text.find(maker), std::string::npos) << "the fan is printed: " << text;
        EXPECT_TRUE(ChooseTheFanMeasureSingle(app, false)) << "the fan measure is not offered again";
    }
}

// "notwendiger Förderdruck" 60 Pa: Strg+E fails, "Maßnahme" > "Rauchsauger" > "Lösung" shows
// the fan page, and "Zugbedarf" 500 Pa is typed, more than the fan delivers. Left by "Weiter"
// (Alt+W) or by Strg+S, the page says "kann nicht eingesetzt werden" and the fan never enters
// the project: the project is calculated without it, the sketch draws none, the file saved
// holds none and the paper prints none, and the measures offer "Rauchsauger" again.
TEST(FanPage, ARefusedFanNeverEntersASingleOccupancyProject) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "Strg+S" : "Weiter");
        ProgramFolder folder;
        Program app(folder, "Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(app.ok);
        COrvalinDoc &doc = *app.Doc();
        COrvalinView *view = app.View();
        ASSERT_NE(view, nullptr);
        doc.Waerme().GetAt(0)->m_Pw.SetValue(60.0);
        doc.Waerme().GetAt(0)->m_Pw.SetState(WS_EINGABE);
        doc.SetModifiedFlag(true);
        Press(view, Qt::Key_E, Qt::ControlModifier);
        ASSERT_TRUE(doc.IsCalculated());
        ASSERT_FALSE(doc.SKopf().AllConditionsMet());
        const CErgebnis own = *doc.SKopf().m_Ergebnisse.GetAt(0);
        ASSERT_EQ(doc.Sauger().m_Merker1, 1);

        // "Maßnahme": "Rauchsauger" offered, chosen, "&Lösung"; or only looked at, "Abbruch"
        auto measures = [&app](bool choose) {
            bool offered = false;
            OnNextModal<CDlgMassnahmeE>([&offered, choose](CDlgMassnahmeE *dlg) {
                auto *fan = dynamic_cast<QAbstractButton *>(GetDlgItem(dlg, 1496));
                offered = fan && fan->isEnabled();
                if (offered && choose)
                    QTest::mouseClick(fan, Qt::LeftButton);
                QTest::mouseClick(dynamic_cast<QAbstractButton *>(GetDlgItem(dlg, choose ? 1 : 2)),
                                  Qt::LeftButton);
            });
            EXPECT_TRUE(app.Menu(ID_MASSNAHMEN));
            Pump();
            return offered;
        };
        ASSERT_TRUE(measures(true)) << "the fan is not offered";
        auto *page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
        ASSERT_NE(page, nullptr);
        ASSERT_NE(FanPageField(*view), nullptr);
        QWidget *field = TypeRequirement(page, "500");
        ASSERT_NE(field, nullptr);
        const std::string maker = page->GetCopy().m_Hersteller.GetValue().str();
        ASSERT_FALSE(maker.empty());
        folder.recorder.boxes.clear();
        if (save)
            Press(field, Qt::Key_S, Qt::ControlModifier);
        else
            PressAndWait(field, Qt::Key_W, Qt::AltModifier);
        Pump();
        EXPECT_EQ(view->ViewPage(), nullptr);
        EXPECT_TRUE(std::any_of(folder.recorder.boxes.begin(), folder.recorder.boxes.end(),
                                [](const auto &b) { return b.text.Find("kann nicht eingesetzt") >= 0; }))
            << "the page does not say that the fan cannot be used";
        Keep(app.Frame(), save ? "fanpage_refused_saved.png" : "fanpage_refused_weiter.png");
        EXPECT_EQ(doc.Sauger().m_Merker1, 1) << "the refused fan entered the project";
        EXPECT_NE(doc.Sauger().m_Zugbedarf.GetValue(), 500.0);
        // calculated again without the fan: the chimney's own verdict
        EXPECT_TRUE(doc.IsCalculated());
        EXPECT_FALSE(doc.SKopf().AllConditionsMet());
        EXPECT_NEAR(doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pz, own.m_Pz, 1e-9);
        EXPECT_NEAR(doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pze, own.m_Pze, 1e-9);
        if (!save)
            Press(view, Qt::Key_S, Qt::ControlModifier);
        {
            COrvalinDoc saved;
            ASSERT_TRUE(saved.OnOpenDocument(app.path.c_str()));
            EXPECT_EQ(saved.Sauger().m_Merker1, 1) << "the file holds the refused fan";
            EXPECT_NE(saved.Sauger().m_Zugbedarf.GetValue(), 500.0);
        }
        const std::string text =
            ExportPdf(app, folder.File("refused.pdf"),
                      save ? "fanpage_refused_saved_pdf.png" : "fanpage_refused_pdf.png");
        EXPECT_NE(text.find("erfüllt nicht alle Bedingungen"), std::string::npos) << text;
        EXPECT_EQ(text.find("Kennwerte Rauchsauger"), std::string::npos) << text;
        EXPECT_EQ(text.find(maker), std::string::npos) << "the fan is printed: " << text;
        EXPECT_TRUE(measures(false)) << "the fan measure is no longer offered";
    }
}

// The shipped shared chimney with its first section narrowed starves its appliances; Strg+E
// fails. "Maßnahme" > "Rauchsauger" > "Lösung" calculates with every appliance held at its flow
// and shows the fan page, whose requirement is the largest lack of draught of any appliance in
// any case; "Weiter" (Enter) confirms the fan the page proposes. At Ø 0,05 m no fan of the
// tables makes up the lack: the page says so, neither the screen nor the paper reads "erfüllt",
// and the note that the fan makes the installation work is left out. At Ø 0,08 m the proposed
// fan delivers it and the run's verdict stands, with that note. The fan sheet prints the
// requirement. Typed on the chimney's page (Strg+T, "Weiter" to its geometry, 0,05, Return)
// the diameter is the whole chimney's: its lack is beyond every fan and beyond what the page
// takes, and nothing reads "erfüllt" while the page is open, nor once "Abbruch" has left it.
TEST(FanPage, ASharedChimneysFanCountsOnlyWhenItDeliversTheLargestLackOfDraught) {
    struct Case {
        double d; // first section, m
        bool covers;
        bool keys; // typed on the chimney's page, else set on the section
    };
    for (const Case c : {Case{0.05, false, false}, Case{0.08, true, false}, Case{0.05, false, true}}) {
        SCOPED_TRACE(c.keys ? "typed" : "set");
        SCOPED_TRACE(c.d);
        ProgramFolder folder;
        Program app(folder, "Mehrfachbelegung-3-Feuerstaetten.ov3");
        ASSERT_TRUE(app.ok);
        COrvalinDoc &doc = *app.Doc();
        COrvalinView *view = app.View();
        ASSERT_NE(view, nullptr);
        if (c.keys) {
            QWidget *geometry = nullptr;
            ASSERT_NO_FATAL_FAILURE(OpenTheChimneysGeometry(*view, geometry));
            TypeInto(geometry, doc.Schorn().GetAt(0)->m_Dh.GetControlId(), "0,05");
            PressAndWait(QApplication::focusWidget(), Qt::Key_Return);
            PressAndWait(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
            for (const auto &section : doc.Schorn())
                EXPECT_DOUBLE_EQ(section->m_Dh.GetValue(), 0.05);
        } else {
            doc.Schorn().GetAt(0)->SetCrossSection(c.d, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
            doc.SetModifiedFlag(true);
            Press(view, Qt::Key_E, Qt::ControlModifier);
        }
        ASSERT_TRUE(doc.IsCalculated());
        ASSERT_FALSE(doc.SKopf().AllConditionsMet());

        bool offered = false;
        ASSERT_TRUE(ChooseTheFanMeasure(app, offered));
        ASSERT_TRUE(offered) << "the fan is not offered";
        auto *page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
        ASSERT_NE(page, nullptr) << "a run with the fan measure shows the fan";
        ASSERT_TRUE(doc.IsCalculated());
        // the requirement: the largest lack of draught the run's appliances list
        const double lack = orvtest::LargestLackOfDraught(doc);
        ASSERT_GT(lack, 10.0);
        const double requirement = page->GetCopy().m_Zugbedarf.GetValue();
        EXPECT_NEAR(requirement, lack, 0.006) << "the page asks for the largest lack";
        // While the page is open the run with fans stands only beside a fan that delivers:
        // the fan it proposes at 0,08 m, with every case solved; at 0,05 m none of them is
        // solved, and neither the head, the pane nor the document's query reads met.
        EXPECT_EQ(page->GetCopy().CoversDraught(), c.covers);
        const bool runMet = doc.SKopf().AllConditionsMet() != 0;
        EXPECT_EQ(runMet, c.covers) << "while the page is open";
        EXPECT_EQ(doc.EveryCaseSolvedMF(), c.covers) << "while the page is open";
        EXPECT_EQ(doc.QueryDocInfo(DI_MF_CONDITIONS_MET, {}, nullptr).AsInt() != 0, c.covers)
            << "while the page is open";
        EXPECT_EQ(PaneShowsMet(app), c.covers) << "while the page is open";
        if (c.covers) {
            // a requirement typed beyond the fan's curve holds the run's verdict back; typed
            // back to the lack, the fan delivers it and the verdict stands again (a value typed
            // marks every result not current until the page is left: the head reads not met)
            ASSERT_NE(TypeRequirement(page, "500"), nullptr);
            EXPECT_EQ(doc.QueryDocInfo(DI_MF_CONDITIONS_MET, {}, nullptr).AsInt(), 0) << "500 Pa typed";
            EXPECT_FALSE(PaneShowsMet(app)) << "500 Pa typed";
            ASSERT_NE(TypeRequirement(page, QByteArray::number(requirement, 'f', 2).constData()), nullptr);
            EXPECT_NE(doc.QueryDocInfo(DI_MF_CONDITIONS_MET, {}, nullptr).AsInt(), 0) << "the lack typed";
            EXPECT_TRUE(PaneShowsMet(app)) << "the lack typed";
        }
        const std::string shot = c.keys     ? "fanpage_shared_typed"
                                 : c.covers ? "fanpage_shared_covered"
                                            : "fanpage_shared_short";
        Keep(app.Frame(), shot + "_page.png");

        QWidget *field = FanPageField(*view);
        ASSERT_NE(field, nullptr);
        if (c.keys) {
            // "Abbruch": the fan was never entered, so it goes and the chimney is calculated
            // alone again
            Press(field, Qt::Key_Escape);
            Pump();
            EXPECT_EQ(view->ViewPage(), nullptr);
            EXPECT_TRUE(doc.IsCalculated());
            EXPECT_EQ(doc.Sauger().m_Merker1, 1);
            EXPECT_FALSE(doc.SKopf().AllConditionsMet());
            EXPECT_EQ(doc.QueryDocInfo(DI_MF_CONDITIONS_MET, {}, nullptr).AsInt(), 0);
            EXPECT_FALSE(PaneShowsMet(app));
            Keep(app.Frame(), shot + "_left.png");
            continue;
        }
        folder.recorder.boxes.clear();
        Press(field, Qt::Key_Return);
        Pump();
        const bool refused =
            std::any_of(folder.recorder.boxes.begin(), folder.recorder.boxes.end(),
                        [](const auto &b) { return b.text.Find("kann nicht eingesetzt") >= 0; });
        EXPECT_EQ(refused, !c.covers) << "the page says whether the fan can be used";
        EXPECT_EQ(view->ViewPage(), nullptr);
        EXPECT_TRUE(doc.IsCalculated());
        EXPECT_EQ(doc.Sauger().m_Merker1, 0) << "the fan stays in use";
        const bool met = c.covers && runMet;
        EXPECT_EQ(doc.SKopf().AllConditionsMet() != 0, met);
        EXPECT_EQ(doc.QueryDocInfo(DI_MF_CONDITIONS_MET, {}, nullptr).AsInt() != 0, met);
        Keep(app.Frame(), shot + "_taken.png");

        const std::string text = ExportPdf(app, folder.File("rauchsauger-mf.pdf"), shot + ".png");
        EXPECT_EQ(text.find("sind alle erfüllt") != std::string::npos, met) << text;
        if (!c.covers) {
            EXPECT_NE(text.find("NICHT erfüllt"), std::string::npos) << text;
        }
        // the note that the fan makes the installation work stands only beside a fan that does
        EXPECT_EQ(text.find("Nach Herstellerangaben ist bei Einbau eines Rauchsaugers") != std::string::npos,
                  c.covers)
            << text;
        // the fan sheet: "benötigter Druck" with the requirement
        const std::size_t at = text.find("benötigter Druck");
        ASSERT_NE(at, std::string::npos) << text;
        const std::string row = text.substr(at, text.find('\n', at) - at);
        std::string number;
        for (char ch : row.substr(std::string("benötigter Druck").size()))
            if ((ch >= '0' && ch <= '9') || ch == '.' || ch == ',')
                number += ch == ',' ? '.' : ch;
            else if (!number.empty())
                break;
        ASSERT_FALSE(number.empty()) << row;
        EXPECT_NEAR(std::stod(number), requirement, 0.006) << row;
    }
}

// At 1024 x 768 the fan page lies whole in the view beside the result pane, its prompt line
// included: the shared chimney at Ø 0,05 m lacks more than the "Zugbedarf" field takes
// (0..1000 Pa), and "Weiter" (Alt+W) marks the field and says why on a line the user sees.
TEST(FanPage, TheWholePageWithItsPromptLineIsShownAt1024x768) {
    const orvtest::ScreenSizeScope screen(QSize(1024, 768));
    ProgramFolder folder;
    Program app(folder, "Mehrfachbelegung-3-Feuerstaetten.ov3");
    ASSERT_TRUE(app.ok);
    app.Frame()->resize(1024, 768);
    Pump();
    COrvalinDoc &doc = *app.Doc();
    COrvalinView *view = app.View();
    ASSERT_NE(view, nullptr);
    for (const auto &section : doc.Schorn())
        section->SetCrossSection(0.05, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
    doc.SetModifiedFlag(true);
    Press(view, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(doc.IsCalculated());
    bool offered = false;
    ASSERT_TRUE(ChooseTheFanMeasure(app, offered));
    ASSERT_TRUE(offered) << "the fan is not offered";
    auto *page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->GetCopy().m_Zugbedarf.GetValue(), 1000.0);
    CPromptMessage *prompt = page->GetPrompt();
    ASSERT_NE(prompt, nullptr) << "the page has no prompt line of its own";

    PressAndWait(FanPageField(*view), Qt::Key_W, Qt::AltModifier);
    Keep(app.Frame(), "fanpage_1024x768_beyond_range.png");
    ASSERT_EQ(view->ViewPage(), page) << "a value beyond its range is not taken";
    EXPECT_EQ(prompt->GetKind(), 1);
    EXPECT_NE(prompt->GetText().Find("1000"), -1)
        << "the prompt line gives no reason: " << prompt->GetText().str();
    EXPECT_TRUE(prompt->isVisible());
    const QRect pageAt(page->mapTo(view, QPoint(0, 0)), page->size());
    EXPECT_TRUE(view->rect().contains(pageAt))
        << "the page at " << pageAt.x() << "," << pageAt.y() << " " << pageAt.width() << " x "
        << pageAt.height() << " in " << view->width() << " x " << view->height();
    for (int id : {0, 1007, 1, int(ID_HELP_BUTTON), 2}) {
        SCOPED_TRACE(id);
        QWidget *w = id ? GetDlgItem(page, id) : prompt;
        ASSERT_NE(w, nullptr);
        const QRect at(w->mapTo(view, QPoint(0, 0)), w->size());
        EXPECT_TRUE(view->rect().contains(at))
            << at.x() << "," << at.y() << " " << at.width() << " x " << at.height() << " in " << view->width()
            << " x " << view->height();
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
        orvtest::GiveEveryValve(doc, 20.0, 0.1);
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

} // namespace FanPageTest

namespace FanPageTest {

namespace {

// The text after label on the last line that starts with it before anchor, trimmed ("" when
// none).
std::string LineBefore(const std::string &text, const std::string &anchor, const std::string &label) {
    const std::size_t until = text.find(anchor);
    if (until == std::string::npos)
        return {};
    const std::size_t line = text.rfind("\n" + label, until);
    if (line == std::string::npos)
        return {};
    const std::size_t at = line + 1;
    std::string rest = text.substr(at + label.size(), text.find('\n', at) - at - label.size());
    const std::size_t first = rest.find_first_not_of(" :\t");
    if (first == std::string::npos)
        return {};
    rest = rest.substr(first);
    while (!rest.empty() && rest.back() == ' ')
        rest.pop_back();
    return rest;
}

// What the user sees of the fan page and of the run after its "Weiter".
struct SharedFanWalk {
    double asked = -1.0;           // "Zugbedarf"
    std::string type, recommended; // "Typ", "empfohlen"
    bool refused = false;          // "Gewählter Rauchsauger kann nicht eingesetzt werden."
    bool met = false;
    std::string sheetType;    // the PDF's fan sheet: "Typ"
    double sheetAsked = -1.0; // and "benötigter Druck"
};

enum class SharedChange { Valve400, Narrowed, Demand, Valve400Withdrawn };

} // namespace

// The shipped shared chimney as a flue-gas/exhaust-air system, every valve ζ 2 and Ø 0,1 m:
// Strg+E shows the fan page asking 7,8 Pa with the catalogue's standard fan, and Alt+W
// confirms it. Then section 1's valve at ζ 400, the lowest section narrowed to Ø 0,08 m, the
// "Förderdruck" of the appliance Strg+W opens typed as 40 or 200 on its page instead of 5 (the
// fan holds the flows, so its lack grows by what its demand rose by: 160 Pa from 40 to 200, and
// at 200 no fan of the list delivers it), or ζ 400 calculated (the page asks 668,99 Pa), its
// page left by Escape, and ζ 2 again. "Eingabe" > "Rauchsauger..." by the
// keys before any Strg+E shows what the page of Strg+E shows: the same "Zugbedarf", "Typ" and
// "empfohlen"; Escape leaves the project byte for byte; Alt+W says the same about the fan,
// and the run it asks for ends with the same verdict and the same fan sheet on paper ("Typ",
// "benötigter Druck").
TEST(FanPage, ASharedChimneysPageOpenedBeforeTheRunShowsTheInputAsItIsNow) {
    struct Case {
        const char *what;
        SharedChange change;
        const char *shot;
        const char *pw = nullptr;   // "Förderdruck" typed (SharedChange::Demand)
        double asked = 0.0;         // by hand, 0: none worked out
        bool beyondTheList = false; // no fan of the list delivers what the page asks
    };
    const Case cases[] = {
        {"ζ 400", SharedChange::Valve400, "zeta400", nullptr, 668.99},
        {"Ø 0,08 m", SharedChange::Narrowed, "d008"},
        {"Förderdruck 40", SharedChange::Demand, "pw40", "40"},
        {"Förderdruck 200", SharedChange::Demand, "pw200", "200", 0.0, true},
        {"ζ 2, 400 tried and withdrawn", SharedChange::Valve400Withdrawn, "zeta2_400_2", nullptr, 7.8},
    };
    std::map<std::string, double> askedAt; // by the "Förderdruck" typed
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SharedFanWalk walked[2];
        for (const bool menu : {false, true}) {
            SCOPED_TRACE(menu ? "the menu's page before Strg+E" : "Strg+E first");
            const std::string shot = std::string("fanpage_shared_") + c.shot + (menu ? "_menu" : "_run");
            ProgramFolder folder;
            // the maker tables' notice accepted before
            theApp.WriteProfileInt("WRZ", "Haftung", 1);
            Program app(folder, "Mehrfachbelegung-3-Feuerstaetten.ov3");
            ASSERT_TRUE(app.ok);
            COrvalinDoc &doc = *app.Doc();
            COrvalinView *view = app.View();
            ASSERT_NE(view, nullptr);
            orvtest::GiveEveryValve(doc, 2.0, 0.1);
            doc.SetModifiedFlag(true);
            Press(view, Qt::Key_E, Qt::ControlModifier);
            ASSERT_TRUE(doc.IsCalculated());
            auto *page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
            ASSERT_NE(page, nullptr) << "the run with fans shows no fan page";
            ASSERT_NEAR(page->GetCopy().m_Zugbedarf.GetValue(), 7.8, 0.005);
            const std::string standard = page->GetCopy().m_Typ.GetValue().str();
            ASSERT_NE(standard.find("Standardkennlinie"), std::string::npos) << standard;
            PressAndWait(FanPageField(*view), Qt::Key_W, Qt::AltModifier);
            ASSERT_EQ(view->ViewPage(), nullptr);
            ASSERT_TRUE(doc.IsCalculated());

            CSchorn *lowest = nullptr;
            for (const auto &s : doc.Schorn())
                if (s->GetId1() == 1)
                    lowest = s.get();
            ASSERT_NE(lowest, nullptr);
            switch (c.change) {
            case SharedChange::Valve400:
                lowest->m_AbluftVentile.m_Zeta1.SetValue(400.0);
                doc.SetModifiedFlag(true);
                break;
            case SharedChange::Narrowed:
                lowest->SetCrossSection(0.08, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
                doc.SetModifiedFlag(true);
                break;
            case SharedChange::Demand:
                // typed on the appliance's page, which stays open on the next page: the menu
                // and Strg+E take the pages over
                TypeRequiredDraught(doc, *view, c.pw);
                break;
            case SharedChange::Valve400Withdrawn:
                lowest->m_AbluftVentile.m_Zeta1.SetValue(400.0);
                doc.SetModifiedFlag(true);
                Press(view, Qt::Key_E, Qt::ControlModifier);
                ASSERT_NE(view->ViewPage(), nullptr);
                ASSERT_NEAR(
                    dynamic_cast<orvui::CDlgSauger *>(view->ViewPage())->GetCopy().m_Zugbedarf.GetValue(),
                    668.99, 0.005);
                Press(FanPageField(*view), Qt::Key_Escape);
                Pump();
                ASSERT_EQ(view->ViewPage(), nullptr);
                lowest->m_AbluftVentile.m_Zeta1.SetValue(2.0);
                doc.SetModifiedFlag(true);
                break;
            }
            if (menu) {
                OpenTheFanPageByTheMenusKeys();
                ASSERT_NE(dynamic_cast<orvui::CDlgSauger *>(view->ViewPage()), nullptr);
                ASSERT_FALSE(doc.IsCalculated());
                // the input pages are taken over now: what the project holds with the page open
                const std::vector<uint8_t> before = doc.StoreToBytes();
                PressAndWait(QApplication::focusWidget(), Qt::Key_Escape);
                ASSERT_EQ(view->ViewPage(), nullptr);
                EXPECT_FALSE(doc.IsCalculated());
                EXPECT_TRUE(doc.StoreToBytes() == before) << "\"Abbruch\" changed the project";
                OpenTheFanPageByTheMenusKeys();
                EXPECT_TRUE(doc.StoreToBytes() == before) << "opening the page changed the project";
            } else {
                PressAndWait(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
                ASSERT_TRUE(doc.IsCalculated());
            }
            page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
            ASSERT_NE(page, nullptr) << "no fan page";
            if (c.change == SharedChange::Demand) {
                EXPECT_DOUBLE_EQ(doc.Waerme().GetAt(doc.GetAktWrz())->m_Pw.GetValue(), std::stod(c.pw))
                    << "the typed \"Förderdruck\" was not taken over";
            }
            SharedFanWalk &w = walked[menu ? 1 : 0];
            w.asked = page->GetCopy().m_Zugbedarf.GetValue();
            w.type = page->GetCopy().m_Typ.GetValue().str();
            w.recommended = GetWindowText(GetDlgItem(page, 1541)).str();
            Keep(app.Frame(), shot + "_page.png");
            folder.recorder.boxes.clear();
            WeiterByTheKeys(page, view);
            Pump();
            ASSERT_EQ(view->ViewPage(), nullptr) << "Alt+W did not leave the page";
            ASSERT_TRUE(doc.IsCalculated());
            w.refused = std::any_of(folder.recorder.boxes.begin(), folder.recorder.boxes.end(),
                                    [](const auto &b) { return b.text.Find("kann nicht eingesetzt") >= 0; });
            w.met = doc.SKopf().AllConditionsMet() != 0;
            EXPECT_EQ(doc.QueryDocInfo(DI_MF_CONDITIONS_MET, {}, nullptr).AsInt() != 0, w.met);
            EXPECT_EQ(doc.EveryCaseSolvedMF(), !w.refused)
                << "the verdict counts on a fan said to be unusable";
            Keep(app.Frame(), shot + "_taken.png");
            const std::string text = ExportPdf(app, folder.File("fan.pdf"), shot + "_pdf.png");
            // the fan sheet names the fan in its first part, its figures follow
            w.sheetType = LineBefore(text, "Kennwerte Rauchsauger", "Typ");
            w.sheetAsked = FigureAfter(text, "benötigter Druck");
            EXPECT_FALSE(w.sheetType.empty()) << "the fan sheet names no fan: " << text;
            EXPECT_NEAR(w.sheetAsked, w.asked, 0.005) << text;
        }
        const SharedFanWalk &run = walked[0], &menu = walked[1];
        EXPECT_NEAR(menu.asked, run.asked, 0.005) << "the page's \"Zugbedarf\"";
        EXPECT_EQ(menu.type, run.type) << "the page's \"Typ\"";
        EXPECT_EQ(menu.recommended, run.recommended) << "the page's \"empfohlen\"";
        EXPECT_EQ(menu.refused, run.refused);
        EXPECT_EQ(menu.met, run.met);
        EXPECT_EQ(menu.sheetType, run.sheetType) << "the fan sheet's \"Typ\"";
        EXPECT_NEAR(menu.sheetAsked, run.sheetAsked, 0.005) << "the fan sheet's \"benötigter Druck\"";
        if (c.asked > 0.0) {
            EXPECT_NEAR(menu.asked, c.asked, 0.005);
        }
        if (c.pw) {
            askedAt[c.pw] = menu.asked;
        }
        if (c.beyondTheList) {
            EXPECT_TRUE(menu.refused) << "a fan of the list delivers " << menu.asked << " Pa";
            EXPECT_FALSE(menu.met);
        }
    }
    EXPECT_NEAR(askedAt["200"] - askedAt["40"], 160.0, 0.011) << "the lack moves with the demand";
}

namespace {

// "Ø" of the chimney typed as the user does: Strg+T opens the first section at its
// construction, Alt+W ("Weiter") leads to its geometry, the text replaces the field's, Tab and
// Alt+W leave it for the next page (which stays open); the offer to give every section the
// same cross-section is answered "Ja".
void TypeTheChimneysDiameter(COrvalinDoc &doc, COrvalinView &view, const char *text) {
    QWidget *geometry = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheChimneysGeometry(view, geometry));
    TypeInto(geometry, doc.Schorn().GetAt(0)->m_Dh.GetControlId(), text);
    PressAndWait(QApplication::focusWidget(), Qt::Key_Tab);
    PressAndWait(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
}

} // namespace

// The shipped shared chimney typed to Ø 0,1 m fails at Strg+E; "Maßnahmen" > "Rauchsauger" >
// "Lösung" runs it with fans and shows the fan page, whose fan Alt+W confirms: "erfüllt". Then
// Ø 0,11 m typed and Strg+S. "Eingabe" > "Rauchsauger..." before Strg+E: the catalogue's fan
// counts for the run it was chosen for only, so the run the page's "Weiter" starts has no fan,
// and the page asks nothing of one; Escape starts no run, and Strg+S writes the file as it was
// byte for byte. Opened again and left by Alt+W, the page leads to that run: the chimney
// alone, "nicht erfüllt", and no fan page after it.
TEST(FanPage, TheCataloguesFanOfASharedChimneyLeavesTheProjectAsItWasWhenItsPageIsLeftBeforeTheRun) {
    ProgramFolder folder;
    // the maker tables' notice accepted before
    theApp.WriteProfileInt("WRZ", "Haftung", 1);
    Program app(folder, "Mehrfachbelegung-3-Feuerstaetten.ov3");
    ASSERT_TRUE(app.ok);
    COrvalinDoc &doc = *app.Doc();
    COrvalinView *view = app.View();
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeTheChimneysDiameter(doc, *view, "0,1"));
    // Strg+E takes the open pages over first
    PressAndWait(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    for (const auto &section : doc.Schorn())
        ASSERT_DOUBLE_EQ(section->m_Dh.GetValue(), 0.1);
    ASSERT_TRUE(doc.IsCalculated());
    ASSERT_FALSE(doc.SKopf().AllConditionsMet());
    bool offered = false;
    ASSERT_TRUE(ChooseTheFanMeasure(app, offered));
    ASSERT_TRUE(offered) << "the fan is not offered";
    auto *page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
    ASSERT_NE(page, nullptr) << "the run with the catalogue's fan shows no fan page";
    ASSERT_GT(page->GetCopy().m_Zugbedarf.GetValue(), 10.0);
    ASSERT_TRUE(page->GetCopy().CoversDraught()) << "the page proposes no fan that delivers";
    PressAndWait(FanPageField(*view), Qt::Key_W, Qt::AltModifier);
    ASSERT_EQ(view->ViewPage(), nullptr);
    ASSERT_TRUE(doc.IsCalculated());
    ASSERT_TRUE(PaneShowsMet(app)) << "the catalogue's fan does not cover the lack";

    ASSERT_NO_FATAL_FAILURE(TypeTheChimneysDiameter(doc, *view, "0,11"));
    PressAndWait(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    for (const auto &section : doc.Schorn())
        ASSERT_DOUBLE_EQ(section->m_Dh.GetValue(), 0.11);
    ASSERT_FALSE(doc.IsCalculated());
    ASSERT_FALSE(doc.IsModified());
    const std::vector<uint8_t> saved = orvtest::ReadBytes(app.path);

    // the keys where the user finds them after saving: in the main window
    app.Frame()->activateWindow();
    QApplication::setActiveWindow(app.Frame());
    view->setFocus(Qt::ActiveWindowFocusReason);
    Pump();
    OpenTheFanPageByTheMenusKeys();
    page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
    ASSERT_NE(page, nullptr) << "the menu opened no fan page";
    EXPECT_EQ(page->GetCopy().m_Zugbedarf.GetValue(), 0.0) << "the lack of a run without fans";
    Keep(app.Frame(), "fanpage_catalogue_menu_page.png");
    PressAndWait(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(view->ViewPage(), nullptr);
    EXPECT_FALSE(doc.IsCalculated()) << "Escape started a run";
    EXPECT_FALSE(doc.IsModified()) << "Escape changed the project";
    Keep(app.Frame(), "fanpage_catalogue_menu_left.png");
    Press(view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(orvtest::ReadBytes(app.path) == saved) << "the file changed";

    OpenTheFanPageByTheMenusKeys();
    page = dynamic_cast<orvui::CDlgSauger *>(view->ViewPage());
    ASSERT_NE(page, nullptr);
    WeiterByTheKeys(page, view);
    Pump();
    EXPECT_EQ(view->ViewPage(), nullptr) << "a fan page after the run without fans";
    ASSERT_TRUE(doc.IsCalculated());
    EXPECT_EQ(doc.Sauger().m_Merker1, 1) << "the run worked with a fan";
    EXPECT_FALSE(doc.SKopf().AllConditionsMet());
    EXPECT_EQ(doc.QueryDocInfo(DI_MF_CONDITIONS_MET, {}, nullptr).AsInt(), 0);
    Keep(app.Frame(), "fanpage_catalogue_menu_weiter.png");
}

} // namespace FanPageTest
