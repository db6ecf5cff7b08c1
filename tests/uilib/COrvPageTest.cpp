// The input-page base: placeholders in layouts, combo boxes from string runs, blue captions,
// and the window pages the master dialog gets from the page factory by dialog id.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "document/DocumentTestSupport.h"
#include "model/CGrunddaten.h"
#include "support/QtTestApp.h"
#include "uilib/COrvMasterDLG.h"
#include "uilib/COrvPage.h"
#include "uilib/CPageFactory.h"
#include "uilib/CVRQSmallDialogs.h"

namespace {

// A window page for the basic data, as the pages library makes them.
class TestBasicPage : public orvui::COrvDialog {
public:
    using Data = ::CDlgGrunddaten;
    explicit TestBasicPage(Data &data)
        : orvui::COrvDialog(153, nullptr, &data.GetGrunddaten(), 0), data(data) {}
    Data &data;
};

void PagePump() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

TEST(COrvPage, APlaceholderGivesItsLayoutCellToTheControl) {
    orvtest::EnsureQtApp();
    orvui::COrvDialog page(0, nullptr, nullptr, 0);
    auto *grid = new QGridLayout(&page);
    auto *placeholder = new QLabel("Platzhalter", &page);
    SetDlgCtrlID(placeholder, 1641);
    auto *control = new QLineEdit(&page);
    SetDlgCtrlID(control, 1700);
    grid->addWidget(new QLabel("links", &page), 0, 0);
    grid->addWidget(placeholder, 0, 1);
    grid->addWidget(control, 1, 0);
    page.MoveOverPlaceholder(1641, 1700);
    EXPECT_TRUE(placeholder->isHidden());
    EXPECT_EQ(grid->indexOf(placeholder), -1);
    int row = -1, column = -1, rs = 0, cs = 0;
    grid->getItemPosition(grid->indexOf(control), &row, &column, &rs, &cs);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 1);
    // without a layout the control takes the placeholder's rectangle
    orvui::COrvDialog plain(0, nullptr, nullptr, 0);
    auto *ph = new QLabel(&plain);
    SetDlgCtrlID(ph, 1);
    ph->setGeometry(10, 20, 30, 40);
    auto *c = new QLineEdit(&plain);
    SetDlgCtrlID(c, 2);
    plain.MoveOverPlaceholder(1, 2);
    EXPECT_EQ(c->geometry(), QRect(10, 20, 30, 40));
    EXPECT_TRUE(ph->isHidden());
}

TEST(COrvPage, CombosFillFromStringRunsInEitherDirection) {
    orvtest::EnsureQtApp();
    orvui::COrvDialog page(0, nullptr, nullptr, 0);
    auto *combo = new QComboBox(&page);
    SetDlgCtrlID(combo, 1685);
    combo->addItem("alt");
    page.FillComboFromStrings(1685, 10851, 10849);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QString::fromUtf8("für Abschnitte mit GEGENSTROM-Hinterlüftung"));
    EXPECT_EQ(combo->itemText(2), QString::fromUtf8("für Abschnitte OHNE Hinterlüftung"));
    page.FillComboFromStrings(1685, 10849, 10849);
    EXPECT_EQ(combo->count(), 1);
}

TEST(COrvPage, ThePageFactoryGivesTheMasterTheRegisteredPageWithItsPromptLine) {
    orvtest::EnsureQtApp();
    orvtest::DocumentTestEnv env;
    COrvalinDoc doc;
    theApp.SetActiveDocument(&doc);
    doc.AufBauE().m_AbsSchorn.SetValue(1);
    doc.BuildSingleStructure();
    doc.AufBauE().SetOwnerStatus(VRQ_OK);
    orvui::RegisterPage<TestBasicPage>(153);
    ASSERT_TRUE(orvui::CPageFactory::Instance().IsRegistered(153));
    QWidget view;
    view.resize(1000, 700);
    {
        COrvMasterDLG master(458, &view, nullptr, 1);
        master.SetDocument(&doc);
        master.show();
        PagePump();
        QTreeWidget *tree = master.Tree();
        tree->setCurrentItem(tree->topLevelItem(2)); // the basic data
        PagePump();
        ASSERT_EQ(master.Pages().size(), 1u);
        auto *page = dynamic_cast<TestBasicPage *>(master.Pages().front());
        ASSERT_NE(page, nullptr);
        // the page edits the model page's copy, not the document's basic data
        EXPECT_EQ(&page->data, master.Pages().front()->m_pStandIn);
        EXPECT_NE(&page->data.GetGrunddaten(), &doc.AufBauE().GetGrunddaten());
        EXPECT_EQ(page->m_pHost, &master);
        EXPECT_NE(page->m_pPrompt, nullptr);
        EXPECT_EQ(page->m_pPrompt, master.GetPrompt());
        // a page's prompt goes to the master's prompt line, which stays where the master put it
        const QRect before = master.GetPrompt()->geometry();
        page->resize(300, 200);
        EXPECT_EQ(master.GetPrompt()->geometry(), before);
        // an object whose dialog id nobody registered gets the plain page
        tree->setCurrentItem(tree->topLevelItem(0));
        PagePump();
        ASSERT_FALSE(master.Pages().empty());
        EXPECT_EQ(dynamic_cast<TestBasicPage *>(master.Pages().front()), nullptr);
    }
    orvui::CPageFactory::Instance().Unregister(153);
    EXPECT_FALSE(orvui::CPageFactory::Instance().IsRegistered(153));
    theApp.SetActiveDocument(nullptr);
}

TEST(COrvPage, BlueCaptionsColourTheGroupTitleOfTheirOwnDialogOnly) {
    orvtest::EnsureQtApp();
    CVRQDialog outer(0, nullptr, nullptr, 0);
    auto *outerBox = new QGroupBox("außen", &outer);
    SetDlgCtrlID(outerBox, 1606);
    outer.AddBlueTextId(1606);
    auto *inner = new orvui::COrvDialog(0, &outer, nullptr, 0);
    auto *innerBox = new QGroupBox("innen", inner);
    SetDlgCtrlID(innerBox, 1274);
    inner->AddBlueTextId(1274);
    inner->UpdateControlColours();
    outer.UpdateControlColours();
    EXPECT_TRUE(outerBox->styleSheet().contains("0, 0, 255"));
    EXPECT_TRUE(innerBox->styleSheet().contains("0, 0, 255")); // the outer dialog leaves it
    // the box's own texts keep their colour
    auto *label = new QLabel("Text", outerBox);
    EXPECT_EQ(label->palette().color(QPalette::WindowText),
              QApplication::palette(label).color(QPalette::WindowText));
}
