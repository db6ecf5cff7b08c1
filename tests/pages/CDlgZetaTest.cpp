// The single-resistances page of a chimney section and a connecting piece, and the
// combustion-air duct page, on the shipped fitting presets (SONST, key "ZETA").

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QTreeWidget>

#include "PageTestSupport.h"
#include "appliances/CAufRaum.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "dbdialogs/CDlgRauhAus.h"
#include "model/CZeta.h"
#include "pages/CDlgVLuftLeitung.h"
#include "pages/CDlgZeta.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "uilib/CMicroScroll.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQSmallDialogs.h"
#include "values/CSonstTable.h"
#include "values/CZetaZubTable.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

namespace {

// Opens the object's pages and shows the page of its child item with that data.
template <class Page> Page *OpenChild(PageTest &t, const void *object, long data) {
    QTreeWidget *tree = t.host->master->Tree();
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (COrvMasterDLG::ItemObject(*it) == object) {
            tree->setCurrentItem(*it);
            Pump();
            for (int c = 0; c < (*it)->childCount(); ++c)
                if ((*it)->child(c)->data(0, Qt::UserRole).toLongLong() == data) {
                    tree->setCurrentItem((*it)->child(c));
                    Pump();
                    return dynamic_cast<Page *>(t.host->Shown());
                }
        }
    ADD_FAILURE() << "no such item";
    return nullptr;
}

// A project whose first chimney section has (entry) or has not a connecting piece entering.
struct Chimney {
    explicit Chimney(bool entry = false, const std::function<void()> &tables = {})
        : t("[Global]\r\n", [entry, tables](COrvalinDoc &doc) {
              if (tables)
                  tables();
              if (auto *s = FirstModule<CSchorn>(doc))
                  s->m_HatEintritt = entry ? 1 : 0;
          }) {
        schorn = FirstModule<CSchorn>(t.doc);
        page = OpenChild<orvui::CDlgZeta>(t, schorn, 2);
    }
    PageTest t;
    CSchorn *schorn = nullptr;
    orvui::CDlgZeta *page = nullptr;
};

} // namespace

TEST(CDlgZeta, ARowFollowsItsCountWhileItIsTyped) {
    Chimney c;
    ASSERT_NE(c.page, nullptr);
    orvui::CDlgZeta *page = c.page;
    EXPECT_EQ(page->m_nPageTemplate, 442u);
    // the chimney section's page: silencer and transition, no damper
    EXPECT_TRUE(Visible(page, 1263));
    EXPECT_TRUE(Visible(page, 1133));
    EXPECT_FALSE(Visible(page, 1136));
    // a row without count is locked; a typed count unlocks it before the field is left
    const int row = 3;
    ASSERT_EQ(page->Zeta().Eintrag(row).m_Anzahl.GetValue(), 0);
    EXPECT_FALSE(Enabled(page, 1145 + row));
    EXPECT_FALSE(Enabled(page, 1153 + row));
    TypeInto(page, 1141 + row, "2", false);
    EXPECT_TRUE(Enabled(page, 1145 + row));
    EXPECT_TRUE(Enabled(page, 1153 + row));
    // and a count of 0 locks it again
    TypeInto(page, 1141 + row, "0", false);
    EXPECT_FALSE(Enabled(page, 1145 + row));
}

