// The make-up page in the master dialog: the kind of installation, the arrangement trees and
// the variants of the table VARIANTE, on a project built in code.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "../values/DbTestFolder.h"
#include "PageTestSupport.h"
#include "model/CAufBauE.h"
#include "pages/CDlgAufbau.h"
#include "uilib/CMyComboBox.h"
#include "values/CVarianteTable.h"

using namespace orvtest;

namespace {

constexpr int kAufbauPressureId = 1666, kMoisture = 1667, kAirSupply = 1668, kPosition = 1669,
              kVariant = 1670, kSections = 1674, kTopPiece = 1675, kExhaustAir = 1320, kOverflow = 1321;

CVarianteTable &Variants() {
    return *theDatenbank.VARIANTE;
}

// The variants of a fixture, in record order: name, CONFIG text, BART.
void AddVariant(const char *name, const char *config, const char *bart) {
    AddRecord(Variants(), {{"VARIANTE", name}, {"CONFIG", config}, {"BART", bart}});
}

// A project whose VARIANTE table holds the fixture; status 0 makes the make-up a new one.
std::function<void(COrvalinDoc &)> WithVariants(bool newMakeUp) {
    return [newMakeUp](COrvalinDoc &doc) {
        AddVariant("Kessel trocken", "0 0 0 1 268435728 1", "3");    // 0x10000110
        AddVariant("LAS konzentrisch", "0 1 1 2 536936752 0", "12"); // 0x20010130
        AddVariant("Alt", "1 0 0 0 268435744", "4");                 // five numbers, 0x10000120
        AddVariant("Kaputt", "0 0 1 x 536936752 1", "5");
        AddVariant("Fremd", "0 0 0 0 536936752 1", "6"); // an air-flue code in the other tree
        if (newMakeUp)
            doc.AufBauE().SetOwnerStatus(VRQ_UNGEPRUEFT);
    };
}

orvui::CDlgAufbau *OpenMakeUp(PageTest &t) {
    auto *page = t.host->Open<orvui::CDlgAufbau>(&t.doc.AufBauE());
    EXPECT_NE(page, nullptr) << "the make-up is not shown on its page";
    return page;
}

struct TreeRow {
    QString text;
    unsigned mask;
    int children;
};

std::vector<TreeRow> TopLevel(QTreeWidget *tree) {
    std::vector<TreeRow> rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        rows.push_back({item->text(0), item->data(0, Qt::UserRole).toUInt(), item->childCount()});
    }
    return rows;
}

unsigned Current(QTreeWidget *tree) {
    return tree->currentItem() ? tree->currentItem()->data(0, Qt::UserRole).toUInt() : 0u;
}

// The stored records, deleted ones marked with '*'.
std::vector<std::string> VariantRecords() {
    std::vector<std::string> out;
    Data4 &d = Variants().Data();
    for (long r = 1; r <= d.recCount(); ++r) {
        d.go(r);
        out.push_back(std::string(d.deleted() ? "*" : "") + ReadFieldTrimmed(Variants().VARIANTE).c_str() +
                      "=" + ReadFieldTrimmed(Variants().CONFIG).c_str());
    }
    return out;
}

} // namespace

