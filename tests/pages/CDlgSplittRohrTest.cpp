// The split page and the join question: the parts that complement each other, their limits,
// moving fittings between the parts, the cross-section of a Y-piece, and the pictures.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "PageTestSupport.h"
#include "components/CDlgSplittRohr.h"
#include "pages/CDlgSplittRohr.h"
#include "platform/qt/CDC.h"
#include "resources/StringTable.h"
#include "uilib/CParsedEdit.h"

using namespace orvtest;

namespace {

// A fitting in entry i: count, name, angle, ζ of all pieces; with an angle range when ranged.
void SetFitting(CZeta &z, int i, int count, const char *name, double angle, double zeta, bool ranged = true,
                short type = ZT_KNICK_STUECK) {
    CZetaEintrag &e = z.Eintrag(i);
    e.m_nTyp = type;
    e.m_Anzahl.SetValue(static_cast<short>(count));
    e.m_Text.SetValue(name);
    e.m_Winkel.SetValue(angle);
    e.m_Zeta.SetValue(zeta);
    e.m_Zeta.SetState(WS_PROGRAMM);
    e.m_nBerechnet = ranged ? 1 : 0;
    e.m_dZetaStueck = ranged ? 15.0 : zeta / count;
    e.m_dWinkelMax = ranged ? 90.0 : 0.0;
}

QString Line(int count, const char *name, double angle, int entry, bool ranged = true) {
    QString text = ranged ? QString::asprintf("%2d x %s %.1f", count, name, angle) + QString::fromUtf8("°")
                          : QString::asprintf("%2d x %s", count, name);
    return text + QString(10, '\t') + QString::number(entry);
}

QStringList Lines(QListWidget *list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The split dialog shown (not run) on data of its own.
class SplitFixture : public testing::Test {
protected:
    SplitFixture() : data(nullptr) {}

    orvui::CDlgSplittRohr &Open(int kind = CDlgSplittRohr::kNebenLuft, bool modal = true) {
        data.m_nModus = kind;
        data.m_bModal = modal;
        window = std::make_unique<orvui::CDlgSplittRohr>(data);
        window->show();
        Pump();
        return *window;
    }
    void Fill(double l1, double h1, double l2, double h2) {
        data.m_l1.SetValue(l1);
        data.m_h1.SetValue(h1);
        data.m_l2.SetValue(l2);
        data.m_h2.SetValue(h2);
        data.m_dL = l1 + l2;
        data.m_dH = h1 + h2;
        window->RefreshPage();
    }
    // Selects the line of entry i (the lists are sorted by their text) and presses the arrow.
    void Move(bool fromBefore, int entry) {
        QListWidget *list = window->List(fromBefore);
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text().endsWith('\t' + QString::number(entry)))
                list->setCurrentRow(row);
        Item<QPushButton>(window.get(), fromBefore ? 1474 : 1476)->click();
        Pump();
    }

    DialogTestEnv env;
    CDlgSplittRohr data;
    std::unique_ptr<orvui::CDlgSplittRohr> window;
};

} // namespace

TEST_F(SplitFixture, EachPartTakesTheRestOfTheWhole) {
    orvui::CDlgSplittRohr &page = Open();
    Fill(5.0, 3.0, 5.0, 3.0);
    TypeInto(&page, 1218, "4");
    EXPECT_DOUBLE_EQ(data.m_l2.GetValue(), 6.0);
    EXPECT_EQ(TextOf(&page, 1220), "6");
    TypeInto(&page, 1220, "7");
    EXPECT_DOUBLE_EQ(data.m_l1.GetValue(), 3.0);
    TypeInto(&page, 1221, "1");
    EXPECT_DOUBLE_EQ(data.m_h1.GetValue(), 5.0);

    // a commit makes the parts after the device the rest even when nothing was left
    data.m_l1.SetValue(2.5);
    data.m_h1.SetValue(1.0);
    page.CommitValues();
    EXPECT_DOUBLE_EQ(data.m_l2.GetValue(), 7.5);
    EXPECT_DOUBLE_EQ(data.m_h2.GetValue(), 5.0);
}

