// The heat-generator database as a user keeps it, through the appliance page of a new
// project: two appliances of the user's own are saved into it, the search by manufacturer and
// output finds the one of the range and takes it over into the project, a changed output is
// saved over it, and the search deletes the other. The database is a copy of the shipped
// tables in the test's folder. Every window is kept among the artefacts.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "ScenarioSupport.h"
#include "app/CDlgOpen.h"
#include "app/CMainFrame.h"
#include "app/COrvalinShell.h"
#include "app/COrvalinView.h"
#include "app/CSplitterFrame.h"
#include "appliances/CWaerme.h"
#include "dbdialogs/CComboWrzTyp.h"
#include "dbdialogs/CDlgWdbBestell.h"
#include "dbdialogs/CdlgWrzSuche.h"
#include "document/COrvalinDoc.h"
#include "document/CStartRequest.h"
#include "pages/CDlgWaerme.h"
#include "platform/ui/UiHooks.h"
#include "settings/AppGlobals.h"
#include "settings/COrvalinApp.h"
#include "settings/ProgramFolders.h"
#include "support/QtTestApp.h"
#include "support/TestSupport.h"
#include "uilib/CMyComboBox.h"
#include "uilib/COrvMasterDLG.h"
#include "uilib/COrvPage.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQBitmapButton.h"
#include "values/CDatenbank.h"
#include "values/CWaermeDBTable.h"
#include "values/DbColumns.h"

