// The chimney head's two pages in the master dialog: the outlet (with its notice) and the
// additional insulation of the head.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "PageTestSupport.h"
#include "components/CSchorn.h"
#include "model/CAufBauE.h"
#include "model/SCHICHT.h"
#include "pages/CDlgMuendung.h"
#include "pages/CDlgSKopf.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQSmallDialogs.h"
#include "uilib/DlgInfoMuendung.h"
#include "uilib/VrqMessages.h"
#include "values/CSonstTable.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

namespace {

QTreeWidgetItem *HeadItem(PageTest &t) {
    QTreeWidget *tree = t.host->master->Tree();
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (COrvMasterDLG::ItemObject(*it) == &t.doc.SKopf())
            return *it;
    return nullptr;
}

orvui::CDlgMuendung *OpenOutlet(PageTest &t) {
    QTreeWidgetItem *item = HeadItem(t);
    if (!item) {
        ADD_FAILURE() << "the head has no item";
        return nullptr;
    }
    t.host->master->Tree()->setCurrentItem(item);
    Pump();
    return dynamic_cast<orvui::CDlgMuendung *>(t.host->Shown());
}

orvui::CDlgSKopf *OpenHead(PageTest &t) {
    if (!OpenOutlet(t))
        return nullptr;
    QTreeWidgetItem *item = HeadItem(t);
    if (!item || item->childCount() == 0) {
        ADD_FAILURE() << "the head has no insulation item";
        return nullptr;
    }
    t.host->master->Tree()->setCurrentItem(item->child(0));
    Pump();
    return dynamic_cast<orvui::CDlgSKopf *>(t.host->Shown());
}

// Outlet and inlet shapes of the test's own.
void AddShapes() {
    CSonstTable &s = *theDatenbank.SONST;
    AddRecord(s, {{"KEY", "ZETA"}, {"BEZ", "Offene Mündung"}, {"WERTE", ";32;1;-1;0;0"}});
    AddRecord(s, {{"KEY", "ZETA"}, {"BEZ", "Mündung mit Haube"}, {"WERTE", ";32;2;-1;1.5;1"}});
    AddRecord(s, {{"KEY", "ZETA"}, {"BEZ", "LAS-Kopf konzentrisch"}, {"WERTE", ";32;3;0.8;1.2;0"}});
    AddRecord(s, {{"KEY", "ZETA"}, {"BEZ", "Zuluft seitlich"}, {"WERTE", ";256;0;0;0.9"}});
    s.Data().reindex();
}

CSchorn *TopSection(COrvalinDoc &doc) {
    CSchorn *top = nullptr;
    for (CModul *m : doc.GetModulListe())
        if (auto *s = dynamic_cast<CSchorn *>(m))
            top = s;
    return top;
}

} // namespace

TEST(CDlgMuendung, ShapesSetTheZetaValuesAndTheOutletKindTheInputs) {
    PageTest t("[Global]\r\n", [](COrvalinDoc &) { AddShapes(); });
    orvui::CDlgMuendung *page = OpenOutlet(t);
    ASSERT_NE(page, nullptr);
    CMuendung &m = page->Outlet();
    // the outlet list has the outlets, the inlet list the inlets: the shipped one open outlet
    // and four inlets, then the test's own
    EXPECT_EQ(page->OutletShapes()->count(), 1 + 3);
    EXPECT_EQ(page->InletShapes()->count(), 4 + 1);
    // no info button without MUENDUNG/Info
    EXPECT_FALSE(Visible(page, 1645));
    // without an air-flue make-up no inlet controls
    for (int id : {1226, 1667, 1722})
        EXPECT_FALSE(Visible(page, id)) << id;

    Choose(page, 1654, QString::fromUtf8("Mündung mit Haube"));
    EXPECT_DOUBLE_EQ(m.m_ZetaAustritt.GetValue(), 1.5);
    EXPECT_EQ(m.m_GestaltungCode.GetValue(), 2);
    // an outlet kind other than 0: no position, no surroundings
    for (int id : {1218, 1219, 1220, 1657, 1658, 1659, 1221})
        EXPECT_FALSE(Enabled(page, id)) << id;
    Choose(page, 1654, QString::fromUtf8("Offene Mündung"));
    for (int id : {1218, 1219, 1220, 1657, 1658, 1659})
        EXPECT_TRUE(Enabled(page, id)) << id;
    // the obstacle inputs only with obstacles
    EXPECT_FALSE(Enabled(page, 1221));
    Choose(page, 1659, QString::fromUtf8("Gebäude, Gebirge, Bäume"));
    EXPECT_TRUE(Enabled(page, 1221));
    EXPECT_EQ(m.m_Hindernis.GetValue(), 1);

    // a typed ζ survives another shape
    TypeInto(page, 1225, "2.5");
    EXPECT_EQ(m.m_ZetaAustritt.GetState(), WS_EINGABE);
    Choose(page, 1654, QString::fromUtf8("Mündung mit Haube"));
    EXPECT_DOUBLE_EQ(m.m_ZetaAustritt.GetValue(), 2.5);
    SavePicture(*t.host->master, "CDlgMuendung");

    // the head takes the outlet over when the user leaves it
    t.host->master->Tree()->setCurrentItem(t.host->master->Tree()->topLevelItem(0));
    Pump();
    EXPECT_DOUBLE_EQ(t.doc.SKopf().m_Muendung.m_ZetaAustritt.GetValue(), 2.5);
}