TEST_F(SplitFixture, HeightLimitsFollowTheSignOfTheWholeHeight) {
    orvui::CDlgSplittRohr &page = Open();
    const struct {
        double h1, h2, min, max;
        bool enabled;
    } cases[] = {{-1.5, -0.5, -2.0, 0.0, true}, {2.0, 1.0, 0.0, 3.0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.h1 + c.h2);
        Fill(4.0, c.h1, 6.0, c.h2);
        EXPECT_DOUBLE_EQ(data.m_h1.GetMin(), c.min);
        EXPECT_DOUBLE_EQ(data.m_h2.GetMax(), c.max);
        EXPECT_DOUBLE_EQ(data.m_l1.GetMin(), 0.05);
        EXPECT_DOUBLE_EQ(data.m_l2.GetMax(), 10.0);
        EXPECT_TRUE(GetDlgItem(&page, 1219)->isEnabled());
        EXPECT_TRUE(GetDlgItem(&page, 1221)->isEnabled());
    }
    // H = 0: both height edits are disabled, their limits stay
    Fill(4.0, 0.0, 6.0, 0.0);
    EXPECT_FALSE(GetDlgItem(&page, 1219)->isEnabled());
    EXPECT_FALSE(GetDlgItem(&page, 1221)->isEnabled());
    EXPECT_DOUBLE_EQ(data.m_h1.GetMax(), 3.0);
}

TEST_F(SplitFixture, ListLinesShowCountNameAndAngleOnceEach) {
    SetFitting(data.m_ZetaVor, 0, 1, "Eintritt", 90.0, 1.2, false);
    SetFitting(data.m_ZetaVor, 1, 2, "Bogen", 45.0, 0.6);
    SetFitting(data.m_ZetaVor, 3, 12, "Revision", 0.0, 1.2, false, ZT_REVISION);
    SetFitting(data.m_ZetaNach, 2, 1, "Bogen", 87.5, 0.4);
    orvui::CDlgSplittRohr &page = Open();
    Fill(4.0, 2.0, 6.0, 3.0);
    Fill(4.0, 2.0, 6.0, 3.0); // refreshed twice
    EXPECT_EQ(Lines(page.List(true)),
              QStringList({Line(1, "Eintritt", 0, 0, false), Line(2, "Bogen", 45.0, 1),
                           Line(12, "Revision", 0, 3, false)}));
    EXPECT_EQ(Lines(page.List(false)), QStringList({Line(1, "Bogen", 87.5, 2)}));

    // with the chimney flag the first entry is the junction or entry row: never listed
    data.m_bSchorn = true;
    page.RefreshPage();
    EXPECT_EQ(Lines(page.List(true)),
              QStringList({Line(2, "Bogen", 45.0, 1), Line(12, "Revision", 0, 3, false)}));
    EXPECT_EQ(data.MoveFitting(true, 0), CDlgSplittRohr::kNotMoved);
    EXPECT_EQ(data.m_ZetaVor.Eintrag(0).m_Anzahl.GetValue(), 1);
    SavePicture(page, "splittrohr_fittings");
}

TEST_F(SplitFixture, MovingAPieceJoinsItsEqualOrTakesAFreeEntry) {
    SetFitting(data.m_ZetaVor, 1, 2, "Bogen", 45.0, 0.6);
    SetFitting(data.m_ZetaVor, 2, 1, "Knie", 90.0, 1.0, false, ZT_FREI);
    SetFitting(data.m_ZetaNach, 1, 1, "Bogen", 90.0, 0.5); // the same entry index, another fitting
    SetFitting(data.m_ZetaNach, 3, 1, "Bogen", 45.0, 0.3); // the equal one
    orvui::CDlgSplittRohr &page = Open();
    Fill(4.0, 2.0, 6.0, 3.0);

    // one of the two 45° bends joins the 45° bend; the 90° bend keeps its entry
    Move(true, 1);
    EXPECT_EQ(data.m_ZetaVor.Eintrag(1).m_Anzahl.GetValue(), 1);
    EXPECT_DOUBLE_EQ(data.m_ZetaVor.Eintrag(1).m_Zeta.GetValue(), 0.3);
    EXPECT_EQ(data.m_ZetaNach.Eintrag(3).m_Anzahl.GetValue(), 2);
    EXPECT_DOUBLE_EQ(data.m_ZetaNach.Eintrag(3).m_Zeta.GetValue(), 0.6);
    EXPECT_EQ(data.m_ZetaNach.Eintrag(1).m_Winkel.GetValue(), 90.0);
    EXPECT_EQ(data.m_ZetaNach.Eintrag(1).m_Anzahl.GetValue(), 1);

    // the last piece of "Knie" (the list's last line) leaves its entry empty; the selection
    // goes to the first line; the knee takes the free entry 2 beside both bends
    Move(true, 2);
    EXPECT_FALSE(data.m_ZetaVor.Eintrag(2).IsUsed());
    EXPECT_EQ(Lines(page.List(true)), QStringList({Line(1, "Bogen", 45.0, 1)}));
    EXPECT_EQ(page.List(true)->currentRow(), 0);
    EXPECT_EQ(data.m_ZetaNach.Eintrag(2).m_Text.GetValue(), "Knie");
    EXPECT_EQ(page.List(false)->count(), 3);

    // a double click moves the knee back into the free entry 2 before the device
    QListWidget *after = page.List(false);
    for (int row = 0; row < after->count(); ++row)
        if (after->item(row)->text().contains("Knie")) {
            after->setCurrentRow(row);
            emit after->itemDoubleClicked(after->item(row));
            break;
        }
    Pump();
    EXPECT_EQ(data.m_ZetaVor.Eintrag(2).m_Text.GetValue(), "Knie");
    EXPECT_TRUE(env.Messages().empty());
}