TEST(CDlgZeta, PresetsFillTheRowsAndF6SwitchesToAnOwnName) {
    Chimney c;
    ASSERT_NE(c.page, nullptr);
    orvui::CDlgZeta *page = c.page;
    CZeta &z = page->Zeta();
    // every row offers the same presets, those of the section's mask only
    const int n = page->NameList(0)->count();
    ASSERT_GT(n, 5);
    for (int row = 1; row < 4; ++row)
        EXPECT_EQ(page->NameList(row)->count(), n);
    EXPECT_LT(page->NameList(0)->findText(QString::fromUtf8("Lüftungsgitter")), 0);

    struct Case {
        int row;
        const char *count;
        const char *preset;
        short type;
        bool angle;
        double zeta;
    } const cases[] = {
        {0, "2", "Bogen 45°", 19, false, 0.6}, // ζ per piece times the count
        {1, "1", "Knick", 1, true, 1.2},       // an angle range: ζ by the angle (90° at the start)
        {2, "1", "Reinigungsöffnung", 20, false, 0.1},
        {3, "3", "Bogen 15°", 21, false, 0.3},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.preset);
        TypeInto(page, 1141 + k.row, k.count);
        Choose(page, 1145 + k.row, QString::fromUtf8(k.preset));
        const CZetaEintrag &e = z.Eintrag(k.row);
        EXPECT_EQ(e.m_Text.GetValue(), CString(k.preset));
        EXPECT_EQ(e.m_nTyp, k.type);
        EXPECT_EQ(Visible(page, 1149 + k.row), k.angle);
        if (k.angle) {
            TypeInto(page, 1149 + k.row, "90");
        }
        EXPECT_NEAR(e.m_Zeta.GetValue(), k.zeta, 1e-9);
        // a listed fitting's ζ is the preset's
        EXPECT_TRUE(Item<CParsedEdit>(page, 1153 + k.row)->isReadOnly());
    }
    SavePicture(*c.t.host->master, "CDlgZeta_four_rows");

    // F6: an own name with a typed ζ; F6 again: a listed fitting, empty, ζ 0
    PressKey(page, 1145, Qt::Key_F6);
    EXPECT_FALSE(page->IsRowListed(0));
    EXPECT_FALSE(Item<CParsedEdit>(page, 1153)->isReadOnly());
    EXPECT_EQ(z.Eintrag(0).m_Zeta.GetState(), WS_EINGABE);
    EXPECT_EQ(z.Eintrag(0).m_nTyp, 0);
    TypeInto(page, 1153, "0.7");
    EXPECT_NEAR(z.Eintrag(0).m_Zeta.GetValue(), 0.7, 1e-9);
    SendMessage(page, WM_VRQ_INPUT, 1145, ValueParam(&z.Eintrag(0).m_Text));
    Pump();
    EXPECT_TRUE(page->IsRowListed(0));
    EXPECT_EQ(z.Eintrag(0).m_Text.GetValue(), CString());
    EXPECT_EQ(z.Eintrag(0).m_Zeta.GetValue(), 0.0);
    EXPECT_EQ(z.Eintrag(0).m_Zeta.GetState(), WS_PROGRAMM);
    EXPECT_EQ(page->NameList(0)->currentIndex(), -1);

    // the section takes the fittings over
    c.t.host->Press(1);
    EXPECT_EQ(c.schorn->m_Zeta.Eintrag(2).m_nTyp, 20);
}

TEST(CDlgZeta, AJunctionPassedOverInTheListLeavesTheCountTheUserGave) {
    Chimney c;
    ASSERT_NE(c.page, nullptr);
    orvui::CDlgZeta *page = c.page;
    CZeta &z = page->Zeta();
    const QString junction = QString::fromUtf8("Abzweig (Einführung)");
    ASSERT_GE(page->NameList(0)->findText(junction), 0);
    // two bends typed; the arrow keys pass over the junction, which is one piece
    TypeInto(page, 1141, "2");
    Choose(page, 1145, junction);
    EXPECT_EQ(z.Eintrag(0).m_Anzahl.GetValue(), 1);
    Choose(page, 1145, QString::fromUtf8("Bogen 45°"));
    EXPECT_EQ(z.Eintrag(0).m_Anzahl.GetValue(), 2);
    EXPECT_EQ(TextOf(page, 1141), "2");
    EXPECT_NEAR(z.Eintrag(0).m_Zeta.GetValue(), 0.6, 1e-9);
    // a count typed later is the one kept over the next pass
    TypeInto(page, 1141, "3");
    Choose(page, 1145, junction);
    EXPECT_EQ(z.Eintrag(0).m_Anzahl.GetValue(), 1);
    Choose(page, 1145, QString::fromUtf8("Bogen 45°"));
    EXPECT_EQ(z.Eintrag(0).m_Anzahl.GetValue(), 3);
    EXPECT_NEAR(z.Eintrag(0).m_Zeta.GetValue(), 0.9, 1e-9);
}

