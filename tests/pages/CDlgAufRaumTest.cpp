// The installation-room pages: the supply modes of a single-occupancy room with their P_L
// and the duct's item in the tree, and the rows of the rooms of multiple occupancy.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <limits>
#include <vector>

#include "MakeUpTestSupport.h"
#include "appliances/CAufRaum.h"
#include "appliances/CAufRaum_MF.h"
#include "pages/CDlgAufRaum.h"
#include "pages/CDlgAufraumMF_V2.h"
#include "uilib/CParsedEdit.h"

using namespace orvtest;

namespace {

enum : int { kBoilerRoom = 1121, kAirNetwork = 1122, kManual = 1123, kDuct = 1126, kPressure = 1124 };

// The texts of the room item's children in the master's tree.
QStringList RoomItems(PageTest &t) {
    QTreeWidget *tree = t.host->master->Tree();
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (COrvMasterDLG::ItemObject(tree->topLevelItem(i)) == &t.doc.AufRaum())
            for (int c = 0; c < tree->topLevelItem(i)->childCount(); ++c)
                texts << tree->topLevelItem(i)->child(c)->text(0);
    return texts;
}

} // namespace

TEST(CDlgAufRaum, TheSupplyModesSetTheirDraughtAndTheDuctItem) {
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
        doc.AufRaum().m_ZuluftArt.SetValue(ZULUFT_MANUELL);
        doc.AufRaum().m_Pl.SetValue(1.0);
    });
    auto *page = t.host->Open<orvui::CDlgAufRaum>(&t.doc.AufRaum());
    ASSERT_NE(page, nullptr);
    CAufRaum &r = page->GetCopy();
    // the field's label shows its letter only while the field can be typed into
    QLabel *label = nullptr;
    for (QLabel *l : page->findChildren<QLabel *>())
        if (l->buddy() == page->GetPressureEdit())
            label = l;
    ASSERT_NE(label, nullptr);
    auto letter = [label] { return QKeySequence::mnemonic(label->text()); };
    EXPECT_TRUE(Item<QRadioButton>(page, kManual)->isChecked());
    EXPECT_FALSE(page->GetPressureEdit()->isReadOnly());
    EXPECT_EQ(letter(), QKeySequence(Qt::ALT | Qt::Key_F));
    TypeInto(page, kPressure, "7");
    EXPECT_DOUBLE_EQ(r.m_Pl.GetValue(), 7.0);
    EXPECT_EQ(r.m_Pl.GetState(), WS_EINGABE);
    EXPECT_EQ(page->GetPicture(1641), 0);
    SavePicture(*t.host->master, "aufraum_manuell");

    Click(page, kBoilerRoom);
    EXPECT_EQ(r.m_ZuluftArt.GetValue(), ZULUFT_HEIZRAUM);
    EXPECT_DOUBLE_EQ(r.m_Pl.GetValue(), 3.0);
    EXPECT_EQ(r.m_Pl.GetState(), WS_PROGRAMM);
    EXPECT_TRUE(page->GetPressureEdit()->isReadOnly());
    EXPECT_TRUE(letter().isEmpty()) << label->text().toStdString();
    EXPECT_EQ(label->text(), QString::fromUtf8("Förderdruck Zuluft"));
    EXPECT_EQ(page->GetPicture(1641), 60);
    SavePicture(*t.host->master, "aufraum_heizraum");

    // back to the manual entry: the 3.0 stays, now as the user's value
    Click(page, kManual);
    EXPECT_DOUBLE_EQ(r.m_Pl.GetValue(), 3.0);
    EXPECT_EQ(r.m_Pl.GetState(), WS_EINGABE);
    EXPECT_FALSE(page->GetPressureEdit()->isReadOnly());
    EXPECT_EQ(letter(), QKeySequence(Qt::ALT | Qt::Key_F));

    // a duct lists its page under the room; any other mode removes it
    EXPECT_EQ(RoomItems(t), QStringList());
    Click(page, kDuct);
    EXPECT_EQ(RoomItems(t), QStringList({"Verbrennungsluftleitung"}));
    EXPECT_FALSE(page->GetPressureEdit()->isVisible());
    EXPECT_DOUBLE_EQ(r.m_Pl.GetValue(), 0.0);
    EXPECT_EQ(r.m_Pl.GetState(), WS_ERGEBNIS);
    EXPECT_EQ(page->GetPicture(1641), 62);
    SavePicture(*t.host->master, "aufraum_leitung");
    Click(page, kDuct);
    EXPECT_EQ(RoomItems(t), QStringList({"Verbrennungsluftleitung"})) << "listed once";

    Click(page, kAirNetwork);
    EXPECT_EQ(RoomItems(t), QStringList());
    EXPECT_TRUE(page->GetPressureEdit()->isVisible());
    EXPECT_DOUBLE_EQ(r.m_Pl.GetValue(), 4.0);
    EXPECT_EQ(page->GetPicture(1641), 61);

    // "&Weiter  >": the room takes the copy over
    t.host->Press(1);
    EXPECT_EQ(t.doc.AufRaum().m_ZuluftArt.GetValue(), ZULUFT_VERBUND);
    EXPECT_DOUBLE_EQ(t.doc.AufRaum().m_Pl.GetValue(), 4.0);
    EXPECT_EQ(t.doc.AufRaum().GetOwnerStatus(), VRQ_OK);
}