TEST(CDlgAufbau, BothTreesWithTheirMasksAndTheAirSupplySwitch) {
    PageTest t;
    CAufBauE *copy = nullptr;
    orvui::CDlgAufbau *page = OpenMakeUp(t);
    ASSERT_NE(page, nullptr);
    copy = &page->GetCopy();
    EXPECT_NE(copy, &t.doc.AufBauE()) << "the page edits a working copy";
    QTreeWidget *tree = page->GetTree();
    ASSERT_EQ(copy->m_Zuluft.GetValue(), 0);

    // room-air dependent: the conventional tree; the root item has a mask of its own
    auto rows = TopLevel(tree);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, QString::fromUtf8("ohne Schacht (oder Komplettsysteme)"));
    EXPECT_EQ(rows[0].mask, 0x10000000u);
    EXPECT_EQ(rows[1].text, QString::fromUtf8("im Schacht"));
    EXPECT_EQ(rows[1].mask, 0u);
    EXPECT_EQ(rows[1].children, 2);
    EXPECT_EQ(tree->topLevelItem(2)->child(1)->data(0, Qt::UserRole).toUInt(), 0x10000210u);
    EXPECT_EQ(tree->iconSize(), QSize(32, 32));
    EXPECT_FALSE(tree->topLevelItem(0)->icon(0).isNull());
    SavePicture(*t.host->master, "aufbau_conventional");

    // the air supply switched: the air-flue tree, its default mask, no variant
    copy->m_VarianteName.SetValue("irgendwas");
    Choose(page, kAirSupply, 1);
    rows = TopLevel(tree);
    ASSERT_EQ(rows.size(), 6u);
    int leaves = 0;
    for (const TreeRow &r : rows) {
        EXPECT_EQ(r.mask, 0u) << "every top-level item of the air-flue tree only groups";
        leaves += r.children;
    }
    EXPECT_EQ(leaves, 16);
    EXPECT_EQ(copy->m_Config.GetValue(), 0x20010130);
    EXPECT_EQ(Current(tree), 0x20010130u);
    EXPECT_EQ(copy->m_VarianteName.GetValue(), "");
    EXPECT_EQ(copy->GetVarianteBauart(), -1);
    SavePicture(*t.host->master, "aufbau_airflue");

    // a grouping item selects its first child; the mask never takes its empty data
    tree->setCurrentItem(tree->topLevelItem(4)); // "im Schacht nicht hinterlüftet"
    Pump();
    EXPECT_EQ(Current(tree), 0x20012110u);
    EXPECT_EQ(copy->m_Config.GetValue(), 0x20012110);
    tree->setCurrentItem(tree->topLevelItem(5)->child(1));
    Pump();
    EXPECT_EQ(copy->m_Config.GetValue(), 0x20001210);

    Choose(page, kAirSupply, 0);
    EXPECT_EQ(TopLevel(tree).size(), 3u);
    EXPECT_EQ(copy->m_Config.GetValue(), 0x10000000);
    EXPECT_EQ(Current(tree), 0x10000000u);
    tree->setCurrentItem(tree->topLevelItem(1));
    Pump();
    EXPECT_EQ(copy->m_Config.GetValue(), 0x10000120);

    // leaving the make-up's pages forward takes the copy over into the make-up
    for (int i = 0; i < 6 && dynamic_cast<orvui::CDlgAufbau *>(t.host->Shown()); ++i)
        t.host->Press(1);
    for (int i = 0; i < 6 && t.doc.AufBauE().m_Config.GetValue() != 0x10000120; ++i)
        t.host->Press(1);
    EXPECT_EQ(t.doc.AufBauE().m_Config.GetValue(), 0x10000120);
    EXPECT_EQ(t.doc.AufBauE().m_Zuluft.GetValue(), 0);
}

// The arrow keys walk the arrangements over the grouping items both ways: a group's first
// arrangement goes up to the last one of the group above, as down leads into the group below.
TEST(CDlgAufbau, TheArrowKeysLeaveAGroupUpwardsAsDownwards) {
    PageTest t;
    orvui::CDlgAufbau *page = OpenMakeUp(t);
    ASSERT_NE(page, nullptr);
    CAufBauE &copy = page->GetCopy();
    Choose(page, kAirSupply, 1);
    QTreeWidget *tree = page->GetTree();
    QTreeWidgetItem *first = tree->topLevelItem(1)->child(0);
    QTreeWidgetItem *lastAbove = tree->topLevelItem(0)->child(tree->topLevelItem(0)->childCount() - 1);
    tree->setCurrentItem(first);
    Pump();
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Up);
    Pump();
    EXPECT_EQ(tree->currentItem(), lastAbove);
    EXPECT_EQ(copy.m_Config.GetValue(), static_cast<int>(lastAbove->data(0, Qt::UserRole).toUInt()));
    QTest::keyClick(tree, Qt::Key_Down);
    Pump();
    EXPECT_EQ(tree->currentItem(), first);
    EXPECT_EQ(copy.m_Config.GetValue(), static_cast<int>(first->data(0, Qt::UserRole).toUInt()));
    // the topmost arrangement stays where it is
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    Pump();
    QTest::keyClick(tree, Qt::Key_Up);
    Pump();
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0)->child(0));
}

TEST(CDlgAufbau, OverflowOpeningOnlyForIndependentSupplyAtNegativePressure) {
    PageTest t;
    orvui::CDlgAufbau *page = OpenMakeUp(t);
    ASSERT_NE(page, nullptr);
    CAufBauE &copy = page->GetCopy();
    EXPECT_FALSE(Visible(page, kOverflow));
    Choose(page, kAirSupply, 1);
    EXPECT_TRUE(Visible(page, kOverflow));
    EXPECT_TRUE(Visible(page, 1677));
    Choose(page, kOverflow, 1);
    page->ExchangeValues(true);
    EXPECT_EQ(copy.m_UeberStroem.GetValue(), 1);
    // positive pressure: hidden and back to "nein"
    Choose(page, kAufbauPressureId, 1);
    EXPECT_FALSE(Visible(page, kOverflow));
    EXPECT_FALSE(Visible(page, 1677));
    EXPECT_EQ(copy.m_UeberStroem.GetValue(), 0);
    Choose(page, kAufbauPressureId, 0);
    EXPECT_TRUE(Visible(page, kOverflow));
    Choose(page, kOverflow, 1);
    Choose(page, kAirSupply, 0);
    EXPECT_FALSE(Visible(page, kOverflow));
    EXPECT_EQ(copy.m_UeberStroem.GetValue(), 0);
    // the picture combos carry their labels and pictures
    auto *pressure = Item<QComboBox>(page, kAufbauPressureId);
    ASSERT_EQ(pressure->count(), 2);
    EXPECT_EQ(pressure->itemText(1), QString::fromUtf8("Überdruck"));
    EXPECT_EQ(Item<CCustComboBox>(page, kPosition)->GetEntryText(2), "freistehend;@493");
    EXPECT_FALSE(LoadEntryPicture("bitmap493").isNull());
    EXPECT_EQ(Item<QComboBox>(page, kTopPiece)->itemText(0), QString::fromUtf8("nein"));
}