TEST(CDlgMuendung, TheInletOfAnAirFlueSystem) {
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
        AddShapes();
        doc.AufBauE().m_Zuluft.SetValue(1);
        doc.AufBauE().m_Config.SetValue(static_cast<int>(0x20010000));
    });
    ASSERT_TRUE(t.doc.AufBauE().IsAirSupplyConfig());
    orvui::CDlgMuendung *page = OpenOutlet(t);
    ASSERT_NE(page, nullptr);
    CMuendung &m = page->Outlet();
    for (int id : {1226, 1667, 1722})
        EXPECT_TRUE(Visible(page, id)) << id;
    // an outlet without its own inlet ζ leaves the inlet to be chosen
    Choose(page, 1654, QString::fromUtf8("Offene Mündung"));
    EXPECT_TRUE(Enabled(page, 1667));
    Choose(page, 1667, QString::fromUtf8("Zuluft seitlich"));
    EXPECT_DOUBLE_EQ(m.m_ZetaEintritt.GetValue(), 0.9);
    // a concentric head brings its inlet: the list is off and the head's ζ taken
    Choose(page, 1654, QString::fromUtf8("LAS-Kopf konzentrisch"));
    EXPECT_FALSE(Enabled(page, 1667));
    EXPECT_EQ(page->InletShapes()->currentIndex(), -1);
    EXPECT_DOUBLE_EQ(m.m_ZetaEintritt.GetValue(), 0.8);
    SavePicture(*t.host->master, "CDlgMuendung_air_flue");
}

TEST(CDlgMuendung, TheShippedTablesOfferShapesAndProposeTheirCoefficients) {
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
        doc.AufBauE().m_Zuluft.SetValue(1);
        doc.AufBauE().m_Config.SetValue(static_cast<int>(0x20010000));
    });
    orvui::CDlgMuendung *page = OpenOutlet(t);
    ASSERT_NE(page, nullptr);
    CMuendung &m = page->Outlet();
    ASSERT_EQ(page->OutletShapes()->count(), 1);
    ASSERT_EQ(page->InletShapes()->count(), 4);
    // a free exit loses the velocity pressure: 1.0; it brings no inlet of its own
    Choose(page, 1654, QString::fromUtf8("Offene Mündung"));
    EXPECT_DOUBLE_EQ(m.m_ZetaAustritt.GetValue(), 1.0);
    EXPECT_EQ(m.m_ZetaAustritt.GetState(), WS_PROGRAMM);
    EXPECT_EQ(m.m_GestaltungCode.GetValue(), 0);
    EXPECT_TRUE(Enabled(page, 1667));
    // the inlets by the rounding of their edge
    const std::pair<const char *, double> inlets[] = {
        {"Eintritt scharfkantig", 0.5},
        {"Eintritt gerundet, r/d = 0,1", 0.12},
        {"Eintritt gerundet, r/d >= 0,2", 0.03},
        {"Eintritt vorstehend (Rohrstutzen)", 0.8},
    };
    for (const auto &[name, zeta] : inlets) {
        SCOPED_TRACE(name);
        Choose(page, 1667, QString::fromUtf8(name));
        EXPECT_DOUBLE_EQ(m.m_ZetaEintritt.GetValue(), zeta);
    }
    SavePicture(*t.host->master, "CDlgMuendung_shipped");
}