TEST(CDlgZeta, CountsAboveTheLimitAreRefusedWithTheirMessage) {
    Chimney c;
    ASSERT_NE(c.page, nullptr);
    CZeta &z = c.page->Zeta();
    const int limit = static_cast<int>(z.Eintrag(0).m_Anzahl.GetMax());
    ASSERT_EQ(limit, 10);
    // the limit itself is a count; one more is refused by range message 98
    TypeInto(c.page, 1141, "1");
    Choose(c.page, 1145, QString::fromUtf8("Bogen 45°"));
    TypeInto(c.page, 1141, "10");
    c.page->CommitValues();
    EXPECT_EQ(z.GetOwnerStatus(), VRQ_OK);
    EXPECT_NEAR(z.Eintrag(0).m_Zeta.GetValue(), 3.0, 1e-9);
    TypeInto(c.page, 1141, "11");
    c.page->CommitValues();
    EXPECT_EQ(z.GetOwnerStatus(), VRQ_FEHLER);
    EXPECT_NE(c.page->GetErrorText().Find("Anzahl Einzelwiderstände"), -1) << c.page->GetErrorText().c_str();
}

TEST(CDlgZeta, TheEntryRowOffersOnlyTheEntryPresets) {
    Chimney c(true, [] {
        AddRecord(*theDatenbank.SONST,
                  {{"KEY", "ZETA"}, {"BEZ", "Einführung Prüfstück"}, {"WERTE", ";4;12;0;1.5;0"}});
        theDatenbank.SONST->Data().reindex();
    });
    ASSERT_NE(c.page, nullptr);
    orvui::CDlgZeta *page = c.page;
    EXPECT_EQ(page->m_nPageTemplate, 445u);
    EXPECT_TRUE(Visible(page, 1136)); // the group of the entry row
    // the test's entry preset and the shipped ones with the entry's bit (junction, 87° bend)
    ASSERT_EQ(page->NameList(0)->count(), 3);
    EXPECT_GE(page->NameList(0)->findText(QString::fromUtf8("Einführung Prüfstück")), 0);
    EXPECT_GE(page->NameList(0)->findText(QString::fromUtf8("Abzweig (Einführung)")), 0);
    EXPECT_GE(page->NameList(0)->findText(QString::fromUtf8("Bogen 87°")), 0);
    EXPECT_LT(page->NameList(0)->findText(QString::fromUtf8("Knick")), 0);
    EXPECT_LT(page->NameList(1)->findText(QString::fromUtf8("Einführung Prüfstück")), 0);
    EXPECT_GE(page->NameList(1)->findText(QString::fromUtf8("Knick")), 0);
    // the section's own entry fitting: its count and ζ are the section's, its name can change
    const CZetaEintrag &entry = page->Zeta().Eintrag(0);
    if (entry.m_nTyp == ZT_ABZWEIG) {
        EXPECT_FALSE(Enabled(page, 1141));
        EXPECT_FALSE(Enabled(page, 1171));
        EXPECT_TRUE(Enabled(page, 1145));
        EXPECT_FALSE(Enabled(page, 1153));
    } else {
        ADD_FAILURE() << "the section put no junction at its entry: type " << entry.m_nTyp;
    }
}