TEST(CDlgAufbau, LanguageSpHidesTheVariantControls) {
    PageTest t("[Global]\r\nSprachKZ=SP\r\n", WithVariants(true));
    orvui::CDlgAufbau *page = OpenMakeUp(t);
    ASSERT_NE(page, nullptr);
    for (int id : {kVariant, 1758, 1672, 1537})
        EXPECT_FALSE(Visible(page, id)) << id;
    // no variant was loaded, and the settings still work
    EXPECT_EQ(page->GetCopy().m_VarianteName.GetValue(), "");
    Choose(page, kAirSupply, 1);
    EXPECT_EQ(page->GetCopy().m_Config.GetValue(), 0x20010130);
    SavePicture(*t.host->master, "aufbau_sp");
}

TEST(CDlgAufbau, ANewMakeUpLoadsTheFirstVariantAndSettingsClearOrKeepIt) {
    PageTest t("[Global]\r\n", WithVariants(true));
    orvui::CDlgAufbau *page = OpenMakeUp(t);
    ASSERT_NE(page, nullptr);
    CAufBauE &copy = page->GetCopy();
    auto *variant = Item<QComboBox>(page, kVariant);
    ASSERT_EQ(variant->count(), 5);
    EXPECT_EQ(variant->currentText(), QString::fromUtf8("Kessel trocken"));
    EXPECT_EQ(copy.m_VarianteName.GetValue(), "Kessel trocken");
    EXPECT_EQ(copy.FormatVariante(), "0 0 0 1 268435728 1");
    EXPECT_EQ(copy.GetVarianteBauart(), 3);
    EXPECT_EQ(Current(page->GetTree()), 0x10000110u);
    EXPECT_EQ(Item<QComboBox>(page, kTopPiece)->currentIndex(), 1);
    SavePicture(*t.host->master, "aufbau_variant");

    // the variant of the other air supply brings its tree along
    Choose(page, kVariant, 1);
    EXPECT_EQ(copy.FormatVariante(), "0 1 1 2 536936752 0");
    EXPECT_EQ(page->GetTree()->topLevelItemCount(), 6);
    EXPECT_EQ(Current(page->GetTree()), 0x20010130u);
    EXPECT_TRUE(Visible(page, kOverflow));
    EXPECT_EQ(copy.GetVarianteBauart(), 12);

    // five numbers: the top piece is "nein"
    Choose(page, kVariant, 2);
    EXPECT_EQ(copy.FormatVariante(), "1 0 0 0 268435744 0");
    EXPECT_EQ(Item<QComboBox>(page, kTopPiece)->currentIndex(), 0);

    // a damaged CONFIG text or a code outside its tree changes nothing, the name included
    for (int bad : {3, 4}) {
        Choose(page, kVariant, bad);
        EXPECT_EQ(copy.FormatVariante(), "1 0 0 0 268435744 0");
        EXPECT_EQ(copy.m_VarianteName.GetValue(), "Alt");
        EXPECT_EQ(copy.GetVarianteBauart(), 4);
    }

    // sections, exhaust air and overflow opening keep the variant ...
    Choose(page, kVariant, 1);
    for (int id : {kSections, kExhaustAir, kOverflow}) {
        Choose(page, id, 1);
        EXPECT_EQ(copy.m_VarianteName.GetValue(), "LAS konzentrisch") << id;
    }
    // ... every other setting clears it
    for (int id : {kAufbauPressureId, kMoisture, kPosition, kTopPiece, kAirSupply}) {
        Choose(page, kVariant, 1);
        Choose(page, id, id == kPosition ? 0 : 1 - Item<QComboBox>(page, id)->currentIndex());
        EXPECT_EQ(copy.m_VarianteName.GetValue(), "") << id;
        EXPECT_EQ(copy.GetVarianteBauart(), -1) << id;
        EXPECT_EQ(variant->currentIndex(), -1) << id;
    }
    Choose(page, kVariant, 0);
    page->GetTree()->setCurrentItem(page->GetTree()->topLevelItem(2)->child(0));
    Pump();
    EXPECT_EQ(copy.m_VarianteName.GetValue(), "");
}