TEST_F(SplitFixture, AFullListRefusesTheMoveAndChangesNothing) {
    SetFitting(data.m_ZetaVor, 1, 1, "Schalldämpfer", 0.0, 2.0, false, ZT_FREI);
    SetFitting(data.m_ZetaVor, 0, 1, "Eintritt", 0.0, 1.0, false, ZT_FREI);
    SetFitting(data.m_ZetaNach, 0, 1, "Abzweig", 0.0, 0.5, false, ZT_FREI);
    for (int i = 1; i < 4; ++i)
        SetFitting(data.m_ZetaNach, i, 1, "Bogen", 30.0 * i, 0.2);
    orvui::CDlgSplittRohr &page = Open();
    Fill(4.0, 2.0, 6.0, 3.0);
    const CZeta vor(data.m_ZetaVor), nach(data.m_ZetaNach);
    const QStringList before = Lines(page.List(true));
    for (int row : {0, 1}) { // entry 0 goes only to entry 0, entry 1 only to entries 1-3
        SCOPED_TRACE(row);
        Move(true, row);
        EXPECT_TRUE(data.m_ZetaVor == vor);
        EXPECT_TRUE(data.m_ZetaNach == nach);
        EXPECT_EQ(Lines(page.List(true)), before);
    }
    ASSERT_EQ(env.Messages().size(), 2u);
    EXPECT_EQ(env.Messages()[0], "Im anderen Abschnitt ist kein Platz für dieses Formstück frei.");

    // its twin: with entry 3 free the piece finds its place
    data.m_ZetaNach.ClearEntry(3);
    page.RefreshPage();
    Move(true, 1);
    EXPECT_EQ(data.m_ZetaNach.Eintrag(3).m_Text.GetValue(), "Schalldämpfer");
    EXPECT_EQ(env.Messages().size(), 2u);
}

