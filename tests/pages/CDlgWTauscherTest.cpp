// The heat-exchanger page in the master dialog: the connections and their cross-sections, the
// transition at the following section, the part-load column, the positions and the status.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>

#include "PageTestSupport.h"
#include "appliances/CWaerme.h"
#include "components/CVerb.h"
#include "components/CWTauscher.h"
#include "model/CAufBauE.h"
#include "pages/CDlgSplittRohr.h"
#include "pages/CDlgWTauscher.h"
#include "settings/COrvalinApp.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQSmallDialogs.h"

using namespace orvtest;

namespace {

std::function<void(COrvalinDoc &)> WithExchanger(int place, int absVerb, int teillast) {
    return [=](COrvalinDoc &doc) {
        CAufBauE &a = doc.AufBauE();
        a.m_WTauscher.SetValue(static_cast<short>(place));
        a.m_AbsVerb.SetValue(static_cast<short>(absVerb));
        doc.BuildSingleStructure();
        EXPECT_EQ(doc.GetWTauscherModul(), &doc.WTauscher())
            << "the chain carries the document's heat exchanger";
        a.SetOwnerStatus(VRQ_OK);
        if (!doc.Waerme().IsEmpty())
            doc.Waerme().GetAt(0)->m_Teillast.SetValue(static_cast<short>(teillast));
    };
}

orvui::CDlgWTauscher *OpenExchanger(PageTest &t) {
    auto *page = t.host->Open<orvui::CDlgWTauscher>(&t.doc.WTauscher());
    EXPECT_NE(page, nullptr) << "the heat exchanger is not shown on its page";
    return page;
}

// Values inside their limits, so that only what a test changes decides the status.
void TypeCleanValues(orvui::CDlgWTauscher *page) {
    TypeInto(page, 1572, "120");
    TypeInto(page, 1038, "10");
    TypeInto(page, 1036, "100");
    TypeInto(page, 1039, "5");
    TypeInto(page, 1047, "0.15");
    TypeInto(page, 1051, "0.15");
}

} // namespace

TEST(CDlgWTauscher, ARectangularInletGivesItsAreaPerimeterAndDiameter) {
    PageTest t("[Global]\r\n", WithExchanger(1, 0, 1));
    orvui::CDlgWTauscher *page = OpenExchanger(t);
    ASSERT_NE(page, nullptr);
    TypeCleanValues(page);
    Choose(page, 1574, 2);
    EXPECT_EQ(TextOf(page, 1575), "lichte Weite &1");
    EXPECT_EQ(TextOf(page, 1577), "lichte Weite &2");
    EXPECT_TRUE(Visible(page, 1048));
    TypeInto(page, 1047, "0.2");
    TypeInto(page, 1048, "0.1");
    EXPECT_FALSE(Visible(page, 1052)) << "the round outlet has no second side";
    SavePicture(*t.host->master, "waermetauscher_page");
    CWTauscher &w = page->Exchanger();
    page->CloseWithResult();
    EXPECT_EQ(w.GetOwnerStatus(), VRQ_OK);
    EXPECT_NEAR(w.m_AE.GetValue(), 0.02, 1e-12);
    EXPECT_NEAR(w.m_UE.GetValue(), 0.6, 1e-12);
    EXPECT_NEAR(w.m_DE.GetValue(), 4 * 0.02 / 0.6, 1e-9);
    EXPECT_NEAR(w.m_DE.GetValue(), 0.1333, 1e-4);
    // the round outlet of 0.15 m
    EXPECT_NEAR(w.m_AA.GetValue(), 3.14159265 * 0.15 * 0.15 / 4, 1e-6);
}

