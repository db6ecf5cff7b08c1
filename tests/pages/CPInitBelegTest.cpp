// The occupancy table of the make-up in the master dialog: single and multiple occupancy,
// the rows of the occupancies and the make-up's items in the master's tree.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <utility>

#include "PageTestSupport.h"
#include "model/CAufBauE.h"
#include "pages/CDlgAufbau.h"
#include "pages/CPInitBeleg.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"

using namespace orvtest;

namespace {

orvui::CPInitBeleg *OpenOccupancy(PageTest &t) {
    EXPECT_NE(t.host->Open<orvui::CDlgAufbau>(&t.doc.AufBauE()), nullptr);
    t.host->Press(1); // "&Weiter  >": the occupancy table follows the make-up page
    auto *page = dynamic_cast<orvui::CPInitBeleg *>(t.host->Shown());
    EXPECT_NE(page, nullptr) << "the occupancy table does not follow the make-up page";
    return page;
}

// The texts of the make-up's items in the master's tree.
QStringList MakeUpItems(PageTest &t) {
    QTreeWidget *tree = t.host->master->Tree();
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (COrvMasterDLG::ItemObject(tree->topLevelItem(i)) == &t.doc.AufBauE())
            for (int c = 0; c < tree->topLevelItem(i)->childCount(); ++c)
                texts << tree->topLevelItem(i)->child(c)->text(0);
    return texts;
}

orvui::CDlgBelegung *Row(orvui::CPInitBeleg *page, int i) {
    return dynamic_cast<orvui::CDlgBelegung *>(page->GetList()->Row(i));
}

} // namespace

TEST(CPInitBeleg, OneApplianceIsSingleOccupancyTwoMakeItMultiple) {
    // "keine Einschränkungen" off (the restrictive mode 1 of every new project): the
    // calculation-mode item is offered too
    const int tuev = g_Tuev;
    g_Tuev = 1;
    PageTest t;
    orvui::CPInitBeleg *page = OpenOccupancy(t);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(DocQuery::IsMultiOccupancy());
    EXPECT_EQ(MakeUpItems(t), QStringList({"Belegungstabelle", "Komponenten"}));
    ASSERT_EQ(page->GetList()->count(), 1);
    orvui::CDlgBelegung *row = Row(page, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Item<QLineEdit>(row, 1763)->text(), "1");
    EXPECT_FALSE(Item<QComboBox>(row, 1217)->isEnabled()) << "one appliance has no kind of connection";
    EXPECT_FALSE(Item<QComboBox>(row, 1218)->isEnabled()) << "no exhaust-air valve without exhaust air";
    SavePicture(*t.host->master, "belegung_single");

    Choose(row, 1216, 1);
    EXPECT_TRUE(DocQuery::IsMultiOccupancy());
    EXPECT_EQ(page->GetCopy().GetAnzahl(0), 2);
    EXPECT_TRUE(Item<QComboBox>(row, 1217)->isEnabled());
    EXPECT_EQ(MakeUpItems(t), QStringList({"Belegungstabelle", "Gruppierungen", "Anzahl Verbindungsstücke",
                                           "Berechnungsnachweis"}));
    Choose(row, 1217, 1);
    EXPECT_EQ(page->GetCopy().GetArt(0), 1);
    SavePicture(*t.host->master, "belegung_multi");

    // back to one appliance: single occupancy again
    Choose(row, 1216, 0);
    EXPECT_FALSE(DocQuery::IsMultiOccupancy());
    EXPECT_EQ(MakeUpItems(t), QStringList({"Belegungstabelle", "Komponenten"}));
    // "keine Einschränkungen" on in the project (mode 0): no calculation-mode item
    t.doc.SetTuev(0);
    Choose(Row(page, 0), 1216, 1);
    EXPECT_EQ(MakeUpItems(t), QStringList({"Belegungstabelle", "Gruppierungen", "Anzahl Verbindungsstücke"}));
    g_Tuev = tuev;
}