TEST(CDlgAufRaum, APageOpenedInAModeShowsItsDraught) {
    struct Case {
        int mode;
        double pl;
        bool readOnly, visible;
    };
    for (const Case &c : {Case{ZULUFT_HEIZRAUM, 3.0, true, true}, Case{ZULUFT_VERBUND, 4.0, true, true},
                          Case{ZULUFT_VERBLUFT, 0.0, true, false}}) {
        SCOPED_TRACE(c.mode);
        PageTest t("[Global]\r\n", [&c](COrvalinDoc &doc) {
            doc.AufRaum().m_ZuluftArt.SetValue(c.mode);
            doc.AufRaum().m_Pl.SetValue(9.0);
        });
        auto *page = t.host->Open<orvui::CDlgAufRaum>(&t.doc.AufRaum());
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(Item<QRadioButton>(page, c.mode == ZULUFT_VERBLUFT ? kDuct : 1121 + c.mode)->isChecked());
        EXPECT_EQ(page->GetPressureEdit()->isVisible(), c.visible);
        if (c.visible) {
            EXPECT_DOUBLE_EQ(page->GetCopy().m_Pl.GetValue(), c.pl);
        }
        EXPECT_EQ(RoomItems(t).size(), c.mode == ZULUFT_VERBLUFT ? 1 : 0);
    }
}

namespace {

// One occupancy of three appliances whose rooms carry the numbers 1, 1 and 2.
void ThreeRoomsTwoNumbers(COrvalinDoc &doc) {
    doc.SetMehrfach(true);
    CAufBauE &a = doc.AufBauE();
    a.m_AnzBelegungen.SetValue(1);
    a.m_BelegAnzahl[0].SetValue(3);
    a.m_TabAufstellraum.At(0, 0).SetValue(1);
    a.m_TabAufstellraum.At(0, 1).SetValue(1);
    a.m_TabAufstellraum.At(0, 2).SetValue(2);
    doc.BuildMultiStructure();
    // the records in array order carry the numbers 1, 1, 2
    const int numbers[3] = {1, 1, 2};
    for (int i = 0; i < doc.AufRaumMF().GetSize(); ++i)
        doc.AufRaumMF().GetAt(i)->m_nRaumNr = numbers[i];
}

// A shared chimney of three occupancies, each appliance in a room of its own.
void ThreeOccupanciesThreeRooms(COrvalinDoc &doc) {
    doc.SetMehrfach(true);
    CAufBauE &a = doc.AufBauE();
    a.m_AnzBelegungen.SetValue(3);
    for (size_t i = 0; i < 3; ++i)
        a.m_BelegAnzahl[i].SetValue(1);
    doc.BuildMultiStructure();
}

} // namespace

