#pragma once
// What the tests of the make-up's wizard pages share: reaching a page of the make-up through
// its item in the master's tree, and choosing in a combo as the user does.

#include <QComboBox>
#include <QTreeWidget>

#include "PageTestSupport.h"
#include "pages/CDlgAufbau.h"
#include "pages/CPInitBeleg.h"

namespace orvtest {

// The make-up's item in the master's tree.
inline QTreeWidgetItem *MakeUpItem(PageTest &t) {
    QTreeWidget *tree = t.host->master->Tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (COrvMasterDLG::ItemObject(tree->topLevelItem(i)) == &t.doc.AufBauE())
            return tree->topLevelItem(i);
    return nullptr;
}

// The occupancy table, reached from the make-up page with "&Weiter  >".
inline orvui::CPInitBeleg *OpenOccupancyTable(PageTest &t) {
    EXPECT_NE(t.host->Open<orvui::CDlgAufbau>(&t.doc.AufBauE()), nullptr);
    t.host->Press(1);
    auto *page = dynamic_cast<orvui::CPInitBeleg *>(t.host->Shown());
    EXPECT_NE(page, nullptr);
    return page;
}

// Selects the make-up's page item of that text; the page shown as Page, or null.
template <class Page> Page *OpenMakeUpPage(PageTest &t, const QString &text) {
    QTreeWidgetItem *makeUp = MakeUpItem(t);
    if (!makeUp) {
        ADD_FAILURE() << "no make-up item";
        return nullptr;
    }
    for (int c = 0; c < makeUp->childCount(); ++c)
        if (makeUp->child(c)->text(0) == text) {
            t.host->master->Tree()->setCurrentItem(makeUp->child(c));
            Pump();
            return dynamic_cast<Page *>(t.host->Shown());
        }
    ADD_FAILURE() << "no make-up item " << text.toStdString();
    return nullptr;
}

// The texts of a combo's entries.
inline QStringList Entries(QWidget *dialog, int id) {
    QStringList out;
    if (auto *combo = Item<QComboBox>(dialog, id))
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
    return out;
}

// Sets up occupancies on the occupancy table: appliances and collector kind per occupancy.
inline void SetOccupancies(orvui::CPInitBeleg *page, std::initializer_list<std::pair<int, bool>> rows) {
    Choose(page, 1215, static_cast<int>(rows.size()) - 1);
    int i = 0;
    for (const auto &[appliances, collector] : rows) {
        auto *row = dynamic_cast<orvui::CDlgBelegung *>(page->GetList()->Row(i++));
        ASSERT_NE(row, nullptr);
        Choose(row, 1216, appliances - 1);
        if (appliances > 1)
            Choose(row, 1217, collector ? 1 : 0);
    }
}

} // namespace orvtest