TEST(CDlgZeta, TheEntryRowOffersTheShippedJunctionAndGivesItsZeta) {
    // the shipped junction shares a bit with the rows' masks and is still the entry's preset,
    // on a chimney section and on a connecting piece with an entry row. Its ζ with all ratios 1
    // (no areas and flows on the page): -x² 1.2 (cos α w - 1) with x = w = 1 is 1.2 at 90°, the
    // angle a new junction starts at.
    for (bool chimney : {true, false}) {
        SCOPED_TRACE(chimney);
        PageTest t("[Global]\r\n", [chimney](COrvalinDoc &doc) {
            if (chimney) {
                FirstModule<CSchorn>(doc)->m_HatEintritt = 1;
                FirstModule<CSchorn>(doc)->m_Zeta.ClearAll();
            } else {
                FirstModule<CVerb>(doc)->m_HatEintritt = 1;
                FirstModule<CVerb>(doc)->m_Zeta.ClearAll();
            }
        });
        const void *object = chimney ? static_cast<const void *>(FirstModule<CSchorn>(t.doc))
                                     : static_cast<const void *>(FirstModule<CVerb>(t.doc));
        auto *page = OpenChild<orvui::CDlgZeta>(t, object, 2);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_nPageTemplate, 445u);
        const QString junction = QString::fromUtf8("Abzweig (Einführung)");
        ASSERT_GE(page->NameList(0)->findText(junction), 0);
        TypeInto(page, 1141, "1");
        Choose(page, 1145, junction);
        const CZetaEintrag &entry = page->Zeta().Eintrag(0);
        EXPECT_EQ(entry.m_nTyp, ZT_ABZWEIG);
        EXPECT_EQ(entry.m_Text.GetValue(), CString("Abzweig (Einführung)"));
        EXPECT_DOUBLE_EQ(entry.m_Winkel.GetValue(), 90.0);
        EXPECT_NEAR(entry.m_Zeta.GetValue(), 1.2, 1e-9);
        EXPECT_EQ(entry.m_Anzahl.GetValue(), 1);
        SavePicture(*t.host->master, chimney ? "CDlgZeta_entry_chimney" : "CDlgZeta_entry_verb");
    }
}

TEST(CDlgZeta, TheTransitionListHasItsBitmapsWhicheverPageOpenedFirst) {
    // no page has registered them yet when the fittings page opens
    Chimney c(false, [] {
        for (int b : {453, 424, 425, 464, 409})
            RegisterEntryPicture(QStringLiteral("bitmap%1").arg(b), QPixmap());
    });
    ASSERT_NE(c.page, nullptr);
    auto *list = Item<CMyComboBox>(c.page, 1157);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 4);
    for (int i = 0; i < list->count(); ++i) {
        const QString entry = ToQString(list->GetEntryText(i));
        SCOPED_TRACE(entry.toStdString());
        const int at = entry.indexOf(QLatin1Char('@'));
        ASSERT_GT(at, 0);
        EXPECT_FALSE(LoadEntryPicture(QStringLiteral("bitmap") + entry.mid(at + 1)).isNull());
    }
}

TEST(CDlgZeta, TheSpinControlStepsTheCountAndUnlocksTheRow) {
    Chimney c;
    ASSERT_NE(c.page, nullptr);
    auto *spin = Item<CMicroScroll>(c.page, 1173);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetMaximum(), 10);
    EXPECT_FALSE(Enabled(c.page, 1147));
    spin->Step(SB_LINEUP);
    Pump();
    EXPECT_EQ(TextOf(c.page, 1143), QStringLiteral("1"));
    EXPECT_TRUE(Enabled(c.page, 1147));
    spin->Step(SB_LINEDOWN);
    Pump();
    EXPECT_FALSE(Enabled(c.page, 1147));
}

// The page of a connecting piece with the damper, outside the master dialog.
struct DamperPage {
    DamperPage() : model(nullptr, &zeta, 9, CString()) {
        model.m_nFlag1 = 1; // the damper is offered
        model.Create(442, nullptr, "");
    }
    DialogTestEnv env;
    CZeta zeta;
    ::CDlgZeta model;
};

TEST(CDlgZeta, DamperKindsSetTheirZetaValues) {
    DamperPage d;
    orvui::CDlgZeta page(d.model);
    page.Create(442, nullptr, CString());
    page.show();
    Pump();
    EXPECT_TRUE(Visible(&page, 1136));
    EXPECT_FALSE(Visible(&page, 1218));
    // a back-flow preventer: 1.2 open, 1000 closed, both proposals
    Choose(&page, 1216, QString::fromUtf8("Rückströmsicherung"));
    EXPECT_DOUBLE_EQ(d.zeta.m_KlappeAuf.GetValue(), 1.2);
    EXPECT_DOUBLE_EQ(d.zeta.m_KlappeZu.GetValue(), 1000.0);
    EXPECT_EQ(d.zeta.m_KlappeZu.GetState(), WS_PROGRAMM);
    EXPECT_TRUE(Visible(&page, 1220));
    // a mechanical damper takes the settings' proposals; "vorhanden" only the open one
    Choose(&page, 1216, QString::fromUtf8("nach DIN3388-2 (mechanisch)"));
    EXPECT_DOUBLE_EQ(d.zeta.m_KlappeZu.GetValue(), 50.0);
    Choose(&page, 1216, QString::fromUtf8("vorhanden, Typ unbekannt"));
    EXPECT_TRUE(Visible(&page, 1218));
    EXPECT_FALSE(Visible(&page, 1220));
    page.CommitValues();
    EXPECT_EQ(d.zeta.m_KlappeVorhanden.GetValue(), 1);
}

