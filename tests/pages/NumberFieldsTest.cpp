// The further values a component's pages check for a number that is none (a damaged or hand-made
// file: CVRQBase::OtherNumbers) are fields of those pages that take an entry: shown, enabled
// and not read-only, bound to the value or sharing their control with the value the page shows
// in its place (a zone's share and length, an appliance's output and heat input). A field the
// page marks but does not take could never be put right; what no page takes is a hidden number,
// which the take-over of the pages sets anew.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <map>
#include <set>
#include <typeinfo>

#include "PageTestSupport.h"
#include "components/CSKopf.h"
#include "components/CSchorn.h"
#include "model/CAufBauE.h"
#include "uilib/CParsedEdit.h"
#include "values/BrstTabelle.h"
#include "values/CBrstTable.h"

namespace number_fields {

using namespace orvtest;

// What the pages of one owner take: the values bound to their entry fields and those fields'
// controls.
struct Taken {
    std::set<const CWerte *> values;
    std::set<int> ids;
};

// Every other number of each owner among the fields its pages take.
int ExpectTaken(const std::map<CVRQBase *, Taken> &taken) {
    int checked = 0;
    for (const auto &[owner, fields] : taken)
        for (CWerte *v : owner->OtherNumbers()) {
            ++checked;
            EXPECT_TRUE(fields.values.count(v) || fields.ids.count(v->GetControlId()))
                << typeid(*owner).name() << " field " << v->GetControlId();
        }
    return checked;
}

// Every item of the tree opened, as a click on it does, and the entry fields of each page shown
// gathered by the owner the page edits; the owners are looked at while the pages of their
// object are open (they edit copies that go with them). A page's take-over may fill the tree
// anew: an item is found again by its object's text and its own.
void ExpectEveryOtherNumberTaken(PageTest &t) {
    QTreeWidget *tree = t.host->master->Tree();
    const auto object = [](QTreeWidgetItem *item) {
        while (item->parent())
            item = item->parent();
        return item->text(0);
    };
    std::vector<std::pair<QString, QString>> items;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        items.emplace_back(object(*it), (*it)->text(0));
    std::map<CVRQBase *, Taken> taken;
    QString open;
    int checked = 0;
    for (const auto &[of, name] : items) {
        if (of != open) {
            checked += ExpectTaken(taken);
            taken.clear();
            open = of;
        }
        QTreeWidgetItem *item = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it && !item; ++it)
            if ((*it)->text(0) == name && object(*it) == of)
                item = *it;
        if (!item)
            continue;
        SCOPED_TRACE((of + QStringLiteral(" / ") + name).toStdString());
        t.host->master->show();
        tree->setCurrentItem(item);
        Pump();
        auto *page = dynamic_cast<CVRQDialog *>(t.host->Shown());
        if (!page || !page->m_pOwner)
            continue;
        Taken &own = taken[page->m_pOwner];
        // the class has no meta-object of its own: findChildren<CParsedEdit *> would hand back
        // every line edit (a combo box's among them)
        for (QLineEdit *line : page->findChildren<QLineEdit *>()) {
            auto *edit = dynamic_cast<CParsedEdit *>(line);
            if (!edit)
                continue;
            CWerte *v = edit->GetValue();
            if (!v || !edit->isVisibleTo(page) || !edit->isEnabled() || edit->isReadOnly())
                continue;
            own.values.insert(v);
            own.ids.insert(GetDlgCtrlID(edit));
        }
    }
    checked += ExpectTaken(taken);
    EXPECT_GT(checked, 0);
}

struct FuelTable {
    ~FuelTable() { ClearFuelTable(); }
};

TEST(NumberFields, EveryOtherNumberOfTheSingleOccupancyPagesIsAFieldThatTakesAnEntry) {
    FuelTable fuels;
    PageTest t("[Global]\r\n[Datenbank]\r\nAnzeige_W=1\r\n", [](COrvalinDoc &doc) {
        theDatenbank.BRST->LoadFuelTable(0);
        // the outlet among obstacles
        doc.SKopf().m_Muendung.m_Hindernis.SetValue(1);
    });
    ExpectEveryOtherNumberTaken(t);
}

TEST(NumberFields, EveryOtherNumberOfTheMultipleOccupancyPagesIsAFieldThatTakesAnEntry) {
    FuelTable fuels;
    PageTest t("[Global]\r\n[Datenbank]\r\nAnzeige_W=1\r\n", [](COrvalinDoc &doc) {
        theDatenbank.BRST->LoadFuelTable(0);
        TwoOccupanciesOfOneAppliance(doc);
    });
    ExpectEveryOtherNumberTaken(t);
}

TEST(NumberFields, EveryOtherNumberOfTheComponentPagesIsAFieldThatTakesAnEntry) {
    FuelTable fuels;
    PageTest t("[Global]\r\n[Datenbank]\r\nAnzeige_W=1\r\n", [](COrvalinDoc &doc) {
        theDatenbank.BRST->LoadFuelTable(0);
        GiveEveryExtraComponent(doc);
    });
    ExpectEveryOtherNumberTaken(t);
}

// The chimney as a liner in a round shaft (its gap's layer follows the others: the page shows
// its thickness without taking it).
TEST(NumberFields, EveryOtherNumberOfTheLinerPagesIsAFieldThatTakesAnEntry) {
    FuelTable fuels;
    PageTest t("[Global]\r\n[Datenbank]\r\nAnzeige_W=1\r\n", [](COrvalinDoc &doc) {
        theDatenbank.BRST->LoadFuelTable(0);
        doc.AufBauE().m_Config.SetValue(0x10000110);
        doc.BuildSingleStructure();
        for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
            CSchorn &s = *doc.Schorn().GetAt(i);
            PutIntoRoundShaft(s, 0.012);
            s.m_RauigkeitSchacht.SetValue(0.005);
            s.m_Wand.m_Schicht[3].m_nInUse = 1;
            s.UpdateShaftGeometry();
        }
    });
    ExpectEveryOtherNumberTaken(t);
}

} // namespace number_fields