TEST_F(SplitFixture, OnlyTheYPieceAsksForTheCrossSection) {
    for (int kind : {CDlgSplittRohr::kNebenLuft, CDlgSplittRohr::kWTauscher}) {
        SCOPED_TRACE(kind);
        orvui::CDlgSplittRohr &page = Open(kind, false);
        for (int id : {1216, 1222, 1512, 1478, 1193, 1223})
            EXPECT_FALSE(GetDlgItem(&page, id)->isVisible()) << id;
        if (kind == CDlgSplittRohr::kWTauscher) {
            EXPECT_EQ(TextOf(&page, 1469), QString::fromUtf8("Bis Wärmetauscher"));
            EXPECT_EQ(page.PictureName(), "IDB_ROHR_SPLITT");
            Fill(1.0, 1.0, 2.0, 1.0);
            SavePicture(page, "splittrohr_waermetauscher");
        } else {
            EXPECT_EQ(TextOf(&page, 1469), QString::fromUtf8("Bis Nebenluftvorrichtung"));
            data.m_bSchorn = true;
            EXPECT_EQ(page.PictureName(), "IDB_ROHR_SPLITT_2");
            Fill(1.0, 1.0, 2.0, 1.0);
            SavePicture(page, "splittrohr_nebenluft");
        }
        window.reset();
        data.m_bSchorn = false;
    }

    // the Y-piece: the section after's shape; round takes both sides out of the exchange
    data.m_Weite1.SetValue(0.2);
    data.m_Weite2.SetValue(0.1);
    data.m_QForm.SetValue(2);
    orvui::CDlgSplittRohr &page = Open(CDlgSplittRohr::kHosenstueck);
    EXPECT_EQ(page.windowTitle(), QString::fromUtf8("Lage Hosenstück"));
    EXPECT_EQ(TextOf(&page, 1470), QString::fromUtf8("Ab Abgaswegauftrennung"));
    EXPECT_EQ(page.m_nHelpContext, 203u);
    EXPECT_EQ(page.PictureName(), "IDB_ROHR_SPLITT_3");
    EXPECT_TRUE(GetDlgItem(&page, 1223)->isVisible());
    EXPECT_EQ(TextOf(&page, 1478), "lichte Weite &1");
    EXPECT_EQ(TextOf(&page, 1472), "lichte Weite &2");
    EXPECT_EQ(TextOf(&page, 1222), "0.2");
    EXPECT_EQ(TextOf(&page, 1223), "0.1");
    Fill(2.0, 1.0, 3.0, 2.0);
    SavePicture(page, "splittrohr_hosenstueck");
    // the second side is an input of the page: typed and taken over at once (Enter in the
    // field), it reaches the section after
    TypeInto(&page, 1223, "0.15", false);
    page.CommitValues();
    EXPECT_DOUBLE_EQ(data.m_Weite2.GetValue(), 0.15);
    EXPECT_DOUBLE_EQ(data.m_Weite1.GetValue(), 0.2);
    EXPECT_EQ(data.m_QForm.GetValue(), 2);
    auto *shape = Item<QComboBox>(&page, 1216);
    shape->setCurrentIndex(0);
    emit shape->activated(0);
    Pump();
    EXPECT_EQ(TextOf(&page, 1478), "&Durchmesser");
    EXPECT_FALSE(GetDlgItem(&page, 1223)->isVisible());
    const auto &values = page.GetValues();
    EXPECT_EQ(std::count(values.begin(), values.end(), &data.m_Weite1), 0);
    EXPECT_EQ(std::count(values.begin(), values.end(), &data.m_Weite2), 0);
    EXPECT_EQ(std::count(values.begin(), values.end(), &data.m_Dh), 1);
    // a text left in the hidden side is neither read nor checked
    Item<CParsedEdit>(&page, 1223)->setText("9");
    Item<CParsedEdit>(&page, 1223)->setModified(true);
    page.ExchangeValues(true);
    EXPECT_DOUBLE_EQ(data.m_Weite2.GetValue(), 0.15);
    EXPECT_EQ(data.m_QForm.GetValue(), 0);
}

TEST(CDlgZusammRohr, TheQuestionFollowsKindAndPlace) {
    DialogTestEnv env;
    const struct {
        int kind, chimney;
        unsigned text;
        const char *picture;
    } cases[] = {{0, 0, 10368, "IDB_ROHR_ZU"},   {0, 1, 10369, "IDB_ROHR_ZU"}, {1, 0, 10366, "IDB_ROHR_ZU_1"},
                 {1, 1, 10367, "IDB_ROHR_ZU_1"}, {2, 0, 10600, "IDB_ROHR_ZU"}, {2, 1, 10601, "IDB_ROHR_ZU"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        orvui::CDlgZusammRohr dlg;
        dlg.m_nModus = c.kind;
        dlg.m_bSchorn = c.chimney;
        OnNextModal<orvui::CDlgZusammRohr>([&](orvui::CDlgZusammRohr *d) {
            EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Anschnitte zusammenführen"));
            EXPECT_EQ(TextOf(d, 1479), ToQString(LoadStringId(c.text)));
            EXPECT_EQ(d->m_strPicture, c.picture);
            EXPECT_EQ(d->m_nHelpContext, 203u);
            if (c.kind == 1 && c.chimney == 0)
                SavePicture(*d, "zusammrohr_hosenstueck");
            if (c.kind == 0 && c.chimney == 1)
                SavePicture(*d, "zusammrohr_nebenluft");
            Item<QPushButton>(d, c.chimney ? 2 : 1)->click();
        });
        EXPECT_EQ(dlg.DoModal(), c.chimney ? 2 : 1);
    }
    EXPECT_TRUE(LoadStringId(10366).Find("Hosenstück aus dem Verbindungsstück") >= 0);
}
