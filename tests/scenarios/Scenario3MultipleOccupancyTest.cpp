// A shared chimney begun from the start dialog and entered through the input window as a user
// does it: two floors of two gas appliances each, one of them burning with a fan; calculated
// after the last page; the measures sheet of the shared chimney chooses the cross-section
// optimisation, which runs from the size the user picks; a candidate chosen from the table sizes
// every section of the chimney. Every window is kept among the artefacts.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <filesystem>
#include <functional>
#include <set>
#include <typeinfo>

#include "ScenarioSupport.h"
#include "app/CBStatusMFWindow.h"
#include "app/CDlgOpen.h"
#include "app/CMainFrame.h"
#include "app/COrvalinShell.h"
#include "app/COrvalinView.h"
#include "app/CSplitterFrame.h"
#include "app/CStandardToolBar.h"
#include "components/CSchorn.h"
#include "document/COrvalinDoc.h"
#include "document/CStartRequest.h"
#include "pages/CPInitBeleg.h"
#include "platform/ui/UiHooks.h"
#include "results/CDlgOptiQuerschnitt.h"
#include "results/CDlgQTab.h"
#include "results/CLBQtabStd.h"
#include "results/CPgeMsn_P.h"
#include "results/CShtMassnahme_MF.h"
#include "settings/AppGlobals.h"
#include "settings/COrvalinApp.h"
#include "settings/ProgramFolders.h"
#include "support/QtTestApp.h"
#include "support/TestSupport.h"
#include "uilib/COrvMasterDLG.h"
#include "uilib/COrvPage.h"
#include "uilib/VrqMessages.h"

namespace Scenario3MultipleOccupancyTest {

namespace {

using orvtest::Focus;
using orvtest::Pump;
using scen::Answer;
using scen::Click;
using scen::Ctrl;
using scen::KeepAs;
using scen::Pick;
using ProgramFolder = scen::ProgramFolder;

// Types a number into a field over what stands there, then leaves the field with Tab.
void Type(QWidget *dialog, int id, const char *text) {
    auto *edit = dynamic_cast<QLineEdit *>(Ctrl(dialog, id));
    ASSERT_NE(edit, nullptr) << id;
    Focus(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    QTest::keyClick(edit, Qt::Key_Tab);
    Pump();
}

} // namespace

namespace {

// The program started with its start dialog answered as a user begins a shared chimney: a new
// installation of multiple occupancy.
struct NewMultipleOccupancy {
    NewMultipleOccupancy() : shell(CStartRequest{}) {
        shell.m_bShowSplash = false;
        shell.m_bInstallUiHooks = false;
        Answer<CDlgOpen> start([](CDlgOpen &dlg) {
            QTest::mouseClick(dlg.m_pRadio[0], Qt::LeftButton);
            QTest::mouseClick(dlg.m_pOccupancy[1], Qt::LeftButton);
            KeepAs(dlg, "scenario3_start_dialog.png");
            QTest::mouseClick(dynamic_cast<QPushButton *>(GetDlgItem(&dlg, 1)), Qt::LeftButton);
        });
        ok = shell.InitInstance();
        started = start.shown;
        main = shell.MainFrame();
        main->showNormal();
        main->resize(1024, 768);
        QApplication::setActiveWindow(main);
        Pump();
    }
    ~NewMultipleOccupancy() { shell.ExitInstance(); }
    COrvalinDoc &Doc() const { return *main->GetDocuments().front(); }
    COrvalinView &View() const {
        return *dynamic_cast<CSplitterFrame *>(main->MdiArea()->subWindowList().value(0))->View();
    }
    QAction *MenuAction(int id) const {
        for (QAction *top : main->menuBar()->actions())
            if (top->menu())
                for (QAction *a : top->menu()->actions())
                    if (!a->isSeparator() && a->data().toInt() == id)
                        return a;
        return nullptr;
    }