TEST(CDlgAufbau, AMakeUpWithStatusKeepsItsSettingsAndNamedVariant) {
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
        WithVariants(false)(doc);
        doc.AufBauE().m_Lage.SetValue(2);
    });
    orvui::CDlgAufbau *page = OpenMakeUp(t);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Item<QComboBox>(page, kVariant)->currentIndex(), -1);
    EXPECT_EQ(page->GetCopy().m_Lage.GetValue(), 2);
    EXPECT_EQ(Item<QComboBox>(page, kPosition)->currentIndex(), 2);
}

TEST(CDlgAufbau, VariantsAreStoredDeletedAfterTheQuestionAndPackedOnClose) {
    PageTest t("[Global]\r\n", WithVariants(true));
    {
        orvui::CDlgAufbau *page = OpenMakeUp(t);
        ASSERT_NE(page, nullptr);
        CAufBauE &copy = page->GetCopy();
        Choose(page, kAirSupply, 1);
        page->GetTree()->setCurrentItem(page->GetTree()->topLevelItem(3)->child(2));
        Choose(page, kMoisture, 1);
        Choose(page, kTopPiece, 1);

        // "Abbrechen" stores nothing
        OnNextModal<orvui::CDlgVariante>([](orvui::CDlgVariante *d) {
            d->SetName("Nie");
            d->reject();
        });
        QTest::mouseClick(Item<QAbstractButton>(page, 1672), Qt::LeftButton);
        Pump();
        EXPECT_EQ(VariantRecords().size(), 5u);

        // a name that would be an expression is only a name; at most 50 characters
        const std::string longName = "Mein 'LAS' .OR. x" + std::string(40, '-');
        OnNextModal<orvui::CDlgVariante>([&](orvui::CDlgVariante *d) {
            SavePicture(*d, "aufbau_variante_dialog");
            TypeInto(d, 1218, QString::fromStdString(longName), false);
            QTest::keyClick(Item<QLineEdit>(d, 1218), Qt::Key_Return);
        });
        QTest::mouseClick(Item<QAbstractButton>(page, 1672), Qt::LeftButton);
        Pump();
        const std::string stored = longName.substr(0, 50);
        ASSERT_EQ(VariantRecords().size(), 6u);
        EXPECT_EQ(VariantRecords()[5],
                  stored + "=0 1 1 1 536875296 1"); // 0x20001120, at the building from the first variant
        auto *variant = Item<QComboBox>(page, kVariant);
        EXPECT_EQ(variant->currentText().toStdString(), stored);
        EXPECT_EQ(copy.m_VarianteName.GetValue().c_str(), stored);

        // "Nein" keeps the variant; "Ja" marks it deleted and loads the one before it
        Choose(page, kVariant, 2);
        t.dialogs.env.ui.answers = {IDNO};
        QTest::mouseClick(Item<QAbstractButton>(page, 1537), Qt::LeftButton);
        Pump();
        ASSERT_EQ(t.dialogs.Messages().size(), 1u);
        EXPECT_EQ(t.dialogs.Messages()[0], "Soll die ausgewählte Variante \"Alt\" gelöscht werden ?");
        EXPECT_EQ(variant->count(), 6);
        t.dialogs.env.ui.answers = {IDYES};
        QTest::mouseClick(Item<QAbstractButton>(page, 1537), Qt::LeftButton);
        Pump();
        EXPECT_EQ(variant->count(), 5);
        EXPECT_EQ(variant->currentText(), QString::fromUtf8("LAS konzentrisch"));
        EXPECT_EQ(copy.FormatVariante(), "0 1 1 2 536936752 0");
        EXPECT_EQ(VariantRecords()[2], "*Alt=1 0 0 0 268435744");
        EXPECT_TRUE(page->IsTableChanged());

        // F2 on the variant makes it the one a new make-up starts with
        PressKey(page, kVariant, Qt::Key_F2);
        EXPECT_EQ(theApp.GetProfileString("INIT-EINFACH", "Variante", ""), "LAS konzentrisch");
        t.host->Press(2);
    }
    // the page is gone: the deleted record left the table
    t.host.reset();
    const auto records = VariantRecords();
    ASSERT_EQ(records.size(), 5u);
    for (const std::string &r : records)
        EXPECT_NE(r.rfind("Alt=", 0), 0u);
}