TEST(CDlgWTauscher, TheTransitionShowsTheAngleOrTheCoefficient) {
    PageTest t("[Global]\r\n", WithExchanger(1, 0, 1));
    orvui::CDlgWTauscher *page = OpenExchanger(t);
    ASSERT_NE(page, nullptr);
    CZeta &z = page->Exchanger().m_Zeta;
    Choose(page, 1157, 2); // "manuelle Eingabe"
    EXPECT_TRUE(Visible(page, 1104));
    EXPECT_EQ(TextOf(page, 1578), "Zeta");
    EXPECT_FALSE(Visible(page, 1579));
    TypeInto(page, 1104, "0.7");
    EXPECT_DOUBLE_EQ(z.m_GKZeta.GetValue(), 0.7);
    EXPECT_EQ(z.m_GKZeta.GetState(), WS_EINGABE);
    Choose(page, 1157, 1); // "Übergang konisch"
    EXPECT_EQ(TextOf(page, 1578), "Winkel ");
    EXPECT_TRUE(Visible(page, 1579));
    EXPECT_EQ(TextOf(page, 1579), QString::fromUtf8("°"));
    EXPECT_EQ(z.m_GKModus.GetValue(), 1);
    SavePicture(*t.host->master, "waermetauscher_konisch");
    Choose(page, 1157, 0); // "Übergang scharfkantig"
    EXPECT_FALSE(Visible(page, 1104));
    EXPECT_FALSE(Visible(page, 1578));
    EXPECT_DOUBLE_EQ(z.m_GKZeta.GetValue(), 0.0);
    EXPECT_EQ(z.m_GKZeta.GetState(), WS_ERGEBNIS);
    const auto &values = page->GetValues();
    EXPECT_EQ(std::count(values.begin(), values.end(), &z.m_GKZeta), 0);
    EXPECT_EQ(std::count(values.begin(), values.end(), &z.m_GKWinkel), 0);
    auto *list = Item<QComboBox>(page, 1157);
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->itemText(3), QString::fromUtf8("nicht berücksichtigen"));
}

TEST(CDlgWTauscher, PositionsAndPartLoadColumn) {
    const struct {
        int absVerb, teillast;
        std::vector<int> codes;
    } cases[] = {{-1, 0, {2}}, {0, 1, {1, 2}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.absVerb);
        PageTest t("[Global]\r\n", WithExchanger(2, c.absVerb, c.teillast));
        orvui::CDlgWTauscher *page = OpenExchanger(t);
        ASSERT_NE(page, nullptr);
        auto *list = Item<QComboBox>(page, 1217);
        std::vector<int> codes;
        for (int i = 0; i < list->count(); ++i)
            codes.push_back(list->itemData(i).toInt());
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(TextOf(page, 1217), QString::fromUtf8("Im senkr. Abschnitt Abgasablage"));
        for (int id : {1036, 1039, 1044})
            EXPECT_EQ(GetDlgItem(page, id)->isEnabled(), c.teillast != 0) << id;
        EXPECT_EQ(page->Exchanger().m_Teillast, c.teillast);
    }
}

TEST(CDlgWTauscher, AFittingListWithProblemsMakesTheStatusTwo) {
    PageTest t("[Global]\r\n", WithExchanger(1, 0, 1));
    orvui::CDlgWTauscher *page = OpenExchanger(t);
    ASSERT_NE(page, nullptr);
    TypeCleanValues(page);
    CWTauscher &w = page->Exchanger();
    page->CloseWithResult();
    EXPECT_EQ(w.GetOwnerStatus(), VRQ_OK);
    // a fitting of the heat exchanger's list with more pieces than a list takes
    CZetaEintrag &e = w.m_Zeta.Eintrag(0);
    e.m_nTyp = ZT_FREI;
    e.m_Text.SetValue("Klappe");
    e.m_Anzahl.SetValue(50);
    e.m_Zeta.SetValue(1.0);
    page->CloseWithResult();
    EXPECT_EQ(w.GetOwnerStatus(), VRQ_FEHLER);
    EXPECT_EQ(w.m_Zeta.GetOwnerStatus(), VRQ_FEHLER);
    for (int id : page->GetErrorList())
        EXPECT_EQ(GetDlgItem(page, id), nullptr) << "no field of the page is in error: " << id;
}

namespace {

// A heat exchanger between two checked sections of the connecting piece, 1 m and 2 m long,
// each rising 0.5 m.
void CheckedPiecesAroundTheExchanger(COrvalinDoc &doc) {
    WithExchanger(1, 1, 1)(doc);
    for (int i = 0; i < doc.Verb().GetSize(); ++i) {
        doc.Verb().GetAt(i)->m_L.SetValue(1.0 + i);
        doc.Verb().GetAt(i)->m_H.SetValue(0.5);
        doc.Verb().GetAt(i)->SetOwnerStatus(VRQ_OK);
    }
}

} // namespace

TEST(CDlgWTauscher, TheSplitPageIsFilledForThePosition) {
    PageTest t("[Global]\r\n", CheckedPiecesAroundTheExchanger);
    ASSERT_GE(t.doc.Verb().GetSize(), 2);
    orvui::CDlgWTauscher *page = OpenExchanger(t);
    ASSERT_NE(page, nullptr);
    orvui::CDlgSplittRohr *split = page->SplitWindow();
    ASSERT_NE(split, nullptr);
    EXPECT_DOUBLE_EQ(split->GetData().m_dL, 3.0);
    EXPECT_DOUBLE_EQ(split->GetData().m_dH, 1.0);
    EXPECT_EQ(split->GetData().m_nModus, CDlgSplittRohr::kWTauscher);
    EXPECT_EQ(split->windowTitle(), QString::fromUtf8("Lage Wärmetauscher"));
    // Enter commits the split: the part after is the rest of the whole
    TypeCleanValues(page);
    split->GetData().m_l1.SetValue(1.2);
    page->CloseWithResult();
    EXPECT_DOUBLE_EQ(split->GetData().m_l2.GetValue(), 1.8);
}