    ProgramFolder folder;
    COrvalinShell shell;
    CMainFrame *main = nullptr;
    bool ok = false;
    int started = 0;
};

// What the user types on the page the master dialog shows, by the page and the component.
void FillIn(orvui::COrvDialog *page, const QString &component, bool upper) {
    if (auto *beleg = dynamic_cast<orvui::CPInitBeleg *>(page)) {
        // two floors, two appliances on each
        for (int r = 0; r < beleg->GetList()->count(); ++r)
            Pick(beleg->GetList()->Row(r), 1216, "2");
        return;
    }
    const std::string kind = typeid(*page).name();
    if (kind.find("CDlgWaermeM") != std::string::npos) {
        // the appliance on the upper floor's second place burns with a fan
        const bool fan = component.contains("(2.2)");
        Pick(page, 123, fan ? "Erdgas mit Gebläse" : "Erdgas ohne Gebläse");
        Pick(page, 1215, fan ? "Spezialkessel" : "Gasheizkessel");
        Type(page, 109, "2024");
        Type(page, 1035, "18");
        Type(page, 112, "130");
        Type(page, 113, "5");
        Click(page, 128); // part load
        Type(page, 124, "9");
        Type(page, 116, "110");
        Type(page, 117, "3");
        Type(page, 120, "0.08");
    } else if (kind.find("CDlgBauart") != std::string::npos) {
        Pick(page, 1083,
             component.startsWith("Verbindungsst") ? "Stahl einwandig (Edelstahl 1 mm)"
                                                   : "Stahl doppelwandig, 25 mm Mineralwolle");
    } else if (kind.find("CDlgGeomet_V") != std::string::npos) {
        // the floor's height; above the upper floor the chimney rises to the roof
        const char *height = upper ? "6" : "3";
        Type(page, 1036, height);
        Type(page, 1037, height);
        Type(page, 1039, "0.2");
    } else if (kind.find("CDlgGeomet") != std::string::npos) {
        Type(page, 1036, "1");
        Type(page, 1037, "0.5");
        Type(page, 1039, "0.13");
    }
}

} // namespace

TEST(Scenario3, FourAppliancesOnTwoFloorsFromTheWizardAreCalculatedMeasuredAndOptimised) {
    NewMultipleOccupancy s;
    ASSERT_TRUE(s.ok);
    ASSERT_EQ(s.started, 1);
    COrvalinDoc &doc = s.Doc();
    ASSERT_EQ(doc.IsMehrfach(), 1);
    COrvalinView &view = s.View();
    CRecordingUiHooks &ui = s.folder.recorder;

    // the input window through its menu key; "Weiter" leads through the wizard's pages and then
    // every page of every component; after the last the project is calculated
    QTest::keyClick(s.main, Qt::Key_A, Qt::ControlModifier);
    Pump();
    COrvMasterDLG *master = view.MasterDialog();
    ASSERT_NE(master, nullptr);
    ASSERT_TRUE(master->isVisible());
    std::set<std::string> kinds;
    QStringList appliances;
    bool upper = false;
    for (int pages = 0; pages < 80 && master->isVisible(); ++pages) {
        ASSERT_FALSE(master->Pages().empty());
        orvui::COrvDialog *page = master->Pages()[static_cast<size_t>(master->CurrentPage())];
        const QString component =
            master->CurrentObjectItem() ? master->CurrentObjectItem()->text(0) : QString();
        if (component.contains("(2."))
            upper = true;
        FillIn(page, component, upper);
        const std::string kind = typeid(*page).name();
        if (kind.find("CDlgWaermeM") != std::string::npos)
            appliances << component;
        if (kinds.insert(kind).second)
            KeepAs(*master, ("scenario3_page_" + std::to_string(kinds.size()) + ".png").c_str());
        const size_t boxes = ui.boxes.size();
        Click(master, 1);
        // only the calculation at the end asks something: the mixed burners
        for (size_t b = boxes; b < ui.boxes.size(); ++b)
            EXPECT_NE(ui.boxes[b].text.Find("Brenner mit Gebläse oder Brenner ohne Gebläse"), -1)
                << ui.boxes[b].text.c_str();
    }
    ASSERT_FALSE(master->isVisible()) << "the pages do not come to an end";
    EXPECT_EQ(appliances, QStringList({"Feuerstätte (1.1)", "Feuerstätte (1.2)", "Feuerstätte (2.1)",
                                       "Feuerstätte (2.2)"}));

    // the project as the pages left it: two floors of two appliances on cascades of three
    // connecting pieces each, a chimney section per floor, one burner with a fan
    EXPECT_EQ(doc.AufBauE().m_AnzBelegungen.GetValue(), 2);
    EXPECT_EQ(doc.AufBauE().GetAnzahl(0), 2);
    EXPECT_EQ(doc.AufBauE().GetAnzahl(1), 2);
    ASSERT_EQ(doc.Waerme().GetSize(), 4);
    EXPECT_EQ(doc.Verb().GetSize(), 6);
    ASSERT_EQ(doc.Schorn().GetSize(), 2);
    int withFan = 0;
    for (int i = 0; i < 4; ++i)
        withFan += doc.Waerme().GetAt(i)->GetBrennerGruppe() != doc.Waerme().GetAt(0)->GetBrennerGruppe();
    EXPECT_TRUE(withFan == 1 || withFan == 3) << "one appliance of four burns with a fan";
    for (int i = 0; i < 2; ++i)
        EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(i)->m_Dh.GetValue(), 0.2);