TEST(CDlgMuendung, TheNoticeOpensByItselfUntilItsBoxIsTicked) {
    PageTest t("[Global]\r\n[MUENDUNG]\r\nInfo=1\r\n");
    bool shown = false;
    OnNextModal<DlgInfoMuendung>([&](DlgInfoMuendung *dlg) {
        shown = true;
        SavePicture(*dlg, "DlgInfoMuendung");
        auto *box = dlg->findChild<QCheckBox *>("1705");
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isChecked());
        box->setChecked(true);
        dlg->accept();
    });
    orvui::CDlgMuendung *page = OpenOutlet(t);
    ASSERT_NE(page, nullptr);
    Pump(10);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Visible(page, 1645));
    EXPECT_EQ(theApp.GetProfileInt("MUENDUNG", "InfoMuendung", 0), 1);

    // the ticked notice stays away; the button still shows it
    t.host->master->Tree()->setCurrentItem(t.host->master->Tree()->topLevelItem(0));
    Pump();
    OpenOutlet(t);
    Pump(10);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    bool again = false;
    OnNextModal<DlgInfoMuendung>([&](DlgInfoMuendung *dlg) {
        again = true;
        EXPECT_TRUE(dlg->findChild<QCheckBox *>("1705")->isChecked());
        dlg->accept();
    });
    Click(t.host->Shown(), 1645);
    EXPECT_TRUE(again);
}

TEST(CDlgMuendung, ShowingTheOutletAddsOrRemovesTheInsulationItem) {
    PageTest t;
    CSchorn *top = TopSection(t.doc);
    ASSERT_NE(top, nullptr);
    const QString item = QString::fromUtf8("Zusätzliche Wärmedämmung");
    // nothing of the top section outdoors: the head needs no insulation page
    top->m_AnteilFrei.SetValue(0.0);
    ASSERT_NE(OpenOutlet(t), nullptr);
    EXPECT_EQ(HeadItem(t)->childCount(), 0);
    // outdoors again: showing the outlet brings the item back, and it leads to the head page
    top->m_AnteilFrei.SetValue(100.0);
    t.host->master->Tree()->setCurrentItem(t.host->master->Tree()->topLevelItem(0));
    Pump();
    ASSERT_NE(OpenOutlet(t), nullptr);
    ASSERT_EQ(HeadItem(t)->childCount(), 1);
    EXPECT_EQ(HeadItem(t)->child(0)->text(0), item);
    t.host->master->Tree()->setCurrentItem(HeadItem(t)->child(0));
    Pump();
    EXPECT_NE(dynamic_cast<orvui::CDlgSKopf *>(t.host->Shown()), nullptr);
}

// The insulation page is offered where the head stands outdoors (the chimney section below it
// partly outdoors, a chimney and no flue-gas line) and wherever the head's insulation counts:
// chosen, with some section outdoors, the lower one alone included. The input check asks for
// its values there.
TEST(CDlgMuendung, TheInsulationItemIsOfferedWhereTheHeadStandsOutdoorsOrItsInsulationCounts) {
    struct Case {
        double top, lower; // the shares outdoors of the section below the head and the other one
        short kind;
        bool overpressure, offered;
    };
    const Case cases[] = {
        {100.0, 0.0, 0, false, true}, {0.0, 0.0, 1, false, false}, {0.0, 40.0, 0, false, false},
        {0.0, 40.0, 1, false, true},  {0.0, 40.0, 3, false, true}, {100.0, 0.0, 0, true, false},
        {100.0, 0.0, 1, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "outdoors " << c.top << " / " << c.lower << " %, kind " << c.kind
                                        << (c.overpressure ? ", positive pressure" : ""));
        PageTest t("[Global]\r\n", [&c](COrvalinDoc &doc) {
            CSchorn *top = TopSection(doc);
            ASSERT_EQ(doc.Schorn().GetSize(), 2);
            for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
                CSchorn *s = doc.Schorn().GetAt(i);
                s->m_AnteilFrei.SetValue(s == top ? c.top : c.lower);
            }
            doc.SKopf().m_DaemmArt.SetValue(c.kind);
            doc.AufBauE().m_Druck.SetValue(c.overpressure ? 1 : 0);
        });
        ASSERT_NE(OpenOutlet(t), nullptr);
        EXPECT_EQ(HeadItem(t)->childCount(), c.offered ? 1 : 0);
    }
}