TEST(CDlgZeta, SilencerAndDamperProductsGiveTheirValues) {
    DamperPage d;
    CZetaZubTable &zub = *theDatenbank.ZETAZUB;
    AddRecord(zub, {{"HERSTELLER", "Schallwerk"}, {"BEZ", "SD 100"}, {"POFFEN", "20"}, {"TYP", "1"}});
    AddRecord(zub, {{"HERSTELLER", "Schallwerk"}, {"BEZ", "SD 200"}, {"ZOFFEN", "0.8"}, {"TYP", "1"}});
    AddRecord(
        zub, {{"HERSTELLER", "Klappenbau"}, {"BEZ", "AK 1"}, {"ZOFFEN", "0.5"}, {"ZZU", "40"}, {"TYP", "2"}});
    zub.Data().reindex();
    orvui::CDlgZeta page(d.model);
    page.Create(442, nullptr, CString());
    page.show();
    Pump();
    // silencer: a product gives its pressure loss, or its ζ, and locks both fields
    auto *makers = Item<QComboBox>(&page, 1215);
    ASSERT_EQ(makers->count(), 2);
    EXPECT_EQ(makers->itemText(0), QString::fromUtf8("freie Eingabe"));
    Choose(&page, 1215, QStringLiteral("Schallwerk"));
    EXPECT_EQ(Item<QComboBox>(&page, 1106)->count(), 2);
    EXPECT_FALSE(Enabled(&page, 1108));
    Choose(&page, 1106, QStringLiteral("SD 100"));
    EXPECT_DOUBLE_EQ(d.zeta.m_SchallDruck.GetValue(), 20.0);
    EXPECT_EQ(d.zeta.m_nSchallZetaAddieren, 0);
    EXPECT_TRUE(Visible(&page, 1108));
    Choose(&page, 1106, QStringLiteral("SD 200"));
    EXPECT_DOUBLE_EQ(d.zeta.m_SchallZeta.GetValue(), 0.8);
    EXPECT_EQ(d.zeta.m_SchallDruck.GetValue(), 0.0);
    EXPECT_EQ(d.zeta.m_nSchallZetaAddieren, 1);
    EXPECT_TRUE(Visible(&page, 1109));
    EXPECT_FALSE(Visible(&page, 1108));
    // free entry again: both fields open
    Choose(&page, 1215, QString::fromUtf8("freie Eingabe"));
    EXPECT_TRUE(Enabled(&page, 1109));

    // damper: after the five kinds the makers; a type gives open and closed ζ, typed
    auto *dampers = Item<QComboBox>(&page, 1216);
    ASSERT_EQ(dampers->count(), 6);
    Choose(&page, 1216, QStringLiteral("Klappenbau"));
    EXPECT_FALSE(Enabled(&page, 1218));
    EXPECT_EQ(d.zeta.m_KlappeAuf.GetValue(), 0.0);
    Choose(&page, 1217, QStringLiteral("AK 1"));
    EXPECT_DOUBLE_EQ(d.zeta.m_KlappeAuf.GetValue(), 0.5);
    EXPECT_DOUBLE_EQ(d.zeta.m_KlappeZu.GetValue(), 40.0);
    EXPECT_EQ(d.zeta.m_KlappeZu.GetState(), WS_EINGABE);
    page.CommitValues();
    EXPECT_EQ(d.zeta.m_KlappeVorhanden.GetValue(), 5);
    EXPECT_EQ(d.zeta.m_KlappeText1.GetValue(), CString("Klappenbau"));
    EXPECT_EQ(d.zeta.m_KlappeText2.GetValue(), CString("AK 1"));
}