TEST(CPInitBeleg, TheOccupancyMaximumAndRemovedOccupanciesLeaveNothingBehind) {
    for (const auto &[ini, count] : {std::pair<const char *, int>{"[Global]\r\nBelegung=8\r\n", 8},
                                     {"[Global]\r\nBelegung=3\r\n", 5},
                                     {"[Global]\r\n", 5}}) {
        SCOPED_TRACE(ini);
        CAufBauE::ResetDefaultDimensions();
        PageTest t(ini, [](COrvalinDoc &doc) { doc.AufBauE().m_AbgasAbluft.SetValue(1); });
        orvui::CPInitBeleg *page = OpenOccupancy(t);
        ASSERT_NE(page, nullptr);
        auto *combo = Item<QComboBox>(page, 1215);
        ASSERT_EQ(combo->count(), count);
        EXPECT_EQ(combo->itemText(count - 1), QString::number(count));
        if (count != 8)
            continue;
        Choose(page, 1215, 3);
        ASSERT_EQ(page->GetList()->count(), 4);
        EXPECT_TRUE(DocQuery::IsMultiOccupancy());
        CAufBauE &a = page->GetCopy();
        for (int i = 0; i < 4; ++i) {
            orvui::CDlgBelegung *row = Row(page, i);
            EXPECT_TRUE(Item<QComboBox>(row, 1218)->isEnabled()) << "exhaust air: the valve is offered";
            Choose(row, 1216, 2);
            Choose(row, 1217, 1);
            Choose(row, 1218, 1);
        }
        SavePicture(*t.host->master, "belegung_four");
        Choose(page, 1215, 1);
        EXPECT_EQ(page->GetList()->count(), 2);
        for (int i = 0; i < 4; ++i) {
            const bool kept = i < 2;
            EXPECT_EQ(a.GetAnzahl(i), kept ? 3 : 0) << i;
            EXPECT_EQ(a.m_BelegArt[static_cast<size_t>(i)].GetValue(), kept ? 1 : 0) << i;
            EXPECT_EQ(a.m_BelegAbluftventil[static_cast<size_t>(i)].GetValue(), kept ? 1 : 0) << i;
        }
        // the rows follow the table when the page is shown again
        t.host->Press(3);
        t.host->Press(1);
        EXPECT_EQ(page->GetList()->count(), 2);
        EXPECT_EQ(Item<QComboBox>(Row(page, 1), 1216)->currentIndex(), 2);
    }
    CAufBauE::ResetDefaultDimensions();
}

TEST(CPInitBeleg, TheValveChoiceSetsOnlyTheValveOfItsOccupancy) {
    // kind and valve chosen apart, with values that differ, so that each row's column ends
    // in its own flag
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) { doc.AufBauE().m_AbgasAbluft.SetValue(1); });
    orvui::CPInitBeleg *page = OpenOccupancy(t);
    ASSERT_NE(page, nullptr);
    Choose(page, 1215, 2);
    ASSERT_EQ(page->GetList()->count(), 3);
    CAufBauE &a = page->GetCopy();
    const int beyond = a.m_BelegAbluftventil[3].GetValue();
    struct Row3 {
        int kind, valve;
    } rows[] = {{1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 3; ++i) {
        orvui::CDlgBelegung *row = Row(page, i);
        ASSERT_NE(row, nullptr);
        Choose(row, 1216, 1);
        Choose(row, 1217, rows[i].kind);
        Choose(row, 1218, 1 - rows[i].valve);
        Choose(row, 1218, rows[i].valve);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.m_BelegAbluftventil[static_cast<size_t>(i)].GetValue(), rows[i].valve);
        EXPECT_EQ(a.m_BelegArt[static_cast<size_t>(i)].GetValue(), rows[i].kind);
        EXPECT_EQ(a.GetAnzahl(i), 2);
    }
    EXPECT_EQ(a.m_BelegAbluftventil[3].GetValue(), beyond) << "no row of its own";
}

// Counts the Return key presses a widget gets.
class ReturnSpy : public QObject {
public:
    int returns = 0;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return)
            ++returns;
        return false;
    }
};

TEST(CPInitBeleg, EnteringTheFocusSinkActsAsReturn) {
    PageTest t;
    orvui::CPInitBeleg *page = OpenOccupancy(t);
    ASSERT_NE(page, nullptr);
    QWidget *sink = page->GetFocusSink();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->size(), QSize(0, 0));
    ReturnSpy spy;
    page->installEventFilter(&spy);
    Focus(Item(Row(page, 0), 1216));
    Pump();
    EXPECT_EQ(spy.returns, 0);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(sink, &in);
    Pump();
    page->removeEventFilter(&spy);
    EXPECT_EQ(spy.returns, 1);
}