TEST(CDlgAufraumMF_V2, RoomsOfOneNumberShareARowAndATypedDraughtSurvivesTheKind) {
    PageTest t("[Global]\r\n", ThreeRoomsTwoNumbers);
    ASSERT_EQ(t.doc.AufRaumMF().GetSize(), 3);
    ASSERT_EQ(t.doc.IsEinRaum(), 0);
    auto *page = t.host->Open<orvui::CDlgAufraumMF_V2>(t.doc.AufRaumMF().GetAt(0));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetList()->count(), 2);
    orvui::CDlgAufraumLine *first = page->Row(0);
    orvui::CDlgAufraumLine *second = page->Row(1);
    EXPECT_EQ(Item<QLineEdit>(first, 1767)->text(), "1");
    EXPECT_EQ(Item<QLineEdit>(second, 1767)->text(), "2");
    EXPECT_EQ(first->GetSortText(), "001");
    EXPECT_EQ(Entries(first, 1768), QStringList({"Heizraum", "Lüftungsverbund"}));
    CAufRaum_MF *room1 = first->GetRoom();
    CAufRaum_MF *room2 = second->GetRoom();
    ASSERT_NE(room1, nullptr);
    ASSERT_NE(room2, nullptr);
    EXPECT_EQ(room2->m_nRaumNr, 2);
    EXPECT_EQ(page->GetOwner(), room1);

    // a proposed P_L follows the kind
    EXPECT_NE(room1->m_PlRef.GetState(), WS_EINGABE);
    Choose(first, 1768, 0);
    EXPECT_DOUBLE_EQ(room1->m_Exponent.GetValue(), 2.0);
    EXPECT_DOUBLE_EQ(room1->m_PlRef.GetValue(), 3.0);
    Choose(first, 1768, 1);
    EXPECT_DOUBLE_EQ(room1->m_Exponent.GetValue(), 1.5);
    EXPECT_DOUBLE_EQ(room1->m_PlRef.GetValue(), 4.0);

    // a typed one stays
    page->GetList()->SelectRow(1);
    Pump();
    EXPECT_EQ(page->GetOwner(), room2);
    TypeInto(second, 1124, "6");
    EXPECT_DOUBLE_EQ(room2->m_PlRef.GetValue(), 6.0);
    EXPECT_EQ(room2->m_PlRef.GetState(), WS_EINGABE);
    Choose(second, 1768, 0);
    EXPECT_EQ(room2->m_RaumArt.GetValue(), 0);
    EXPECT_DOUBLE_EQ(room2->m_Exponent.GetValue(), 2.0);
    EXPECT_DOUBLE_EQ(room2->m_PlRef.GetValue(), 6.0);
    SavePicture(*t.host->master, "aufraum_mf");

    t.host->Press(1);
    EXPECT_EQ(t.doc.AufRaumMF().GetAt(2)->m_RaumArt.GetValue(), 0);
    EXPECT_DOUBLE_EQ(t.doc.AufRaumMF().GetAt(2)->m_PlRef.GetValue(), 6.0);
}

TEST(CDlgAufRaum, LeavingWithADuctChecksItAndGivesItsCrossSection) {
    for (const double d : {0.1, 0.0}) {
        SCOPED_TRACE(d);
        PageTest t("[Global]\r\n", [d](COrvalinDoc &doc) {
            CVerbLuft &duct = doc.AufRaum().m_VerbLuft;
            doc.AufRaum().m_ZuluftArt.SetValue(ZULUFT_VERBLUFT);
            duct.m_QForm.SetValue(0);
            duct.m_Laenge.SetValue(2.0);
            duct.m_Rauigkeit.SetValue(0.001);
            duct.m_TL.SetValue(15.0);
            duct.m_Durchmesser.SetValue(d);
            duct.m_Flaeche.SetValue(0.0);
        });
        auto *page = t.host->Open<orvui::CDlgAufRaum>(&t.doc.AufRaum());
        ASSERT_NE(page, nullptr);
        CAufRaum &r = page->GetCopy();
        PressKey(page, kDuct, Qt::Key_Return); // Enter checks the page
        if (d > 0.0) {
            EXPECT_EQ(r.GetOwnerStatus(), VRQ_OK);
            EXPECT_NEAR(r.m_VerbLuft.m_Flaeche.GetValue(), 3.14159265 * 0.01 / 4.0, 1e-6);
        } else {
            EXPECT_EQ(r.GetOwnerStatus(), VRQ_FEHLER);
            EXPECT_EQ(r.m_VerbLuft.GetOwnerStatus(), VRQ_FEHLER);
            EXPECT_DOUBLE_EQ(r.m_VerbLuft.m_Flaeche.GetValue(), 0.0);
        }
    }
}