// Leaving the pages takes the split back into the two sections; only a part whose length or
// height changed runs the section's reaction to an edit (its zone lengths follow). The sections
// here had their zones never derived (every share 0), which that reaction would change.
TEST(CDlgWTauscher, AnUnchangedSplitLeavesTheSectionsAndAMovedOneDerivesTheirZones) {
    PageTest t("[Global]\r\n", CheckedPiecesAroundTheExchanger);
    ASSERT_GE(t.doc.Verb().GetSize(), 2);
    CVerb *before = t.doc.Verb().GetAt(0);
    CVerb *after = t.doc.Verb().GetAt(1);
    const std::vector<uint8_t> saved = t.doc.StoreToBytes();
    for (bool move : {false, true}) {
        SCOPED_TRACE(move ? "moved" : "unchanged");
        orvui::CDlgWTauscher *page = OpenExchanger(t);
        ASSERT_NE(page, nullptr);
        orvui::CDlgSplittRohr *split = page->SplitWindow();
        ASSERT_NE(split, nullptr);
        t.host->Press(1); // on to the split page
        ASSERT_EQ(t.host->Shown(), split);
        if (move)
            TypeInto(split, 1218, "1.2");
        t.host->Press(1); // on to the next object: the heat exchanger takes its pages over
        // the zone that takes the rest of the section (the room's or the heated one)
        for (CVerb *v : {before, after}) {
            EXPECT_DOUBLE_EQ(v->m_AnteilRaum.GetValue() + v->m_AnteilWarm.GetValue(), move ? 100.0 : 0.0);
            EXPECT_DOUBLE_EQ(v->m_LRaum.GetValue() + v->m_LWarm.GetValue(), move ? v->m_L.GetValue() : 0.0);
        }
        EXPECT_DOUBLE_EQ(before->m_L.GetValue(), move ? 1.2 : 1.0);
        EXPECT_DOUBLE_EQ(after->m_L.GetValue(), move ? 1.8 : 2.0);
    }
    EXPECT_NE(t.doc.StoreToBytes(), saved);
}

TEST(CDlgWTauscher, F5ShowsThePressuresInTheChosenUnitHereAndOnTheNextPage) {
    const auto prepare = [](COrvalinDoc &doc) {
        WithExchanger(2, 0, 1)(doc);
        doc.WTauscher().m_PwVL.SetValue(10.0);
        doc.WTauscher().m_PwTL.SetValue(4.0);
    };
    CString entry;
    {
        PageTest t("[Global]\r\n", prepare);
        orvui::CDlgWTauscher *page = OpenExchanger(t);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(TextOf(page, 1038), "10");
        OnNextModal<CDlgEinheit>([](CDlgEinheit *d) {
            const QList<QListWidgetItem *> mbar = d->m_pList->findItems("mbar", Qt::MatchExactly);
            ASSERT_EQ(mbar.size(), 1);
            d->m_pList->setCurrentItem(mbar[0]);
            QTest::mouseClick(Item<QAbstractButton>(d, 1), Qt::LeftButton);
        });
        PressKey(page, 1038, Qt::Key_F5);
        // 10 Pa and 4 Pa: the full-load field and its part-load twin in mbar
        EXPECT_EQ(TextOf(page, 1038), "0.1");
        EXPECT_EQ(TextOf(page, 1039), "0.04");
        EXPECT_DOUBLE_EQ(t.doc.WTauscher().m_PwVL.GetValue(), 10.0) << "the stored value stays in Pa";
        entry = theApp.GetProfileString("WTAUSCHER", "0x040E", "");
        EXPECT_EQ(entry, CString("769 # 0x0301"));
    }
    // the next heat-exchanger page, of a project begun after the choice
    PageTest t(("[Global]\r\n[WTAUSCHER]\r\n0x040E=" + entry + "\r\n").str(), prepare);
    orvui::CDlgWTauscher *page = OpenExchanger(t);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(page, 1038), "0.1");
    EXPECT_EQ(TextOf(page, 1039), "0.04");
}