TEST(CPInitBeleg, AbbruchPutsTheOccupancyModeBackAndTheProjectStaysWhole) {
    // the table tells the document at once; "Abbruch" must leave the project as it was, so
    // that a calculation (which copies the project) and a save with reopening still work
    struct Case {
        const char *what;
        bool multiBefore; // one occupancy of two appliances before, else one of one
        int occupancies;  // chosen on the page
        int appliances;   // chosen for the first occupancy
    };
    for (const Case &c :
         {Case{"single: two appliances", false, 1, 2}, Case{"single: three occupancies", false, 3, 1},
          Case{"multiple: one appliance", true, 1, 1}}) {
        SCOPED_TRACE(c.what);
        PageTest t("[Global]\r\n", [&c](COrvalinDoc &doc) {
            if (!c.multiBefore)
                return;
            doc.SetMehrfach(true);
            doc.AufBauE().m_BelegAnzahl[0].SetValue(2);
            doc.BuildMultiStructure();
        });
        const int waermeBefore = t.doc.Waerme().GetSize();
        const int anzBefore = t.doc.AufBauE().m_AnzBelegungen.GetValue();
        orvui::CPInitBeleg *page = OpenOccupancy(t);
        ASSERT_NE(page, nullptr);
        if (c.occupancies > 1)
            Choose(page, 1215, c.occupancies - 1);
        Choose(Row(page, 0), 1216, c.appliances - 1);
        ASSERT_NE(DocQuery::IsMultiOccupancy(), c.multiBefore) << "the document is told at once";
        t.host->Press(2); // "Abbruch"
        EXPECT_EQ(DocQuery::IsMultiOccupancy(), c.multiBefore);
        EXPECT_EQ(t.doc.IsMehrfach(), c.multiBefore);
        EXPECT_EQ(t.doc.AufBauE().m_AnzBelegungen.GetValue(), anzBefore);
        EXPECT_EQ(t.doc.AufBauE().GetAnzahl(0), c.multiBefore ? 2 : 1);
        EXPECT_EQ(t.doc.Waerme().GetSize(), waermeBefore);
        COrvalinDoc copy;
        EXPECT_NO_THROW(copy.CopyDocument(t.doc));
        COrvalinDoc back;
        EXPECT_NO_THROW(back.LoadFromBytes(t.doc.StoreToBytes(), c.multiBefore ? "a.ov3" : "a.ov1"));
        EXPECT_EQ(back.IsMehrfach(), c.multiBefore);
        EXPECT_EQ(back.Waerme().GetSize(), waermeBefore);
    }
}

TEST(CPInitBeleg, ASecondOccupancyCountsTheSingleConnectingPiecesSections) {
    // sections of the single connecting piece: 2 and 3, none ("kein Verbindungsstück"), and
    // 5 from a file, of which a shared chimney holds 3
    for (const auto &[absVerb, counted] : {std::pair{1, 2}, {2, 3}, {-1, 1}, {4, 3}}) {
        SCOPED_TRACE(absVerb);
        PageTest t("[Global]\r\n", [n = absVerb](COrvalinDoc &doc) { doc.AufBauE().m_AbsVerb.SetValue(n); });
        orvui::CPInitBeleg *page = OpenOccupancy(t);
        ASSERT_NE(page, nullptr);
        CAufBauE &a = page->GetCopy();
        ASSERT_EQ(a.m_TabAbsVerb.Get(0, 0), 1);
        Choose(page, 1215, 1);
        ASSERT_TRUE(DocQuery::IsMultiOccupancy());
        EXPECT_EQ(a.m_TabAbsVerb.Get(0, 0), counted);
        // a count the user changes stays while the table stays a shared chimney
        a.m_TabAbsVerb.At(0, 0).SetValue(1);
        Choose(page, 1215, 2);
        EXPECT_EQ(a.m_TabAbsVerb.Get(0, 0), 1);
    }
}