// The outlet's lengths have no owner of their own that stores a unit: the page keeps the
// choice in the settings, and the outlet page of the next project shows its length in it.
TEST(CDlgMuendung, F5KeepsTheChosenUnitForTheNextPage) {
    const auto prepare = [](COrvalinDoc &doc) { doc.SKopf().m_Muendung.m_a.SetValue(1.5); };
    CString entry;
    {
        PageTest t("[Global]\r\n", prepare);
        orvui::CDlgMuendung *page = OpenOutlet(t);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(TextOf(page, 1218), "1.5");
        OnNextModal<CDlgEinheit>([](CDlgEinheit *d) {
            const QList<QListWidgetItem *> cm = d->m_pList->findItems("cm", Qt::MatchExactly);
            ASSERT_EQ(cm.size(), 1);
            d->m_pList->setCurrentItem(cm[0]);
            QTest::mouseClick(Item<QAbstractButton>(d, 1), Qt::LeftButton);
        });
        PressKey(page, 1218, Qt::Key_F5);
        EXPECT_EQ(TextOf(page, 1218), "150");
        EXPECT_DOUBLE_EQ(page->Outlet().m_a.GetValue(), 1.5) << "the stored value stays in m";
        entry = theApp.GetProfileString("MUENDUNG", "0x04C2", "");
        EXPECT_EQ(entry, CString("1282 # 0x0502"));
    }
    PageTest t(("[Global]\r\n[MUENDUNG]\r\n0x04C2=" + entry + "\r\n").str(), prepare);
    orvui::CDlgMuendung *page = OpenOutlet(t);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(page, 1218), "150");
}

TEST(CDlgSKopf, KindsAndTheLayerFlagLockTheValues) {
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
        TopSection(doc)->m_AnteilFrei.SetValue(100.0);
        doc.SKopf().m_DaemmArt.SetValue(1);
        doc.SKopf().m_Wdw.SetValue(0.4);
        doc.SKopf().m_DaemmDicke.SetValue(0.06);
    });
    orvui::CDlgSKopf *page = OpenHead(t);
    ASSERT_NE(page, nullptr);
    CSKopf &h = page->Head();
    EXPECT_TRUE(Enabled(page, 1105));
    EXPECT_TRUE(Enabled(page, 1664));
    // the conductivity legend is per metre and kelvin
    EXPECT_EQ(TextOf(page, 1649), QString::fromUtf8("Wärmeleitzahl [W/(mK)]"));
    // kind 0: values off but kept
    Click(page, 4711);
    EXPECT_FALSE(Enabled(page, 1105));
    EXPECT_FALSE(Enabled(page, 1102));
    EXPECT_FALSE(Enabled(page, 1664));
    EXPECT_FALSE(Enabled(page, 1083));
    EXPECT_DOUBLE_EQ(h.m_Wdw.GetValue(), 0.4);
    // kind 1 again, then the layer flag: resistance and thickness follow the layers
    Click(page, 1091);
    EXPECT_TRUE(Enabled(page, 1105));
    Click(page, 1664);
    EXPECT_EQ(h.m_WdwAusSchichten, 1);
    EXPECT_TRUE(Item<CParsedEdit>(page, 1105)->isReadOnly());
    EXPECT_TRUE(Item<CParsedEdit>(page, 1102)->isReadOnly());
    EXPECT_TRUE(Enabled(page, 1083));
    SavePicture(*t.host->master, "CDlgSKopf");
    // a resistance typed by hand (state entered) unticks the flag when the field is left
    h.m_Wdw.SetState(WS_EINGABE);
    SendMessage(page, WM_VRQ_LOSTFOCUS, 1105, 0);
    Pump();
    EXPECT_EQ(h.m_WdwAusSchichten, 0);
    EXPECT_FALSE(Item<QCheckBox>(page, 1664)->isChecked());
    EXPECT_FALSE(Item<CParsedEdit>(page, 1102)->isReadOnly());
    // kind 3: a back-ventilated cladding zeroes the values
    Click(page, 1097);
    EXPECT_FALSE(Enabled(page, 1105));
    EXPECT_EQ(h.m_Wdw.GetValue(), 0.0);
    EXPECT_EQ(h.m_DaemmDicke.GetValue(), 0.0);
    EXPECT_EQ(h.m_DaemmArt.GetValue(), 3);
}