namespace Scenario4HeatGeneratorDatabaseTest {

namespace {

using orvtest::Focus;
using orvtest::Pump;
using scen::Answer;
using scen::Click;
using scen::Ctrl;
using scen::KeepAs;
using scen::Pick;
using ProgramFolder = scen::ProgramFolder;

// Types into a field over what stands there; the field is left when the user clicks into the
// next one (Tab from a page's last field would lead on to the next page).
void Type(QWidget *dialog, int id, const char *text, bool tab = false) {
    auto *edit = dynamic_cast<QLineEdit *>(Ctrl(dialog, id));
    ASSERT_NE(edit, nullptr) << id;
    Focus(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    if (tab)
        QTest::keyClick(edit, Qt::Key_Tab);
    Pump();
}

} // namespace

namespace {

// Live records of the heat-generator table: manufacturer / type / output / own entry.
std::vector<std::string> Records() {
    std::vector<std::string> out;
    CWaermeDBTable &t = *theDatenbank.WAERMEDB;
    Data4 &d = t.Data();
    for (long r = 1; r <= d.recCount(); ++r)
        if (d.go(r) == r4success && !d.deleted())
            out.push_back(ReadFieldTrimmed(t.HERSTELLER).str() + "/" + ReadFieldTrimmed(t.TYP).str() + "/" +
                          std::to_string(t.QN.getInt()) + "/" + ReadFieldTrimmed(t.HAND).str());
    return out;
}

// Types into the free-entry field beside a name list (after F6).
template <class Combo> void TypeFree(orvui::CDlgWaerme *page, Combo *combo, const char *text) {
    CParsedEdit *edit = combo->GetCompanionEdit();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible()) << "F6 shows the free entry";
    Type(page, GetDlgCtrlID(edit), text, false);
}

// Searches the database from the page: manufacturer and output range, then answer(dlg).
void Search(orvui::CDlgWaerme *page, const char *maker, const char *from, const char *to,
            const std::function<void(CdlgWrzSuche &)> &answer, const char *picture) {
    Answer<CdlgWrzSuche> search([&](CdlgWrzSuche &dlg) {
        Pick(&dlg, CdlgWrzSuche::IDC_HERSTELLER, maker);
        Type(&dlg, CdlgWrzSuche::IDC_QN_VON, from);
        Type(&dlg, CdlgWrzSuche::IDC_QN_BIS, to);
        Click(&dlg, CdlgWrzSuche::IDC_SUCHEN);
        KeepAs(dlg, picture);
        answer(dlg);
    });
    QTest::mouseClick(page->SearchButton(), Qt::LeftButton);
    Pump();
    EXPECT_EQ(search.shown, 1);
}

void ClickRow(QTreeWidget *list, int row) {
    QTreeWidgetItem *item = list->topLevelItem(row);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    Pump();
}

} // namespace

TEST(Scenario4, OwnAppliancesAreSavedFoundTakenOverChangedAndDeleted) {
    ProgramFolder folder;
    CRecordingUiHooks &ui = folder.recorder;
    COrvalinShell shell(CStartRequest{});
    shell.m_bShowSplash = false;
    shell.m_bInstallUiHooks = false;
    Answer<CDlgOpen> start([](CDlgOpen &dlg) {
        QTest::mouseClick(dlg.m_pRadio[0], Qt::LeftButton);
        QTest::mouseClick(dlg.m_pOccupancy[0], Qt::LeftButton);
        QTest::mouseClick(dynamic_cast<QPushButton *>(GetDlgItem(&dlg, 1)), Qt::LeftButton);
    });
    ASSERT_TRUE(shell.InitInstance());
    CMainFrame *main = shell.MainFrame();
    main->showNormal();
    main->resize(1024, 768);
    QApplication::setActiveWindow(main);
    Pump();
    ASSERT_EQ(main->GetDocuments().size(), 1u);
    COrvalinDoc &doc = *main->GetDocuments().front();
    ASSERT_EQ(doc.IsMehrfach(), 0);
    COrvalinView &view = *dynamic_cast<CSplitterFrame *>(main->MdiArea()->subWindowList().value(0))->View();
    ASSERT_TRUE(Records().empty()) << "the shipped table has no appliances";
    // a window nobody expects fails the test instead of waiting for an answer for ever; a
    // window the test answers may still be open at one tick on a slow machine (a sanitizer
    // build under load), so only one that stays open over three ticks in a row is stuck
    QTimer watchdog;
    watchdog.setInterval(5000);
    QPointer<QWidget> seen;
    int ticks = 0;
    QObject::connect(&watchdog, &QTimer::timeout, [&seen, &ticks] {
        QWidget *m = QApplication::activeModalWidget();
        ticks = m && m == seen ? ticks + 1 : 1;
        seen = m;
        if (m && ticks >= 3) {
            ADD_FAILURE() << "an unexpected window: " << typeid(*m).name() << " "
                          << m->windowTitle().toStdString();
            KeepAs(*m, "scenario4_unexpected.png");
            m->close();
        }
    });
    watchdog.start();

    // the appliance's page of the input window, by its item in the tree
    QTest::keyClick(main, Qt::Key_A, Qt::ControlModifier);
    Pump();
    COrvMasterDLG *master = view.MasterDialog();
    ASSERT_NE(master, nullptr);
    QTreeWidget *tree = master->Tree();
    QTreeWidgetItem *applianceItem = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0).startsWith(QString::fromUtf8("Feuerstätte")))
            applianceItem = tree->topLevelItem(i);
    ASSERT_NE(applianceItem, nullptr);
    QPointer<QWidget> viewport = tree->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(applianceItem).center());
    Pump();
    auto *page =
        dynamic_cast<orvui::CDlgWaerme *>(master->Pages()[static_cast<size_t>(master->CurrentPage())]);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->SaveButton(), nullptr);
    ASSERT_NE(page->SearchButton(), nullptr);
    KeepAs(*master, "scenario4_appliance_page.png");

    // two appliances of the user's own: F6 frees the name fields, the disk button saves
    QTest::keyClick(page->ManufacturerCombo(), Qt::Key_F6);
    Pump();
    const struct { const char *type, *output; } own[] = {{"ES 20", "20"}, {"ES 30", "30"}};
    for (const auto &o : own) {
        TypeFree(page, page->ManufacturerCombo(), "Eigenbau Schulz");
        TypeFree(page, page->TypeCombo(), o.type);
        Type(page, 109, "2024");
        Type(page, 1035, o.output);
        Type(page, 112, "140");
        Type(page, 113, "5");
        Type(page, 120, "0.13");
        Focus(GetDlgItem(page, 109));
        KeepAs(*master, "scenario4_before_save.png");
        ui.answers = {IDYES};
        QTest::mouseClick(page->SaveButton(), Qt::LeftButton);
        Pump();
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_EQ(ui.boxes.back().text, "Soll die Feuerstätte tatsächlich gespeichert werden ?");
    }
    KeepAs(*master, "scenario4_own_appliance.png");
    EXPECT_EQ(Records(),
              (std::vector<std::string>{"Eigenbau Schulz/ES 20/20/T", "Eigenbau Schulz/ES 30/30/T"}));

    // the search by manufacturer and output finds the one of the range; it is taken over
    Search(
        page, "Eigenbau Schulz", "25", "35",
        [](CdlgWrzSuche &dlg) {
            ASSERT_EQ(dlg.m_pList->topLevelItemCount(), 1);
            EXPECT_EQ(dlg.m_pList->topLevelItem(0)->text(1), "ES 30");
            ClickRow(dlg.m_pList, 0);
            Click(&dlg, 1);
        },
        "scenario4_search.png");
    CWaerme &copy = page->GetWaerme();
    EXPECT_EQ(copy.m_Typ.GetValue(), "ES 30");
    EXPECT_DOUBLE_EQ(copy.m_Qn.GetValue(), 30.0);

    // a changed output saved over it: asked, and the entry replaced
    Type(page, 1035, "32");
    Focus(GetDlgItem(page, 109));
    ui.answers = {IDYES, IDYES};
    QTest::mouseClick(page->SaveButton(), Qt::LeftButton);
    Pump();
    EXPECT_EQ(ui.boxes.back().text,
              "Feuerstätte mit identischen Werten als Typ ES 30 schon in der Datenbank. Daten ändern ?");
    EXPECT_EQ(Records(),
              (std::vector<std::string>{"Eigenbau Schulz/ES 20/20/T", "Eigenbau Schulz/ES 30/32/T"}));

    // used in the project: "Weiter" hands the page's appliance to the project
    // leaving the page the first time, the notice on the database's state: not again, OK
    Answer<CDlgWdbBestell> notice([](CDlgWdbBestell &d) {
        KeepAs(d, "scenario4_database_notice.png");
        auto *again = d.findChild<QCheckBox *>();
        ASSERT_NE(again, nullptr);
        QTest::mouseClick(again, Qt::LeftButton);
        Click(&d, 1);
    });
    Click(master, 1);
    EXPECT_EQ(notice.shown, 1);
    EXPECT_EQ(theApp.GetProfileInt("Datenbank", "Anzeige_W", 0), 1) << "not shown again";
    CWaerme &used = *doc.Waerme().GetAt(0);
    EXPECT_EQ(used.m_Hersteller.GetValue(), "Eigenbau Schulz");
    EXPECT_EQ(used.m_Typ.GetValue(), "ES 30");
    EXPECT_DOUBLE_EQ(used.m_Qn.GetValue(), 32.0);

    // back on the appliance's page, the search deletes the other entry of the user's own
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualItemRect(applianceItem).center());
    Pump();
    page = dynamic_cast<orvui::CDlgWaerme *>(master->Pages()[static_cast<size_t>(master->CurrentPage())]);
    ASSERT_NE(page, nullptr);
    Search(
        page, "Eigenbau Schulz", "15", "25",
        [&ui](CdlgWrzSuche &dlg) {
            ASSERT_EQ(dlg.m_pList->topLevelItemCount(), 1);
            EXPECT_EQ(dlg.m_pList->topLevelItem(0)->text(1), "ES 20");
            ClickRow(dlg.m_pList, 0);
            ui.answers = {IDYES};
            Click(&dlg, CdlgWrzSuche::IDC_LOESCHEN);
            KeepAs(dlg, "scenario4_deleted.png");
            Click(&dlg, 2);
        },
        "scenario4_search_to_delete.png");
    EXPECT_EQ(Records(), (std::vector<std::string>{"Eigenbau Schulz/ES 30/32/T"}));
    // the page still holds the project's appliance
    EXPECT_EQ(page->GetWaerme().m_Typ.GetValue(), "ES 30");
}

} // namespace Scenario4HeatGeneratorDatabaseTest