    // calculated after the last page, the mixed burners asked about and accepted; the fan's
    // appliance gets too little draught on the shared chimney
    ASSERT_TRUE(doc.IsCalculated());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(doc.SKopf().AllConditionsMet(), 0);
    KeepAs(*s.main, "scenario3_calculated.png");

    // the measures of a shared chimney from the menu: the cross-section optimisation chosen
    // and "Lösung"; the optimisation starts at once from the size the user picks and stops
    // after each size for "Weiter"
    s.main->UpdateCommandUI();
    QAction *measures = s.MenuAction(ID_MASSNAHMEN);
    ASSERT_NE(measures, nullptr);
    ASSERT_TRUE(measures->isEnabled());
    int sizes = 0;
    Answer<CDlgOptiQuerschnitt> startSize([&](CDlgOptiQuerschnitt &dlg) {
        sizes = dlg.m_pList->count();
        KeepAs(dlg, "scenario3_start_cross_section.png");
        for (int r = 0; r < sizes; ++r)
            if (dlg.m_pList->item(r)->text().startsWith("0.200"))
                dlg.m_pList->setCurrentRow(r);
        dlg.OnChoose();
    });
    int waits = 0;
    QTimer weiter;
    weiter.setInterval(20);
    QObject::connect(&weiter, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *progress = dynamic_cast<CBStatusMFWindow *>(w);
            if (progress && progress->isVisible() && progress->WeiterButton()->isVisible() &&
                progress->WeiterButton()->isEnabled()) {
                if (waits++ == 0)
                    KeepAs(*progress, "scenario3_progress.png");
                QTest::mouseClick(progress->WeiterButton(), Qt::LeftButton);
            }
        }
    });
    weiter.start();
    Answer<CShtMassnahme_MF> sheet([&](CShtMassnahme_MF &dlg) {
        KeepAs(dlg, "scenario3_measures_sheet.png");
        Click(dlg.m_pPageP, 1482);
        Click(&dlg, 1);
    });
    measures->trigger();
    Pump();
    weiter.stop();
    EXPECT_EQ(sheet.shown, 1);
    EXPECT_EQ(startSize.shown, 1);
    EXPECT_EQ(sizes, 13);
    EXPECT_GT(waits, 0);

    // the start size fails the pressure condition: the walk goes up from it to the largest
    // size of the system, and as no size meets it, down from the start to the smallest
    ASSERT_NE(view.CandidateTable(), nullptr);
    auto *table = dynamic_cast<CDlgQTab *>(view.CandidateTable()->Window());
    ASSERT_NE(table, nullptr);
    const QStringList tried = {"0.200", "0.250", "0.300", "0.350", "0.400", "0.450", "0.500",
                               "0.180", "0.150", "0.130", "0.113", "0.100", "0.080"};
    ASSERT_EQ(table->m_pList->count(), tried.size());
    for (int r = 0; r < tried.size(); ++r)
        EXPECT_TRUE(table->m_pList->item(r)
                        ->data(Qt::UserRole)
                        .toString()
                        .contains("rund : " + tried[r] + " m    P -"))
            << r << " " << table->m_pList->item(r)->data(Qt::UserRole).toString().toStdString();
    // and the user is told so, with the condition the largest size fails
    // (after the mixed burners are asked about again)
    ASSERT_EQ(ui.boxes.size(), 3u);
    const CString noSize = ui.boxes.back().text;
    EXPECT_NE(noSize.Find("keinen Querschnitt gefunden"), -1) << noSize.c_str();
    EXPECT_NE(noSize.Find("(rund : 0.500 m) ist nicht erfüllt: Druckbedingung für Feuerstätte "), -1)
        << noSize.c_str();
    KeepAs(*s.main, "scenario3_candidates.png");

    // the user clicks the row of 0.150 m: every section of the chimney takes its size at once
    QListWidgetItem *chosen = table->m_pList->item(8);
    ASSERT_TRUE(chosen->data(Qt::UserRole).toString().contains("0.150"));
    QTest::mouseClick(table->m_pList->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->m_pList->visualItemRect(chosen).center());
    Pump();
    for (int i = 0; i < 2; ++i)
        EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(i)->m_Dh.GetValue(), 0.15) << i;
    KeepAs(*s.main, "scenario3_candidate_chosen.png");
    // "Schließen" keeps it: the table is gone and the project calculated with the new size
    Click(table, 1);
    EXPECT_EQ(view.CandidateTable(), nullptr);
    EXPECT_TRUE(doc.IsCalculated());
    EXPECT_TRUE(doc.IsModified());
    for (int i = 0; i < 2; ++i)
        EXPECT_DOUBLE_EQ(doc.Schorn().GetAt(i)->m_Dh.GetValue(), 0.15) << i;
    KeepAs(*s.main, "scenario3_after_choice.png");
}

} // namespace Scenario3MultipleOccupancyTest
