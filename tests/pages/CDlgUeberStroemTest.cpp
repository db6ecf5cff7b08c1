// The overflow-opening page among the pages of a chimney section in the master dialog.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTreeWidget>

#include "PageTestSupport.h"
#include "components/CSchorn.h"
#include "components/CUeberStroem.h"
#include "pages/CDlgUeberStroem.h"
#include "uilib/CParsedEdit.h"

using namespace orvtest;

namespace {

CSchorn *FirstSchorn(COrvalinDoc &doc) {
    for (CModul *m : doc.GetModulListe())
        if (auto *s = dynamic_cast<CSchorn *>(m))
            return s;
    return nullptr;
}

// A project whose chimney section has an overflow opening (made after the settings are read,
// so its shape comes from them); the page of the opening shown.
struct OverflowProject {
    explicit OverflowProject(const std::string &ini = "[Global]\r\n")
        : t(ini, [](COrvalinDoc &doc) {
              CSchorn *s = FirstSchorn(doc);
              s->m_HatUeberStroem = 1;
              s->SetUeberStroem(std::make_unique<CUeberStroem>());
          }) {
        CSchorn *s = FirstSchorn(t.doc);
        QTreeWidget *tree = t.host->master->Tree();
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (COrvMasterDLG::ItemObject(*it) == s) {
                tree->setCurrentItem(*it);
                Pump();
            }
        for (orvui::COrvDialog *p : t.host->master->Pages())
            if (auto *o = dynamic_cast<orvui::CDlgUeberStroem *>(p))
                page = o;
        // the master's forward button leads through the section's pages to the last one
        for (int i = 0; i < 8 && page && t.host->Shown() != page; ++i)
            t.host->Press(1);
    }
    PageTest t;
    orvui::CDlgUeberStroem *page = nullptr;
};

void ChooseShape(QWidget *page, int index) {
    auto *list = Item<QComboBox>(page, 1724);
    list->setCurrentIndex(index);
    emit list->activated(index);
    Pump();
}

} // namespace

TEST(CDlgUeberStroem, ANewOpeningShowsTheShapeOfTheSettingsTheDiameterAndZeta) {
    OverflowProject p("[Global]\r\n[UeberStroem]\r\nQFORM=1\r\n");
    ASSERT_NE(p.page, nullptr);
    ASSERT_EQ(p.t.host->Shown(), p.page);
    EXPECT_EQ(Item<QComboBox>(p.page, 1724)->currentIndex(), 1);
    EXPECT_EQ(TextOf(p.page, 1078), QString::fromUtf8("lichte We&ite"));
    EXPECT_EQ(TextOf(p.page, 1726), QString("0.12"));
    EXPECT_EQ(TextOf(p.page, 1195), QString("3"));
    EXPECT_FALSE(Visible(p.page, 1194));
    SavePicture(*p.t.host->master, "CDlgUeberStroem_1539");
}

TEST(CDlgUeberStroem, TheSecondSideBelongsToARectangleOnly) {
    OverflowProject p;
    ASSERT_NE(p.page, nullptr);
    CUeberStroem &u = p.page->GetOpening();
    EXPECT_EQ(u.m_QForm.GetValue(), 0);
    EXPECT_EQ(TextOf(p.page, 1078), QString::fromUtf8("&Durchmesser"));
    EXPECT_FALSE(Visible(p.page, 1194));
    // a second side out of its limits is not tested while it is not shown
    u.m_Lw2.SetValue(5.0);
    EXPECT_EQ(p.page->CheckValues(), 1);
    ChooseShape(p.page, 2);
    EXPECT_EQ(u.m_QForm.GetValue(), 2);
    EXPECT_TRUE(Visible(p.page, 1194));
    EXPECT_EQ(TextOf(p.page, 1078), QString::fromUtf8("lichte Weite &1"));
    EXPECT_EQ(TextOf(p.page, 1079), QString::fromUtf8("lichte Weite &2"));
    EXPECT_EQ(p.page->CheckValues(), 2);
    TypeInto(p.page, 1194, "0.3");
    EXPECT_DOUBLE_EQ(u.m_Lw2.GetValue(), 0.3);
    EXPECT_EQ(p.page->CheckValues(), 1);
    SavePicture(*p.t.host->master, "CDlgUeberStroem_1539_rechteckig");
    // square: the side typed is neither shown nor exchanged any more
    ChooseShape(p.page, 1);
    EXPECT_FALSE(Visible(p.page, 1194));
    const auto &values = p.page->GetValues();
    EXPECT_EQ(std::count(values.begin(), values.end(), &u.m_Lw2), 0);
}

TEST(CDlgUeberStroem, AFirstSideOutsideTheLimitsBringsItsRangeMessage) {
    OverflowProject p;
    ASSERT_NE(p.page, nullptr);
    TypeInto(p.page, 1726, "1.5");
    EXPECT_EQ(p.page->CheckValues(), 2);
    const QString text = ToQString(p.page->GetErrorText());
    EXPECT_TRUE(text.contains("lichte Weite")) << text.toStdString();
    EXPECT_TRUE(text.contains("0.020")) << text.toStdString();
    EXPECT_TRUE(text.contains("1.000")) << text.toStdString();
    // the limit itself passes
    TypeInto(p.page, 1726, "1.0");
    EXPECT_EQ(p.page->CheckValues(), 1);
}