TEST(CDlgAufraumMF_V2, AbbruchLeavesTheRoomsAsTheyWere) {
    PageTest t("[Global]\r\n", ThreeRoomsTwoNumbers);
    auto *page = t.host->Open<orvui::CDlgAufraumMF_V2>(t.doc.AufRaumMF().GetAt(0));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetList()->count(), 2);
    Choose(page->Row(1), 1768, 0);
    EXPECT_EQ(page->Row(1)->GetRoom()->m_RaumArt.GetValue(), 0);
    t.host->Press(2);
    EXPECT_EQ(t.doc.AufRaumMF().GetAt(2)->m_RaumArt.GetValue(), 1);
    EXPECT_DOUBLE_EQ(t.doc.AufRaumMF().GetAt(2)->m_Exponent.GetValue(), 1.5);
    EXPECT_FALSE(t.doc.IsModified());
}

// A room whose second record (behind the one its row shows) a file left with a P_L that is no
// number, refused by the check: the row shows and marks that P_L; the number typed there becomes
// the whole room's, and the room is complete.
TEST(CDlgAufraumMF_V2, ARoomsRecordAtFaultBehindItsRowIsShownMarkedAndMendedThere) {
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
        ThreeRoomsTwoNumbers(doc);
        for (const auto &r : doc.AufRaumMF())
            r->SetOwnerStatus(VRQ_OK);
        CAufRaum_MF &behind = *doc.AufRaumMF().GetAt(1);
        behind.m_PlRef.SetValue(std::numeric_limits<double>::infinity());
        behind.SetOwnerStatus(VRQ_FEHLER);
    });
    auto *page = t.host->Open<orvui::CDlgAufraumMF_V2>(t.doc.AufRaumMF().GetAt(0));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetList()->count(), 2);
    orvui::CDlgAufraumLine *first = page->Row(0);
    EXPECT_EQ(Item<QLineEdit>(first, 1767)->text(), "1");
    EXPECT_FALSE(page->CheckBeforeLeave());
    EXPECT_EQ(first->GetErrorList(), std::vector<int>{kPressure});
    EXPECT_TRUE(page->Row(1)->GetErrorList().empty());
    EXPECT_EQ(page->GetList()->currentRow(), 0);
    TypeInto(first, kPressure, "5");
    EXPECT_TRUE(page->CheckBeforeLeave());
    t.host->Press(1);
    for (int i : {0, 1}) {
        EXPECT_DOUBLE_EQ(t.doc.AufRaumMF().GetAt(i)->m_PlRef.GetValue(), 5.0) << i;
        EXPECT_EQ(t.doc.AufRaumMF().GetAt(i)->GetOwnerStatus(), VRQ_OK) << i;
    }
    EXPECT_DOUBLE_EQ(t.doc.AufRaumMF().GetAt(2)->m_PlRef.GetValue(), 4.0);
}

// The keyboard reaches every field of every row: Tab goes from a row's kind to its draught and
// on to the next row's kind, Shift+Tab back the same way; a draught typed in the last row is
// its room's.
TEST(CDlgAufraumMF_V2, TabReachesTheKindAndTheDraughtOfEveryRow) {
    PageTest t("[Global]\r\n", ThreeOccupanciesThreeRooms);
    auto *page = t.host->Open<orvui::CDlgAufraumMF_V2>(t.doc.AufRaumMF().GetAt(0));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetList()->count(), 3);
    Pump();
    std::vector<std::pair<int, int>> forward, backward;
    auto where = [&] {
        QWidget *f = QApplication::focusWidget();
        for (int r = 0; r < page->GetList()->count(); ++r)
            if (page->Row(r)->isAncestorOf(f))
                return std::pair<int, int>{r, GetDlgCtrlID(f)};
        return std::pair<int, int>{-1, f ? GetDlgCtrlID(f) : 0};
    };
    forward.push_back(where());
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Pump();
        forward.push_back(where());
    }
    const std::vector<std::pair<int, int>> rows{{0, 1768},      {0, kPressure}, {1, 1768},
                                                {1, kPressure}, {2, 1768},      {2, kPressure}};
    EXPECT_EQ(forward, rows);
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        Pump();
        backward.insert(backward.begin(), where());
    }
    backward.push_back(rows.back());
    EXPECT_EQ(backward, rows);
    // the last row's draught typed from the keyboard
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Pump();
    }
    ASSERT_EQ(where(), (std::pair<int, int>{2, kPressure}));
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "7");
    t.host->Press(1);
    int typed = 0;
    for (const auto &r : t.doc.AufRaumMF())
        if (r->m_PlRef.GetState() == WS_EINGABE) {
            EXPECT_DOUBLE_EQ(r->m_PlRef.GetValue(), 7.0);
            ++typed;
        }
    EXPECT_EQ(typed, 1);
}