TEST(CDlgZeta, TheExhaustAirOpeningHasNoSilencerTransitionOrDamper) {
    DialogTestEnv env;
    CZeta zeta;
    ::CDlgZeta model(nullptr, &zeta, 193, LoadStringId(10611));
    orvui::CDlgZeta page(model);
    page.Create(442, nullptr, CString());
    page.show();
    Pump();
    EXPECT_TRUE(page.IsReduced());
    for (int id : {1263, 1133, 1136, 1215, 1157})
        EXPECT_FALSE(Visible(&page, id)) << id;
    // the rows stay
    for (int id : {1141, 1145, 1153})
        EXPECT_TRUE(Visible(&page, id)) << id;
}

TEST(CDlgZeta, F6SwitchesTheSilencerBetweenPressureLossAndZeta) {
    Chimney c;
    ASSERT_NE(c.page, nullptr);
    CZeta &z = c.page->Zeta();
    const bool pressure = z.m_nSchallZetaAddieren == 0;
    const int shown = pressure ? 1108 : 1109;
    const int other = pressure ? 1109 : 1108;
    EXPECT_TRUE(Visible(c.page, shown));
    EXPECT_FALSE(Visible(c.page, other));
    PressKey(c.page, shown, Qt::Key_F6);
    EXPECT_EQ(z.m_nSchallZetaAddieren == 0, !pressure);
    EXPECT_TRUE(Visible(c.page, other));
    EXPECT_FALSE(Visible(c.page, shown));
    // the unit goes with the pressure loss
    EXPECT_EQ(Visible(c.page, 1140), !pressure);
}

TEST(CDlgZeta, AListThatIsFullRefusesFurtherPresetsWithMessage89) {
    DamperPage d;
    orvui::CDlgZeta page(d.model);
    for (int row = 0; row < 4; ++row)
        page.NameList(row)->setMaxCount(row == 2 ? 3 : 100);
    page.Create(442, nullptr, CString());
    Pump();
    const auto messages = d.env.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Find("keine weitere Elemente"), -1);
    // the rows before the full one have every preset, the rest stop where it stopped
    EXPECT_EQ(page.NameList(0)->count(), static_cast<int>(page.RowPresets().size()));
    EXPECT_EQ(page.NameList(2)->count(), 3);
    EXPECT_EQ(page.NameList(3)->count(), 3);
}

TEST(CDlgVLuftLeitung, TheDuctPageHasGeometryAndRowsButNoSilencerOrTransition) {
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
        doc.AufRaum().m_ZuluftArt.SetValue(ZULUFT_VERBLUFT);
        doc.AufRaum().m_VerbLuft.m_nBildNr = 64;
    });
    auto *page = OpenChild<orvui::CDlgVLuftLeitung>(t, &t.doc.AufRaum(), 1);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Visible(page, 1263));
    EXPECT_FALSE(Visible(page, 1133));
    EXPECT_FALSE(Visible(page, 1136));
    EXPECT_TRUE(Visible(page, 1264));
    EXPECT_TRUE(Visible(page, 1145));
    // only the duct's presets
    EXPECT_GE(page->NameList(0)->findText(QString::fromUtf8("Lüftungsgitter")), 0);
    EXPECT_LT(page->NameList(0)->findText(QString::fromUtf8("Abzweig (Einführung)")), 0);
    // the shapes: round with a diameter, rectangular with two sides
    EXPECT_EQ(TextOf(page, 1250), QString::fromUtf8("&Durchmesser"));
    EXPECT_FALSE(Visible(page, 1254));
    Choose(page, 1249, QString::fromUtf8("rechteckig"));
    EXPECT_EQ(TextOf(page, 1250), QString::fromUtf8("lichte Weite &1"));
    EXPECT_TRUE(Visible(page, 1254));
    TypeInto(page, 1251, "0.2");
    TypeInto(page, 1254, "0.1");
    TypeInto(page, 1141, "1");
    Choose(page, 1145, QString::fromUtf8("Lüftungsgitter"));
    EXPECT_EQ(page->Duct()->m_QForm.GetValue(), 2);
    EXPECT_NEAR(page->Duct()->m_Weite1.GetValue(), 0.2, 1e-12);
    EXPECT_NEAR(page->Duct()->m_Weite2.GetValue(), 0.1, 1e-12);
    SavePicture(*t.host->master, "CDlgVLuftLeitung");

    // F4 on the roughness: the chosen roughness becomes the duct's
    bool chosen = false;
    OnNextModal<CDlgRauhAus>([&](CDlgRauhAus *dlg) {
        chosen = true;
        dlg->m_dRauhigkeit = 0.003;
        dlg->done(1);
    });
    PressKey(page, 1256, Qt::Key_F4);
    Pump(5);
    EXPECT_TRUE(chosen);
    EXPECT_DOUBLE_EQ(page->Duct()->m_Rauigkeit.GetValue(), 0.003);
}