TEST(CDlgSKopf, LayersTakeMaterialsKeepTheThicknessAndSwitchTheirColumn) {
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
        TopSection(doc)->m_AnteilFrei.SetValue(100.0);
        doc.SKopf().m_DaemmArt.SetValue(2);
        doc.SKopf().m_WdwAusSchichten = 1;
    });
    orvui::CDlgSKopf *page = OpenHead(t);
    ASSERT_NE(page, nullptr);
    SCHICHT &L = page->Head().m_Wand.m_Schicht[0];
    CMyComboBox *list = page->LayerList(0);
    ASSERT_GT(list->count(), 2);
    EXPECT_EQ(list->itemText(0), QStringLiteral("-"));
    // a material fills name and λ and keeps the thickness
    TypeInto(page, 1088, "0.08", true);
    const QString material = list->itemText(2);
    Choose(page, 1083, material);
    EXPECT_EQ(ToQString(L.m_Name.GetValue()), material);
    EXPECT_GT(L.m_Wlz.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(L.m_Dicke.GetValue(), 0.08);
    EXPECT_EQ(TextOf(page, 1243), ToQString(LoadStringId(228)));
    // F6 on λ: the layer's resistance in the same field, labelled (1/D)
    SendMessage(page, WM_VRQ_INPUT, 1093, ValueParam(&L.m_Wlz));
    Pump();
    EXPECT_EQ(L.m_nWlzRechnen, 0);
    EXPECT_EQ(TextOf(page, 1243), QStringLiteral("(1/D)"));
    EXPECT_EQ(Item<CParsedEdit>(page, 1093)->GetValue(), &L.m_Wdw);
    // "-" empties the layer
    Choose(page, 1083, QStringLiteral("-"));
    EXPECT_EQ(L.m_Name.GetValue(), CString());
    EXPECT_EQ(L.m_Dicke.GetValue(), 0.0);
    EXPECT_EQ(L.m_Wlz.GetValue(), 0.0);
    EXPECT_FALSE(Enabled(page, 1088));
}

// Escape leaves the head's pages as "Abbruch" does, whichever control of the page has the
// focus: all pages go, nothing typed is taken over.
TEST(CDlgMuendung, EscapeInAnyControlOfTheHeadsPagesDropsTheirChanges) {
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
        AddShapes();
        TopSection(doc)->m_AnteilFrei.SetValue(100.0); // outdoors: the head has its insulation page
    });
    const double length = t.doc.SKopf().m_Muendung.m_L.GetValue();
    for (int which = 0; which < 2; ++which) {
        t.host->master->show();
        orvui::COrvDialog *page = which == 0 ? static_cast<orvui::COrvDialog *>(OpenOutlet(t)) : OpenHead(t);
        ASSERT_NE(page, nullptr);
        // the ids only: each Escape destroys the page and its controls
        std::vector<int> controls;
        for (QWidget *w : page->findChildren<QWidget *>())
            if (GetDlgCtrlID(w) != 0 && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                controls.push_back(GetDlgCtrlID(w));
        ASSERT_FALSE(controls.empty());
        for (size_t i = 0; i < controls.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "page " << which << " control " << controls[i]);
            if (i > 0) {
                t.host->master->show();
                page = which == 0 ? static_cast<orvui::COrvDialog *>(OpenOutlet(t)) : OpenHead(t);
                ASSERT_NE(page, nullptr);
            }
            if (which == 0)
                TypeInto(page, 1221, "7", false);
            QWidget *control = GetDlgItem(page, controls[i]);
            ASSERT_NE(control, nullptr);
            t.host->view.got.clear();
            Focus(control);
            QTest::keyClick(control, Qt::Key_Escape);
            Pump();
            EXPECT_TRUE(t.host->master->Pages().empty());
            EXPECT_TRUE(t.host->view.Got(WM_VRQ_CLOSEMASTER, 2));
            EXPECT_EQ(t.doc.SKopf().m_Muendung.m_L.GetValue(), length);
        }
    }
}