TEST(CDlgVLuftLeitung, TheDuctPageDrawsThePictureItsOpenerNames) {
    // the arrangement's picture: beside the connecting piece 62 (duct beside it) or 63, beside
    // the chimney section 64
    const struct {
        int config;
        bool chimney;
        long picture;
    } cases[] = {{0x1000, false, 62}, {0x3000, false, 63}, {0x3000, true, 64}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picture);
        PageTest t("[Global]\r\n", [&c](COrvalinDoc &doc) {
            doc.AufBauE().m_Config.SetValue(c.config);
            doc.BuildSingleStructure();
            doc.AufBauE().SetOwnerStatus(VRQ_OK);
        });
        const void *object = c.chimney ? static_cast<const void *>(FirstModule<CSchorn>(t.doc))
                                       : static_cast<const void *>(FirstModule<CVerb>(t.doc));
        ASSERT_NE(object, nullptr);
        orvui::CDlgVLuftLeitung *page = nullptr;
        QTreeWidget *tree = t.host->master->Tree();
        for (QTreeWidgetItemIterator it(tree); *it && !page; ++it)
            if (COrvMasterDLG::ItemObject(*it) == object) {
                tree->setCurrentItem(*it);
                Pump();
                for (orvui::COrvDialog *p : t.host->master->Pages())
                    if (auto *d = dynamic_cast<orvui::CDlgVLuftLeitung *>(p))
                        page = d;
            }
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetPicture(1641), c.picture);
    }
}

// A bend whose angle lies within 60-90° starts at an angle its range allows; an angle typed
// outside is marked at once, and the mark goes as soon as a right angle is typed.
TEST(CDlgZeta, ANewBendStartsAtAValidAngleAndItsMarkFollowsTheTypedAngle) {
    Chimney c;
    ASSERT_NE(c.page, nullptr);
    orvui::CDlgZeta *page = c.page;
    CZeta &z = page->Zeta();
    auto red = [&] { return Item(page, 1149)->palette().color(QPalette::Base) == QColor(255, 0, 0); };
    TypeInto(page, 1141, "1");
    Choose(page, 1145, QString::fromUtf8("Bogen r/d = 1"));
    const CZetaEintrag &e = z.Eintrag(0);
    ASSERT_EQ(e.m_nTyp, 5);
    EXPECT_TRUE(Visible(page, 1149));
    EXPECT_EQ(e.m_Winkel.GetValue(), 90.0);
    EXPECT_FALSE(e.m_Winkel.IsOutOfRange());
    EXPECT_GT(e.m_Zeta.GetValue(), 0.0);
    EXPECT_EQ(page->CheckValues(), 1);
    EXPECT_FALSE(red());

    auto *angle = Item<CParsedEdit>(page, 1149);
    for (const auto &[typed, marked] :
         {std::pair{"30", true}, std::pair{"90", false}, std::pair{"60", false}}) {
        SCOPED_TRACE(typed);
        Focus(angle);
        angle->selectAll();
        TypeKeys(angle, QString::fromLatin1(typed));
        QTest::keyClick(angle, Qt::Key_Tab);
        Pump();
        EXPECT_EQ(red(), marked);
        if (marked) {
            EXPECT_EQ(ToQString(page->GetPrompt()->GetText()).trimmed().toStdString(),
                      "Winkel:   60.0 <= Gamma <= 90.0");
            EXPECT_TRUE(angle->hasFocus());
        }
    }
    EXPECT_EQ(e.m_Winkel.GetValue(), 60.0);
}
